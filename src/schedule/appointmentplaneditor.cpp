// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentplaneditor.h"

#include "controls/editedrecord.h"
#include "controls/indexedrows.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "platform/widgets/unboundrowsource.h"
#include "schedule/appointmentrecord.h"
#include "schedule/appointmentrows.h"
#include "schedule/modalitylist.h"
#include "schedule/modappointment.h"

#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

namespace {

// Edits the eight plan lines of the working appointment in a grid. Typed, picked or clicked
// changes are put into the grid's cells first, and storeRow() then copies plan ID and status from
// the cells into the line; the procedure IDs (PID) never pass through the grid and are set on the
// line directly. m_updating keeps the handlers from reacting to cells they set themselves.
// slotSum() reads the lines, not the cells, so it is called after storeRow().
const QString ObjectName = u"frmAppointmentEdit"_s;

// Turns the stored letter into the text of the drop-down; any other letter, or none, shows as
// blank. The way back is left(1), which makes "I" of "Inactive", so the two texts must keep
// different first letters.
QString statusText(const QString &status)
{
    if (status == QLatin1String("A"))
        return u"Active"_s;
    if (status == QLatin1String("I"))
        return u"Inactive"_s;
    return QString();
}

} // namespace

// The eight plan lines of the working appointment; bookmark = line.
class AppointmentPlanEditor::Rows : public UnboundRowSource
{
public:
    explicit Rows(const AppointmentPlanEditor &editor)
        : m_editor(editor)
    { }

    void UnboundReadData(UnboundRowBuffer &rowBuf, const QVariant &start, bool prior) override
    {
        // All eight lines are listed, used or not, so bookmarks run from 0 to 7 and match the
        // indexes of PlanLines.
        readIndexedRows(rowBuf, start, prior, 8, [&](int row, int line) {
            const PlanLine &plan = m_editor.m_working.PlanLines[line];
            const QString procedures = ModalityList::procedures(plan.PID);
            rowBuf.setValue(row, PlanId, plan.ID);
            rowBuf.setValue(row, PlanStatus, statusText(plan.Status));
            rowBuf.setValue(row, PlanProcedures, procedures);
            // A line without procedures shows an empty slot cell, in step with slotSum(), which
            // does not count such a line.
            rowBuf.setValue(row, PlanSlot,
                procedures.isEmpty() ? QVariant()
                                     : QVariant(m_editor.m_modalities.slotOf(plan.ID)));
        });
    }

    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override
    {
        PlanLine &line = m_editor.m_working.PlanLines[writeLocation.toInt()];
        // Null leaves the stored value as it is. Procedures and slot are not written back, as they
        // are worked out from PID and the modality list on each read.
        if (!rowBuf.value(0, PlanId).isNull())
            line.ID = rowBuf.value(0, PlanId).toString().trimmed();
        if (!rowBuf.value(0, PlanStatus).isNull())
            line.Status = rowBuf.value(0, PlanStatus).toString().left(1);
    }

private:
    // The editor is const, yet its lines can be changed through it, because m_working is a
    // reference and constness does not extend to what it refers to.
    const AppointmentPlanEditor &m_editor;
};

// Adds the columns in the order that PlanId, PlanStatus, PlanProcedures and PlanSlot stand for;
// moving one here without its constant would send values to the wrong cells. Rows receives the
// editor while it is still being constructed and only keeps the reference.
AppointmentPlanEditor::AppointmentPlanEditor(UnboundGrid *grid, AppointmentRecord &working,
    ModalityList &modalities, EditedRecord &record, std::function<void(int)> setSlotCount,
    QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_working(working)
    , m_modalities(modalities)
    , m_record(record)
    , m_setSlotCount(std::move(setSlotCount))
    , m_rows(std::make_unique<Rows>(*this))
{
    UnboundGridColumn plan;
    plan.name = u"Plan"_s;
    plan.caption = u"Plan"_s;
    plan.style = UnboundGridColumn::Style::RowDropDown;
    plan.listColumns = { { u"Plan"_s, u"Plan"_s }, { u"Description"_s, u"Description"_s },
        { u"Procedures"_s, u"Procedures"_s }, { u"Slot"_s, u"Slot"_s } };
    // The drop-down lists the modalities themselves, which is why picked() can use its bookmark as
    // a position in m_modalities.
    plan.rowSource = &m_modalities;
    plan.editorName = u"cPlanList"_s;
    plan.width = 90;
    m_grid->addColumn(plan);
    UnboundGridColumn status;
    status.name = u"Status"_s;
    status.caption = u"Status"_s;
    status.style = UnboundGridColumn::Style::DropDown;
    status.valueList = { u"Active"_s, u"Inactive"_s };
    status.listOnly = true;
    status.width = 70;
    m_grid->addColumn(status);
    UnboundGridColumn procedures;
    procedures.name = u"Procedures"_s;
    procedures.caption = u"Procedures"_s;
    procedures.width = 260; // shown only: the cursor does not stay in it
    m_grid->addColumn(procedures);
    UnboundGridColumn slot;
    slot.name = u"Slot"_s;
    slot.caption = u"Slot"_s;
    slot.width = 40; // shown only
    m_grid->addColumn(slot);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);

    connect(m_grid, &UnboundGrid::AfterColUpdate, this, &AppointmentPlanEditor::cellChanged);
    connect(m_grid, &UnboundGrid::RowColChange, this, &AppointmentPlanEditor::rowColChange);
    connect(m_grid, &UnboundGrid::Click, this, &AppointmentPlanEditor::click);
    connect(m_grid, &UnboundGrid::DropDownPicked, this, &AppointmentPlanEditor::picked);
}

AppointmentPlanEditor::~AppointmentPlanEditor()
{
    // The grid asks its source while it goes; the source goes after it.
    m_grid->releaseSource(m_rows.get(), this);
}

void AppointmentPlanEditor::showLines()
{
    m_grid->setSource(m_rows.get());
}

void AppointmentPlanEditor::rebind()
{
    m_grid->rebind();
}

int AppointmentPlanEditor::slotSum() const
{
    int sum = 0;
    for (const PlanLine &line : m_working.PlanLines) {
        // Only active lines with procedures count: active lines of 2 and 1 slots beside an
        // inactive one of 3 give 3.
        if (line.isActive() && !ModalityList::procedures(line.PID).isEmpty())
            sum += m_modalities.slotOf(line.ID);
    }
    return sum;
}

void AppointmentPlanEditor::applyPlanType(int index)
{
    // Ends any edit in the current row before the lines under it are replaced.
    m_grid->cancelRow();
    if (index == 0) {
        modAppointment::Plan(modAppointment::Load, m_working);
    } else if (index == 1) {
        // A patient without a progress-note plan keeps the lines: emptying
        // them would empty the office plan on the save.
        std::optional<AppointmentPlan> notePlan;
        // On an error the method leaves before touching the lines or marking the record. An empty
        // notePlan after a successful run is the separate case of a patient without such a plan.
        if (!ErrorTrap(ObjectName, u"cPlanType_Click"_s).run(10, [&] {
                notePlan = AppointmentRows::progressNotePlan(
                    DataSession::publicDatabase(ObjectName), m_working.Chart);
            }))
            return;
        if (!notePlan) {
            MsgBox(u"This patient has no Spinolog progress note with a plan. "
                   "The plan lines were left as they were."_s,
                MsgBoxStyle::Information);
            return;
        }
        modAppointment::PlanCopy(*notePlan, m_working.PlanLines);
        // Works on the lines just copied, so it must come after PlanCopy().
        modAppointment::PlanProcedures(m_working.PlanLines);
    } else {
        // Any other index changes nothing and does not mark the record.
        return;
    }
    m_record.markModified();
    m_grid->rebind();
}

// Gives the line under the grid's cursor, or null when there is no current row or its bookmark
// lies outside 0 to 7. The pointer leads into m_working, so writing through it changes the
// appointment.
PlanLine *AppointmentPlanEditor::currentLine()
{
    const QVariant bookmark = m_grid->bookmark();
    if (bookmark.isNull() || bookmark.toInt() < 0 || bookmark.toInt() > 7)
        return nullptr;
    return &m_working.PlanLines[bookmark.toInt()];
}

void AppointmentPlanEditor::setCell(int column, const QVariant &value)
{
    m_grid->setCellValue(column, value);
}

// Copies the current row's cells into its plan line and marks the record. Mode 1 empties the cells
// and the line's PID first, so the line ends up blank; other modes leave PID alone, and the caller
// must have set it.
void AppointmentPlanEditor::storeRow(int mode)
{
    PlanLine *line = currentLine();
    if (!line)
        return;
    if (mode == 1) {
        setCell(PlanId, QString());
        setCell(PlanStatus, QString());
        setCell(PlanProcedures, QString());
        setCell(PlanSlot, QString());
        line->PID.fill(QString());
    }
    line->ID = m_grid->cellText(PlanId).trimmed();
    line->Status = m_grid->cellText(PlanStatus).left(1);
    m_record.markModified();
}

void AppointmentPlanEditor::cellChanged(int column)
{
    if (m_updating)
        return;
    // The guard is restored on every return below. Without it, a cell set in this handler could
    // bring the grid's update signal back into it.
    const QScopedValueRollback<bool> updating(m_updating, true);
    PlanLine *line = currentLine();
    if (!line)
        return;
    if (column == PlanStatus) {
        // The status must reach the line before slotSum() runs, or the sum would still use the old
        // one.
        storeRow(6);
        m_setSlotCount(slotSum());
        return;
    }
    if (column != PlanId)
        return;
    const QString typed = m_grid->cellText(PlanId).trimmed();
    if (typed.isEmpty()) {
        // Removing the plan ID clears the whole line, including the status and procedures that
        // belonged to it.
        storeRow(1);
        return;
    }
    const int position = m_modalities.indexOf(typed);
    if (position < 0) {
        // Not an active modality: the cell is emptied and the cursor goes
        // back where it came from on its next move.
        m_rejectedCell = true;
        storeRow(1);
        return;
    }
    const ModalityList::Modality &modality = m_modalities.at(position);
    // storeRow(6) does not touch PID, so the modality's procedures are put on the line here.
    line->PID = modality.PID;
    const QString procedures = ModalityList::procedures(modality.PID);
    setCell(PlanStatus, u"Active"_s);
    setCell(PlanProcedures, procedures);
    setCell(PlanSlot, procedures.isEmpty() ? QVariant() : QVariant(modality.Slot));
    storeRow(6);
}

void AppointmentPlanEditor::rowColChange(const QVariant &lastRow, int lastCol)
{
    if (m_rejectedCell) {
        // Cleared before the cursor is moved, since moving it can raise this same signal again.
        m_rejectedCell = false;
        if (!lastRow.isNull())
            m_grid->setCurrentBookmark(lastRow);
        if (lastCol >= 0)
            m_grid->setCurrentColumn(lastCol);
        return;
    }
    const int column = m_grid->currentColumn();
    // A status needs a plan, so on a line without one the cursor goes to the plan cell.
    if (column == PlanStatus && m_grid->cellText(PlanId).isEmpty())
        m_grid->setCurrentColumn(PlanId);
    else if ((column == PlanProcedures || column == PlanSlot) && lastCol >= 0
        && lastCol != PlanProcedures && lastCol != PlanSlot)
        m_grid->setCurrentColumn(lastCol);
}

void AppointmentPlanEditor::click()
{
    // Leaves when the click is outside the status column, when no line is current or while another
    // handler is setting cells.
    if (m_grid->currentColumn() != PlanStatus || !currentLine() || m_updating)
        return;
    const QScopedValueRollback<bool> updating(m_updating, true);
    // A blank status counts as not active, so the first click makes it "Active" and the next
    // "Inactive".
    setCell(PlanStatus,
        m_grid->cellText(PlanStatus) == QLatin1String("Active") ? u"Inactive"_s : u"Active"_s);
    storeRow(6);
    m_setSlotCount(slotSum());
}

void AppointmentPlanEditor::picked(int column, const QVariant &bookmark)
{
    const int position = bookmark.toInt();
    // The null test matters because a null bookmark converts to 0, which would pick the first
    // modality.
    if (column != PlanId || bookmark.isNull() || position < 0 || position >= m_modalities.size())
        return;
    const QScopedValueRollback<bool> updating(m_updating, true);
    const ModalityList::Modality &modality = m_modalities.at(position);
    const QString procedures = ModalityList::procedures(modality.PID);
    setCell(PlanStatus, u"Active"_s);
    setCell(PlanProcedures, procedures);
    setCell(PlanSlot, modality.Slot);
    // The plan ID is not set here: storeRow() takes it from the grid's cell, while PID has to come
    // from the modality.
    if (PlanLine *line = currentLine())
        line->PID = modality.PID;
    storeRow(6);
    m_setSlotCount(slotSum());
}
