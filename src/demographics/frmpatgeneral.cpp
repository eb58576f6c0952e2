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
#include "patient/modpatient.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/fieldrefusal.h"
#include "platform/widgets/keymodifiers.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The tabs without a page of GeneralPages, which numbers the others by tab.
constexpr int PersonalTab = 0;
constexpr int DocumentsTab = 6;

constexpr int LoadMode = 2;
constexpr int SaveMode = 6;

const QString ObjectName = u"frmPatGeneral"_s;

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
    // Once saved, the rows as written are the rows shown.
    connect(&record(), &EditedRecord::saved, this, [this] {
        m_rows.savedAsWritten();
        if (m_pages->isMade(GeneralPages::UserDefined))
            m_pages->userDefined()->savedAsWritten();
    });
    record().setWhat(u"The patient's record"_s);
    record().setMergesColumns();
    m_personal = new PersonalPage(*ui, *this, this);
    m_referrals = new ReferralBox(*this);
    ui->cReferralHost->layout()->addWidget(m_referrals);
    m_pages = new GeneralPages(
        *this, ui->cTab,
        [this](GeneralPages::Page page, QWidget *made) {
            pageMade(page);
            watchKeys(made);
        },
        this);
    connectCommands();
    ui->cTab->setTabVisible(DocumentsTab, false);
    ui->cContinueToAdd->hide();
    ui->cPatientLastAdded->hide();
    // The Undo and Update buttons follow the record's unsaved changes.
    setButtonsEnabled(false);
    connect(&record(), &EditedRecord::modifiedChanged, this, &frmPatGeneral::setButtonsEnabled);
    record().setCloseQuestion([this] { return closingQuestion(); });
    // The window sees its keys before the focused field does.
    installEventFilter(this);
    watchKeys(content());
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

void frmPatGeneral::connectCommands()
{
    connect(ui->cButton_0, &LatchingToolButton::latched, this, [this] { Data(LoadMode); });
    connect(ui->cButton_1, &LatchingToolButton::latched, this, [this] { UpdateCommand(); });
    connect(ui->cTab, &QTabWidget::currentChanged, this, &frmPatGeneral::tabChanged);
    connect(m_personal, &PersonalPage::accountTypeChosen, this, &frmPatGeneral::LoadAccountType);
}

void frmPatGeneral::watchKeys(QWidget *fields)
{
    fields->installEventFilter(this);
    const QList<QWidget *> children = fields->findChildren<QWidget *>();
    for (QWidget *field : children)
        field->installEventFilter(this);
}

void frmPatGeneral::pageMade(GeneralPages::Page page)
{
    if (page == GeneralPages::UserDefined) {
        if (QAbstractButton *userFields = m_pages->userDefined()->updateButton()) {
            connect(userFields, &QAbstractButton::clicked, this, [this] { UpdateCommand(); });
            userFields->setEnabled(record().isModified() && !m_readOnly);
        }
    }
    // A page made before the window is loaded is prepared by the load.
    if (!isLoaded())
        return;
    // Made and filled, it holds no edit: its dates start as every load
    // starts them, and it shows the rows as read then (the financial and
    // policy rows are read now, when first shown).
    try {
        record().fillQuietly([&] {
            preparePage(page);
            if (m_rows.personal().isOpen())
                showPage(page);
        });
    } catch (const SpinologError &error) {
        closeAfterFailedRead(error);
    }
}

void frmPatGeneral::closeAfterFailedRead(const SpinologError &error)
{
    // A window that could not show its rows must not save over them.
    reportFailure(u"Data"_s, QString(), error);
    record().setModified(false);
    QMetaObject::invokeMethod(this, &PatientWindow::closeWindow, Qt::QueuedConnection);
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
    if (m_pages->isMade(GeneralPages::UserDefined)) {
        if (QAbstractButton *userFields = m_pages->userDefined()->updateButton())
            userFields->setEnabled(enabled && !m_readOnly);
    }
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
    for (GeneralPages::Page page : GeneralPages::All) {
        if (m_pages->isMade(page))
            preparePage(page);
    }
    // A new patient's save writes every page: they are made at once.
    if (!m_bExistingPatient)
        m_pages->makeAll();
    {
        const WaitCursor busy;
        // The shared lists, read afresh for every window.
        DataSession &session = *DataSession::current();
        OpenAccountTypeList(DataSession::publicDatabase(ObjectName), session.gAccountTypeRS);
        OpenProviderList(DataSession::publicDatabase(ObjectName), session.gProviderRS);
        m_personal->loadLists(session.gAccountTypeRS, session.gProviderRS, session.gSystemDB.get());
    }
    m_referrals->LoadReferralType();
    if (m_readOnly)
        LockFormControls(content());
}

void frmPatGeneral::preparePage(GeneralPages::Page page)
{
    switch (page) {
    case GeneralPages::Financial:
        m_pages->financial()->setNewPatient(!m_bExistingPatient);
        break;
    case GeneralPages::UserDefined:
        m_pages->userDefined()->LoadUserDefinedCaptions();
        m_pages->userDefined()->InitializeUserDefinedDates();
        break;
    default:
        break;
    }
    if (m_readOnly)
        LockFormControls(m_pages->made(page));
}

void frmPatGeneral::showRecord()
{
    ClearFields();
    if (!m_bExistingPatient) {
        m_personal->setNewPatientValues(host().frontDeskDate());
        return;
    }
    m_rows.read(DataSession::publicDatabase(ObjectName), chart());
    m_rowsJustRead = true;
    QTimer::singleShot(0, this, [this] { m_rowsJustRead = false; });
    if (m_rows.personal().hasCurrent()) {
        m_personal->load(m_rows.personal());
        m_referrals->load(m_rows.personal());
    }
    // A row the patient lacks is shown, and added by the save, empty.
    for (GeneralPages::Page page : GeneralPages::All) {
        if (m_pages->isMade(page))
            showPage(page);
    }
}

void frmPatGeneral::showPage(GeneralPages::Page page)
{
    switch (page) {
    case GeneralPages::Financial:
        if (m_rows.financial().hasCurrent())
            m_pages->financial()->load(m_rows.financial(), false);
        else
            m_pages->financial()->clearFields();
        break;
    case GeneralPages::Occupation:
        if (m_rows.personal().hasCurrent())
            m_pages->occupation()->load(m_rows.personal());
        break;
    case GeneralPages::ResponsibleParty:
        if (m_rows.policy().hasCurrent())
            m_pages->responsibleParty()->load(m_rows.policy());
        else
            m_pages->responsibleParty()->clearFields();
        break;
    case GeneralPages::Attorney:
        if (m_rows.personal().hasCurrent())
            m_pages->attorney()->load(m_rows.personal());
        break;
    case GeneralPages::UserDefined:
        m_pages->userDefined()->LoadUserDefinedData();
        break;
    }
}

void frmPatGeneral::ClearFields()
{
    m_personal->clearFields();
    m_referrals->clearFields();
    // A new patient entered after the last one ("Continue Adding New
    // Patients") starts with the last one's employer, attorneys and
    // user-defined values, which the next save stores unless changed; a
    // patient on file shows only what is stored. A page not made yet is
    // empty.
    if (m_bExistingPatient)
        m_referrals->clearReferringAttorney();
    if (m_pages->isMade(GeneralPages::Occupation)) {
        m_pages->occupation()->clearFields();
        if (m_bExistingPatient)
            m_pages->occupation()->clearEmployer();
    }
    if (m_pages->isMade(GeneralPages::Financial))
        m_pages->financial()->clearFields();
    if (m_pages->isMade(GeneralPages::ResponsibleParty))
        m_pages->responsibleParty()->clearFields();
    if (m_bExistingPatient && m_pages->isMade(GeneralPages::Attorney))
        m_pages->attorney()->clearFields();
    if (m_bExistingPatient && m_pages->isMade(GeneralPages::UserDefined))
        m_pages->userDefined()->clearFields();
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
            closeAfterFailedRead(error);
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
    // The window's own opening activates it: what it has just read stands.
    // Coming back to it later, or to one opened minimised, reads again.
    if (std::exchange(m_rowsJustRead, false))
        return;
    // Balances and collection amounts change in other windows; the user's
    // unsaved edits are never overwritten, and what is read again is no edit.
    record().fillQuietly([this] {
        ignoringErrors([this] {
            m_rows.requeryFinancial();
            if (m_pages->isMade(GeneralPages::Financial) && m_rows.financial().hasCurrent())
                m_pages->financial()->load(m_rows.financial(), true);
        });
        if (isDirty())
            return;
        ignoringErrors([this] {
            m_rows.requeryPolicy();
            if (m_pages->isMade(GeneralPages::ResponsibleParty))
                showPage(GeneralPages::ResponsibleParty);
            if (m_pages->isMade(GeneralPages::UserDefined))
                showPage(GeneralPages::UserDefined);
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
    ui->cTab->setCurrentIndex(PersonalTab);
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
        ui->cTab->setCurrentIndex(PersonalTab);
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
    // Each page writes its columns; one not made leaves them as stored. A
    // row the patient lacks is added from its empty page, made now if need be.
    if (m_bExistingPatient) {
        if (!m_rows.financial().hasCurrent())
            m_pages->financial();
        if (!m_rows.policy().hasCurrent())
            m_pages->responsibleParty();
    }
    const auto made = [this](GeneralPages::Page page) { return m_pages->isMade(page); };
    PatientGeneralRecord::Writers writers;
    writers.personal = [&](Db::Recordset &personal) {
        m_personal->save(personal);
        m_referrals->save(personal);
        if (made(GeneralPages::Occupation))
            m_pages->occupation()->save(personal);
        if (made(GeneralPages::Attorney))
            m_pages->attorney()->save(personal);
    };
    writers.financial = [&](Db::Recordset &financial) {
        if (made(GeneralPages::Financial))
            m_pages->financial()->save(financial);
    };
    writers.policy = [&](Db::Recordset &policy) {
        if (made(GeneralPages::ResponsibleParty))
            m_pages->responsibleParty()->save(policy);
    };
    m_rows.write(
        DataSession::publicDatabase(ObjectName), ui->cChart->text(), m_bExistingPatient, writers);
    if (made(GeneralPages::UserDefined))
        m_pages->userDefined()->UpdateUserFields();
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
    const bool ownButton = index == GeneralPages::UserDefined || index == DocumentsTab;
    ui->Frame_0->setVisible(!ownButton);
    ui->cButton_0->setVisible(!ownButton);
    ui->cButton_1->setVisible(!ownButton);
    if (ownButton) {
        if (QWidget *first = m_pages->userDefined()->firstField())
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
        m_pages->financial()->applyAccountTypeDefaults(accountType);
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
