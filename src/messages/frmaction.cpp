// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmaction.h"

#include "ui_frmaction.h"

#include "controls/clsactioncategory.h"
#include "controls/clsactionstatus.h"
#include "controls/smarttimeengine.h"
#include "controls/textlimit.h"
#include "core/coresession.h"
#include "core/frmusers.h"
#include "core/msgbox.h"
#include "core/openpatienttable.h"
#include "core/waitcursor.h"
#include "messages/clsaction.h"
#include "messages/messagerows.h"
#include "messages/patientmessage.h"
#include "messages/spinnerbox.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/widgets/fieldrefusal.h"
#include "platform/widgets/modaldialog.h"

#include <QApplication>

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Lets the user edit a clsAction in a modal dialog and saves the result. ShowPropertyDialog fills
// the controls once, then shows the dialog, copies the controls back, has the action compute its
// alarm and saves, repeating while the save is refused over a change elsewhere. Category and
// status are not copied: the action's own objects are bound to the combo boxes until release. OK
// and AlarmDirty carry what the user did from the signal handlers to that loop, and are cleared at
// each showing.
constexpr int DescriptionLength = 200;

// A Null time gives an empty box; 23:46 gives "11:46pm", the form that the message in timesRead
// suggests.
QString timeText(const QVariant &time)
{
    return time.isNull() ? QString() : Vb::format(time.toDateTime(), u"hh:nnam/pm"_s);
}

// What a time box holds: Null when empty, the time of day on the zero date
// when it reads as one ("1146p", "11:46 pm"), the text itself for a date;
// nothing when it is neither.
std::optional<QVariant> typedTime(const QString &text)
{
    // An optional that holds Null means "no time" and is accepted; only an empty optional makes
    // timesRead refuse the text.
    if (text.trimmed().isEmpty())
        return QVariant();
    // Tried before the date test, so text that reads as a time of day is kept as one: "1146p"
    // becomes 23:46 on the zero date.
    if (const auto time = SmartTimeEngine::typedTime(text))
        return QVariant(QDateTime(Vb::zeroDate().date(), *time));
    if (Vb::isDate(text))
        return QVariant(text);
    return std::nullopt;
}

} // namespace

frmAction::frmAction(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmAction>())
{
    ui->setupUi(this);
    TextLimit::apply(ui->cDescription, DescriptionLength);
    // A note takes any length, but never a NUL, which no column keeps.
    TextLimit::apply(ui->cNote, std::numeric_limits<int>::max());
    ui->cPriority->setMaximumWidth(32);
    ui->cAlarmValue->setMaximumWidth(40);
    ui->cCommand_2->setMaximumWidth(32);
    for (QScrollBar *scroll : { ui->cPriorityScroll, ui->cAlarmValueScroll }) {
        scroll->setFocusPolicy(Qt::StrongFocus);
        scroll->setMaximumHeight(ui->cPriority->sizeHint().height());
    }
    DueDate.setTextBox(ui->cDueDate);
    // The position in this list is stored as AlarmPeriod, so the order must match
    // clsAction::Period, from Minutes = 0 to Months = 4.
    ui->cAlarmPeriod->addItems(
        { u"Minute(s)"_s, u"Hour(s)"_s, u"Day(s)"_s, u"Week(s)"_s, u"Month(s)"_s });
    coupleSpinner(ui->cPriority, ui->cPriorityScroll);
    coupleSpinner(ui->cAlarmValue, ui->cAlarmValueScroll);
    enableAlarmControls();

    // Item 0 is "No Contact", so item n belongs to m_charts[n - 1]: item 2 gives m_charts[1]. The
    // activated signal comes only from the user's choice, so filling the list leaves Chart alone.
    connect(ui->cPatient, &QComboBox::activated, this,
        [this](int item) { Chart = item >= 1 ? m_charts.value(item - 1) : QString(); });
    connect(ui->cCommand_2, &QPushButton::clicked, this, &frmAction::chooseResponsible);
    // The mark makes ComputeAlarm work the alarm out again; without it an alarm that is on keeps
    // its stored moment.
    const auto alarmMoved = [this] { AlarmDirty = true; };
    connect(ui->cAlarm, &QCheckBox::clicked, this, [this, alarmMoved] {
        alarmMoved();
        enableAlarmControls();
    });
    connect(ui->cAlarmPeriod, &QComboBox::activated, this, alarmMoved);
    connect(ui->cAlarmValueScroll, &QScrollBar::valueChanged, this, alarmMoved);
    for (QLineEdit *box : { ui->cBeginTime, ui->cEndTime, ui->cDueDate })
        connect(box, &QLineEdit::textChanged, this, alarmMoved);
    // Enter makes a new line in the free-text boxes; elsewhere it is OK.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        ui->cCommand_0->setDefault(now != ui->cDescription && now != ui->cNote);
    });
    connect(ui->cCommand_0, &QPushButton::clicked, this, [this] {
        // The due date as typed, or its message and the dialog left open.
        if (!FieldRefusal::takeTypedEntry(this) || !timesRead())
            return;
        // Set before accept(), because ShowPropertyDialog tests it as soon as exec() returns.
        OK = true;
        accept();
    });
    connect(ui->cCommand_1, &QPushButton::clicked, this, &QDialog::reject);
    // Covers Escape as well as the cancel button, since both go through reject().
    connect(this, &QDialog::rejected, this, [this] { OK = false; });
}

frmAction::~frmAction() = default;

bool frmAction::ShowPropertyDialog(clsAction &action, QWidget *parent)
{
    if (!action.hasAction())
        return false;
    MessageRows::WriteResult written = MessageRows::WriteResult::Cancelled;
    {
        ModalDialog<frmAction> dialog(parent);
        {
            WaitCursor wait;
            dialog->fillFrom(action);
        }
        // The controls are filled before the loop and not again, so a dialog that returns after a
        // refused save still holds the user's edits.
        do {
            // Gone is tested first, so OK is not read from a dialog that no longer exists.
            if (dialog.exec() == ModalResult::Gone || !dialog->OK)
                break;
            WaitCursor wait;
            // Must come before ComputeAlarm, which works from the due moment and lead time just
            // copied.
            dialog->takeInto(action);
            action.ComputeAlarm(dialog->alarmOn(), dialog->AlarmDirty);
            // Saved while the lists are bound: their choices are what is stored.
            written = action.saveProperties();
        } while (written == MessageRows::WriteResult::ChangedElsewhere && dialog.get());
        // The combo boxes are unbound while they still exist, since the action outlives the
        // dialog.
        if (dialog.get())
            dialog->release(action);
    }
    // Reached after a cancel or a failed save too, so that a new action left unsaved does not
    // remain in the caller's object.
    action.closeProperties();
    return written == MessageRows::WriteResult::Written;
}

void frmAction::fillFrom(clsAction &action)
{
    // Chart and Patient must be set before buildPatientList, which reads both.
    Chart = action.Chart;
    Patient = action.Patient;
    buildPatientList();
    // A temporary message that only carries the entering user and date to enteredCaption.
    PatientMessage entered;
    entered.enteredBy = action.EnteredBy();
    entered.enteredDate = action.EnteredDate;
    ui->cEntered->setText(MessageRows::enteredCaption(entered));
    ui->cAlarm->setChecked(!action.Alarm.isNull());
    // setChecked does not emit clicked, so the handler that enables the lead-time controls has not
    // run.
    enableAlarmControls();
    ui->cAlarmValue->setText(QString::number(action.AlarmValue));
    ui->cAlarmPeriod->setCurrentIndex(action.AlarmPeriod);
    ui->cBeginTime->setText(timeText(action.BeginTime()));
    action.Category().setCombo(ui->cCategory);
    ui->cDescription->setPlainText(action.Description);
    DueDate.setValue(action.DueDate.isValid() ? QVariant(action.DueDate.startOfDay()) : QVariant());
    ui->cEndTime->setText(timeText(action.EndTime()));
    ui->cNote->setPlainText(action.Note);
    ui->cPriority->setText(action.Priority);
    ui->cPrivate->setChecked(action.Security);
    ui->cResponsible->setText(action.Responsible);
    action.Status().setCombo(ui->cStatus);
}

void frmAction::takeInto(clsAction &action)
{
    action.AlarmValue = qint16(spinnerNumber(ui->cAlarmValue));
    // A combo box without a selection has index -1, which is stored as 0, Minutes.
    action.AlarmPeriod = qint16(qMax(0, ui->cAlarmPeriod->currentIndex()));
    // The OK handler has already refused unreadable text through timesRead, so Null here normally
    // means an empty box.
    action.setBeginTime(typedTime(ui->cBeginTime->text()).value_or(QVariant()));
    action.Chart = Chart;
    action.Description = ui->cDescription->toPlainText();
    // An emptied box keeps the action's due day.
    if (const QVariant due = DueDate.Value(); !due.isNull())
        action.DueDate = due.toDateTime().date();
    action.setEndTime(typedTime(ui->cEndTime->text()).value_or(QVariant()));
    action.Note = ui->cNote->toPlainText();
    action.Priority = ui->cPriority->text();
    action.Responsible = ui->cResponsible->text();
    action.Security = ui->cPrivate->isChecked();
}

void frmAction::release(clsAction &action)
{
    action.Category().setCombo(nullptr);
    action.Status().setCombo(nullptr);
}

bool frmAction::alarmOn() const
{
    return ui->cAlarm->isChecked();
}

void frmAction::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // What filling the controls changed does not move the alarm.
    AlarmDirty = false;
    // An OK from an earlier showing, whose save was refused, must not count for this one.
    OK = false;
    ui->cTab->setCurrentIndex(0);
    ui->cDescription->setFocus();
}

void frmAction::buildPatientList()
{
    ui->cPatient->clear();
    m_charts.clear();
    ui->cPatient->addItem(u"No Contact"_s);
    if (!Chart.isEmpty()) {
        // Each chart is appended together with its list item, which keeps the two in step. With
        // chart A on the action and A and B open, the items are No Contact, A, B and m_charts is
        // A, B.
        m_charts.append(Chart);
        ui->cPatient->addItem(Patient);
    }
    if (CoreSession *core = CoreSession::current()) {
        if (const OpenPatientTable *open = core->openPatientTable()) {
            for (int i = 0; i < open->gOpenPatientCount(); ++i) {
                const QString chart = open->Chart(i);
                // The action's own chart is already item 1; a second entry would list the patient
                // twice.
                if (chart == Chart)
                    continue;
                m_charts.append(chart);
                ui->cPatient->addItem(open->FullName(i));
            }
        }
    }
    ui->cPatient->setCurrentIndex(Chart.isEmpty() ? 0 : 1);
}

void frmAction::enableAlarmControls()
{
    const bool on = ui->cAlarm->isChecked();
    ui->cAlarmValue->setEnabled(on);
    ui->cAlarmValueScroll->setEnabled(on);
    ui->cAlarmPeriod->setEnabled(on);
}

bool frmAction::timesRead()
{
    // Stops at the first unreadable box, so the user gets one message at a time, begin time first.
    for (QLineEdit *box : { ui->cBeginTime, ui->cEndTime }) {
        if (typedTime(box->text()))
            continue;
        MsgBox(u"\"%1\" is not a time.  Please enter a time such as 11:46pm or "
               "1146p, or leave the box empty."_s.arg(box->text().trimmed()),
            MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
        ui->cTab->setCurrentIndex(0);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    return true;
}

void frmAction::chooseResponsible()
{
    {
        ModalDialog<frmUsers> picker(this);
        picker->UserID = ui->cResponsible->text();
        picker->setWindowTitle(u"Action Assigned To"_s);
        // Returns at once, touching neither the picker nor this dialog, as either may have gone
        // with its window.
        if (picker.exec() == ModalResult::Gone)
            return;
        if (picker->OK)
            ui->cResponsible->setText(picker->UserID);
    }
    activateWindow();
}
