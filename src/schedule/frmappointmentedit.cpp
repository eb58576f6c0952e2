// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmappointmentedit.h"
#include "ui_frmappointmentedit.h"

#include "controls/clseditmask.h"
#include "controls/editedrecord.h"
#include "controls/fieldprocedures.h"
#include "controls/textlimit.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modappointmentpatient.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "patient/openpatientrecord.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"
#include "schedule/appointmentpatterneditor.h"
#include "schedule/appointmentplaneditor.h"
#include "schedule/appointmentrows.h"
#include "schedule/deletedappointment.h"
#include "schedule/modalitylist.h"
#include "schedule/modappointment.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLocale>
#include <QRandomGenerator>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Edits a stored appointment or books a new one, for a patient on file or a potential patient,
// singly or as a series. The opener's values must be set before the first show, when Form_Load has
// showAppointment copy them into m_working; the plan and pattern editors are built on that same
// record and on m_record, which tracks unsaved changes. Form_Activate then finishes the fill once.
// Update checks the input and saves through writeAll in one transaction, and m_closing keeps the
// close question from coming up again once the editor is on its way out.
const QString ObjectName = u"frmAppointmentEdit"_s;
// Both prompts are put into the fields as real text, so Update has to refuse them when they come
// back unchanged.
const QString NamePrompt = u"Potential Patient Name"_s;
const QString PhonePrompt = u"(000) 000-0000 x     "_s;
constexpr int RemarkLength = 50;

} // namespace

// The order matters: the two helper editors take widgets that setupUi creates, and connectControls
// comes last because it connects to m_plan.
frmAppointmentEdit::frmAppointmentEdit(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmAppointmentEdit>())
    , m_record(std::make_unique<EditedRecord>(u"appointment"_s))
    , m_modalities(std::make_unique<ModalityList>())
    , m_phone(std::make_unique<clsEditMask>())
    , m_random([] { return QRandomGenerator::global()->generateDouble(); })
{
    ui->setupUi(this);
    // The remark's 50 characters, and never a NUL, which no column keeps.
    TextLimit::apply(ui->cRemark->lineEdit(), RemarkLength);
    ui->cTimeSlotSpin->setRange(0, 500);
    ui->cTimeSlot->setText(u"0"_s);
    placeDayBoxes();
    m_plan = std::make_unique<AppointmentPlanEditor>(
        ui->cPlan, m_working, *m_modalities, *m_record, [this](int count) { setSlotCount(count); });
    m_patternEditor = std::make_unique<AppointmentPatternEditor>(
        AppointmentPatternEditor::Controls {
            .days = { ui->cPatternDays_0, ui->cPatternDays_1, ui->cPatternDays_2,
                ui->cPatternDays_3, ui->cPatternDays_4, ui->cPatternDays_5 },
            .frequency = ui->cPatternFrequency,
            .visits = ui->cPatternVisits,
            .create = ui->cCommand_0,
            .clear = ui->cCommand_1,
            .appointments = ui->cPatternAppointments,
            .slotCount = ui->cTimeSlotSpin,
            .remark = ui->cRemark },
        m_working, *m_record);

    m_record->setCloseQuestion([] { return ShowMessage(1600); });
    // Only combo boxes get this filter; eventFilter relies on that when it casts the watched
    // object to QComboBox.
    for (QComboBox *combo : { ui->cPlanType, ui->cPatternFrequency, ui->cPatternVisits })
        combo->installEventFilter(this);
    connectControls();
}

frmAppointmentEdit::~frmAppointmentEdit() = default;

const QList<AppointmentRecord> &frmAppointmentEdit::patternList() const
{
    return m_patternEditor->appointments();
}

// The boxes are placed by hand from the caption's font metrics. For a letter 10 pixels wide that
// starts at 40, with an indicator 14 wide, the centre is 45 and the box goes to x = 38. Spaces in
// the caption are passed over, and the limit of six keeps the index inside the array.
void frmAppointmentEdit::placeDayBoxes()
{
    // Each day box stands under its letter of the caption "M   T   W ...".
    QCheckBox *const days[] = { ui->cPatternDays_0, ui->cPatternDays_1, ui->cPatternDays_2,
        ui->cPatternDays_3, ui->cPatternDays_4, ui->cPatternDays_5 };
    const QString caption = ui->lblPatternDays->text();
    const QFontMetrics metrics(ui->lblPatternDays->font());
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, days[0]);
    int letter = 0;
    int width = 0;
    int height = 0;
    for (int i = 0; i < caption.size() && letter < 6; ++i) {
        if (caption.at(i).isSpace())
            continue;
        const int centre = metrics.horizontalAdvance(caption.left(i))
            + metrics.horizontalAdvance(caption.at(i)) / 2;
        QCheckBox *box = days[letter++];
        box->adjustSize();
        box->move(std::max(0, centre - indicator / 2), 0);
        width = std::max(width, box->x() + box->width());
        height = std::max(height, box->height());
    }
    // The boxes were moved by hand, so the frame is told how much room they need.
    ui->fraDays->setMinimumSize(width, height);
}

void frmAppointmentEdit::connectControls()
{
    EditedRecord *record = m_record.get();
    connect(ui->cRemark, &QComboBox::editTextChanged, record, &EditedRecord::markModified);
    connect(ui->cRemark, &QComboBox::activated, this, &frmAppointmentEdit::remarkPicked);
    connect(ui->cTimeSlotSpin, &QSpinBox::valueChanged, this, [this](int value) {
        ui->cTimeSlot->setText(QString::number(value));
        m_record->markModified();
    });
    // textEdited fires for the user's typing only, so the prompt and the trimmed name that code
    // puts into the field do not mark the record as modified through this connection.
    connect(ui->cName, &QLineEdit::textEdited, record, &EditedRecord::markModified);
    connect(ui->cPhone, &QLineEdit::textChanged, record, &EditedRecord::markModified);
    connect(ui->cPlanSave, &QCheckBox::toggled, record, &EditedRecord::markModified);
    connect(ui->cCheckOut, &QCheckBox::toggled, record, &EditedRecord::markModified);
    // Applied once the list has closed: what it loads may ask or tell the
    // user, and no message may come up over an open list.
    connect(ui->cPlanType, &QComboBox::activated, m_plan.get(),
        &AppointmentPlanEditor::applyPlanType, Qt::QueuedConnection);
    connect(ui->cButton, &QPushButton::clicked, this, [this] { Update(); });
    // Ctrl+F4 saves here just as Ctrl+S does; it does not close the editor without saving.
    for (const QKeySequence &keys :
        { QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_F4) }) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this] { Update(); });
    }
}

// The load runs before the base class handles the show, so the fields are filled and the size is
// set by then. The zero timer is a second way into Form_Activate beside the WindowActivate event;
// whichever comes first does the work and the other returns at once.
void frmAppointmentEdit::showEvent(QShowEvent *event)
{
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
    if (!m_activated)
        QTimer::singleShot(0, this, &frmAppointmentEdit::Form_Activate);
}

// Focus changes before Form_Activate has run are left alone, so opening the editor does not drop a
// list down. The event itself is passed on to the base class.
bool frmAppointmentEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && m_activated) {
        // The plan-type list opens when the keyboard moves into it, the
        // pattern lists when they are empty. A click opens a list by itself,
        // and the focus coming back from a list that closed must not open
        // it again.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason)
            openListOnEntry(static_cast<QComboBox *>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

void frmAppointmentEdit::openListOnEntry(QComboBox *combo)
{
    // Opened once the focus has settled, and never over another list: a
    // list shown inside the focus change keeps the pointer and keyboard
    // grabbed after it has closed.
    QTimer::singleShot(0, combo, [this, combo] {
        if (!combo->hasFocus() || QApplication::activePopupWidget())
            return;
        if (combo == ui->cPlanType)
            DropDownCombo(combo);
        else
            DropDownEmptyCombo(combo);
    });
}

bool frmAppointmentEdit::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_loaded && !m_activated)
        Form_Activate();
    return QDialog::event(event);
}

void frmAppointmentEdit::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_record->setWhat(u"The appointment"_s);
    m_record->setMergesColumns();
    // The editor has no Undo: the other workstation's version is seen by
    // opening the appointment again.
    m_record->setChangedElsewhereAdvice(
        u"copy any text you want to keep, close the editor without saving, and "
        "open the appointment again to see the other workstation's version."_s);
    // The steps must be set before m_record->show() below, since the fields are filled through
    // them. The save step is Update itself, so a Yes to the close question goes through the same
    // checks as the Save button and may close the editor.
    m_record->setSteps({ .show = [this] { showAppointment(); },
        .write = {},
        .commitPendingEdits = {},
        .save = [this] { return Update(); } });
    // Rows as tall as a line of text: the eight plan lines and a series of
    // up to eight visits show without scrolling, and the window still fits
    // a 1366x768 screen.
    const int rowHeight = fontMetrics().height() + 6;
    for (QTableView *grid : { static_cast<QTableView *>(ui->cPlan),
             static_cast<QTableView *>(ui->cPatternAppointments) }) {
        grid->verticalHeader()->setMinimumSectionSize(rowHeight);
        grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    }
    m_record->show();
    // The grids' headers have their final sizes once shown.
    const auto eightRows = [rowHeight](QTableView *grid, int more) {
        grid->ensurePolished();
        grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() + 8 * rowHeight
            + 2 * grid->frameWidth() + more);
    };
    // The plan's columns are wider than the window: its scroll bar shows.
    eightRows(
        ui->cPlan, ui->cPlan->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ui->cPlan));
    eightRows(ui->cPatternAppointments, 0);
    adjustSize();
}

// Fills the window from the opener's values; edit mode 0 is a new appointment, any other a stored
// one. If the modality list or the potential patient's defaults fail to load, it returns before
// m_working is filled.
void frmAppointmentEdit::showAppointment()
{
    ErrorTrap trap(ObjectName, u"Form_Load"_s);
    m_phone->MapTextBox(ui->cPhone, 2);
    if (!trap.run(10, [&] {
            m_modalities->load(DataSession::publicDatabase(ObjectName));
            ui->cRemark->clear();
            for (int i = 0; i < m_modalities->size(); ++i)
                ui->cRemark->addItem(m_modalities->at(i).Description);
        }))
        return;
    // This must come before the copy into m_working, because it replaces Chart, Remark and Slot.
    if (m_editMode == 0 && m_newPatient) {
        if (!trap.run(20, [&] { loadPotentialPatient(); }))
            return;
    }
    m_working.Chart = Chart;
    m_working.Apt = DateTimeStart;
    m_working.Name = Patient;
    m_working.Provider = Provider;
    m_working.RecordID = id;
    m_working.Remarks = Remark;
    m_working.Slot = Slot;
    ui->fraPotential->setVisible(m_editMode == 0 && m_newPatient);
    ui->cCheckOut->setVisible(false);
    ui->fraPlan->setVisible(false);
    ui->cPlanSave->setVisible(false);
    ui->fraPattern->setVisible(m_editMode == 0 && isOnFile());
    m_patternEditor->setOnFile(isOnFile());
    if (isOnFile()) {
        ui->fraPlan->setVisible(true);
        ui->cPlanType->clear();
        ui->cPlanType->addItems({ u"Tamberlinex Plan"_s, u"Spinolog Plan"_s });
        ui->cPlanType->setCurrentIndex(-1);
        // A stored appointment is read again, and its columns are remembered only if that read
        // succeeded; writeAll merges only when they were. A new one starts from the patient's
        // plan, with the box for saving that plan back already ticked.
        if (m_editMode != 0) {
            // The values shown: whatever is written after them is merged
            // into, never overwritten, by this editor's save.
            if (modAppointment::Appointment(modAppointment::Load, m_working))
                m_shown.remember(AppointmentRows::columnValues(m_working));
        } else {
            modAppointment::Plan(modAppointment::Load, m_working);
            ui->cPlanSave->setVisible(true);
            ui->cPlanSave->setChecked(true);
        }
        // Check-out is offered only while the patient is open in this session with a check-out
        // state set. Without a session the index is -1 and the box stays hidden.
        const PatientSession *patients = PatientSession::current();
        const int open = patients ? patients->FindOpenPatient(m_working.Chart) : -1;
        if (open >= 0 && patients->gOpenPatients(open).CheckOutState() != CheckOut::None) {
            ui->cCheckOut->setVisible(true);
            ui->cCheckOut->setChecked(true);
        }
        m_plan->showLines();
    }
    // A fixed English locale keeps the day and month names the same whatever the workstation's
    // language.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    ui->cPatient->setText((Patient.isEmpty() ? QString() : Patient + u": "_s)
        + english.toString(DateTimeStart, u"h:mm ap dddd, MMMM d"_s));
    // The selection is cleared first so that the text stands by itself. Neither call emits
    // activated, so remarkPicked does not run and replace the slot count.
    ui->cRemark->setCurrentIndex(-1);
    ui->cRemark->setEditText(m_working.Remarks);
    setSlotCount(Slot);
    m_patternEditor->showAppointments();
}

// Runs inside showAppointment's trap. A provider with no stored default gets 0 slots and the
// message, while a stored 0 is taken without one.
void frmAppointmentEdit::loadPotentialPatient()
{
    Chart = drawPotentialChart();
    ui->cName->setText(NamePrompt);
    ui->cPhone->setText(PhonePrompt);
    Remark = u"Potential Patient"_s;
    const std::optional<int> stored
        = AppointmentRows::potentialSlots(DataSession::publicDatabase(ObjectName), Provider);
    Slot = stored.value_or(0);
    if (!stored)
        MsgBox(u"Please define the default potential patient time slot value for "
               "each provider, using the Appointment Template Editor.  "_s
                + u"Zero slots will be allocated by default until user-defined."_s,
            MsgBoxStyle::OKOnly);
}

QString frmAppointmentEdit::drawPotentialChart()
{
    Db::Database &db = DataSession::publicDatabase(ObjectName);
    QString chart;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        chart = u"**"_s + QString::number(m_random(), 'f', 8).right(8);
        if (!AppointmentRows::isChartBooked(db, chart))
            break;
    }
    return chart;
}

void frmAppointmentEdit::Form_Activate()
{
    // An editor saved or closed before its activation came round has
    // nothing left to ask: its activation would prompt over the book.
    if (m_activated || !m_loaded || m_closing)
        return;
    // Set before the work, because processEvents below can deliver the pending timer or activation
    // event and enter this method a second time.
    m_activated = true;
    m_record->fillQuietly([this] {
        m_patternEditor->PatternClear();
        QCoreApplication::processEvents();
        // A new appointment for a patient on file takes its slot count from the plan lines, in
        // place of the count shown at load. The change raises the spin's valueChanged and so
        // markModified, which is why it runs inside fillQuietly: the user has edited nothing yet.
        if (m_editMode == 0 && isOnFile())
            setSlotCount(m_plan->slotSum());
        // When the plan lines in m_working were replaced, the grid must be bound again to show the
        // new ones.
        if (isOnFile()
            && modAppointment::PlanSpinolog(m_working, true) == modAppointment::PlanReplaced)
            m_plan->rebind();
        ui->cRemark->setFocus();
    });
}

// The test is needed because the spin box would clamp: 600 would become 500 instead of being
// ignored.
void frmAppointmentEdit::setSlotCount(int count)
{
    // A count outside the spin's range leaves it as it is.
    if (count < ui->cTimeSlotSpin->minimum() || count > ui->cTimeSlotSpin->maximum())
        return;
    ui->cTimeSlotSpin->setValue(count);
    // The spin emits nothing when the value is the one it already has, so the label is set here as
    // well.
    ui->cTimeSlot->setText(QString::number(count));
}

// The index fits the modality list because showAppointment adds the remarks in that order. An
// entry past its end has no slot count and changes nothing, and neither does a remark typed by
// hand.
void frmAppointmentEdit::remarkPicked(int index)
{
    if (index >= 0 && index < m_modalities->size())
        setSlotCount(m_modalities->at(index).Slot);
}

// Checks, writes and closes; false leaves the editor open. An appointment needs at least one
// active plan line or a remark, and a new potential patient also needs a name and a phone number.
bool frmAppointmentEdit::Update()
{
    // The grids' current rows come first, since the check below and the save read the plan lines
    // and the series behind them.
    ui->cPlan->updateRow();
    ui->cPatternAppointments->updateRow();
    const bool hasActiveLine = std::any_of(m_working.PlanLines.cbegin(), m_working.PlanLines.cend(),
        [](const PlanLine &line) { return line.isActive(); });
    if (!hasActiveLine && ui->cRemark->currentText().isEmpty()) {
        setSlotCount(1);
        ShowMessage(301);
        ui->cRemark->setFocus();
        return false;
    }
    if (m_editMode == 0 && m_newPatient) {
        QString name = ui->cName->text();
        while (name.startsWith(u' '))
            name.remove(0, 1);
        ui->cName->setText(name);
        // Only the first ten characters of the phone value count here, so a number left at all
        // zeros is refused whatever follows it.
        if (name.isEmpty() || name == NamePrompt
            || m_phone->Value().left(10) == QLatin1String("0000000000")) {
            ShowMessage(300);
            ui->cName->setFocus();
            return false;
        }
        // The phone number is stored as part of the name, after a space.
        m_working.Name = name + u' ' + m_phone->filledText();
    }
    m_working.Remarks = ui->cRemark->currentText();
    m_working.Slot = ui->cTimeSlotSpin->value();
    if (!writeAll())
        return false;
    AppointmentNext(m_working.Chart);
    patientSession().host().playSaveChime();
    // A hidden box can still be ticked, so its visibility counts too. isHidden tells whether the
    // box itself was hidden, whereas isVisible would also depend on its parents being shown.
    m_checkOutRequested = ui->cCheckOut->isChecked() && !ui->cCheckOut->isHidden();
    if (m_viewDirty)
        m_viewDirty();
    m_record->setModified(false);
    // Set before accept() so that no close question follows and an activation still waiting
    // returns without doing anything.
    m_closing = true;
    accept();
    return true;
}

// Writes either the single appointment or the whole series, together with the office plan when
// that is ticked, in one transaction. A deleted or changed record is only noted inside the lambda
// and reported after it, when the transaction guard is gone, so no message waits on the user with
// the transaction open.
bool frmAppointmentEdit::writeAll()
{
    bool deleted = false;
    std::optional<SpinologError> changedElsewhere;
    ErrorTrap trap(ObjectName, u"Update"_s);
    const bool ran = trap.run(10, [&] {
        Db::Database &db = DataSession::publicDatabase(ObjectName);
        Db::TransactionGuard transaction(*dataSession().gWorkspace);
        try {
            const QList<AppointmentRecord> &pattern = m_patternEditor->appointments();
            if (pattern.isEmpty()) {
                // A stored appointment is merged with what was written since it was shown.
                AppointmentRows::save(db, m_working, m_shown.wasShown() ? &m_shown : nullptr);
            } else {
                // With a series, its own records are saved and m_working is not written as an
                // appointment besides.
                for (const AppointmentRecord &appointment : pattern)
                    AppointmentRows::save(db, appointment);
            }
        } catch (const SpinologError &error) {
            // Returning here ends the lambda normally, so the trap sees no error; the two flags
            // must therefore be tested before its result is used. Other errors are thrown on to
            // the trap.
            if (error.number() == ErrorNumber::ChangedByOther) {
                changedElsewhere.emplace(error);
                return;
            }
            if (error.number() != ErrorNumber::RecordDeleted)
                throw;
            deleted = true;
            return;
        }
        if (ui->cPlanSave->isChecked() && !ui->cPlanSave->isHidden())
            AppointmentRows::saveOfficePlan(db, m_working.Chart, m_working.PlanLines);
        // Reached only when each save before it went through; the returns and the rethrow above
        // leave without committing.
        transaction.commit();
    });
    if (deleted) {
        TellAppointmentDeleted(u"Your changes were not saved."_s);
        return false;
    }
    if (changedElsewhere) {
        // The editor stays open with the user's edits.
        m_record->reportSaveFailure(*changedElsewhere);
        return false;
    }
    return ran && !trap.failed();
}

// Shared by closeEvent and reject. After a Yes, Update has set m_closing and accepted the dialog,
// so this returns false and the caller does not go on to reject a dialog that was just accepted.
bool frmAppointmentEdit::mayClose()
{
    if (m_closing)
        return true;
    // A Yes whose save succeeded has closed the editor already.
    return m_record->mayLeave() && !m_closing;
}

void frmAppointmentEdit::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // Must be set before the base call, because QDialog::closeEvent calls reject() on a visible
    // dialog and the user would be asked a second time.
    m_closing = true;
    QDialog::closeEvent(event);
}

// Esc arrives here directly, without a close event, so the question has to be asked here too.
void frmAppointmentEdit::reject()
{
    if (!mayClose())
        return;
    m_closing = true;
    QDialog::reject();
}
