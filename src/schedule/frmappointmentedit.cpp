// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmappointmentedit.h"
#include "ui_frmappointmentedit.h"

#include "controls/clseditmask.h"
#include "controls/fieldprocedures.h"
#include "controls/indexedrows.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modappointmentpatient.h"
#include "core/modsgocommonfunctions.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "patient/editedrecord.h"
#include "patient/openpatientrecord.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "platform/widgets/unboundrowsource.h"
#include "schedule/appointmentpattern.h"
#include "schedule/appointmentrows.h"
#include "schedule/deletedappointment.h"
#include "schedule/modalitylist.h"
#include "schedule/modappointment.h"
#include "schedule/schedulesession.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

namespace {

const QString ObjectName = QStringLiteral("frmAppointmentEdit");
const QString NamePrompt = QStringLiteral("Potential Patient Name");
const QString PhonePrompt = QStringLiteral("(000) 000-0000 x     ");

enum PlanColumn { PlanId = 0, PlanStatus = 1, PlanProcedures = 2, PlanSlot = 3 };
enum PatternColumn { PatternApt = 0, PatternProvider, PatternSlot, PatternPlan, PatternRemark };

QString statusText(const QString &status)
{
    if (status == QLatin1String("A"))
        return QStringLiteral("Active");
    if (status == QLatin1String("I"))
        return QStringLiteral("Inactive");
    return QString();
}

} // namespace

namespace AppointmentEditInternal {

// The eight plan lines of the working appointment; bookmark = line.
class PlanRows : public UnboundRowSource
{
public:
    explicit PlanRows(frmAppointmentEdit &form)
        : m_form(form)
    { }

    void UnboundReadData(UnboundRowBuffer &rowBuf, const QVariant &start, bool prior) override
    {
        readIndexedRows(rowBuf, start, prior, 8, [&](int row, int line) {
            const PlanLine &plan = m_form.m_working.PlanLines[line];
            const QString procedures = ModalityList::procedures(plan.PID);
            rowBuf.setValue(row, PlanId, plan.ID);
            rowBuf.setValue(row, PlanStatus, statusText(plan.Status));
            rowBuf.setValue(row, PlanProcedures, procedures);
            rowBuf.setValue(row, PlanSlot,
                procedures.isEmpty() ? QVariant() : QVariant(m_form.m_modalities->slotOf(plan.ID)));
        });
    }

    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override
    {
        PlanLine &line = m_form.m_working.PlanLines[writeLocation.toInt()];
        if (!rowBuf.value(0, PlanId).isNull())
            line.ID = rowBuf.value(0, PlanId).toString().trimmed();
        if (!rowBuf.value(0, PlanStatus).isNull())
            line.Status = rowBuf.value(0, PlanStatus).toString().left(1);
    }

private:
    frmAppointmentEdit &m_form;
};

// The appointments of the repeat pattern; bookmark = position.
class PatternRows : public UnboundRowSource
{
public:
    explicit PatternRows(frmAppointmentEdit &form)
        : m_form(form)
    { }

    void UnboundReadData(UnboundRowBuffer &rowBuf, const QVariant &start, bool prior) override
    {
        readIndexedRows(
            rowBuf, start, prior, int(m_form.m_pattern.size()), [&](int row, int position) {
                const AppointmentRecord &apt = m_form.m_pattern.at(position);
                QStringList plan;
                for (const PlanLine &line : apt.PlanLines) {
                    if (!line.ID.isEmpty())
                        plan.append(line.ID);
                }
                rowBuf.setValue(row, PatternApt, AppointmentPattern::appointmentText(apt.Apt));
                rowBuf.setValue(row, PatternProvider, apt.Provider);
                rowBuf.setValue(row, PatternSlot, apt.Slot);
                rowBuf.setValue(row, PatternPlan, plan.join(QStringLiteral(", ")));
                rowBuf.setValue(row, PatternRemark, apt.Remarks);
            });
    }

    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override
    {
        const int position = writeLocation.toInt();
        if (position >= 0 && position < m_form.m_pattern.size()
            && !rowBuf.value(0, PatternRemark).isNull())
            m_form.m_pattern[position].Remarks = rowBuf.value(0, PatternRemark).toString();
    }

private:
    frmAppointmentEdit &m_form;
};

} // namespace AppointmentEditInternal

using AppointmentEditInternal::PatternRows;
using AppointmentEditInternal::PlanRows;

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
    connect(ui->cPlanType, &QComboBox::activated, this, &frmAppointmentEdit::applyPlanType);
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
    if (event->type() == QEvent::FocusIn) {
        // The plan-type list opens when it gets the focus (not while the
        // window is still opening); the pattern lists open when empty.
        if (watched == ui->cPlanType && m_activated)
            QTimer::singleShot(0, ui->cPlanType, [combo = ui->cPlanType] {
                if (combo->hasFocus())
                    combo->showPopup();
            });
        else if (watched == ui->cPatternFrequency || watched == ui->cPatternVisits)
            DropDownEmptyCombo(static_cast<QWidget *>(watched));
    }
    return QDialog::eventFilter(watched, event);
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
    m_record->setSteps({ .show = [this] { showAppointment(); },
        .write = {},
        .commitPendingEdits = {},
        .save = {} });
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
            modAppointment::Appointment(modAppointment::Load, m_working);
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

int frmAppointmentEdit::slotSum() const
{
    int sum = 0;
    for (const PlanLine &line : m_working.PlanLines) {
        if (line.isActive() && !ModalityList::procedures(line.PID).isEmpty())
            sum += m_modalities->slotOf(line.ID);
    }
    return sum;
}

void frmAppointmentEdit::remarkPicked(int index)
{
    if (index >= 0 && index < m_modalities->size())
        setSlotCount(m_modalities->at(index).Slot);
}

void frmAppointmentEdit::applyPlanType(int index)
{
    ui->cPlan->cancelRow();
    if (index == 0) {
        modAppointment::Plan(modAppointment::Load, m_working);
    } else if (index == 1) {
        // A patient without a progress-note plan keeps the lines: emptying
        // them would empty the office plan on the save.
        std::optional<AppointmentPlan> notePlan;
        if (!ErrorTrap(ObjectName, QStringLiteral("cPlanType_Click")).run(10, [&] {
                notePlan = AppointmentRows::progressNotePlan(
                    DataSession::publicDatabase(ObjectName), m_working.Chart);
            }))
            return;
        if (!notePlan) {
            MsgBox(QStringLiteral("This patient has no Spinolog progress note with a plan. "
                                  "The plan lines were left as they were."),
                MsgBoxStyle::Information);
            return;
        }
        modAppointment::PlanCopy(*notePlan, m_working.PlanLines);
        modAppointment::PlanProcedures(m_working.PlanLines);
    } else {
        return;
    }
    m_record->markModified();
    ui->cPlan->rebind();
}

PlanLine *frmAppointmentEdit::currentLine()
{
    const QVariant bookmark = ui->cPlan->bookmark();
    if (bookmark.isNull() || bookmark.toInt() < 0 || bookmark.toInt() > 7)
        return nullptr;
    return &m_working.PlanLines[bookmark.toInt()];
}

void frmAppointmentEdit::setPlanCell(int column, const QVariant &value)
{
    ui->cPlan->setCellValue(column, value);
}

void frmAppointmentEdit::planGridRow(int mode)
{
    PlanLine *line = currentLine();
    if (!line)
        return;
    if (mode == 1) {
        setPlanCell(PlanId, QString());
        setPlanCell(PlanStatus, QString());
        setPlanCell(PlanProcedures, QString());
        setPlanCell(PlanSlot, QString());
        line->PID.fill(QString());
    }
    line->ID = ui->cPlan->cellText(PlanId).trimmed();
    line->Status = ui->cPlan->cellText(PlanStatus).left(1);
    m_record->markModified();
}

void frmAppointmentEdit::planCellChanged(int column)
{
    if (m_planUpdating)
        return;
    const QScopedValueRollback<bool> updating(m_planUpdating, true);
    PlanLine *line = currentLine();
    if (!line)
        return;
    if (column == PlanStatus) {
        planGridRow(6);
        setSlotCount(slotSum());
        return;
    }
    if (column != PlanId)
        return;
    const QString typed = ui->cPlan->cellText(PlanId).trimmed();
    if (typed.isEmpty()) {
        planGridRow(1);
        return;
    }
    const int position = m_modalities->indexOf(typed);
    if (position < 0) {
        // Not an active modality: the cell is emptied and the cursor goes
        // back where it came from on its next move.
        m_rejectedCell = true;
        planGridRow(1);
        return;
    }
    const ModalityList::Modality &modality = m_modalities->at(position);
    line->PID = modality.PID;
    const QString procedures = ModalityList::procedures(modality.PID);
    setPlanCell(PlanStatus, QStringLiteral("Active"));
    setPlanCell(PlanProcedures, procedures);
    setPlanCell(PlanSlot, procedures.isEmpty() ? QVariant() : QVariant(modality.Slot));
    planGridRow(6);
}

void frmAppointmentEdit::planRowColChange(const QVariant &lastRow, int lastCol)
{
    if (m_rejectedCell) {
        m_rejectedCell = false;
        if (!lastRow.isNull())
            ui->cPlan->setCurrentBookmark(lastRow);
        if (lastCol >= 0)
            ui->cPlan->setCurrentColumn(lastCol);
        return;
    }
    const int column = ui->cPlan->currentColumn();
    if (column == PlanStatus && ui->cPlan->cellText(PlanId).isEmpty())
        ui->cPlan->setCurrentColumn(PlanId);
    else if ((column == PlanProcedures || column == PlanSlot) && lastCol >= 0
        && lastCol != PlanProcedures && lastCol != PlanSlot)
        ui->cPlan->setCurrentColumn(lastCol);
}

void frmAppointmentEdit::planClick()
{
    if (ui->cPlan->currentColumn() != PlanStatus || !currentLine() || m_planUpdating)
        return;
    const QScopedValueRollback<bool> updating(m_planUpdating, true);
    setPlanCell(PlanStatus,
        ui->cPlan->cellText(PlanStatus) == QLatin1String("Active") ? QStringLiteral("Inactive")
                                                                   : QStringLiteral("Active"));
    planGridRow(6);
    setSlotCount(slotSum());
}

void frmAppointmentEdit::planPicked(int column, const QVariant &bookmark)
{
    const int position = bookmark.toInt();
    if (column != PlanId || bookmark.isNull() || position < 0 || position >= m_modalities->size())
        return;
    const QScopedValueRollback<bool> updating(m_planUpdating, true);
    const ModalityList::Modality &modality = m_modalities->at(position);
    const QString procedures = ModalityList::procedures(modality.PID);
    setPlanCell(PlanStatus, QStringLiteral("Active"));
    setPlanCell(PlanProcedures, procedures);
    setPlanCell(PlanSlot, modality.Slot);
    if (PlanLine *line = currentLine())
        line->PID = modality.PID;
    planGridRow(6);
    setSlotCount(slotSum());
}

std::array<bool, 6> frmAppointmentEdit::patternDays() const
{
    return { ui->cPatternDays_0->isChecked(), ui->cPatternDays_1->isChecked(),
        ui->cPatternDays_2->isChecked(), ui->cPatternDays_3->isChecked(),
        ui->cPatternDays_4->isChecked(), ui->cPatternDays_5->isChecked() };
}

void frmAppointmentEdit::PatternClear()
{
    {
        const QSignalBlocker frequency(ui->cPatternFrequency);
        const QSignalBlocker visits(ui->cPatternVisits);
        ui->cPatternFrequency->clear();
        ui->cPatternFrequency->addItems(AppointmentPattern::frequencyTexts());
        ui->cPatternFrequency->setCurrentIndex(0);
        ui->cPatternVisits->clear();
        for (int n = 1; n <= 15; ++n)
            ui->cPatternVisits->addItem(QString::number(n));
        ui->cPatternVisits->setCurrentIndex(-1);
    }
    QCheckBox *days[] = { ui->cPatternDays_0, ui->cPatternDays_1, ui->cPatternDays_2,
        ui->cPatternDays_3, ui->cPatternDays_4, ui->cPatternDays_5 };
    const int weekday = m_working.Apt.date().dayOfWeek(); // Monday 1 ... Sunday 7
    for (int d = 0; d < 6; ++d)
        days[d]->setChecked(d + 1 == weekday);
    PatternEnable();
    m_pattern.clear();
    ui->cPatternAppointments->cancelRow();
    ui->cPatternAppointments->rebind();
}

void frmAppointmentEdit::PatternEnable()
{
    const std::array<bool, 6> days = patternDays();
    ui->cCommand_0->setEnabled(isOnFile()
        && std::any_of(days.cbegin(), days.cend(), [](bool day) { return day; })
        && ui->cPatternFrequency->currentIndex() >= 0 && ui->cPatternVisits->currentIndex() >= 0);
}

void frmAppointmentEdit::PatternCreate()
{
    ui->cPatternAppointments->cancelRow();
    m_pattern = AppointmentPattern::create(m_working, patternDays(),
        AppointmentPattern::frequencyWeeks(ui->cPatternFrequency->currentIndex()),
        ui->cPatternVisits->currentIndex() + 1, ui->cTimeSlotSpin->value(),
        ui->cRemark->currentText());
    ui->cPatternAppointments->rebind();
}

void frmAppointmentEdit::patternCellChanged(int column)
{
    const QVariant bookmark = ui->cPatternAppointments->bookmark();
    if (column != PatternRemark || bookmark.isNull())
        return;
    const int position = bookmark.toInt();
    if (position >= 0 && position < m_pattern.size())
        m_pattern[position].Remarks = ui->cPatternAppointments->cellText(PatternRemark);
    m_record->markModified();
}

bool frmAppointmentEdit::Update()
{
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
        if (name.isEmpty() || name == NamePrompt
            || m_phone->Value().left(10) == QLatin1String("0000000000")) {
            ShowMessage(300);
            ui->cName->setFocus();
            return false;
        }
        m_working.Name = name + u' ' + ui->cPhone->text();
    }
    m_working.Remarks = ui->cRemark->currentText();
    m_working.Slot = ui->cTimeSlotSpin->value();
    if (!writeAll())
        return false;
    AppointmentNext(m_working.Chart);
    patientSession().host().playSaveChime();
    if (ui->cCheckOut->isChecked() && !ui->cCheckOut->isHidden()) {
        if (ScheduleSession *session = ScheduleSession::current())
            session->gCheckOutAfterSave = 1;
    }
    if (m_viewDirty)
        m_viewDirty();
    m_record->setModified(false);
    m_closing = true;
    accept();
    return true;
}

bool frmAppointmentEdit::writeAll()
{
    bool deleted = false;
    ErrorTrap trap(ObjectName, QStringLiteral("Update"));
    const bool ran = trap.run(10, [&] {
        Db::Database &db = DataSession::publicDatabase(ObjectName);
        Db::TransactionGuard transaction(*dataSession().gWorkspace);
        try {
            if (m_pattern.isEmpty()) {
                AppointmentRows::save(db, m_working);
            } else {
                for (const AppointmentRecord &appointment : std::as_const(m_pattern))
                    AppointmentRows::save(db, appointment);
            }
        } catch (const SpinologError &error) {
            if (error.number() != ErrorNumber::RecordDeleted)
                throw;
            deleted = true;
            return;
        }
        if (ui->cPlanSave->isChecked() && !ui->cPlanSave->isHidden())
            AppointmentRows::saveOfficePlan(db, m_working.Chart, m_working.PlanLines);
        transaction.commit();
    });
    if (deleted) {
        TellAppointmentDeleted(QStringLiteral("Your changes were not saved."));
        return false;
    }
    return ran && !trap.failed();
}

void frmAppointmentEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape in a combo box is the combo box's.
        for (QWidget *w = focusWidget(); w && w != this; w = w->parentWidget()) {
            if (qobject_cast<QComboBox *>(w)) {
                event->accept();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

bool frmAppointmentEdit::mayClose()
{
    if (m_closing || !m_record->isModified())
        return true;
    switch (m_record->askToSave(QString())) {
    case MsgBoxAnswer::Yes:
        Update();
        return false; // a successful save has closed the window already
    case MsgBoxAnswer::Cancel:
        return false;
    default:
        return true;
    }
}

void frmAppointmentEdit::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    m_closing = true;
    QDialog::closeEvent(event);
}

void frmAppointmentEdit::reject()
{
    if (!mayClose())
        return;
    m_closing = true;
    QDialog::reject();
}
