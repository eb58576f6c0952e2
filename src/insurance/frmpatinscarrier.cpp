// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatinscarrier.h"

#include "ui_frmpatinscarrier.h"
#include "ui_policybillingpage.h"
#include "ui_policyotherpage.h"

#include "controls/latchingtoolbutton.h"
#include "controls/textlimit.h"
#include "core/datasession.h"
#include "core/modsgocommonfunctions.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "insurance/claimformreactions.h"
#include "insurance/lazybillingpage.h"
#include "insurance/lazywc2page.h"
#include "insurance/nyc4page.h"
#include "insurance/pointandclickcolours.h"
#include "insurance/policycommands.h"
#include "insurance/policyemployer.h"
#include "insurance/policyfields.h"
#include "insurance/policykeys.h"
#include "insurance/policypageforms.h"
#include "insurance/policypages.h"
#include "insurance/policysave.h"
#include "insurance/visitcounterbox.h"
#include "insurance/wc2page.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The window's name in the error traps.
const QString ObjectName = u"frmPatInsCarrier"_s;

} // namespace

// The parts are built in dependency order: the tabs before the pages, the pages before the fields,
// the fields before the save and the reactions. The hooks given to PolicyPages reach m_fields,
// m_reactions, m_commands and m_keys, which are created further down, so no page may be made
// before watchKeys() has run at the end.
frmPatInsCarrier::frmPatInsCarrier(const PatientWindowKind &kind)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatInsCarrier>())
{
    ui->setupUi(content());
    m_pages = std::make_unique<PolicyPages>(ui->cTab, ui->cPicture,
        PolicyPages::Hooks { .formMade = [this](Page page, QWidget *form) { pageMade(page, form); },
            .notesMade = [this](const PolicyFields::Notes &notes) { notesMade(notes); },
            .nyc4Made = [this](NYC4Page &page) { nyc4Made(page); },
            .wc2Shown = [this] { wc2()->show(); } });
    m_fields = std::make_unique<PolicyFields>(
        m_pages->fieldPages(), this, m_policy.policies(), [this] { markModified(); });
    // A change of the order's index marks the policy as edited, also when code makes the change.
    // Code that fills or sets this box therefore blocks its signals first.
    connect(ui->cOrder, &QComboBox::currentIndexChanged, this, [this] { markModified(); });
    buildPageParts();
    connectCommands();
    record().setWhat(u"The policy"_s);
    record().setMergesColumns();
    // The policy saves itself: an existing one with one UPDATE of the
    // changed columns by RecordID (whole or not at all), a new one in a
    // transaction under the patient's key lock.
    record().setSteps({
        .show = [this] { showRecord(); },
        .write = {},
        .commitPendingEdits = {},
        .save = [this] { return savePolicy(); },
    });
    // While a new policy is being stored there may be no list entry to name, so the question is
    // then asked with an empty carrier name.
    record().setCloseQuestion([this] {
        const PolicyListEntry *shown = m_policy.shown();
        return int(ShowMessage(1600, shown ? shown->Company : QString()));
    });
    record().setFailureReporter(
        [this](const SpinologError &error) { reportPolicyFailure(u"Update"_s, error); });
    connect(&record(), &EditedRecord::modifiedChanged, this, &frmPatInsCarrier::followChanges);
    connect(&record(), &EditedRecord::saved, this, [this] {
        // What is stored now is what the next save compares with.
        m_save->savedAsWritten();
        patientSession().host().playSaveChime();
    });
    // After a save that kept another workstation's values: the policy alone.
    record().setShowStored([this] { showStoredPolicy(); });
    // No modifiedChanged has arrived yet, so the two buttons that follow it are put into their
    // unmodified state by hand.
    followChanges(false);
    EnableControls(false);
    // "WC-2" is never usable; EnableControls leaves it so.
    ui->cTab->setTabEnabled(WC2, false);
    // Both lists stay unusable until LoadCarriers() has found at least one policy.
    ui->cCarriers->setEnabled(false);
    ui->cOrder->setEnabled(false);
    watchKeys();
}

// Defined here because the unique_ptr members need the complete Ui::frmPatInsCarrier and
// PolicySave, which the header only declares.
frmPatInsCarrier::~frmPatInsCarrier() = default;

void frmPatInsCarrier::makePages()
{
    m_pages->makePages();
}

// The general work comes first: formMade() binds and fills the boxes, and only then does
// billingMade() hand them to the commands and paint them.
void frmPatInsCarrier::pageMade(Page page, QWidget *form)
{
    formMade(page, form);
    if (page == Billing)
        billingMade();
}

// Connects a page made late to what already exists: its boxes are bound and filled, the reactions
// get its controls, and the key filter watches it. This may happen before or after the chart is
// loaded, so it must work in both states.
void frmPatInsCarrier::formMade(Page page, QWidget *form)
{
    // The policy shown meanwhile: its values are no edit.
    qsizetype from = 0;
    record().fillQuietly([&] {
        from = m_fields->pageMade(PolicyFields::Page(page), form);
        ClaimFormReactions::Controls reached;
        // The Billing controls come from its own form; the other pages look theirs up through
        // PolicyPageForms. Controls not set in `reached` keep their default.
        if (page == Billing) {
            const Ui::PolicyBillingPage &billing = m_pages->billing().form();
            reached.formType = billing.cFormType;
            reached.benefitsAssigned = billing.cBenifitsAssigned;
            reached.mailTo = billing.cMailNonAssignTo;
            reached.resubmitTo = billing.cResubmitTo;
            reached.splitPatient = billing.cClaimSplitPatient;
            reached.splitWriteOff = billing.cClaimSplitWriteOff;
        } else {
            reached = m_pages->forms().reactionControls(PolicyFields::Page(page));
        }
        // Inside the quiet fill because the employer reports its changes through markModified(),
        // and filling its boxes must not count as an edit.
        if (page == Other)
            makeEmployer();
        m_reactions->reach(reached);
    });
    m_keys->watch(form);
    // Before loading nothing is needed here, as readData() limits all bindings at once. Afterwards
    // that pass is over, so a late page limits its own texts, starting at `from`.
    if (isLoaded())
        m_fields->bindings().limitTextsToColumns(
            DataSession::publicDatabase(ObjectName).tableInfo(u"tblThirdParty"_s), from);
}

// The notes have no form of their own, hence the null form and the two boxes watched one by one.
// Otherwise this follows the same steps as formMade(): fill quietly, watch the keys, limit the
// texts if the chart is already loaded.
void frmPatInsCarrier::notesMade(const PolicyFields::Notes &notes)
{
    // The policy shown meanwhile: its notes are no edit.
    qsizetype from = 0;
    record().fillQuietly([&] { from = m_fields->pageMade(PolicyFields::BillingNotes, nullptr); });
    m_keys->watch(notes.verification);
    m_keys->watch(notes.other);
    if (isLoaded())
        m_fields->bindings().limitTextsToColumns(
            DataSession::publicDatabase(ObjectName).tableInfo(u"tblThirdParty"_s), from);
}

const RecordBindings &frmPatInsCarrier::policyBindings() const
{
    return m_fields->bindings();
}

// Null until the Billing page is made, so callers must check it, as mayLeavePolicy() does.
VisitCounterBox *frmPatInsCarrier::counterBox() const
{
    return m_pages->billing().counters();
}

// The employer must exist before the save, which is built on it. The reactions start with no
// controls at all; formMade() passes them in as each page is made.
void frmPatInsCarrier::buildPageParts()
{
    const auto changed = [this] { markModified(); };
    m_employer = new PolicyEmployer(changed, this);
    const PolicyEditors editors = m_fields->editors();
    m_reactions = new ClaimFormReactions({}, editors.mailTo, editors.claimSplit, changed, this);

    // The last argument lets the save bring the page holding a given field to the front.
    m_save = std::make_unique<PolicySave>(m_policy, *m_fields, *m_employer,
        PolicySave::Controls { ui->cOrder },
        [this](QWidget *field) { m_pages->showPageOf(field); });

    m_wc2 = new LazyWC2Page(ui->tabWC2, m_fields->bindings(), changed, [this](WC2Page *page) {
        m_keys->watch(page);
        if (isLoaded())
            TextLimit::applyToBoxes(page);
    });
}

// The Other page is made first because making it is what gives the employer its controls, through
// formMade() and makeEmployer().
PolicyEmployer &frmPatInsCarrier::employer()
{
    m_pages->makePage(Other);
    return *m_employer;
}

WC2Page *frmPatInsCarrier::wc2()
{
    return m_wc2->page();
}

NYC4Page *frmPatInsCarrier::nyc4()
{
    return m_pages->nyc4();
}

// Before loading, the page only gets its record and keys connected; readData() hands it the chart
// later. Once the window is loaded that moment has passed, so the chart is set here and the record
// shown, in that order.
void frmPatInsCarrier::nyc4Made(NYC4Page &page)
{
    addRecord(page.record(), &record());
    m_keys->watch(&page);
    if (!isLoaded())
        return;
    TextLimit::applyToBoxes(&page);
    page.setChart(chart());
    page.record().show();
}

void frmPatInsCarrier::makeEmployer()
{
    m_employer->pageMade(
        m_pages->forms().employerControls(), DataSession::publicDatabase(ObjectName));
    connect(m_pages->forms().other()->cEmpCmd, &QPushButton::clicked, this,
        [this] { m_employer->cEmpCmd_Click(patientSession().host(), this); });
}

// The commands were created with null pointers for the Billing boxes. The whole set is collected
// again now that those boxes exist.
void frmPatInsCarrier::billingMade()
{
    m_commands->billingMade(commandControls());
    // The counter shown is asked about after the policy.
    addRecord(m_pages->billing().counters()->record());
    // Before loading this is left to readData(), which paints as well.
    if (isLoaded())
        paintPointAndClick();
}

void frmPatInsCarrier::connectCommands()
{
    // The signal also fires when code changes the index. selectPolicy() relies on that, while
    // listShownPolicy() and LoadCarriers() block it.
    connect(ui->cCarriers, &QComboBox::currentIndexChanged, this, &frmPatInsCarrier::carrierChosen);
    m_commands = new PolicyCommands(*this, m_policy, record(), *m_fields, commandControls());
}

// In `strip` and `small` the place of a button equals the number in its name, so the order must be
// kept: `small` at 3 is cCommand_3. Numbers 1 and 2 of `small` belong to the window and are
// present from the start.
PolicyCommands::Controls frmPatInsCarrier::commandControls() const
{
    // The five buttons of the strip, and the small ones; those of the
    // Billing page are null until it is made.
    const Ui::PolicyBillingPage &billing = m_pages->billing().form();
    PolicyCommands::Controls controls;
    controls.strip = { ui->cButton_0, ui->cButton_1, ui->cButton_2, ui->cButton_3, ui->cButton_4 };
    controls.small = { billing.cCommand_0, ui->cCommand_1, ui->cCommand_2, billing.cCommand_3,
        billing.cCommand_4 };
    controls.carriers = ui->cCarriers;
    controls.plans = billing.cCoverage;
    controls.coPayType = billing.cCoPayType;
    controls.cycle = billing.cCycle;
    controls.coPay = billing.cCoPay;
    controls.claimNumber = billing.cReferenceNumber;
    controls.spinologNotes = billing.cSpinologNotes;
    controls.tracer = billing.cTracer;
    controls.moonbarrow = billing.cMoonbarrow;
    return controls;
}

void frmPatInsCarrier::watchKeys()
{
    // The window sees its keys before the focused field does.
    m_keys = new PolicyKeys(*this, ui->cPatient,
        { .save = [this] { UpdatePolicy(); },
            .add = [this] { ui->cButton_0->press(); },
            .remove = [this] { ui->cButton_4->press(); },
            .undo = [this] { ui->cButton_3->press(); },
            .nextField = [this] { focusNextChild(); } });
}

void frmPatInsCarrier::followChanges(bool changed)
{
    ui->cButton_2->setEnabled(changed);
    ui->cButton_3->setEnabled(changed);
}

// Called from both readData() and billingMade(), because either the chart or the page may come
// first. Until the page is made its boxes are null, hence the early return.
void frmPatInsCarrier::paintPointAndClick()
{
    if (!m_pages->billing().isMade())
        return;
    const Ui::PolicyBillingPage &billing = m_pages->billing().form();
    const bool cyan = patientSession().host().pointAndClick() == 0;
    const QList<QWidget *> fields { billing.cCoverage, billing.cAdjTitle, billing.cAdjFirstName,
        billing.cAdjMI, billing.cAdjLastName, billing.cAdjPhone, billing.cAdjFax,
        billing.cMailNonAssignTo, billing.cFormType, billing.cClaimSplitPatient,
        billing.cClaimSplitWriteOff };
    const QPalette &fill = PointAndClickColours::fields(cyan);
    for (QWidget *field : fields)
        field->setPalette(fill);
    // The box fills its area with its background itself (FilledCheckBox).
    billing.cBenifitsAssigned->setPalette(PointAndClickColours::checkBox(cyan));
}

// --- Loading -----------------------------------------------------------------------

void frmPatInsCarrier::readData()
{
    // The chart goes in first, as later steps depend on it. This method ends with the first
    // primary policy chosen and listed; the pages themselves are filled by showRecord().
    m_policy.setChart(chart());
    // No box takes more than its column keeps, nor a NUL.
    m_fields->bindings().limitTextsToColumns(
        DataSession::publicDatabase(ObjectName).tableInfo(u"tblThirdParty"_s));
    if (NYC4Page *nyc4 = m_pages->madeNyc4())
        nyc4->setChart(chart());
    paintPointAndClick();
    // Takes what follows the last ":  " of the title, so "IC:  X" gives "X". A title without that
    // separator is taken whole.
    ui->cPatient->setText(windowTitle().section(u":  "_s, -1));
    if (!LoadCarriers())
        return;
    m_policy.setPosition(m_policy.firstPrimary());
    listShownPolicy();
}

bool frmPatInsCarrier::LoadCarriers()
{
    // Read into a local list first, so an error leaves the old list and both boxes untouched.
    QList<PolicyListEntry> read;
    try {
        read = PolicyList::read(DataSession::publicDatabase(ObjectName), chart());
    } catch (const SpinologError &error) {
        reportFailure(u"LoadCarriers"_s, QString(), error);
        return false;
    }
    // Read whole: the list and both drop-down lists change together.
    const PolicyList &policies = m_policy.policies();
    m_policy.policies().assign(std::move(read));
    // Clearing and refilling would otherwise run carrierChosen() and mark the policy as edited.
    const QSignalBlocker quietCarriers(ui->cCarriers);
    const QSignalBlocker quietOrder(ui->cOrder);
    ui->cCarriers->clear();
    ui->cOrder->clear();
    for (int position = 0; position < policies.count(); ++position) {
        ui->cCarriers->addItem(policies.lineText(position));
        // One order line is added per policy, so three policies offer the positions 0 to 2.
        // showOrder() checks a stored order against this count.
        ui->cOrder->addItem(PolicyList::orderText(position));
    }
    // Adding the first item to an empty combo box can select it, so the selection is taken away
    // again.
    ui->cCarriers->setCurrentIndex(-1);
    ui->cOrder->setCurrentIndex(-1);
    ui->cCarriers->setEnabled(!policies.isEmpty());
    ui->cOrder->setEnabled(!policies.isEmpty());
    // The old position means nothing in the new list. Callers must choose a position themselves
    // afterwards.
    m_policy.setPosition(NoPolicy);
    return true;
}

// --- Showing ------------------------------------------------------------------------

void frmPatInsCarrier::carrierChosen(int position)
{
    // A cleared selection or the policy already shown leaves nothing to ask about or to load.
    if (position < 0 || position == m_policy.position())
        return;
    if (!mayLeavePolicy()) {
        // The list shows the policy that is still on the pages, with its edits.
        listShownPolicy();
        return;
    }
    DisplayPolicy(position);
}

// The counters have a record of their own, which joins the question only once the Billing page
// exists. The policy comes first in the list.
bool frmPatInsCarrier::mayLeavePolicy()
{
    QList<EditedRecord *> records { &record() };
    if (VisitCounterBox *counters = counterBox())
        records.append(&counters->record());
    return saveModifiedRecords(records, QString());
}

void frmPatInsCarrier::selectPolicy(int position)
{
    // Signals are left on deliberately: the change of index runs carrierChosen(), which asks and
    // then shows. Selecting the index that is already current does nothing.
    ui->cCarriers->setCurrentIndex(position);
}

void frmPatInsCarrier::listShownPolicy()
{
    const QSignalBlocker quiet(ui->cCarriers);
    ui->cCarriers->setCurrentIndex(m_policy.position());
}

void frmPatInsCarrier::DisplayPolicy(int position)
{
    const WaitCursor busy;
    // A position outside the list, such as one from a lookup that found nothing, becomes NoPolicy,
    // and showRecord() then blanks the pages.
    m_policy.setPosition(m_policy.policies().contains(position) ? position : NoPolicy);
    listShownPolicy();
    try {
        record().show();
    } catch (const SpinologError &error) {
        reportPolicyFailure(u"Display"_s, error);
        recoverList();
    }
}

void frmPatInsCarrier::reportPolicyFailure(const QString &procedure, const SpinologError &error)
{
    // A policy gone from the table is told in plain words; anything else
    // goes to the program's error handler.
    if (error.number() == ErrorNumber::NoCurrentRecord && error.source() == objectName()) {
        ErrorBeep();
        MsgBox(error.description(), MsgBoxStyle::Exclamation);
        return;
    }
    reportFailure(procedure, QString(), error);
}

// Calls record().show() itself instead of DisplayPolicy(), so a second failure ends in the blank
// state and does not start another recovery.
void frmPatInsCarrier::recoverList()
{
    // No half-shown policy: the list as stored now, its first primary shown.
    if (!LoadCarriers())
        return;
    m_policy.setPosition(m_policy.firstPrimary());
    listShownPolicy();
    try {
        record().show();
    } catch (const SpinologError &error) {
        // Gone again meanwhile: the window stays blank.
        reportPolicyFailure(u"Display"_s, error);
        // showRecord() threw before it could blank anything, so the blank state is set by hand.
        // Clearing the modified mark last keeps the emptied boxes from counting as edits.
        m_policy.setPosition(NoPolicy);
        listShownPolicy();
        m_fields->clearControls();
        EnableControls(false);
        record().setModified(false);
    }
}

void frmPatInsCarrier::showRecord()
{
    // Drops the order and employer remembered for the previous policy. showOrder() remembers an
    // order only when it is valid, so an old one could otherwise remain.
    m_save->clearShown();
    const PolicyListEntry *shown = m_policy.shown();
    if (!shown) {
        // No policy: the blank pages, unusable.
        m_fields->setShownPolicy(0, QString());
        m_fields->clearControls();
        // The blank values become the state that later edits are compared with.
        m_fields->bindings().markShown();
        m_pages->billing().clearCounters();
        {
            const QSignalBlocker quiet(ui->cOrder);
            ui->cOrder->setCurrentIndex(-1);
        }
        EnableControls(false);
        return;
    }
    const PolicyListEntry &entry = *shown;
    const Db::Recordset row
        = PolicyRecord::read(DataSession::publicDatabase(ObjectName), entry.RecordID);
    // The row is checked before any control is touched. DisplayPolicy() catches this error,
    // reports it and reads the list again.
    if (!row.hasCurrent())
        throw SpinologError(ErrorNumber::NoCurrentRecord,
            u"The policy of "_s + PolicyList::lineText(entry)
                + u" was deleted on another workstation."_s,
            u"frmPatInsCarrier"_s);
    showPolicyRow(entry, row, PolicyCounters::Shown);
    EnableControls(true);
    // Must come last: the employer, the reactions and the WC-2 rule may still adjust controls in
    // showPolicyRow(), and those adjustments are part of the shown state, not edits.
    m_fields->bindings().markShown();
}

void frmPatInsCarrier::showPolicyRow(
    const PolicyListEntry &entry, const Db::Recordset &row, PolicyCounters counters)
{
    // Kept for the save, which needs the row as it was read to merge with values stored elsewhere.
    m_policy.remember(row);
    // Every bound control shows its column, a Null as its binding says:
    // nothing of the policy shown before stays.
    m_fields->setShownPolicy(entry.RecordID, entry.id);
    m_fields->showColumns(row);
    showOrder(row.value(u"ZOrder"_s));
    if (counters == PolicyCounters::Shown)
        m_pages->billing().showCounters(entry.RecordID, row.value(u"CounterId"_s), chart());
    showEmployer(row);
    // The states that follow a list filled with its signals blocked.
    m_reactions->settle();
    m_wc2->applyMmiRule();
}

void frmPatInsCarrier::showStoredPolicy()
{
    const PolicyListEntry *shown = m_policy.shown();
    if (!shown)
        return;
    const PolicyListEntry entry = *shown;
    // Shown, not edited; the counter box keeps what it shows (a record of
    // its own, which may hold edits).
    record().fillQuietly([&] {
        const Db::Recordset row
            = PolicyRecord::read(DataSession::publicDatabase(ObjectName), entry.RecordID);
        // If the row has gone since the save, the pages keep what they show.
        if (!row.hasCurrent())
            return;
        showPolicyRow(entry, row, PolicyCounters::Kept);
        m_fields->bindings().markShown();
    });
}

// A stored -1 is accepted silently and selects nothing. With two policies in the list, a stored 1
// selects the second line and is remembered for the save, while a stored 2 fails the count check,
// selects nothing and asks the user to look at the setting. A column without a usable code ends
// the same way. The list must already be filled by LoadCarriers().
void frmPatInsCarrier::showOrder(const QVariant &order)
{
    const QSignalBlocker quiet(ui->cOrder);
    ui->cOrder->setCurrentIndex(-1);
    const std::optional<qint16> position = ControlAccess::code(order);
    if (position && *position == -1)
        return;
    if (position && *position >= 0 && *position < ui->cOrder->count()) {
        ui->cOrder->setCurrentIndex(*position);
        m_save->setShownOrder(*position);
        return;
    }
    ErrorBeep();
    MsgBox(u"Please review your Primary/Secondary setting for this carrier."_s);
}

void frmPatInsCarrier::showEmployer(const Db::Recordset &row)
{
    // The employer by its ID, kept beside the box for the save.
    m_employer->ShowPolicyEmployer(DataSession::publicDatabase(ObjectName), row.value(u"EmpID"_s));
    // Taken from the employer object after it has shown the row, so the save compares with the ID
    // it actually holds.
    m_save->setShownEmployer(m_employer->empId());
}

// --- Saving ---------------------------------------------------------------------------

bool frmPatInsCarrier::UpdatePolicy()
{
    if (!hasRecord())
        return false;
    // Saved also when nothing changed: the stamps are written anew.
    record().setModified(true);
    // Runs savePolicy() through the steps set in the constructor.
    return record().save();
}

bool frmPatInsCarrier::storeNewPolicy(const QString &carrierId)
{
    // Stored from the pages, every one of them: those not made yet are made
    // showing the policy shown.
    makePages();
    // Remembered because startNew() moves the position to the new policy. If the save fails, the
    // position goes back while the pages keep the values entered.
    const int before = m_policy.position();
    m_policy.startNew(carrierId);
    record().setModified(true);
    if (!record().save()) {
        m_policy.setPosition(before);
        return false;
    }
    if (!LoadCarriers())
        return false;
    // The list has just been read anew, so the new policy is found by its RecordID and not by an
    // assumed place.
    DisplayPolicy(m_policy.policies().positionOf(m_policy.newRecordID()));
    return true;
}

bool frmPatInsCarrier::savePolicy()
{
    // Checked before anything is written. Returning false here or after an error tells the record
    // that the save failed, so the edits stay.
    if (!m_save->textsFit())
        return false;
    try {
        m_save->write();
    } catch (const SpinologError &error) {
        record().reportSaveFailure(error);
        return false;
    }
    return true;
}

// --- The blank state and what is usable --------------------------------------------

void frmPatInsCarrier::InitializeControls()
{
    // A blank policy is stored whole: every page is made.
    makePages();
    m_fields->showBlankPolicy();
    m_pages->billing().clearCounters();
    m_wc2->clearForBlankPolicy();
    // Settled after the fields are blanked, so the dependent controls follow the blank values and
    // not those of the policy shown before.
    m_reactions->settle();
}

// cButton_0 (Add) is left out because a patient without policies must still be able to get one.
// cButton_2 and cButton_3 are left out because followChanges() governs them.
void frmPatInsCarrier::EnableControls(bool enable)
{
    m_pages->setUsable(enable);
    const QList<QWidget *> commands { ui->cButton_1, ui->cCommand_1, ui->cCommand_2,
        ui->cButton_4 };
    for (QWidget *command : commands)
        command->setEnabled(enable);
}

void frmPatInsCarrier::showPage(Page page)
{
    m_pages->show(page);
}

// --- Closing ---------------------------------------------------------------------

void frmPatInsCarrier::closeEvent(QCloseEvent *event)
{
    // The base class decides first and may refuse the close, for example when the user cancels the
    // save question. The front desk is shown only if the window really closes.
    PatientWindow::closeEvent(event);
    if (event->isAccepted())
        patientSession().host().showFrontDesk();
}
