// SPDX-License-Identifier: GPL-2.0-or-later
#include "policyfields.h"

#include "ui_policybillingpage.h"
#include "ui_policyhcfapage.h"
#include "ui_policyotherpage.h"
#include "ui_policysubscriberpage.h"

#include "controls/clsaliasbillcycle.h"
#include "controls/clsaliaschampusbranch.h"
#include "controls/clsaliaschampusnonavail.h"
#include "controls/clsaliaschampusprogind.h"
#include "controls/clsaliaschampusstatus.h"
#include "controls/clsaliasclaimformtype.h"
#include "controls/clsaliasmailnonassignto.h"
#include "controls/clsaliasnatureofillness.h"
#include "controls/clsaliasnewcharges.h"
#include "controls/clsaliaspatientsignature.h"
#include "controls/clsaliasreltoinsured.h"
#include "controls/clsaliassex.h"
#include "controls/clsaliassymptomindicator.h"
#include "controls/clseditmask.h"
#include "controls/clseditnumeric.h"
#include "controls/clseditnumericbuddy.h"
#include "controls/clseditpercentfixed.h"
#include "controls/clssmartdate.h"
#include "controls/fieldprocedures.h"
#include "controls/textlimit.h"
#include "core/datasession.h"
#include "insurance/clscoverages.h"
#include "insurance/policycommands.h"
#include "insurance/policylist.h"
#include "patient/controlaccess.h"
#include "platform/db/recordset.h"
#include "platform/vb/currency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

// The editors and coded lists of the boxes.
struct PolicyFields::Editors
{
    clsAliasBillCycle cycle;
    clsAliasClaimFormType formType;
    clsAliasMailNonAssignTo mailTo;
    clsAliasNatureOfIllness natureOfIllness;
    clsAliasSymptomIndicator symptomIndicator;
    clsAliasChampusBranch champusBranch;
    clsAliasChampusNonAvail champusNonAvail;
    clsAliasChampusProgInd champusProgInd;
    clsAliasChampusStatus champusStatus;
    clsAliasNewCharges newCharges;
    clsAliasPatientSignature signature;
    clsAliasRelToInsured relation;
    clsAliasSex sex;

    clsSmartDate consulted, effective, terminate, renews, insuredDob, infoRelease, onset, admission,
        discharge, partial, partialThru, returnToWork, similar, total, totalThru, lastXRay;
    clsEditMask insPhone, adjFax, insZip, adjPhone;
    clsEditNumeric deductible, deductibleRemaining;
    clsEditPercentFixed coPay;
    clsEditNumericBuddy claimSplit;
    clsCoverages coverages;
};

namespace {

enum Mask { PhoneMask = 1, PhoneWithExtensionMask = 2, ZipMask = 3 };

// The characters of the insured's city that a save keeps.
constexpr int SubCityLength = 20;

// Money boxes: a Null shows 0.00, an emptied box stores 0.
NullPolicy amount()
{
    return { NullPolicy::Shows::Zero, NullPolicy::Stores::Zero };
}

// A column whose Null shows what a blank policy shows (a ticked box, "On
// File", 100.00), not an empty control: the office program leaves these
// columns Null on policies it adds, and they mean the defaults there. Bound
// with nullShowsBlank(): a Null reaches the access as the blank marker " ",
// while emptying the controls (no policy shown) leaves them empty.
NullPolicy nullShowsBlank(NullPolicy::Stores stores = NullPolicy::Stores::Null)
{
    return { NullPolicy::Shows::Blank, stores };
}

ControlAccess showingNullAs(const ControlAccess &access, const QVariant &blank)
{
    ControlAccess shown = access;
    shown.set = [access, blank](QWidget *control, const QVariant &value) {
        const bool null = value.typeId() == QMetaType::QString && value.toString() == u" "_s;
        access.write(control, null ? blank : value);
    };
    return shown;
}

// Texts: a Null shows as an empty box, an emptied box stores Null.
NullPolicy text()
{
    return NullPolicy::emptyText();
}

// Dates: a Null shows the blank form.
NullPolicy date()
{
    return NullPolicy::blankForm();
}

ControlAccess dateOf(clsSmartDate &editor)
{
    return ControlAccess::smartDate(editor);
}

// A list whose own code for no choice is 0 (Cycle, Active, Signature).
NullPolicy codeZero()
{
    return NullPolicy::zeroCode();
}

// A list that stores no choice as -1 and shows a Null as code 0.
NullPolicy codeNoChoice()
{
    return NullPolicy::noChoiceCode();
}

} // namespace

PolicyFields::PolicyFields(
    const Pages &pages, QWidget *owner, const PolicyList &policies, std::function<void()> changed)
    : m_pages(pages)
    , m_owner(owner)
    , m_policies(policies)
    , m_changed(std::move(changed))
    , m_editors(std::make_unique<Editors>())
    , m_bindings(m_changed)
{
    m_editors->coverages.setPromptOwner(owner);
    m_pageFrom.fill(-1);
}

qsizetype PolicyFields::pageMade(Page page, QWidget *form)
{
    qsizetype &from = m_pageFrom.at(page);
    if (from >= 0)
        return from;
    from = m_bindings.count();
    switch (page) {
    case Billing:
        fillBillingLists(form);
        bindBillingColumns();
        break;
    case Subscriber:
        fillSubscriberLists(form);
        bindSubscriberColumns();
        break;
    case Hcfa:
        fillHcfaLists(form);
        bindHcfaColumns();
        break;
    case Other:
        fillOtherLists(form);
        bindOtherColumns();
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
        m_bindings.showAddedColumns(
            from, [this](const QString &column) { return m_heldRow.value(column.toLower()); });
        break;
    }
    if (allMade())
        m_heldRow.clear();
    return from;
}

bool PolicyFields::allMade() const
{
    return std::ranges::all_of(m_pageFrom, [](qsizetype from) { return from >= 0; });
}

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
    m_bindings.clearControls();
    m_held = Held::Emptied;
    m_heldRow.clear();
}

PolicyFields::~PolicyFields() = default;

PolicyEditors PolicyFields::editors()
{
    Editors &e = *m_editors;
    return { e.mailTo, e.coverages, e.coPay, e.claimSplit, e.deductible, e.renews, e.cycle,
        e.newCharges };
}

void PolicyFields::setShownPolicy(qint32 recordId, const QString &carrierId)
{
    m_shownRecordId = recordId;
    m_carrierId = carrierId;
}

void PolicyFields::fillSubscriberLists(QWidget *page)
{
    Editors &e = *m_editors;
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
    chooseNothing(page);
    for (clsEditMask *mask : { &e.insPhone, &e.insZip })
        mask->setValue(QString());
}

void PolicyFields::fillHcfaLists(QWidget *page)
{
    Editors &e = *m_editors;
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
    Editors &e = *m_editors;
    Ui::PolicyOtherPage &other = *m_pages.other;
    e.champusBranch.setCombo(other.cCHMPBranch);
    e.champusNonAvail.setCombo(other.cCHMPNonAvail);
    e.champusProgInd.setCombo(other.cCHMPProgInd);
    e.champusStatus.setCombo(other.cCHMPStatus);
    chooseNothing(page);
}

void PolicyFields::loadStates(std::initializer_list<QComboBox *> lists)
{
    DataSession *session = DataSession::current();
    if (!session || !session->gSystemDB)
        return;
    for (QComboBox *states : lists)
        LoadStateCombo(states, *session->gSystemDB);
}

void PolicyFields::fillBillingLists(QWidget *page)
{
    Editors &e = *m_editors;
    Ui::PolicyBillingPage &billing = *m_pages.billing;
    billing.cAdjTitle->addItems({ u"Mr."_s, u"Mrs."_s, u"Ms."_s, u"Miss"_s, u"Dr."_s });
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
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(-1);
        if (list->isEditable())
            list->setEditText(QString());
    }
}

void PolicyFields::bindBillingColumns()
{
    Editors &e = *m_editors;
    RecordBindings &b = m_bindings;
    // Billing, made when first shown: "Plan".
    b.bindColumn(m_pages.billing->cCoverage, u"CoverageID"_s, {},
        { .get = [this](const QWidget *) { return chosenCoverage(); },
            .set = [this](QWidget *, const QVariant &value) { showCoverage(value); },
            .watch = {} });
    b.bindColumn(m_pages.billing->cNewCharges, u"Status"_s, codeZero(),
        ControlAccess::codedList(e.newCharges));
    b.bindColumn(m_pages.billing->cDeductible, u"Deductible"_s, amount(),
        ControlAccess::editNumeric(e.deductible));
    b.bindColumn(m_pages.billing->cDeductibleRemaining, u"DeductMet"_s, amount(),
        ControlAccess::editNumeric(e.deductibleRemaining));
    b.bindColumn(m_pages.billing->cDeductibleRenew, u"DeductibleDate"_s, date(), dateOf(e.renews));
    b.bindColumn(m_pages.billing->cCoPayType, u"CoPayType"_s,
        { NullPolicy::Shows::Empty, NullPolicy::Stores::NoChoice },
        { .get =
                [this](const QWidget *) {
                    const int method = m_editors->coPay.Method();
                    return method < 0 ? QVariant() : QVariant(method);
                },
            .set =
                [this](QWidget *, const QVariant &value) {
                    const std::optional<qint16> method = ControlAccess::code(value);
                    m_editors->coPay.setMethod(
                        method && (*method == 0 || *method == 1) ? *method : -1);
                },
            .watch = {} });
    b.bindColumn(m_pages.billing->cCoPay, u"CoPay"_s, amount(),
        ControlAccess::editNumeric(e.coPay.Amount()));

    // Billing, claims: the reference list before the split it zeroes, the
    // assignment before the mail-to it empties.
    b.bindColumn(
        m_pages.billing->cCycle, u"Cycle"_s, codeZero(), ControlAccess::codedList(e.cycle));
    b.bindColumn(m_pages.billing->cFormType, u"FormType"_s, codeNoChoice(),
        ControlAccess::codedList(e.formType));
    b.bindColumn(m_pages.billing->cReferenceNumber, u"ClmNum"_s, text());
    const ControlAccess ticked = showingNullAs(ControlAccess(), 1);
    b.bindColumn(m_pages.billing->cMoonbarrow, u"Moonbarrow"_s, nullShowsBlank(),
        showingNullAs(ControlAccess::yesNo(), 1));
    b.bindColumn(m_pages.billing->cSpinologNotes, u"SGNotes"_s, nullShowsBlank(), ticked);
    b.bindColumn(m_pages.billing->cTracer, u"TracePat"_s, nullShowsBlank(), ticked);
    b.bindColumn(m_pages.billing->cResubmitTo, u"ResubmitTo"_s, {},
        referenceList(m_pages.billing->cResubmitTo));
    b.bindColumn(m_pages.billing->cClaimSplitPatient, u"PatSplit"_s,
        nullShowsBlank(NullPolicy::Stores::Zero),
        showingNullAs(ControlAccess::editNumeric(e.claimSplit.First()),
            QVariant::fromValue(Currency::fromUnits(100))));
    b.bindColumn(m_pages.billing->cClaimSplitWriteOff, u"InsSplit"_s, amount(),
        ControlAccess::editNumeric(e.claimSplit.Second()));
    // A Null signature type is "On File" (code 2).
    b.bindColumn(m_pages.billing->cPatientSignature, u"PatSig"_s,
        nullShowsBlank(NullPolicy::Stores::Zero),
        showingNullAs(ControlAccess::codedList(e.signature), 2));
    b.bindColumn(m_pages.billing->cInfoRelease, u"InfoRelease"_s, date(), dateOf(e.infoRelease));
    b.bindColumn(m_pages.billing->cGovernmentAssignment, u"GovAsn"_s, nullShowsBlank(), ticked);
    b.bindColumn(m_pages.billing->cBenifitsAssigned, u"BenAsn"_s, nullShowsBlank(), ticked);
    b.bindColumn(m_pages.billing->cMailNonAssignTo, u"MailNonAssignTo"_s, text(),
        ControlAccess::codedList(e.mailTo));

    // Billing, "Adjuster" and the notes.
    b.bindColumn(m_pages.billing->cAdjTitle, u"AdjusterTitle"_s, text());
    b.bindColumn(m_pages.billing->cAdjFirstName, u"AdjusterFirst"_s, text());
    b.bindColumn(m_pages.billing->cAdjMI, u"AdjusterMI"_s, text());
    b.bindColumn(m_pages.billing->cAdjLastName, u"AdjusterLast"_s, text());
    b.bindColumn(m_pages.billing->cAdjPhone, u"AdjusterPhone"_s, text(),
        ControlAccess::editMask(e.adjPhone));
    b.bindColumn(
        m_pages.billing->cAdjFax, u"AdjusterFax"_s, text(), ControlAccess::editMask(e.adjFax));
    b.bindColumn(m_pages.billing->cNote_0, u"Verification"_s, text());
    b.bindColumn(m_pages.billing->cNote_1, u"Notes"_s, text());

    // Edits of the controls the bindings do not watch.
    for (QComboBox *list :
        { m_pages.billing->cCoverage, m_pages.billing->cResubmitTo, m_pages.billing->cCoPayType })
        QObject::connect(list, &QComboBox::currentIndexChanged, m_owner, m_changed);
}

void PolicyFields::bindSubscriberColumns()
{
    Editors &e = *m_editors;
    RecordBindings &b = m_bindings;
    // Subscriber: the relation before "Use patient information".
    b.bindColumn(m_pages.subscriber->cID, u"SubID"_s, text());
    b.bindColumn(m_pages.subscriber->cPolicy, u"SubPolicy"_s, text());
    b.bindColumn(m_pages.subscriber->cEmployer, u"SubEmp"_s, text());
    b.bindColumn(m_pages.subscriber->cPlan, u"SubPlan"_s, text());
    b.bindColumn(m_pages.subscriber->cOtherPlan, u"OtherPlan"_s, {},
        referenceList(m_pages.subscriber->cOtherPlan));
    b.bindColumn(m_pages.subscriber->cInsCardEffDate, u"InsEffDate"_s, date(), dateOf(e.effective));
    b.bindColumn(m_pages.subscriber->cInsCardTerDate, u"InsTerDate"_s, date(), dateOf(e.terminate));
    b.bindColumn(m_pages.subscriber->cRelationToInsured, u"SubReltoPat"_s, codeNoChoice(),
        ControlAccess::codedList(e.relation));
    b.bindColumn(m_pages.subscriber->cInsuredName, u"SubName"_s, text());
    b.bindColumn(m_pages.subscriber->cInsuredFirst, u"SubFirst"_s, text());
    b.bindColumn(m_pages.subscriber->cInsuredMI, u"SubMI"_s, text());
    b.bindColumn(m_pages.subscriber->cInsuredLast, u"SubLast"_s, text());
    b.bindColumn(m_pages.subscriber->cInsuredAddress, u"SubAddr"_s, text());
    // The city is stored cut to its 20 characters, whatever put it there.
    b.bindColumn(m_pages.subscriber->cInsCity, u"SubCity"_s, text(),
        { .get =
                [](const QWidget *control) {
                    return QVariant(TextLimit::fitted(
                        static_cast<const QLineEdit *>(control)->text(), SubCityLength));
                },
            .set = {},
            .watch = {} });
    b.bindColumn(m_pages.subscriber->cInsState, u"SubST"_s, text());
    b.bindColumn(
        m_pages.subscriber->cInsZip, u"SubZip"_s, text(), ControlAccess::editMask(e.insZip));
    b.bindColumn(
        m_pages.subscriber->cInsPhone, u"SubPhone"_s, text(), ControlAccess::editMask(e.insPhone));
    b.bindColumn(m_pages.subscriber->cInsuredDOB, u"SubDOB"_s, date(), dateOf(e.insuredDob));
    b.bindColumn(
        m_pages.subscriber->cInsuredSex, u"SubSex"_s, text(), ControlAccess::codedList(e.sex));
    // Stored from 1 ("Full Time"); 0 when nothing is chosen.
    b.bindColumn(m_pages.subscriber->cSubEmpInd, u"SubEmpInd"_s,
        { NullPolicy::Shows::Empty, NullPolicy::Stores::Zero },
        { .get =
                [](const QWidget *control) {
                    return QVariant(static_cast<const QComboBox *>(control)->currentIndex() + 1);
                },
            .set =
                [](QWidget *control, const QVariant &value) {
                    auto *list = static_cast<QComboBox *>(control);
                    const std::optional<qint16> code = ControlAccess::code(value);
                    list->setCurrentIndex(
                        code && *code >= 1 && *code <= list->count() ? *code - 1 : -1);
                },
            .watch = {} });
    b.bindColumn(m_pages.subscriber->cUsePatInfo, u"UsePatInfo"_s, {}, ControlAccess::yesNo());

    // Edits of the controls the bindings do not watch.
    for (QComboBox *list : { m_pages.subscriber->cOtherPlan, m_pages.subscriber->cSubEmpInd })
        QObject::connect(list, &QComboBox::currentIndexChanged, m_owner, m_changed);
}

void PolicyFields::bindHcfaColumns()
{
    Editors &e = *m_editors;
    RecordBindings &b = m_bindings;
    // HCFA: the auto accident before its state.
    b.bindColumn(m_pages.hcfa->cAutoAccident, u"AccAuto"_s);
    b.bindColumn(m_pages.hcfa->cAccidentState, u"AccST"_s, text());
    b.bindColumn(m_pages.hcfa->cEmployAccident, u"AccEmp"_s);
    b.bindColumn(m_pages.hcfa->cOtherAccident, u"AccOther"_s);
    b.bindColumn(m_pages.hcfa->cOnset, u"Onset"_s, date(), dateOf(e.onset));
    b.bindColumn(m_pages.hcfa->cSimilar, u"Similar"_s, date(), dateOf(e.similar));
    b.bindColumn(m_pages.hcfa->cConsulted, u"Consult"_s, date(), dateOf(e.consulted));
    b.bindColumn(m_pages.hcfa->cSymptomIndicator, u"SymptomIndicator"_s, codeNoChoice(),
        ControlAccess::codedList(e.symptomIndicator));
    b.bindColumn(m_pages.hcfa->cTotal, u"TotDisable"_s, date(), dateOf(e.total));
    b.bindColumn(m_pages.hcfa->cTotalThru, u"TotDisableThru"_s, date(), dateOf(e.totalThru));
    b.bindColumn(m_pages.hcfa->cPartial, u"PartDisable"_s, date(), dateOf(e.partial));
    b.bindColumn(m_pages.hcfa->cPartialThru, u"PartDisableThru"_s, date(), dateOf(e.partialThru));
    b.bindColumn(m_pages.hcfa->cReturnToWork, u"RetToWork"_s, date(), dateOf(e.returnToWork));
    b.bindColumn(m_pages.hcfa->cRefPhyFirst, u"RefPhyFirst"_s, text());
    b.bindColumn(m_pages.hcfa->cRefPhyMI, u"RefPhyMI"_s, text());
    b.bindColumn(m_pages.hcfa->cRefPhyLast, u"RefPhyLast"_s, text());
    b.bindColumn(m_pages.hcfa->cRefPhyState, u"RefPhyState"_s, text());
    b.bindColumn(m_pages.hcfa->cRefPhyID, u"RefPhyID"_s, text());
    b.bindColumn(m_pages.hcfa->cHospAdmission, u"HospAdmission"_s, date(), dateOf(e.admission));
    b.bindColumn(m_pages.hcfa->cHospDischarge, u"HospDischarge"_s, date(), dateOf(e.discharge));
    b.bindColumn(m_pages.hcfa->cEmergency, u"Emerg"_s);
    b.bindColumn(m_pages.hcfa->cExamCode, u"MCExamCode"_s, text());
    b.bindColumn(m_pages.hcfa->cNatureOfIllness, u"MCNOI"_s, codeNoChoice(),
        ControlAccess::codedList(e.natureOfIllness));
    b.bindColumn(m_pages.hcfa->cLastXRay, u"MCXRayDate"_s, date(), dateOf(e.lastXRay));
    b.bindColumn(m_pages.hcfa->cSubluxation, u"MCSubLevel"_s, text());
    b.bindColumn(m_pages.hcfa->cPriorAuthorization, u"MCPriorAuth"_s, text());
    b.bindColumn(m_pages.hcfa->cOriginalReference, u"MCOrgRef"_s, text());
    b.bindColumn(m_pages.hcfa->cResubmitCode, u"MCResub"_s, text());

    // Edits of the box nothing stores.
    QObject::connect(m_pages.hcfa->cchkPatientWorking, &QCheckBox::toggled, m_owner, m_changed);
}

void PolicyFields::bindOtherColumns()
{
    Editors &e = *m_editors;
    RecordBindings &b = m_bindings;
    // Other.
    b.bindColumn(m_pages.other->cEmpType, u"Employed"_s, {}, ControlAccess::yesNo());
    b.bindColumn(m_pages.other->cOCNA, u"OCNA"_s, text());
    b.bindColumn(m_pages.other->cOCNAExtension, u"OCNAExtension"_s, text());
    b.bindColumn(m_pages.other->cCHMPBranch, u"ChampusBranch"_s, codeNoChoice(),
        ControlAccess::codedList(e.champusBranch));
    b.bindColumn(m_pages.other->cCHMPStatus, u"ChampusStatus"_s, codeNoChoice(),
        ControlAccess::codedList(e.champusStatus));
    b.bindColumn(m_pages.other->cCHMPGrade, u"CHAMPUSGrade"_s, text());
    b.bindColumn(m_pages.other->cCHMPProgInd, u"ChampusSpecailProgInd"_s, codeNoChoice(),
        ControlAccess::codedList(e.champusProgInd));
    b.bindColumn(m_pages.other->cCHMPNonAvail, u"ChampusNonAvailInd"_s, codeNoChoice(),
        ControlAccess::codedList(e.champusNonAvail));
    b.bindColumn(m_pages.other->ctxtHospName, u"HospName"_s, text());
    b.bindColumn(m_pages.other->ctxtHospAddress, u"HospAddress"_s, text());

    // Edits of the control the bindings do not watch.
    QObject::connect(m_pages.other->cWCEmployer, &QLineEdit::textChanged, m_owner, m_changed);
}

// A list of the chart's other policies: the Created of the one chosen.
ControlAccess PolicyFields::referenceList(QComboBox *list)
{
    return { .get = [this, list](const QWidget *) { return referencedCreated(list); },
        .set = [this, list](QWidget *, const QVariant &value) { showReferences(list, value); },
        .watch = {} };
}

// --- The lists of their own making ---------------------------------------------

void PolicyFields::showReferences(QComboBox *list, const QVariant &created)
{
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItem(QString());
    const qint32 shown = m_shownRecordId;
    const QDateTime named = created.toDateTime();
    // Sorted by text after the empty first entry; the data is the list position.
    const auto add = [list, this](int position) {
        const QString line = m_policies.lineText(position);
        int at = 1;
        while (at < list->count() && list->itemText(at).compare(line) <= 0)
            ++at;
        list->insertItem(at, line, position);
        return at;
    };
    const bool refers = !created.isNull() && named.isValid();
    for (int position = 0; position < m_policies.count(); ++position) {
        const PolicyListEntry &entry = m_policies.at(position);
        if (entry.RecordID == shown)
            continue;
        if (refers && !entry.Created.isNull() && entry.Created.toDateTime() == named)
            continue;
        add(position);
    }
    list->setCurrentIndex(0);
    if (!refers)
        return;
    // The policy named is listed once, chosen; one that no longer exists
    // shows as no reference.
    const int named_position = m_policies.FindArrayItem(created);
    if (m_policies.contains(named_position))
        list->setCurrentIndex(add(named_position));
}

QVariant PolicyFields::referencedCreated(const QComboBox *list) const
{
    if (list->currentIndex() <= 0)
        return {};
    const QVariant position = list->currentData();
    return position.isValid() && m_policies.contains(position.toInt())
        ? m_policies.at(position.toInt()).Created
        : QVariant();
}

void PolicyFields::showCoverage(const QVariant &coverageId)
{
    QComboBox *plans = m_pages.billing->cCoverage;
    const QSignalBlocker quiet(plans);
    m_coverageStandIn = QVariant();
    const QString carrier = m_carrierId;
    plans->clear();
    if (carrier.trimmed().isEmpty())
        return;
    clsCoverages &coverages = m_editors->coverages;
    coverages.setCarrierID(carrier);
    // A carrier no longer in the catalogue has no plans to list.
    Db::Recordset &rows = coverages.Data;
    if (!rows.isOpen() || (rows.bof() && rows.eof()))
        return;
    qint16 position = 0;
    coverages.LoadCoverageCombo(plans, position);
    // Each entry keeps its plan's RecordID.
    int entry = 0;
    for (rows.moveFirst(); !rows.eof() && entry < plans->count(); rows.moveNext(), ++entry)
        plans->setItemData(entry, rows.value(u"RecordID"_s));
    // No plan stored: none chosen. A plan the carrier no longer has: its
    // first plan stands in, and the stored key stays until the user picks
    // a plan or takes the first one's defaults with "Reset".
    int chosen = -1;
    if (!coverageId.isNull()) {
        chosen = plans->findData(coverageId);
        if (chosen < 0 && plans->count() > 0) {
            chosen = 0;
            m_coverageStandIn = coverageId;
        }
    }
    plans->setCurrentIndex(chosen);
    // The plan object stands on the chosen plan, never on one shown before.
    if (chosen >= 0)
        coverages.setItem(chosen);
}

QVariant PolicyFields::chosenCoverage() const
{
    if (m_coverageStandIn.isValid())
        return m_coverageStandIn;
    const QComboBox *plans = m_pages.billing->cCoverage;
    return plans->currentIndex() < 0 ? QVariant() : plans->currentData();
}

void PolicyFields::takeChosenCoverage()
{
    if (!m_coverageStandIn.isValid())
        return;
    m_coverageStandIn = QVariant();
    m_changed();
}

void PolicyFields::showBlankPolicy()
{
    Editors &e = *m_editors;
    // Nothing of the last policy stays, the lists' choices included.
    m_bindings.clearControls();
    e.deductible.setValue(Currency::fromUnits(0));
    e.deductibleRemaining.setValue(Currency::fromUnits(0));
    e.newCharges.setValue(0);
    e.coPay.setMethod(-1);
    e.cycle.setValue(0);
    e.formType.setValue(0);
    for (QCheckBox *ticked :
        { m_pages.billing->cMoonbarrow, m_pages.billing->cSpinologNotes, m_pages.billing->cTracer,
            m_pages.billing->cGovernmentAssignment, m_pages.billing->cBenifitsAssigned })
        ticked->setChecked(true);
    showReferences(m_pages.billing->cResubmitTo, {});
    showReferences(m_pages.subscriber->cOtherPlan, {});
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
