// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmappointmentedit.h"
#include "frmappointmentedit_p.h"
#include "ui_frmappointmentedit.h"

#include "controls/clseditmask.h"
#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "patient/editedrecord.h"
#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "schedule/appointmentrows.h"
#include "schedule/modalitylist.h"
#include "schedule/modappointment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLocale>
#include <QRandomGenerator>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

using namespace AppointmentEditInternal;

namespace {

const QString PhonePrompt = QStringLiteral("(000) 000-0000 x     ");

} // namespace

frmAppointmentEdit::frmAppointmentEdit(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmAppointmentEdit>())
    , m_record(std::make_unique<EditedRecord>(QStringLiteral("appointment")))
    , m_modalities(std::make_unique<ModalityList>())
    , m_phone(std::make_unique<clsEditMask>())
    , m_planRows(std::make_unique<PlanRows>(*this))
    , m_patternRows(std::make_unique<PatternRows>(*this))
    , m_random([] { return QRandomGenerator::global()->generateDouble(); })
{
    ui->setupUi(this);
    ui->cRemark->lineEdit()->setMaxLength(50);
    ui->cTimeSlotSpin->setRange(0, 500);
    ui->cTimeSlot->setText(QStringLiteral("0"));
    placeDayBoxes();

    UnboundGridColumn plan;
    plan.name = QStringLiteral("Plan");
    plan.caption = QStringLiteral("Plan");
    plan.style = UnboundGridColumn::Style::RowDropDown;
    plan.listColumns = { { QStringLiteral("Plan"), QStringLiteral("Plan") },
        { QStringLiteral("Description"), QStringLiteral("Description") },
        { QStringLiteral("Procedures"), QStringLiteral("Procedures") },
        { QStringLiteral("Slot"), QStringLiteral("Slot") } };
    plan.rowSource = m_modalities.get();
    plan.editorName = QStringLiteral("cPlanList");
    plan.width = 90;
    ui->cPlan->addColumn(plan);
    UnboundGridColumn status;
    status.name = QStringLiteral("Status");
    status.caption = QStringLiteral("Status");
    status.style = UnboundGridColumn::Style::DropDown;
    status.valueList = { QStringLiteral("Active"), QStringLiteral("Inactive") };
    status.listOnly = true;
    status.width = 70;
    ui->cPlan->addColumn(status);
    UnboundGridColumn procedures;
    procedures.name = QStringLiteral("Procedures");
    procedures.caption = QStringLiteral("Procedures");
    procedures.width = 260; // shown only: the cursor does not stay in it
    ui->cPlan->addColumn(procedures);
    UnboundGridColumn slot;
    slot.name = QStringLiteral("Slot");
    slot.caption = QStringLiteral("Slot");
    slot.width = 40; // shown only
    ui->cPlan->addColumn(slot);
    ui->cPlan->setAllowAddNew(false);
    ui->cPlan->setAllowDelete(false);

    const QStringList patternColumns { QStringLiteral("Appointment"), QStringLiteral("Provider"),
        QStringLiteral("Slot"), QStringLiteral("Plan"), QStringLiteral("Remark") };
    for (int c = 0; c < patternColumns.size(); ++c) {
        UnboundGridColumn column;
        column.name = patternColumns.at(c);
        column.caption = patternColumns.at(c);
        column.locked = c != PatternRemark;
        column.width = c == PatternApt ? 140 : (c == PatternRemark ? 200 : 70);
        ui->cPatternAppointments->addColumn(column);
    }
    ui->cPatternAppointments->setAllowAddNew(false);
    ui->cPatternAppointments->setAllowDelete(false);

    m_record->setCloseQuestion([] { return ShowMessage(1600); });
    for (QComboBox *combo : { ui->cPlanType, ui->cPatternFrequency, ui->cPatternVisits })
        combo->installEventFilter(this);
    connectControls();
}

frmAppointmentEdit::~frmAppointmentEdit()
{
    // The grids ask their owners while they go; the owners go after them.
    ui->cPlan->releaseSource(m_planRows.get(), this);
    ui->cPatternAppointments->releaseSource(m_patternRows.get(), this);
}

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
    connect(ui->cName, &QLineEdit::textEdited, record, &EditedRecord::markModified);
    connect(ui->cPhone, &QLineEdit::textChanged, record, &EditedRecord::markModified);
    connect(ui->cPlanSave, &QCheckBox::toggled, record, &EditedRecord::markModified);
    connect(ui->cCheckOut, &QCheckBox::toggled, record, &EditedRecord::markModified);
    // Applied once the list has closed: what it loads may ask or tell the
    // user, and no message may come up over an open list.
    connect(ui->cPlanType, &QComboBox::activated, this, &frmAppointmentEdit::applyPlanType,
        Qt::QueuedConnection);
    connect(ui->cPlan, &UnboundGrid::AfterColUpdate, this, &frmAppointmentEdit::planCellChanged);
    connect(ui->cPlan, &UnboundGrid::RowColChange, this, &frmAppointmentEdit::planRowColChange);
    connect(ui->cPlan, &UnboundGrid::Click, this, &frmAppointmentEdit::planClick);
    connect(ui->cPlan, &UnboundGrid::DropDownPicked, this, &frmAppointmentEdit::planPicked);
    for (QCheckBox *day : { ui->cPatternDays_0, ui->cPatternDays_1, ui->cPatternDays_2,
             ui->cPatternDays_3, ui->cPatternDays_4, ui->cPatternDays_5 })
        connect(day, &QCheckBox::clicked, this, &frmAppointmentEdit::PatternEnable);
    connect(ui->cPatternFrequency, &QComboBox::currentIndexChanged, this,
        &frmAppointmentEdit::PatternEnable);
    connect(ui->cPatternVisits, &QComboBox::currentIndexChanged, this,
        &frmAppointmentEdit::PatternEnable);
    connect(ui->cCommand_0, &QPushButton::clicked, this, [this] {
        PatternCreate();
        m_record->markModified();
    });
    connect(ui->cCommand_1, &QPushButton::clicked, this, &frmAppointmentEdit::PatternClear);
    connect(ui->cPatternAppointments, &UnboundGrid::AfterColUpdate, this,
        &frmAppointmentEdit::patternCellChanged);
    connect(ui->cButton, &QPushButton::clicked, this, [this] { Update(); });
    for (const QKeySequence &keys :
        { QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_F4) }) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this] { Update(); });
    }
}

void frmAppointmentEdit::showEvent(QShowEvent *event)
{
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
    if (!m_activated)
        QTimer::singleShot(0, this, &frmAppointmentEdit::Form_Activate);
}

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
    m_record->setWhat(QStringLiteral("The appointment"));
    // The editor has no Undo: the other workstation's version is seen by
    // opening the appointment again.
    m_record->setChangedElsewhereAdvice(
        QStringLiteral("copy any text you want to keep, close the editor without saving, and "
                       "open the appointment again to see the other workstation's version."));
    m_record->setSteps({ .show = [this] { showAppointment(); },
        .write = {},
        .commitPendingEdits = {},
        .save = [this] { return Update(); } });
    m_record->show();
    adjustSize();
}

void frmAppointmentEdit::showAppointment()
{
    ErrorTrap trap(ObjectName, QStringLiteral("Form_Load"));
    m_phone->MapTextBox(ui->cPhone, 2);
    if (!trap.run(10, [&] {
            m_modalities->load(DataSession::publicDatabase(ObjectName));
            ui->cRemark->clear();
            for (int i = 0; i < m_modalities->size(); ++i)
                ui->cRemark->addItem(m_modalities->at(i).Description);
        }))
        return;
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
    if (isOnFile()) {
        ui->fraPlan->setVisible(true);
        ui->cPlanType->clear();
        ui->cPlanType->addItems(
            { QStringLiteral("Tamberlinex Plan"), QStringLiteral("Spinolog Plan") });
        ui->cPlanType->setCurrentIndex(-1);
        if (m_editMode != 0) {
            // The stored version first: whatever is written after it is
            // merged into, never overwritten, by this editor's save.
            Db::Database &db = DataSession::publicDatabase(ObjectName);
            Db::RowVersion version;
            if (trap.run(25, [&] { version = AppointmentRows::rowVersion(db, id); })
                && modAppointment::Appointment(modAppointment::Load, m_working))
                m_shown.remember(AppointmentRows::columnValues(m_working), version);
        } else {
            modAppointment::Plan(modAppointment::Load, m_working);
            ui->cPlanSave->setVisible(true);
            ui->cPlanSave->setChecked(true);
        }
        const PatientSession *patients = PatientSession::current();
        const int open = patients ? patients->FindOpenPatient(m_working.Chart) : -1;
        if (open >= 0 && patients->gOpenPatients(open).CheckOutState > 0) {
            ui->cCheckOut->setVisible(true);
            ui->cCheckOut->setChecked(true);
        }
        ui->cPlan->setSource(m_planRows.get());
    }
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    ui->cPatient->setText((Patient.isEmpty() ? QString() : Patient + QStringLiteral(": "))
        + english.toString(DateTimeStart, QStringLiteral("h:mm ap dddd, MMMM d")));
    ui->cRemark->setCurrentIndex(-1);
    ui->cRemark->setEditText(m_working.Remarks);
    setSlotCount(Slot);
    ui->cPatternAppointments->setSource(m_patternRows.get());
}

void frmAppointmentEdit::loadPotentialPatient()
{
    Chart = drawPotentialChart();
    ui->cName->setText(NamePrompt);
    ui->cPhone->setText(PhonePrompt);
    Remark = QStringLiteral("Potential Patient");
    Db::Recordset row = DataSession::publicDatabase(ObjectName)
                            .openRecordset(QStringLiteral("SELECT \"Data\" FROM \"tblGeneral\" "
                                                          "WHERE \"ID\" = ?"),
                                Db::RecordsetType::Snapshot,
                                { QString(QStringLiteral("POTENTIAL_SLOTS~") + Provider) });
    if (row.eof()) {
        Slot = 0;
        MsgBox(QStringLiteral("Please define the default potential patient time slot value for "
                              "each provider, using the Appointment Template Editor.  ")
                + QStringLiteral("Zero slots will be allocated by default until user-defined."),
            MsgBoxStyle::OKOnly);
        return;
    }
    // A Null or unreadable value allocates no slots.
    bool ok = false;
    const int stored = row.value(0).toString().trimmed().toInt(&ok);
    Slot = ok ? stored : 0;
}

QString frmAppointmentEdit::drawPotentialChart()
{
    Db::Database &db = DataSession::publicDatabase(ObjectName);
    QString chart;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        chart = QStringLiteral("**") + QString::number(m_random(), 'f', 8).right(8);
        Db::Recordset taken = db.openRecordset(
            QStringLiteral("SELECT COUNT(*) FROM \"tblAppointment\" WHERE \"Chart\" = ?"),
            Db::RecordsetType::Snapshot, { chart });
        if (taken.value(0).toInt() == 0)
            break;
    }
    return chart;
}

void frmAppointmentEdit::Form_Activate()
{
    if (m_activated || !m_loaded)
        return;
    m_activated = true;
    m_record->fillQuietly([this] {
        PatternClear();
        QCoreApplication::processEvents();
        if (m_editMode == 0 && isOnFile())
            setSlotCount(slotSum());
        if (isOnFile()
            && modAppointment::PlanSpinolog(m_working, true) == modAppointment::PlanReplaced)
            ui->cPlan->rebind();
        ui->cRemark->setFocus();
    });
}

void frmAppointmentEdit::setSlotCount(int count)
{
    // A count outside the spin's range leaves it as it is.
    if (count < ui->cTimeSlotSpin->minimum() || count > ui->cTimeSlotSpin->maximum())
        return;
    ui->cTimeSlotSpin->setValue(count);
    ui->cTimeSlot->setText(QString::number(count));
}

void frmAppointmentEdit::remarkPicked(int index)
{
    if (index >= 0 && index < m_modalities->size())
        setSlotCount(m_modalities->at(index).Slot);
}
