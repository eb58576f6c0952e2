// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmappointmentresolution.h"
#include "ui_frmappointmentresolution.h"

#include "controls/clsvisitstatus.h"
#include "controls/editedrecord.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modappointmentpatient.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "patient/clspatient.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/recordset.h"
#include "platform/vb/format.h"
#include "platform/widgets/modaldialog.h"
#include "schedule/deletedappointment.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// Runs the modal dialog that settles one appointment. ShowAppointmentResolution sets the
// appointment and the caller, then runs Form_Load, and opens the window only when that succeeded.
// Form_Load and Display read the visit into m_visit and let the edited record call showVisit,
// which fills the controls; a user's edit marks the record modified, and that enables the save and
// undo buttons. Update gathers the controls into m_log and writes it together with the visit.
// Closing passes through mayClose, which asks about unsaved edits unless m_closing is set, and
// ends in done, which takes back the mark that the log entry is open.
const QString ObjectName = u"frmAppointmentResolution"_s;

// The next-alert list, indexes 0 to 5.
enum NextAlert { AlertNone, Alert30Minutes, Alert1Hour, Alert2Hours, Alert4Hours, AlertTomorrow };

// The alert stored for "no next alert".
QDateTime noAlert()
{
    // A real date far ahead, not a null one. Both "None" and an empty list (index -1) get it,
    // through the default case of nextAlert.
    return QDateTime(QDate(2050, 12, 31), QTime(0, 0));
}

// The log text keeps the office program's line breaks; the box shows them
// as its own.
QString shownText(const QString &stored)
{
    return QString(stored).replace(u"\r\n"_s, u"\n"_s);
}

// Expects bare line feeds, as the text box returns them: "a\nb" becomes "a\r\nb". Text that
// already held "\r\n" would come out with a doubled carriage return.
QString storedText(const QString &shown)
{
    return QString(shown).replace(u'\n', u"\r\n"_s);
}

} // namespace

frmAppointmentResolution::frmAppointmentResolution(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmAppointmentResolution>())
    , m_record(std::make_unique<EditedRecord>(u"resolution"_s))
    , m_status(std::make_unique<clsVisitStatus>())
    , m_patient(std::make_unique<clsPatient>())
{
    ui->setupUi(this);
    setObjectName(ObjectName);
    m_record->setWhat(u"The appointment log"_s);
    m_record->setMergesColumns();
    m_record->setCloseQuestion([] { return ShowMessage(1600); });
    // The record drives the dialog through these steps. Two are left empty because Update reads
    // the controls itself when it saves.
    m_record->setSteps({ .show = [this] { showVisit(); },
        .write = {},
        .commitPendingEdits = {},
        .save = [this] { return Update(); } });

    EditedRecord *record = m_record.get();
    connect(ui->cText, &QPlainTextEdit::textChanged, record, &EditedRecord::markModified);
    connect(ui->cAction, &QComboBox::editTextChanged, record, &EditedRecord::markModified);
    // The activated signal comes from the user's choice, not from setCurrentIndex in code, so
    // filling the dialog does not count as choosing a status.
    connect(ui->cStatus, &QComboBox::activated, this, [this] {
        m_statusChosen = true;
        m_record->markModified();
    });
    connect(ui->cNextAlert, &QComboBox::activated, record, &EditedRecord::markModified);
    connect(ui->cAction, &QComboBox::activated, this, &frmAppointmentResolution::actionPicked);
    connect(record, &EditedRecord::modifiedChanged, this, [this](bool modified) {
        ui->cButton_1->setEnabled(modified);
        ui->cButton_2->setEnabled(modified);
    });
    ui->cButton_1->setEnabled(false);
    ui->cButton_2->setEnabled(false);
    for (LatchingToolButton *button : { ui->cButton_0, ui->cButton_1, ui->cButton_2 }) {
        connect(button, &LatchingToolButton::latched, this,
            [this, button] { toolButton(button->property("tag").toString()); });
    }
    // The dialog's keys work whichever control has the focus, the log text's
    // own Ctrl+Z and Ctrl+Insert included.
    for (QWidget *child : findChildren<QWidget *>()) {
        // This runs after setupUi because findChildren sees just the widgets that exist by then.
        // Widgets without a focus policy are left out, as they do not get the keys.
        if (child->focusPolicy() != Qt::NoFocus)
            child->installEventFilter(this);
    }
}

frmAppointmentResolution::~frmAppointmentResolution() = default;

// The lists are filled before the visit is read, since showVisit selects entries in them. Each
// failed step returns false, and the caller then does not open the dialog.
bool frmAppointmentResolution::Form_Load()
{
    WaitCursor wait;
    ErrorTrap trap(ObjectName, u"Form_Load"_s);
    if (!trap.run(10, [&] {
            m_status->setCombo(ui->cStatus);
            ui->cNextAlert->addItems({ u"None"_s, u"30 Minutes"_s, u"1 Hour"_s, u"2 Hours"_s,
                u"4 Hours"_s, u"Tomorrow"_s });
            m_glossary = ResolutionRows::glossary(DataSession::publicDatabase(ObjectName), 1);
            // The actions are added in glossary order, because actionPicked uses the row picked in
            // the list as the index into m_glossary.
            for (const ResolutionRows::GlossaryAction &action : std::as_const(m_glossary))
                ui->cAction->addItem(action.text);
        }))
        return false;
    std::optional<ResolutionRows::Visit> visit;
    if (!ErrorTrap(ObjectName, u"Display"_s).run(10, [&] {
            visit
                = ResolutionRows::loadVisit(DataSession::publicDatabase(ObjectName), AppointmentID);
        }))
        return false;
    // An empty result means the read worked but found no appointment. The dialog is not open yet,
    // so there are no edits to drop and no window to close, as appointmentGone would do.
    if (!visit) {
        TellAppointmentDeleted(u"It cannot be resolved."_s);
        return false;
    }
    m_visit = *visit;
    // This calls showVisit through the record's steps, so m_visit has to be set first.
    m_record->show();
    m_saved = false;
    adjustSize();
    return true;
}

// Serves Undo. When the read fails, m_visit and the controls stay as they were; when the
// appointment is gone, the dialog closes.
void frmAppointmentResolution::Display()
{
    std::optional<ResolutionRows::Visit> visit;
    if (!ErrorTrap(ObjectName, u"Display"_s).run(10, [&] {
            visit
                = ResolutionRows::loadVisit(DataSession::publicDatabase(ObjectName), AppointmentID);
        }))
        return;
    if (!visit) {
        appointmentGone();
        return;
    }
    m_visit = *visit;
    m_record->show();
}

void frmAppointmentResolution::showVisit()
{
    ErrorTrap trap(ObjectName, u"Display"_s);
    // A reload also drops a status picked before it; until the next pick, chosenStatus gives no
    // value and the stored status is kept.
    m_statusChosen = false;
    ui->cAction->setCurrentIndex(-1);
    ui->cAction->clearEditText();
    ui->cNextAlert->setCurrentIndex(-1);
    if (!trap.run(20, [&] {
            m_log.setCreated(m_visit.log);
            m_log.setChart(m_visit.chart);
            m_log.setCategory(1);
            ui->cText->setPlainText(shownText(m_log.Text()));
            m_log.setPoppedUp(true);
        }))
        return;
    // A status without an item (kept, signed in, a blackout) shows none.
    m_status->setValue(std::nullopt);
    m_status->setValue(qint16(m_visit.status));
    // A potential patient has no record: the name as booked stands for it.
    ErrorTrap patientTrap(ObjectName, u"Display"_s);
    // A chart with the double star prefix skips the lookup, since && stops there. A lookup that
    // fails is treated the same way: the booked name is shown, and the phones and balances stay
    // empty.
    const bool onFile = !HasDoubleStarPrefix(m_visit.chart)
        && patientTrap.run(30, [&] { m_patient->setChart(m_visit.chart); })
        && !patientTrap.failed();
    QString name = onFile ? m_patient->FullName() : QString();
    if (name.isEmpty())
        name = m_visit.name;
    // Example: 14 March 2024 at 9:05 gives "9:05 am, Thursday, March, 14, 2024" after the name.
    ui->cLabel_0->setText(
        name + u": "_s + Vb::format(m_visit.apt, u"h:nn am/pm, dddd, mmmm, d, yyyy"_s));
    // Cleared before the early return below, so a reload that no longer finds the patient does not
    // leave old phones and balances on the second tab.
    for (QLabel *label : { ui->cLabel_4, ui->cLabel_5, ui->cLabel_7, ui->cLabel_8, ui->cLabel_9 })
        label->clear();
    if (!onFile)
        return;
    ui->cLabel_4->setText(m_patient->HPhone());
    ui->cLabel_5->setText(m_patient->WPhone());
    const QString currency = u"Currency"_s;
    // The financial row may be missing. The two balances taken from it are then left blank, while
    // the total is asked of the patient object either way.
    Db::Recordset &financial = m_patient->Financial();
    const bool hasRow = financial.isOpen() && financial.hasCurrent();
    ui->cLabel_7->setText(hasRow ? Vb::format(financial.value(u"PatBal"_s), currency) : QString());
    ui->cLabel_8->setText(hasRow ? Vb::format(financial.value(u"InsBal"_s), currency) : QString());
    ui->cLabel_9->setText(Vb::format(m_patient->TBalance(), currency));
}

// With "Called" in the box and "Left message" as the action, a stamped entry gives "Called", an
// empty line, "Tue, 03-05 02:10 pm" and "Left message" below it. With no action chosen the stamp
// still goes in, ready for free text.
void frmAppointmentResolution::AddLogEntry(bool stamp)
{
    QString text = ui->cText->toPlainText();
    if (!text.isEmpty())
        text += u"\n\n"_s;
    if (stamp)
        text += Vb::format(Clock::now(), u"ddd, mm-dd HH:NN am/pm"_s) + u'\n';
    text += ui->cAction->currentText();
    // Setting the whole text puts the cursor at the start, so it is moved to the end for typing
    // on.
    ui->cText->setPlainText(text);
    ui->cText->moveCursor(QTextCursor::End);
    ui->cText->setFocus();
    // The action must be emptied, as Update appends whatever text is still there and would log it
    // a second time.
    ui->cAction->setCurrentIndex(-1);
    ui->cAction->clearEditText();
}

// Turns a picked action into an alert and a status. Example: action 2 sets the alert to None and
// the status to 4. Codes other than 0 to 3 change neither.
void frmAppointmentResolution::actionPicked(int index)
{
    if (index < 0 || index >= m_glossary.size())
        return;
    switch (m_glossary.at(index).action) {
    case 0:
        ui->cNextAlert->setCurrentIndex(Alert2Hours);
        m_status->setValue(0);
        break;
    case 1:
        ui->cNextAlert->setCurrentIndex(AlertNone);
        m_status->setValue(3);
        break;
    case 2:
        ui->cNextAlert->setCurrentIndex(AlertNone);
        m_status->setValue(4);
        break;
    case 3:
        ui->cNextAlert->setCurrentIndex(AlertNone);
        m_status->setValue(5);
        break;
    default:
        return;
    }
    // Setting the status in code sends no activated signal, so the choice is recorded here.
    // Without it Update would keep the stored status.
    m_statusChosen = true;
    m_record->markModified();
}

QDateTime frmAppointmentResolution::nextAlert() const
{
    // The periods may run past midnight: 1 Hour at 23:30 gives 00:30 of the next day. Tomorrow
    // means the start of the next day, whatever the time is now.
    const QDateTime now = Clock::nowToTheSecond();
    switch (ui->cNextAlert->currentIndex()) {
    case Alert30Minutes:
        return now.addSecs(30 * 60);
    case Alert1Hour:
        return now.addSecs(3600);
    case Alert2Hours:
        return now.addSecs(2 * 3600);
    case Alert4Hours:
        return now.addSecs(4 * 3600);
    case AlertTomorrow:
        return QDateTime(now.date().addDays(1), QTime(0, 0));
    default:
        return noAlert();
    }
}

// No value tells the save to keep the stored status. If the user chose but the list has no value,
// 0 is saved.
std::optional<int> frmAppointmentResolution::chosenStatus() const
{
    if (!m_statusChosen)
        return std::nullopt;
    return m_status->Value().value_or(0);
}

bool frmAppointmentResolution::Update()
{
    // An action picked but not yet inserted is logged too. This comes before the text is read
    // below, and since it empties the action, a second try after a failed save does not add it
    // again.
    if (!ui->cAction->currentText().trimmed().isEmpty())
        AddLogEntry(true);
    m_log.setReference(m_visit.apt);
    m_log.setText(storedText(ui->cText->toPlainText()));
    m_log.setAlert(nextAlert());
    bool deleted = false;
    bool refused = false;
    ErrorTrap trap(ObjectName, u"Update"_s);
    const bool ran = trap.run(10, [&] {
        // The two expected refusals are sorted out here, and other errors are thrown on to the
        // trap. The flags carry the outcome out of the lambda.
        try {
            ResolutionRows::save(DataSession::publicDatabase(ObjectName), *dataSession().gWorkspace,
                m_log, m_visit, chosenStatus());
        } catch (const SpinologError &error) {
            if (error.number() == ErrorNumber::RecordDeleted) {
                deleted = true;
            } else if (error.number() == ErrorNumber::ChangedByOther) {
                // Nothing was written; the edits stay, and Undo shows what
                // the other workstation stored.
                refused = true;
                m_record->reportSaveFailure(error);
            } else {
                throw;
            }
        }
    });
    if (deleted) {
        appointmentGone();
        return false;
    }
    if (refused || !ran || trap.failed())
        return false;
    FreeLocks();
    patientSession().host().playSaveChime();
    AppointmentNext(m_visit.chart);
    m_record->setModified(false);
    if (CalledBy.toString() == u"Appointment"_s && m_viewDirty)
        m_viewDirty();
    // Set before accept, which runs done: with m_saved still false, a dialog called by "LogAlert"
    // would have its alert put off although it was saved.
    m_saved = true;
    m_closing = true;
    accept();
    return true;
}

void frmAppointmentResolution::appointmentGone()
{
    TellAppointmentDeleted(u"Your changes were not saved."_s);
    // The book shows the appointment no more.
    if (CalledBy.toString() == u"Appointment"_s && m_viewDirty)
        m_viewDirty();
    m_record->setModified(false);
    m_closing = true;
    // Calls the base class directly, past this dialog's own reject and its question about unsaved
    // edits. m_saved stays false.
    QDialog::reject();
}

void frmAppointmentResolution::toolButton(const QString &tag)
{
    if (tag == u"INSERT"_s)
        AddLogEntry(true);
    else if (tag == u"UPDATE"_s)
        Update();
    else if (tag == u"UNDO"_s)
        Display();
}

// With `run` false it just tells whether the key belongs to the dialog. Masking the modifiers
// drops the keypad flag, so Insert on the numeric keypad counts as well.
bool frmAppointmentResolution::shortcut(const QKeyEvent *event, bool run)
{
    const Qt::KeyboardModifiers modifiers
        = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    std::function<void()> action;
    // Ctrl+S and Ctrl+Z do what their buttons do, and only while they are
    // offered: a clean dialog has nothing to save or undo.
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_S)
        action = [this] { ui->cButton_1->press(); };
    else if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_Z)
        action = [this] { ui->cButton_2->press(); };
    else if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_Insert)
        action = [this] { AddLogEntry(true); };
    else if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)
        && event->key() == Qt::Key_Insert)
        action = [this] { AddLogEntry(false); };
    if (!action)
        return false;
    if (run)
        action();
    return true;
}

bool frmAppointmentResolution::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends ShortcutOverride before KeyPress. Accepting the first claims the key as a plain key
    // press, and the action runs on the second, so it happens once. Returning true keeps the key
    // from the focused control.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (shortcut(key, event->type() == QEvent::KeyPress)) {
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAppointmentResolution::keyPressEvent(QKeyEvent *event)
{
    if (shortcut(event, true))
        return;
    QDialog::keyPressEvent(event);
}

// Asks at most once per close. When the answer leads to a successful Update, that has set
// m_closing and accepted the dialog, so false is returned here and the caller does not close it
// again.
bool frmAppointmentResolution::mayClose()
{
    if (m_closing)
        return true;
    // A Yes whose save succeeded has closed the dialog already.
    return m_record->mayLeave() && !m_closing;
}

void frmAppointmentResolution::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent calls reject on a visible dialog; with the flag set, mayClose lets that
    // pass without asking again.
    m_closing = true;
    QDialog::closeEvent(event);
}

void frmAppointmentResolution::reject()
{
    if (!mayClose())
        return;
    m_closing = true;
    QDialog::reject();
}

// Accept and reject both end here, and m_unloaded keeps the cleanup to one run. A "LogAlert"
// dialog closed without a save puts its alert off by 600 seconds: closed at 10:00, it is due at
// 10:10.
void frmAppointmentResolution::done(int result)
{
    QDialog::done(result);
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Unloading passes over its errors: the dialog is closing whatever the
    // database answers, and the marks only say that it is open.
    if (!m_saved && CalledBy.toString() == u"LogAlert"_s)
        ignoringErrors([this] { m_log.setAlertTime(Clock::nowToTheSecond().addSecs(600)); });
    ignoringErrors([this] { m_log.setPoppedUp(false); });
}

namespace modAppointment {

bool ShowAppointmentResolution(
    qint32 appointmentId, const QVariant &calledBy, const std::function<void()> &viewDirty)
{
    ModalDialog<frmAppointmentResolution> dialog(QApplication::activeWindow());
    dialog->CalledBy = calledBy;
    dialog->AppointmentID = appointmentId;
    dialog->setViewDirtyHandler(viewDirty);
    if (!dialog->Form_Load())
        return false;
    // Gone is tested first, so isSaved is not asked of a dialog that no longer exists.
    return dialog.exec() != ModalResult::Gone && dialog->isSaved();
}

} // namespace modAppointment
