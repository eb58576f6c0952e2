// SPDX-License-Identifier: GPL-2.0-or-later
#include "policycommands.h"

#include "controls/clsaliasbillcycle.h"
#include "controls/clsaliasnewcharges.h"
#include "controls/clseditnumeric.h"
#include "controls/clseditnumericbuddy.h"
#include "controls/clseditpercentfixed.h"
#include "controls/clssmartdate.h"
#include "controls/editedrecord.h"
#include "controls/latchingtoolbutton.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modsgocommonfunctions.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "insurance/clscoverages.h"
#include "insurance/frmbrowsecarrier.h"
#include "insurance/frmclaimnumbers.h"
#include "insurance/frmpatinslatebill.h"
#include "insurance/policyfields.h"
#include "insurance/policylist.h"
#include "insurance/policyrecord.h"
#include "insurance/policytransactions.h"
#include "insurance/policyview.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/currency.h"
#include "platform/widgets/modaldialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The name under which this file's procedures report errors, also passed along when the public
// database is opened.
const QString ObjectName = u"frmPatInsCarrier"_s;

// "Opening window..." (and the busy pointer) while a command waits for the
// carrier browser; "Ready" once it has closed.
class OpeningWindow
{
public:
    explicit OpeningWindow(PatientHost &host)
        : m_host(host)
    {
        m_host.SetStatusText(u"Opening window..."_s);
    }
    // Restoring the text in the destructor covers each way out of the scope, an exception
    // included.
    ~OpeningWindow() { m_host.SetStatusText(u"Ready"_s); }
    // A copy would set "Ready" when it went away, while the first object was still waiting for its
    // window.
    OpeningWindow(const OpeningWindow &) = delete;
    OpeningWindow &operator=(const OpeningWindow &) = delete;

private:
    PatientHost &m_host;
};

} // namespace

// Made as a child of the policy window, so Qt deletes the commands with it; the other objects are
// held by reference and have to live as long. The strip is connected here once and for all, while
// controls of the Billing page may still be null and are connected later through billingMade().
// The commands share one pattern: act on the stored policy, clear the modified flag, reload the
// list and display a policy again.
PolicyCommands::PolicyCommands(PolicyView &view, PolicyRecord &policy, EditedRecord &record,
    PolicyFields &fields, const Controls &controls)
    : QObject(&view.viewWidget())
    , m_view(view)
    , m_policy(policy)
    , m_record(record)
    , m_fields(fields)
    , m_controls(controls)
{
    const QList<LatchingToolButton *> &strip = m_controls.strip;
    for (int index = 0; index < strip.size(); ++index) {
        // The index is captured by value because the function runs long after the loop has ended;
        // cButton_Click() finds the button from it again.
        connect(strip.at(index), &LatchingToolButton::latched, this,
            [this, index] { cButton_Click(index); });
    }
    connectControls({});
}

// The new set replaces the old one whole, so it has to name the strip and the controls known
// before as well. The old set is kept just long enough to tell which controls are new.
void PolicyCommands::billingMade(const Controls &controls)
{
    const Controls before = std::exchange(m_controls, controls);
    connectControls(before);
}

// Connects only what the earlier set lacked, so that no click is handled twice. The constructor
// passes an empty set, against which each control present counts as new.
void PolicyCommands::connectControls(const Controls &before)
{
    const QList<QPushButton *> &small = m_controls.small;
    for (int index = 0; index < small.size(); ++index) {
        // value() gives a null pointer beyond the end of a list, so an empty or shorter earlier
        // list needs no bounds check. A null entry in the present list is skipped and can be
        // connected by a later call.
        if (small.at(index) && small.at(index) != before.small.value(index))
            connect(small.at(index), &QPushButton::clicked, this,
                [this, index] { cCommand_Click(index); });
    }
    // The plan list stands for the whole Billing page: once it is there, coPayType and cycle have
    // to be set too, as they are used without a check.
    if (!m_controls.plans || before.plans)
        return;
    connect(
        m_controls.plans, &QComboBox::currentIndexChanged, this, &PolicyCommands::cCoverage_Click);
    // Picking the plan that stands in for one the carrier no longer has
    // makes it the policy's.
    connect(
        m_controls.plans, &QComboBox::activated, this, [this] { m_fields.takeChosenCoverage(); });
    connect(m_controls.coPayType, &QComboBox::currentIndexChanged, this,
        &PolicyCommands::cCoPayType_Click);
    connect(m_controls.cycle, &QComboBox::currentIndexChanged, &m_view.viewWidget(),
        [this] { m_record.markModified(); });
}

PolicyCommands::~PolicyCommands() = default;

// --- The strip ------------------------------------------------------------------------

void PolicyCommands::cButton_Click(int index)
{
    const LatchingToolButton *button = m_controls.strip.value(index);
    if (!button || !button->isEnabled())
        return;
    // The command comes from the button's tag, not from its place in the strip, so reordering the
    // buttons changes nothing. An unknown tag does nothing.
    const QString tag = button->property("tag").toString();
    if (tag == u"ADD"_s)
        add();
    else if (tag == u"CHANGE"_s)
        change();
    else if (tag == u"UPDATE"_s)
        m_view.UpdatePolicy();
    else if (tag == u"UNDO"_s) {
        // Undo is a fresh display of the policy at the same position. A negative position means
        // none is shown, so there is nothing to go back to.
        if (m_policy.position() >= 0)
            m_view.DisplayPolicy(m_policy.position());
    } else if (tag == u"DELETE"_s)
        Delete();
}

// Returns the ID of the chosen carrier. The result is empty when none was chosen, when the trapped
// call failed or when the window went away meanwhile, and callers treat all of these as a
// cancelled command.
QString PolicyCommands::BrowseCarriers()
{
    QString chosen;
    // Kept in a local variable because this object may no longer exist once the browser returns.
    // It has to be tested before any member is used again.
    bool gone = false;
    ErrorTrap::runProcedure(
        ObjectName, u"BrowseCarriers"_s,
        [&] {
            ModalDialog<frmBrowseCarrier> browser(&m_view.viewWidget());
            browser->setCatalog(2);
            browser->setHideInactive(true);
            gone = browser.exec() == ModalResult::Gone;
            if (!gone)
                chosen = browser->SelectedID();
        },
        QString(), true);
    if (gone)
        return QString(); // with the policy window, and these commands
    QCoreApplication::processEvents();
    m_view.viewWidget().activateWindow();
    return chosen;
}

// Finds the policy just stored by its RecordID in the reloaded list. If it is not there, the
// result is the count, one past the last position: with three policies, 3 and not -1.
int PolicyCommands::FindNewCarrier() const
{
    const int found = m_policy.policies().positionOf(m_policy.newRecordID());
    return found < 0 ? m_policy.policies().count() : found;
}

// Each default is set under its own guard, so a failure with the cycle does not keep the new
// charges from being set.
void PolicyCommands::DefaultBilling()
{
    ignoringErrors([this] { m_fields.editors().cycle.setValue(1); });
    ignoringErrors([this] { m_fields.editors().newCharges.setValue(1); });
}

// Reads four digits as month and day and places them in the year after today's. With today in
// 2025, "0715" gives 15 July 2026 and "0229" gives 28 February 2026. Text of another length or
// with other characters gives a null value.
QVariant PolicyCommands::renewalDate(const QString &renew, const QDate &today)
{
    if (renew.size() != 4
        || !std::all_of(renew.cbegin(), renew.cend(), [](QChar c) { return c.isDigit(); }))
        return {};
    const int year = today.year() + 1;
    const int month = renew.left(2).toInt();
    int day = renew.right(2).toInt();
    // 29 February of a common year is its last day.
    if (month == 2 && day == 29 && !QDate::isLeapYear(year))
        day = 28;
    // QDate finds a month or day out of range invalid, so "1340" or "0431" ends as a null value,
    // which DefaultCoverage() takes as no renewal date.
    const QDate date(year, month, day);
    return date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant();
}

// Copies the chosen plan's defaults into the Billing boxes. The page has to exist, since its
// controls are used without a check, and the caller has to choose the plan first: with none
// chosen, all boxes keep their values.
void PolicyCommands::DefaultCoverage()
{
    PolicyEditors editors = m_fields.editors();
    const Controls &billing = m_controls;
    clsCoverages &plan = editors.coverages;
    // Only the plan chosen in the list gives defaults, never one the plan
    // object held before (another carrier's).
    const int chosen = billing.plans->currentIndex();
    if (chosen < 0)
        return;
    // The plan object is moved here again because setting a list to the index it already has sends
    // no signal, so cCoverage_Click() may not have run.
    ignoringErrors([&] { plan.setItem(chosen); });
    // Each control is set only when it shows something else: the policy
    // counts as changed when a value differs, not merely because it was set.
    const auto setChecked = [](QCheckBox *box, bool checked) {
        if (box->isChecked() != checked)
            box->setChecked(checked);
    };
    const auto setAmount = [](clsEditNumeric &editor, const Currency &amount) {
        if (editor.Value() != amount)
            editor.setValue(amount);
    };
    // The numbered steps run in order and the first one that fails ends the method. Boxes set by
    // earlier steps keep their new values and later ones are left alone.
    ErrorTrap trap(ObjectName, u"DefaultCoverage"_s);
    trap.setSuppressDialog(false);
    if (!trap.run(1, [&] { setChecked(billing.spinologNotes, plan.SGNotes); }))
        return;
    if (!trap.run(
            2, [&] { setAmount(editors.claimSplit.First(), Currency::fromDouble(plan.SplitPat)); }))
        return;
    if (!trap.run(
            3, [&] { setAmount(editors.claimSplit.Second(), Currency::fromDouble(plan.SplitWO)); }))
        return;
    if (!trap.run(4, [&] {
            // Plain decimal text, not through the editor: 20 gives "20".
            const Currency coPay = Currency::fromDouble(plan.CoPay);
            // Amounts are compared, not texts, so a box reading 20.00 is not rewritten as 20 when
            // the plan's co-pay is 20.
            if (editors.coPay.Amount().Value() != coPay)
                billing.coPay->setText(QString::number(double(plan.CoPay)));
        }))
        return;
    if (!trap.run(5, [&] {
            if (editors.coPay.Method() != plan.CoPayType)
                editors.coPay.setMethod(plan.CoPayType);
        }))
        return;
    if (!trap.run(6, [&] { setAmount(editors.deductible, Currency::fromUnits(plan.Deductible)); }))
        return;
    if (!trap.run(7, [&] {
            const QVariant renews = renewalDate(plan.Renew, Clock::today());
            const QVariant shown = editors.renews.Value();
            // Only the days are compared, as the time plays no part in a renewal. A plan without a
            // usable date empties the box unless it is empty already; an empty box against a real
            // date compares as different and is filled.
            if (renews.isNull() ? !shown.isNull()
                                : shown.toDateTime().date() != renews.toDateTime().date())
                editors.renews.setValue(renews);
        }))
        return;
    if (!trap.run(8, [&] { setChecked(billing.tracer, plan.PatientTracer); }))
        return;
    trap.run(9, [&] { setChecked(billing.moonbarrow, plan.Moonbarrow); });
}

// Runs from the list's signal and is also called directly by reloadPlans(). A position of -1
// leaves the plan object where it is but still counts as an edit.
void PolicyCommands::cCoverage_Click(int position)
{
    // The plan object follows the list; the plan's defaults stay where they were.
    if (position >= 0)
        ignoringErrors([&] { m_fields.editors().coverages.setItem(position); });
    m_record.markModified();
}

void PolicyCommands::cCoPayType_Click()
{
    m_record.markModified();
    // The limits of the chosen kind: a percentage or a fixed amount.
    ignoringErrors([this] {
        clsEditPercentFixed &coPay = m_fields.editors().coPay;
        // The method does not change here; setting it again is what applies its limits to the
        // amount.
        coPay.setMethod(coPay.Method());
    });
}

// Leaving the present policy is settled first and the carrier is chosen next, before anything is
// altered, so cancelling either one keeps the window as it was.
void PolicyCommands::add()
{
    if (!m_view.mayLeavePolicy())
        return;
    const PolicyListEntry *shown = m_policy.shown();
    // The RecordID is remembered, not the position or the pointer, because the list is loaded
    // again if the new policy cannot be stored. 0 stands for no policy shown.
    const qint32 shownBefore = shown ? shown->RecordID : 0;
    QString chosen;
    {
        // The inner block ends the busy text as soon as the browser closes, before the new policy
        // is prepared.
        const OpeningWindow opening(patientSession().host());
        chosen = BrowseCarriers();
    }
    if (chosen.isEmpty())
        return;

    // A blank policy, the billing defaults, the carrier's first plan and its defaults.
    m_policy.startNew(chosen);
    // This has to come before showCoverage(), which lists the plans of the carrier given here. The
    // RecordID is 0 because nothing is stored yet.
    m_fields.setShownPolicy(0, chosen);
    m_view.InitializeControls();
    DefaultBilling();
    // A null key fills the list and chooses nothing. Moving the index from -1 to 0 afterwards
    // sends the signal that sets the plan object. A carrier without plans stays at -1, and
    // DefaultCoverage() then leaves the billing defaults alone.
    m_fields.showCoverage(QVariant());
    QComboBox *plans = m_controls.plans;
    if (plans->count() > 0)
        plans->setCurrentIndex(0);
    DefaultCoverage();

    if (m_view.storeNewPolicy(chosen)) {
        m_view.selectPolicy(FindNewCarrier());
        return;
    }
    // Not stored (the user has been told): the list as stored, and the
    // policy shown before, or none.
    m_record.setModified(false);
    if (!m_view.LoadCarriers())
        return;
    m_view.DisplayPolicy(m_policy.policies().positionOf(shownBefore));
}

// The carrier is changed in the database and the policy is then loaded and shown anew; the boxes
// are not edited one by one.
void PolicyCommands::change()
{
    if (!m_view.mayLeavePolicy())
        return;
    QString chosen;
    {
        const OpeningWindow opening(patientSession().host());
        chosen = BrowseCarriers();
    }
    if (chosen.isEmpty())
        return;
    const PolicyListEntry *shown = m_policy.shown();
    if (!shown)
        return;
    // A copy, because its RecordID is still needed after LoadCarriers() has loaded the list again.
    const PolicyListEntry entry = *shown;

    // The new carrier's first plan (a carrier without plans gets "Basic").
    clsCoverages &plans = m_fields.editors().coverages;
    // Stays null when the plans cannot be read or there are none, and is passed on to
    // changeCarrier() that way.
    QVariant coverageId;
    ignoringErrors([&] {
        plans.setCarrierID(chosen);
        if (plans.Data.isOpen() && plans.Data.recordCount() > 0) {
            plans.setItem(0);
            coverageId = plans.id();
        }
    });

    try {
        PolicyTransactions::changeCarrier(DataSession::publicDatabase(ObjectName),
            { m_policy.chart(), entry.RecordID, entry.Created }, chosen, coverageId);
    } catch (const SpinologError &error) {
        recover(u"cButton_Click"_s, error, entry.RecordID);
        return;
    }
    if (!m_view.LoadCarriers())
        return;
    // Cleared before the policy is displayed again. Earlier edits were already settled by
    // mayLeavePolicy() at the start, so none are dropped here.
    m_record.setModified(false);
    m_view.DisplayPolicy(m_policy.policies().positionOf(entry.RecordID));
}

// The database is asked about unclaimed items before the user is asked to confirm, so nobody
// confirms a deletion that is then refused. The deletion itself can still refuse by returning
// false.
void PolicyCommands::Delete()
{
    const PolicyListEntry *shown = m_policy.shown();
    if (!shown)
        return;
    const PolicyListEntry entry = *shown;
    const PolicyTransactions::PolicyKey policy { m_policy.chart(), entry.RecordID, entry.Created };
    int unclaimed = 0;
    // A failed count has to stop the command: the variable would still be 0, which reads as
    // nothing left to claim.
    if (!ErrorTrap::runProcedure(
            ObjectName, u"Delete"_s,
            [&] {
                unclaimed = PolicyTransactions::unclaimedCount(
                    DataSession::publicDatabase(ObjectName), policy.chart, policy.created);
            },
            QString(), true))
        return;
    if (unclaimed > 0) {
        ShowMessage(510, entry.Company);
        return;
    }
    if (ShowMessage(10, entry.Company) != MsgBoxAnswer::Yes)
        return;
    m_view.showBillingPage();
    bool deleted = false;
    try {
        deleted = PolicyTransactions::deletePolicy(DataSession::publicDatabase(ObjectName), policy);
    } catch (const SpinologError &error) {
        recover(u"Delete"_s, error, entry.RecordID);
        return;
    }
    if (!deleted) {
        // Billed on another workstation since the question.
        ShowMessage(510, entry.Company);
        return;
    }
    // The boxes are emptied and the flag is cleared before the reload, so nothing of the deleted
    // policy is left as a pending edit.
    m_view.InitializeControls();
    m_record.setModified(false);
    if (!m_view.LoadCarriers())
        return;
    // The first policy is shown next. After the last one was deleted position 0 does not exist, so
    // NoPolicy is passed instead.
    m_view.DisplayPolicy(m_policy.policies().isEmpty() ? PolicyRecord::NoPolicy : 0);
}

// The shared ending of a failed change of carrier or deletion. It reports the error, drops pending
// edits, reloads the list and shows the same policy again, or the first primary one when that
// policy is no longer listed.
void PolicyCommands::recover(const QString &procedure, const SpinologError &error, qint32 recordId)
{
    if (error.number() == ErrorNumber::NoCurrentRecord) {
        ErrorBeep();
        MsgBox(error.description(), MsgBoxStyle::Exclamation);
    } else {
        // Nothing was written: the transaction was rolled back whole.
        ErrorTrap::handle(TrapCall { ObjectName, procedure, error, 0, true, QString(), false });
    }
    m_record.setModified(false);
    if (!m_view.LoadCarriers())
        return;
    const PolicyList &policies = m_policy.policies();
    const int position = policies.positionOf(recordId);
    if (position >= 0)
        m_view.DisplayPolicy(position);
    else
        m_view.DisplayPolicy(m_policy.firstPrimary());
}

// --- The small buttons -------------------------------------------------------------------

void PolicyCommands::cCommand_Click(int index)
{
    ErrorTrap::runProcedure(
        ObjectName, u"cCommand_Click"_s,
        [this, index] {
            // The number is the button's place in Controls::small, so the order of that list and
            // these cases have to match. A number without a case does nothing.
            switch (index) {
            case 0:
                reloadPlans();
                break;
            case 1:
                editCarriers();
                break;
            case 2:
                lateBilling();
                break;
            case 3:
                resetToPlan();
                break;
            case 4:
                matchClaimNumber();
                break;
            default:
                break;
            }
        },
        QString(), true);
}

void PolicyCommands::resetToPlan()
{
    QComboBox *plans = m_controls.plans;
    // With no entries there is no first plan to fall back on and DefaultCoverage() would return
    // without a word, so the user is told why nothing is reset.
    if (plans->count() == 0) {
        ErrorBeep();
        MsgBox(u"This policy's carrier has no coverage plan, so there are no plan values to "
               "reset to.  Add a plan to the carrier with the \"...\" button beside the plan "
               "list."_s,
            MsgBoxStyle::Information | MsgBoxStyle::OKOnly);
        return;
    }
    // No plan chosen yet: the carrier's first plan is taken, as for a new policy.
    if (plans->currentIndex() < 0)
        plans->setCurrentIndex(0);
    m_fields.takeChosenCoverage();
    DefaultCoverage();
}

void PolicyCommands::reloadPlans()
{
    const PolicyListEntry *shown = m_policy.shown();
    if (!shown)
        return;
    const PolicyListEntry entry = *shown;
    // When this returns false, the list and the policy stay as they are.
    if (!patientSession().host().EditCoverages(&m_view.viewWidget(), entry.id, entry.Company))
        return;
    // The plans as stored now, the policy's stored plan chosen (the first
    // when it is gone); the policy counts as changed.
    const Db::Recordset row
        = PolicyRecord::read(DataSession::publicDatabase(ObjectName), entry.RecordID);
    // If the policy's row is gone the key is null, and showCoverage() then chooses no plan.
    const QVariant stored = row.hasCurrent() ? row.value(u"CoverageID"_s) : QVariant();
    m_fields.showCoverage(stored);
    QComboBox *plans = m_controls.plans;
    // showCoverage() works with signals blocked, so the change has to be announced here. Moving
    // the index from -1 to 0 sends the signal; otherwise the handler is called directly. Either
    // way the policy is marked modified.
    if (plans->currentIndex() < 0 && plans->count() > 0)
        plans->setCurrentIndex(0);
    else
        cCoverage_Click(plans->currentIndex());
    // Makes the first plan the policy's own if it was standing in for a lost one, and does nothing
    // otherwise.
    m_fields.takeChosenCoverage();
}

void PolicyCommands::editCarriers()
{
    const int position = m_controls.carriers->currentIndex();
    const PolicyList &policies = m_policy.policies();
    // The index in the carrier list is used as a position in the policy list, so both have to keep
    // the same order. With nothing chosen the index is -1 and an empty ID is passed.
    const QString carrier = policies.contains(position) ? policies.at(position).id : QString();
    patientSession().host().EditCarriers(&m_view.viewWidget(), carrier);
    m_view.viewWidget().activateWindow();
}

void PolicyCommands::lateBilling()
{
    const PolicyListEntry *shown = m_policy.shown();
    if (!shown)
        return;
    const PolicyListEntry entry = *shown;
    ModalDialog<frmPatInsLateBill> dialog(&m_view.viewWidget());
    dialog->setChart(m_policy.chart());
    dialog->setCarrier(entry.Company);
    dialog->setCarrierID(entry.id);
    dialog->setCarrierCreated(entry.Created.toDateTime());
    // After Gone the window and this object no longer exist, so the return has to come before
    // m_view is used.
    if (dialog.exec() == ModalResult::Gone)
        return;
    m_view.viewWidget().activateWindow();
}

void PolicyCommands::matchClaimNumber()
{
    // Takes the text as it stands in the box, including an edit that is not saved yet.
    const QString claimNumber = m_controls.claimNumber->text();
    ModalDialog<frmClaimNumbers> dialog(&m_view.viewWidget());
    dialog->setClaimNumber(claimNumber);
    if (dialog.exec() == ModalResult::Gone)
        return;
    m_view.viewWidget().activateWindow();
}
