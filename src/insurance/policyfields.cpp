// SPDX-License-Identifier: GPL-2.0-or-later
#include "policyfields.h"

#include "ui_policybillingpage.h"
#include "ui_policyhcfapage.h"
#include "ui_policyotherpage.h"
#include "ui_policysubscriberpage.h"

#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "insurance/policyboxeditors.h"
#include "insurance/policychoicelists.h"
#include "insurance/policycolumnbindings.h"
#include "insurance/policycommands.h"
#include "platform/db/recordset.h"
#include "platform/vb/currency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Puts a policy row's columns into the boxes of five lazily made pages and keeps the row until
// those pages exist. pageMade fills a new page's lists, attaches its editors, binds its columns
// and then shows whatever showColumns or clearControls last left behind. The bindings of all pages
// share one list, in which m_pageFrom marks where each page starts. Single editors are reached
// through editors(), while the plan and reference lists are handed to PolicyChoiceLists.
// showBlankPolicy may run only once the pages are made, since it writes straight to their boxes.
enum Mask { PhoneMask = 1, PhoneWithExtensionMask = 2, ZipMask = 3 };

} // namespace

// The initialisers run in the order the members are declared, and each relies on the earlier ones:
// `changed` is moved into m_changed first, so later members must take m_changed, not the emptied
// parameter. The editors must exist before m_lists, and m_bindings, the editors and m_lists before
// m_columns. Reordering the members in the class would break this.
PolicyFields::PolicyFields(
    const Pages &pages, QWidget *owner, const PolicyList &policies, std::function<void()> changed)
    : m_pages(pages)
    , m_changed(std::move(changed))
    , m_editors(std::make_unique<PolicyBoxEditors>())
    , m_bindings(m_changed)
    , m_lists(std::make_unique<PolicyChoiceLists>(policies, m_editors->coverages, m_changed))
    , m_columns(std::make_unique<PolicyColumnBindings>(
          m_bindings, *m_editors, *m_lists, owner, m_changed))
{
    m_editors->coverages.setPromptOwner(owner);
    // Zero cannot stand for "not made", because the first page made starts at binding 0.
    m_pageFrom.fill(-1);
}

// Safe to call again for the same page: the second call returns the stored position and neither
// fills nor binds anything twice.
qsizetype PolicyFields::pageMade(Page page, QWidget *form)
{
    qsizetype &from = m_pageFrom.at(page);
    if (from >= 0)
        return from;
    // The count before binding is the index the page's first binding will get. If the pages made
    // so far bound 30 columns, this page starts at 30, whatever its place in the enum. As `from`
    // is a reference, the page counts as made from here on.
    from = m_bindings.count();
    // Filling comes before binding in each case, so the changes made while a list is filled cannot
    // reach this page's bindings, which do not exist yet.
    switch (page) {
    case Billing:
        fillBillingLists(form);
        m_columns->bindBilling(*m_pages.billing);
        break;
    case Subscriber:
        fillSubscriberLists(form);
        m_columns->bindSubscriber(*m_pages.subscriber);
        break;
    case Hcfa:
        fillHcfaLists(form);
        m_columns->bindHcfa(*m_pages.hcfa);
        break;
    case Other:
        fillOtherLists(form);
        m_columns->bindOther(*m_pages.other);
        break;
    case BillingNotes:
        m_columns->bindNotes(*m_pages.notes);
        break;
    }
    // The policy shown meanwhile, as it was shown.
    switch (m_held) {
    case Held::Nothing:
        break;
    case Held::Emptied:
        m_bindings.showAddedColumns(from, {});
        break;
    case Held::Row:
        // The held row is keyed by lower-case names, so the lookup must lower the binding's name
        // too. A column the row did not have gives an invalid QVariant.
        m_bindings.showAddedColumns(
            from, [this](const QString &column) { return m_heldRow.value(column.toLower()); });
        break;
    }
    // With the last page made, nobody reads the copy again. m_held may keep its old value, since
    // pageMade now returns early for every page.
    if (allMade())
        m_heldRow.clear();
    return from;
}

bool PolicyFields::allMade() const
{
    // The billing notes have an entry of their own, so the row stays held until they are made too.
    return std::ranges::all_of(m_pageFrom, [](qsizetype from) { return from >= 0; });
}

// Pages already made show the row at once; a copy is kept only while some page is missing, because
// the recordset itself is not held.
void PolicyFields::showColumns(const Db::Recordset &row)
{
    m_bindings.showColumns(row);
    if (allMade())
        return;
    m_held = Held::Row;
    m_heldRow.clear();
    const QStringList columns = row.fieldNames();
    for (const QString &column : columns)
        m_heldRow.insert(column.toLower(), row.value(column));
}

void PolicyFields::clearControls()
{
    // The emptied state replaces a held row, so a page made later does not bring back the policy
    // shown before.
    m_bindings.clearControls();
    m_held = Held::Emptied;
    m_heldRow.clear();
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
PolicyFields::~PolicyFields() = default;

PolicyEditors PolicyFields::editors()
{
    PolicyBoxEditors &e = *m_editors;
    // The references are matched by position, so this order must follow the members of
    // PolicyEditors. They stay valid as long as this object lives.
    return { e.mailTo, e.coverages, e.coPay, e.claimSplit, e.deductible, e.renews, e.cycle,
        e.newCharges };
}

void PolicyFields::setShownPolicy(qint32 recordId, const QString &carrierId)
{
    m_lists->setShownPolicy(recordId, carrierId);
}

void PolicyFields::showCoverage(const QVariant &coverageId)
{
    m_lists->showCoverage(coverageId);
}

void PolicyFields::takeChosenCoverage()
{
    m_lists->takeChosenCoverage();
}

void PolicyFields::fillSubscriberLists(QWidget *page)
{
    PolicyBoxEditors &e = *m_editors;
    Ui::PolicySubscriberPage &subscriber = *m_pages.subscriber;
    subscriber.cSubEmpInd->addItems({ u"Full Time"_s, u"Part Time"_s, u"Non Employed"_s });
    e.relation.setCombo(subscriber.cRelationToInsured);
    e.sex.setCombo(subscriber.cInsuredSex);
    e.effective.setTextBox(subscriber.cInsCardEffDate);
    e.terminate.setTextBox(subscriber.cInsCardTerDate);
    e.insuredDob.setTextBox(subscriber.cInsuredDOB);
    e.insPhone.MapTextBox(subscriber.cInsPhone, PhoneMask);
    e.insZip.MapTextBox(subscriber.cInsZip, ZipMask);
    loadStates({ subscriber.cInsState });
    // Must follow the filling: a combo box that gets its first items selects one of them by
    // itself.
    chooseNothing(page);
    for (clsEditMask *mask : { &e.insPhone, &e.insZip })
        mask->setValue(QString());
}

void PolicyFields::fillHcfaLists(QWidget *page)
{
    PolicyBoxEditors &e = *m_editors;
    Ui::PolicyHcfaPage &hcfa = *m_pages.hcfa;
    hcfa.cTypeOfWork->addItems({ u"Light Work"_s, u"Regular Work"_s });
    e.natureOfIllness.setCombo(hcfa.cNatureOfIllness);
    e.symptomIndicator.setCombo(hcfa.cSymptomIndicator);
    const std::pair<clsSmartDate *, QLineEdit *> dates[] = {
        { &e.consulted, hcfa.cConsulted },
        { &e.onset, hcfa.cOnset },
        { &e.admission, hcfa.cHospAdmission },
        { &e.discharge, hcfa.cHospDischarge },
        { &e.partial, hcfa.cPartial },
        { &e.partialThru, hcfa.cPartialThru },
        { &e.returnToWork, hcfa.cReturnToWork },
        { &e.similar, hcfa.cSimilar },
        { &e.total, hcfa.cTotal },
        { &e.totalThru, hcfa.cTotalThru },
        { &e.lastXRay, hcfa.cLastXRay },
    };
    for (const auto &[editor, box] : dates)
        editor->setTextBox(box);
    loadStates({ hcfa.cAccidentState, hcfa.cRefPhyState });
    chooseNothing(page);
}

void PolicyFields::fillOtherLists(QWidget *page)
{
    PolicyBoxEditors &e = *m_editors;
    Ui::PolicyOtherPage &other = *m_pages.other;
    e.champusBranch.setCombo(other.cCHMPBranch);
    e.champusNonAvail.setCombo(other.cCHMPNonAvail);
    e.champusProgInd.setCombo(other.cCHMPProgInd);
    e.champusStatus.setCombo(other.cCHMPStatus);
    chooseNothing(page);
}

void PolicyFields::loadStates(std::initializer_list<QComboBox *> lists)
{
    // Without a session or system database the state lists stay empty and the page is still made.
    // They are not loaded later, since a page is filled once.
    DataSession *session = DataSession::current();
    if (!session || !session->gSystemDB)
        return;
    for (QComboBox *states : lists)
        LoadStateCombo(states, *session->gSystemDB);
}

void PolicyFields::fillBillingLists(QWidget *page)
{
    PolicyBoxEditors &e = *m_editors;
    Ui::PolicyBillingPage &billing = *m_pages.billing;
    billing.cAdjTitle->addItems({ u"Mr."_s, u"Mrs."_s, u"Ms."_s, u"Miss"_s, u"Dr."_s });
    // lineEdit() is null for a combo box that is not editable, so this box must stay editable in
    // the form.
    billing.cAdjTitle->lineEdit()->setMaxLength(20);
    e.cycle.setCombo(billing.cCycle);
    e.formType.setCombo(billing.cFormType);
    e.mailTo.setCombo(billing.cMailNonAssignTo);
    e.newCharges.setCombo(billing.cNewCharges);
    e.signature.setCombo(billing.cPatientSignature);
    e.renews.setTextBox(billing.cDeductibleRenew);
    e.infoRelease.setTextBox(billing.cInfoRelease);
    e.adjFax.MapTextBox(billing.cAdjFax, PhoneMask);
    e.adjPhone.MapTextBox(billing.cAdjPhone, PhoneWithExtensionMask);
    e.deductible.MapTextBox(billing.cDeductible, u"ShortCurrency"_s);
    e.deductibleRemaining.MapTextBox(billing.cDeductibleRemaining, u"ShortCurrency"_s);
    e.coPay.MapControls(billing.cCoPay, billing.cCoPayType);
    e.claimSplit.MapControls(billing.cClaimSplitPatient, billing.cClaimSplitWriteOff, 100);
    chooseNothing(page);
    for (clsEditMask *mask : { &e.adjFax, &e.adjPhone })
        mask->setValue(QString());
}

void PolicyFields::chooseNothing(QWidget *form)
{
    // Nothing is chosen in a list until a policy is shown.
    const QList<QComboBox *> lists = form->findChildren<QComboBox *>();
    for (QComboBox *list : lists) {
        // Blocks the combo box's own signals for this pass of the loop, so its listeners do not
        // take the reset for a user's choice.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(-1);
        if (list->isEditable())
            list->setEditText(QString());
    }
}

// Clears first and sets the defaults afterwards; the other way round the clearing would wipe them.
// It empties the bindings directly and leaves m_held alone, which is enough only because no page
// is still to be made.
void PolicyFields::showBlankPolicy()
{
    PolicyBoxEditors &e = *m_editors;
    // Nothing of the last policy stays, the lists' choices included.
    m_bindings.clearControls();
    e.deductible.setValue(Currency::fromUnits(0));
    e.deductibleRemaining.setValue(Currency::fromUnits(0));
    e.newCharges.setValue(0);
    e.coPay.setMethod(-1);
    e.cycle.setValue(0);
    e.formType.setValue(0);
    for (QCheckBox *ticked : std::initializer_list<QCheckBox *> { m_pages.billing->cMoonbarrow,
             m_pages.billing->cSpinologNotes, m_pages.billing->cTracer,
             m_pages.billing->cGovernmentAssignment, m_pages.billing->cBenifitsAssigned })
        ticked->setChecked(true);
    m_lists->showReferences(m_pages.billing->cResubmitTo, {});
    m_lists->showReferences(m_pages.subscriber->cOtherPlan, {});
    // The two shares start as 100 and 0, adding up to the 100 given to MapControls when the
    // billing page was filled.
    e.claimSplit.First().setValue(Currency::fromUnits(100));
    e.claimSplit.Second().setValue(Currency::fromUnits(0));
    e.signature.setValue(2);
    e.relation.setValue(0);
    e.symptomIndicator.setValue(0);
    e.natureOfIllness.setValue(0);
    e.champusBranch.setValue(0);
    e.champusProgInd.setValue(0);
    e.champusNonAvail.setValue(0);
    e.champusStatus.setValue(0);
}
