// SPDX-License-Identifier: GPL-2.0-or-later
// The appointment editor's plan lines: their grid and its editing, the plan
// types they are taken from, and the slot count they add up to.
#include "frmappointmentedit.h"
#include "frmappointmentedit_p.h"
#include "ui_frmappointmentedit.h"

#include "controls/indexedrows.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "patient/editedrecord.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "schedule/appointmentrows.h"
#include "schedule/modalitylist.h"
#include "schedule/modappointment.h"

#include <QScopedValueRollback>

using namespace AppointmentEditInternal;

namespace {

QString statusText(const QString &status)
{
    if (status == QLatin1String("A"))
        return QStringLiteral("Active");
    if (status == QLatin1String("I"))
        return QStringLiteral("Inactive");
    return QString();
}

} // namespace

void PlanRows::UnboundReadData(UnboundRowBuffer &rowBuf, const QVariant &start, bool prior)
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

void PlanRows::UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation)
{
    PlanLine &line = m_form.m_working.PlanLines[writeLocation.toInt()];
    if (!rowBuf.value(0, PlanId).isNull())
        line.ID = rowBuf.value(0, PlanId).toString().trimmed();
    if (!rowBuf.value(0, PlanStatus).isNull())
        line.Status = rowBuf.value(0, PlanStatus).toString().left(1);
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
