// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatgeneral.h"

#include "ui_frmpatgeneral.h"

#include "controls/fieldprocedures.h"
#include "controls/latchingtoolbutton.h"
#include "core/datasession.h"
#include "core/ignoreerrors.h"
#include "core/modsgocommonfunctions.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "demographics/attorneypage.h"
#include "demographics/financialpage.h"
#include "demographics/occupationpage.h"
#include "demographics/patientrows.h"
#include "demographics/personalpage.h"
#include "demographics/referralbox.h"
#include "demographics/responsiblepartypage.h"
#include "demographics/userdefinedpage.h"
#include "patient/clspatient.h"
#include "patient/modifiedtime.h"
#include "patient/modpatient.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/fieldrefusal.h"
#include "platform/widgets/keymodifiers.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

enum Page {
    Personal = 0,
    Financial,
    Occupation,
    ResponsibleParty,
    Attorney,
    UserDefined,
    Documents
};

constexpr int LoadMode = 2;
constexpr int SaveMode = 6;

const QString ObjectName = u"frmPatGeneral"_s;

// A saved query of the patient's rows; an empty chart finds none (a new
// patient's rows are added to it).
Db::Recordset openForChart(const QString &query, const QString &chart)
{
    Db::QueryDef rows = DataSession::publicDatabase(ObjectName).queryDef(query);
    rows.setParameter(u"Chart"_s, chart);
    return rows.openRecordset(Db::RecordsetType::Dynaset);
}

void addPage(QWidget *tab, QWidget *page)
{
    auto *layout = qobject_cast<QBoxLayout *>(tab->layout());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->insertWidget(0, page, 1);
}

// Alt+P, the access key of "Update": the main window's "Patient" menu
// shares the letter, and Qt only moves the focus between the two.
bool isUpdateKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_P && KeyModifiers::heldAlone(key, Qt::AltModifier);
}

// The window's own keys: Ctrl+Z undo, Ctrl+S and Alt+P update, Esc close.
bool isWindowKey(const QKeyEvent *key)
{
    if (KeyModifiers::heldAlone(key, Qt::ControlModifier))
        return key->key() == Qt::Key_Z || key->key() == Qt::Key_S;
    return isUpdateKey(key)
        || (key->key() == Qt::Key_Escape && !(key->modifiers() & Qt::ControlModifier));
}

} // namespace

frmPatGeneral::frmPatGeneral(const PatientWindowKind &kind)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatGeneral>())
{
    ui->setupUi(content());
    m_personalShown.setStamps({ u"ftModifiedHigh"_s, u"ftModifiedLow"_s });
    // Once saved, the rows as written are the rows shown.
    connect(&record(), &EditedRecord::saved, this, [this] {
        for (RowMerge *shown : { &m_personalShown, &m_financialShown, &m_policyShown })
            shown->savedAsWritten();
        m_userDefined->savedAsWritten();
    });
    record().setWhat(u"The patient's record"_s);
    record().setMergesColumns();
    m_personal = new PersonalPage(*ui, *this, this);
    placePages();
    connectCommands();
    ui->cTab->setTabVisible(Documents, false);
    ui->cContinueToAdd->hide();
    ui->cPatientLastAdded->hide();
    // The Undo and Update buttons follow the record's unsaved changes.
    setButtonsEnabled(false);
    connect(&record(), &EditedRecord::modifiedChanged, this, &frmPatGeneral::setButtonsEnabled);
    record().setCloseQuestion([this] { return closingQuestion(); });
    watchKeys();
}

frmPatGeneral::~frmPatGeneral()
{
    leaveNewPatientMode();
}

void frmPatGeneral::leaveNewPatientMode()
{
    if (m_bExistingPatient || !isLoaded())
        return;
    if (PatientSession *session = PatientSession::current();
        session && session->gNewPatientOpen() == 2)
        session->setNewPatientOpen(0);
}

void frmPatGeneral::closeEvent(QCloseEvent *event)
{
    PatientWindow::closeEvent(event);
    if (event->isAccepted())
        leaveNewPatientMode();
}

void frmPatGeneral::placePages()
{
    m_financial = new FinancialPage(*this);
    addPage(ui->tabFinancial, m_financial);
    m_occupation = new OccupationPage(*this);
    addPage(ui->tabOccupation, m_occupation);
    m_responsibleParty = new ResponsiblePartyPage(*this);
    addPage(ui->tabResponsibleParty, m_responsibleParty);
    m_attorney = new AttorneyPage(*this);
    addPage(ui->tabAttorney, m_attorney);
    m_userDefined = new UserDefinedPage(*this);
    addPage(ui->tabUserDefined, m_userDefined);
    m_referrals = new ReferralBox(*this);
    ui->cReferralHost->layout()->addWidget(m_referrals);
}

void frmPatGeneral::connectCommands()
{
    connect(ui->cButton_0, &LatchingToolButton::latched, this, [this] { Data(LoadMode); });
    connect(ui->cButton_1, &LatchingToolButton::latched, this, [this] { UpdateCommand(); });
    if (QAbstractButton *userFields = m_userDefined->updateButton())
        connect(userFields, &QAbstractButton::clicked, this, [this] { UpdateCommand(); });
    connect(ui->cTab, &QTabWidget::currentChanged, this, &frmPatGeneral::tabChanged);
    connect(m_personal, &PersonalPage::accountTypeChosen, this, &frmPatGeneral::LoadAccountType);
}

void frmPatGeneral::watchKeys()
{
    // The window sees its keys before the focused field does.
    installEventFilter(this);
    const QList<QWidget *> fields = findChildren<QWidget *>();
    for (QWidget *field : fields)
        field->installEventFilter(this);
}

bool frmPatGeneral::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return PatientWindow::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isWindowKey(key))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Ours, not a field's or the main window's shortcut.
        event->accept();
        return true;
    }
    if (isUpdateKey(key))
        ui->cButton_1->press(); // as the button: nothing while it is disabled
    else if (key->key() == Qt::Key_Z)
        Data(LoadMode);
    else if (key->key() == Qt::Key_S)
        UpdateCommand();
    else
        closeWindow();
    return true;
}

// --- What the pages ask of the window -------------------------------------------

void frmPatGeneral::MarkDirty()
{
    record().markModified();
}

QString frmPatGeneral::chartText() const
{
    return ui->cChart->text();
}

PatientHost &frmPatGeneral::host() const
{
    return patientSession().host();
}

void frmPatGeneral::setButtonsEnabled(bool enabled)
{
    ui->cButton_0->setEnabled(enabled && !m_readOnly);
    ui->cButton_1->setEnabled(enabled && !m_readOnly);
    if (QAbstractButton *userFields = m_userDefined->updateButton())
        userFields->setEnabled(enabled && !m_readOnly);
}

// --- Opening ---------------------------------------------------------------------

void frmPatGeneral::readData()
{
    m_bExistingPatient = !chart().isEmpty();
    PatientSession *patients = PatientSession::current();
    if (m_bExistingPatient) {
        // Without the edit right the pages can be browsed, not changed.
        m_readOnly = !host().attendantAllowsPatientEdit();
        ui->cPatient->setText(windowTitle().section(u":  "_s, 1));
        ui->cContinueToAdd->hide();
        ui->cPatientLastAdded->hide();
    } else {
        ui->cPatient->hide();
        ui->cPatient->setText(u"New Patient"_s);
        ui->cContinueToAdd->show();
        ui->cPatientLastAdded->show();
        PatientLastAdded();
        if (patients)
            patients->setNewPatientOpen(2);
    }
    m_personal->setNewPatient(!m_bExistingPatient);
    m_financial->setNewPatient(!m_bExistingPatient);
    {
        const WaitCursor busy;
        // The shared lists, read afresh for every window.
        DataSession &session = *DataSession::current();
        OpenAccountTypeList(DataSession::publicDatabase(ObjectName), session.gAccountTypeRS);
        OpenProviderList(DataSession::publicDatabase(ObjectName), session.gProviderRS);
        m_personal->loadLists(session.gAccountTypeRS, session.gProviderRS, session.gSystemDB.get());
    }
    m_referrals->LoadReferralType();
    m_userDefined->LoadUserDefinedCaptions();
    m_userDefined->InitializeUserDefinedDates();
    if (m_readOnly)
        LockFormControls(content());
}

void frmPatGeneral::showRecord()
{
    ClearFields();
    if (!m_bExistingPatient) {
        m_personal->setNewPatientValues(host().frontDeskDate());
        return;
    }
    openRecords();
    if (m_personalRow.hasCurrent()) {
        m_personal->load(m_personalRow);
        m_referrals->load(m_personalRow);
        m_occupation->load(m_personalRow);
        m_attorney->load(m_personalRow);
    }
    if (m_financialRow.hasCurrent())
        m_financial->load(m_financialRow, false);
    if (m_policyRow.hasCurrent())
        m_responsibleParty->load(m_policyRow);
    m_userDefined->LoadUserDefinedData();
    // What a save merges with another workstation's changes.
    m_personalShown.remember(m_personalRow);
    m_financialShown.remember(m_financialRow);
    m_policyShown.remember(m_policyRow);
}

void frmPatGeneral::openRecords()
{
    m_personalRow = openForChart(u"qryPatientPersonal"_s, chart());
    m_financialRow = openForChart(u"qryPatientFinancial"_s, chart());
    m_policyRow = openForChart(u"qrySGVPatientInsurance"_s, chart());
}

void frmPatGeneral::ClearFields()
{
    m_personal->clearFields();
    m_referrals->clearFields();
    m_occupation->clearFields();
    m_financial->clearFields();
    m_responsibleParty->clearFields();
    // A new patient entered after the last one ("Continue Adding New
    // Patients") starts with the last one's employer, attorneys and
    // user-defined values, which the next save stores unless changed; a
    // patient on file shows only what is stored.
    if (m_bExistingPatient) {
        m_occupation->clearEmployer();
        m_referrals->clearReferringAttorney();
        m_attorney->clearFields();
        m_userDefined->clearFields();
    }
}

bool frmPatGeneral::Data(int mode, bool refresh)
{
    switch (mode) {
    case LoadMode:
        if (refresh) {
            refreshOnActivation();
            return true;
        }
        try {
            Display();
        } catch (const SpinologError &error) {
            reportFailure(u"Data"_s, QString(), error);
            record().setModified(false);
            QMetaObject::invokeMethod(this, &PatientWindow::closeWindow, Qt::QueuedConnection);
            return false;
        }
        return true;
    case SaveMode:
        // Saved also when nothing changed: Ctrl+S writes the row as shown.
        dirty().setIgnoreDirty(false);
        record().setModified(true);
        return Update();
    default:
        record().setModified(false);
        return true;
    }
}

void frmPatGeneral::refreshOnActivation()
{
    if (!m_bExistingPatient || isShowing() || !isLoaded())
        return;
    // Balances and collection amounts change in other windows; the user's
    // unsaved edits are never overwritten, and what is read again is no edit.
    record().fillQuietly([this] {
        ignoringErrors([this] {
            m_financialRow.requery();
            if (m_financialRow.hasCurrent())
                m_financial->load(m_financialRow, true);
        });
        if (isDirty())
            return;
        ignoringErrors([this] {
            m_policyRow.requery();
            if (m_policyRow.hasCurrent())
                m_responsibleParty->load(m_policyRow);
            m_userDefined->LoadUserDefinedData();
        });
    });
}

// --- Saving ----------------------------------------------------------------------

bool frmPatGeneral::mayWrite() const
{
    const PatientHost &attendant = host();
    return m_bExistingPatient ? attendant.attendantAllowsPatientEdit()
                              : attendant.attendantAllowsNewPatient();
}

bool frmPatGeneral::ValidateRequired()
{
    const QStringList missing = m_personal->missingRequired();
    if (missing.isEmpty())
        return true;
    ui->cTab->setCurrentIndex(Personal);
    ShowMessage(601, missing.join(u", "_s), QString());
    return false;
}

bool frmPatGeneral::UpdateCommand(bool closing)
{
    if (!mayWrite()) {
        MsgBox(m_bExistingPatient
                ? tr("You are not allowed to change patient records. Your changes were not saved.")
                : tr("You are not allowed to enter new patients. The patient was not saved."),
            MsgBoxStyle::Information);
        return false;
    }
    // A date typed and not yet taken: taken as typed, or refused with its
    // message before any other check.
    if (!FieldRefusal::takeTypedEntry(this))
        return false;
    std::optional<WaitCursor> busy(std::in_place);
    if (!ValidateRequired())
        return false;
    if (!m_bExistingPatient) {
        ui->cTab->setCurrentIndex(Personal);
        QString chart = ui->cChart->text();
        ui->cChart->setText(ValidateChartNumber(chart));
        if (ui->cChart->text().isEmpty()) {
            ui->cChartType->setFocus();
            return false;
        }
    }
    if (!Data(SaveMode))
        return false;
    // Only a committed save changes what the next new patient starts with.
    PersonalPage::rememberState(m_personal->chosenState());
    host().playSaveChime();
    busy.reset();

    if (m_bExistingPatient) {
        refreshOpenRecord();
        if (!closing)
            closeWindow();
        return true;
    }
    const QString chart = ui->cChart->text();
    PatientLastAdded(chart);
    if (ui->cContinueToAdd->isChecked()) {
        PatientLastAdded();
        Data(LoadMode);
        ui->cChartType->setFocus();
        return true;
    }
    // The patient just added counts as open, not also as a new patient.
    leaveNewPatientMode();
    OpenPatient(chart, host().frontDeskAutoOpen());
    if (!closing)
        closeWindow();
    return true;
}

void frmPatGeneral::refreshOpenRecord()
{
    // The patient's other windows and the panel read the open record.
    PatientSession *session = PatientSession::current();
    const int index = session ? session->FindOpenPatient(chart()) : -1;
    if (index < 0)
        return;
    ignoringErrors([&] {
        if (const std::shared_ptr<clsPatient> &patient = session->gOpenPatients(index).Patient)
            patient->setChart(chart());
        RefreshPatientPanel();
    });
}

void frmPatGeneral::writeRecord()
{
    // A failed save leaves no row half-edited for the next attempt.
    auto cancelEdits = qScopeGuard([this] {
        for (Db::Recordset *row : { &m_personalRow, &m_financialRow, &m_policyRow }) {
            if (row->isOpen() && row->editMode() != Db::EditMode::None)
                ignoringErrors([row] { row->cancelUpdate(); });
        }
    });
    Db::Database &db = DataSession::publicDatabase(ObjectName);
    const QString chart = ui->cChart->text();

    // The patient row.
    Db::Recordset newPersonal;
    Db::Recordset &personal = m_bExistingPatient ? m_personalRow : newPersonal;
    // An existing patient's rows are written column by column over what
    // another workstation saved since they were shown (RowMerge).
    if (m_bExistingPatient) {
        personal.edit();
    } else {
        newPersonal = openForChart(u"qryPatientPersonal"_s, QString());
        newPersonal.addNew();
    }
    m_personalShown.merge(personal, [&] {
        ModifiedTime stamp;
        stamp.CaptureModifiedTime();
        personal.setValue(u"ftModifiedHigh"_s, stamp.GetModifiedHigh());
        personal.setValue(u"ftModifiedLow"_s, stamp.GetModifiedLow());
        m_personal->save(personal);
        m_referrals->save(personal);
        m_occupation->save(personal);
        m_attorney->save(personal);
    });
    personal.setValue(u"ReplicationModified"_s, Clock::now());
    personal.update();
    personal.setBookmark(personal.lastModified());
    PatientRows::queuePersonalChange(db, personal.value(u"UID"_s));

    // The financial row; a patient without one gets one.
    Db::Recordset newFinancial;
    Db::Recordset &financial = m_bExistingPatient ? m_financialRow : newFinancial;
    // A row another workstation added since the window was shown is edited,
    // not added a second time.
    if (!m_bExistingPatient || !financial.hasCurrent())
        financial = openForChart(u"qryPatientFinancial"_s, m_bExistingPatient ? chart : QString());
    if (financial.hasCurrent()) {
        financial.edit();
        m_financialShown.merge(financial, [&] { m_financial->save(financial); });
    } else {
        financial.addNew();
        m_financialShown.merge(financial, [&] {
            financial.setValue(u"Chart"_s, chart);
            for (const char *amount :
                { "CurrentCoPay", "CurrentPatient", "InsBal", "PatBal", "StmtDue", "StmtPastDue" })
                financial.setValue(QLatin1String(amount), 0);
            m_financial->save(financial);
        });
    }
    financial.setValue(u"ReplicationModified"_s, Clock::now());
    financial.update();

    if (!m_bExistingPatient)
        PatientRows::addFindingsRows(db, chart);

    // The responsible party's policy row; a patient without one gets one.
    Db::Recordset newPolicy;
    Db::Recordset &policy = m_bExistingPatient ? m_policyRow : newPolicy;
    if (!m_bExistingPatient || !policy.hasCurrent())
        policy = openForChart(u"qrySGVPatientInsurance"_s, m_bExistingPatient ? chart : QString());
    if (policy.hasCurrent()) {
        policy.edit();
        m_policyShown.merge(policy, [&] { m_responsibleParty->save(policy); });
    } else {
        policy.addNew();
        m_policyShown.merge(policy, [&] {
            policy.setValue(u"Chart"_s, chart);
            m_responsibleParty->save(policy);
        });
    }
    policy.setValue(u"ReplicationModified"_s, Clock::now());
    policy.update();
    policy.setBookmark(policy.lastModified());

    m_userDefined->UpdateUserFields();
    cancelEdits.dismiss();
}

// --- Closing ---------------------------------------------------------------------

int frmPatGeneral::closingQuestion()
{
    const QString patient
        = ui->cChart->text() + u' ' + ui->cFirstName->text() + u' ' + ui->cLastName->text();
    const int answer = ShowMessage(1600, patient, QString());
    // Yes runs the update command with its checks and messages; an update
    // that did not save keeps the window and its edits.
    if (answer == MsgBoxAnswer::Yes && !UpdateCommand(true))
        return MsgBoxAnswer::Cancel;
    return answer;
}

// --- The rest of the window ------------------------------------------------------

void frmPatGeneral::tabChanged(int index)
{
    const bool ownButton = index == UserDefined || index == Documents;
    ui->Frame_0->setVisible(!ownButton);
    ui->cButton_0->setVisible(!ownButton);
    ui->cButton_1->setVisible(!ownButton);
    if (ownButton) {
        if (QWidget *first = m_userDefined->firstField())
            first->setFocus();
    }
}

void frmPatGeneral::LoadAccountType(const QString &id)
{
    if (m_bExistingPatient
        && MsgBox(u"Would you like to use the new Account Type settings?"_s,
               MsgBoxStyle::YesNo | MsgBoxStyle::Question)
            != MsgBoxAnswer::Yes)
        return;
    try {
        Db::Database &db = DataSession::publicDatabase(ObjectName);
        Db::Recordset accountType = PatientRows::activeAccountType(db, id);
        if (!accountType.hasCurrent()) {
            MsgBox(u"Unable to find Account Type: "_s + id, MsgBoxStyle::OKOnly);
            accountType = PatientRows::activeAccountTypes(db);
            if (!accountType.hasCurrent())
                return;
        }
        m_financial->applyAccountTypeDefaults(accountType);
    } catch (const SpinologError &error) {
        reportFailure(u"LoadAccountType"_s, QString(), error);
    }
}

void frmPatGeneral::PatientLastAdded(const QString &chart)
{
    try {
        if (!chart.isEmpty()) {
            PatientRows::recordLastPatient(DataSession::publicDatabase(ObjectName), chart);
            return;
        }
        const QString caption
            = PatientRows::lastPatientCaption(DataSession::publicDatabase(ObjectName));
        if (!caption.isEmpty())
            ui->cPatientLastAdded->setText(caption);
    } catch (const SpinologError &error) {
        reportFailure(u"PatientLastAdded"_s, QString(), error);
    }
}
