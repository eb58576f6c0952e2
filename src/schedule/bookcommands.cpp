// SPDX-License-Identifier: GPL-2.0-or-later
// The book's mouse, its pop-up menus and the commands they carry out:
// booking and editing, moving, closing, blackouts and their lifting,
// resolving and the history.
#include "frmappointment.h"
#include "ui_frmappointment.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modappointmentpatient.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "schedule/appointmentbookhost.h"
#include "schedule/appointmentmoves.h"
#include "schedule/blackoutranges.h"
#include "schedule/bookmenus.h"
#include "schedule/frmappointmentblackout.h"
#include "schedule/frmappointmentedit.h"
#include "schedule/frmappointmentresolution.h"

#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString ObjectName = u"frmAppointment"_s;

Db::Database &publicDb()
{
    return *dataSession().gPublicDB;
}

} // namespace

void frmAppointment::cAppointment_Click()
{
    // Errors of the click are passed over, as the menus' commands report
    // their own.
    ignoringErrors([this] {
        SaveGridPosition(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate());
    });
    if (ui->cAppointment->bookmark().isNull())
        return;
    DoMenuAction();
}

void frmAppointment::cAppointment_Scroll()
{
    // Only the day view has a saved position; the history scrolls freely.
    if (m_placingGrid || m_ViewMode != DayView || m_Rows.isEmpty())
        return;
    ignoringErrors([this] {
        SaveGridPosition(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate());
    });
}

void frmAppointment::cAppointment_DblClick()
{
    // A double click books the book's patient at the row, as its menu's
    // "Schedule" does; a potential patient or a pseudo-patient cannot be.
    ignoringErrors([this] {
        if (m_ViewMode != DayView || !BookMenus::isPatientOnFile(m_Chart))
            return;
        const QVariant bookmark = ui->cAppointment->bookmark();
        if (bookmark.isNull() || bookmark.toInt() < 0 || bookmark.toInt() >= m_Rows.size())
            return;
        m_CurrentRow = qint16(bookmark.toInt());
        EditAppointment(NewAppointment);
    });
}

void frmAppointment::cAppointment_MouseUp(Qt::MouseButton button, const QPoint &position)
{
    if (button != Qt::RightButton || !ui->cAppointment->isDataRowAt(position))
        return;
    showRowMenu(
        ui->cAppointment->rowAt(position.y()), ui->cAppointment->columnAt(position.x()), position);
}

bool frmAppointment::eventFilter(QObject *watched, QEvent *event)
{
    UnboundGrid *grid = ui->cAppointment;
    // The right button's press leaves the selection alone: its release
    // decides whether the rows selected stay.
    if (watched == grid->viewport()
        && (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        return true;
    // The menu key and Shift+F10 open the current row's menu.
    if (watched == grid && event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        const QModelIndex current = grid->currentIndex();
        if (current.isValid() && !grid->gridModel()->bookmark(current.row()).isNull())
            showRowMenu(current.row(), current.column(), grid->visualRect(current).center());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmAppointment::setCurrentCell(int gridRow, int column)
{
    UnboundGrid *grid = ui->cAppointment;
    grid->selectionModel()->setCurrentIndex(
        grid->model()->index(gridRow, column), QItemSelectionModel::NoUpdate);
}

void frmAppointment::showRowMenu(int gridRow, int column, const QPoint &position)
{
    UnboundGrid *grid = ui->cAppointment;
    ErrorTrap trap(ObjectName, u"cAppointment_MouseUp"_s);
    QString shown;
    if (!trap.run(1, [&] {
            const QVariant bookmark = grid->gridModel()->bookmark(gridRow);
            const int r = bookmark.isNull() ? -1 : bookmark.toInt();
            if (r < 0 || r >= m_Rows.size())
                return;
            grid->setFocus(Qt::MouseFocusReason);
            setCurrentCell(gridRow, std::max(column, 0));
            // Several rows selected stay selected (the alarm says so); one
            // row or none gives way to the row under the pointer.
            if (grid->selectedBookmarks().size() >= 2) {
                if (PatientSession *patients = PatientSession::current())
                    patients->playAlarm();
            } else {
                grid->clearSelectedBookmarks();
                grid->addSelectedBookmark(bookmark);
            }
            if (m_ViewMode == HistoryView) {
                setCurrentCell(gridRow, AppointmentCells::TimeColumn);
                MakeRowCurrent(r);
                QMenu *menu = m_host->bookMenu(BookMenus::HistoryMenu);
                if (!menu)
                    return;
                BookMenus::prepareHistory(*menu, { m_Rows.at(r).Apt, m_Chart });
                shown = BookMenus::HistoryMenu;
                return;
            }
            if (m_ViewMode != DayView)
                return;
            const bool patientColumns = column >= AppointmentCells::SlotColumn;
            if (patientColumns) {
                MakeRowCurrent(r);
                setCurrentCell(gridRow, AppointmentCells::PatientColumn);
            }
            const AppointmentRecord &row = m_Rows.at(r);
            if (!patientColumns || row.Chart.isEmpty()) {
                setCurrentCell(gridRow, AppointmentCells::TimeColumn);
                QMenu *menu = m_host->bookMenu(BookMenus::ScheduleMenu);
                if (!menu)
                    return;
                prepareScheduleMenu(*menu);
                shown = BookMenus::ScheduleMenu;
                return;
            }
            QMenu *menu = m_host->bookMenu(BookMenus::AppointmentMenu);
            if (!menu)
                return;
            BookMenus::prepareAppointment(*menu,
                { row.Name, row.Apt, row.Chart, ui->cComposite->isChecked(),
                    HasMultipleSelection() });
            shown = BookMenus::AppointmentMenu;
        }))
        return;
    if (shown.isEmpty())
        return;
    m_host->showBookMenu(shown, this, grid->viewport()->mapToGlobal(position));
    // The chosen item's code arrived while the menu was open.
    DoMenuAction();
}

void frmAppointment::prepareScheduleMenu(QMenu &menu)
{
    BookMenus::ScheduleState state;
    state.slotTime = SelectedSlotTime();
    state.patient = m_Patient;
    state.chart = m_Chart;
    state.pickedUp = AppointmentMoves::isPickedUp(m_MoveAppointment);
    state.pickedUpTime = m_MoveAppointment.Apt;
    state.composite = ui->cComposite->isChecked();
    if (PatientSession *patients = PatientSession::current()) {
        for (int i = 0; i < patients->gOpenPatientCount(); ++i)
            state.openPatients.append({ patients->Chart(i), patients->FullName(i) });
    }
    BookMenus::prepareSchedule(menu, state);
}

const AppointmentRecord *frmAppointment::gridRow() const
{
    const QVariant bookmark = ui->cAppointment->bookmark();
    const int r = bookmark.isNull() ? -1 : bookmark.toInt();
    return r >= 0 && r < m_Rows.size() ? &m_Rows.at(r) : nullptr;
}

const AppointmentRecord *frmAppointment::currentRecord() const
{
    return m_CurrentRow >= 0 && m_CurrentRow < m_Rows.size() ? &m_Rows.at(m_CurrentRow) : nullptr;
}

void frmAppointment::DoMenuAction()
{
    const int code = m_MenuAction;
    if (code == 0)
        return;
    // Taken once, before the command runs: its dialogs may bring clicks.
    m_MenuAction = 0;
    ignoringErrors([&] { runMenuAction(code); });
}

void frmAppointment::runMenuAction(int code)
{
    switch (code) {
    case 12:
        EditAppointment(NewAppointment);
        break;
    case 13:
        dropMovedAppointment();
        break;
    case 15:
    case 16:
    case 17: {
        PatientSession *patients = PatientSession::current();
        const int index = code - 15;
        if (!patients || index >= patients->gOpenPatientCount())
            break;
        SetBookPatient(patients->FullName(index), patients->Chart(index));
        EditAppointment(NewAppointment);
        break;
    }
    case 19:
        EditAppointment(NewAppointment, true);
        break;
    case 21:
        EditAppointment(BlackoutRange);
        break;
    case 22:
        if (const AppointmentRecord *row = currentRecord(); row && m_ViewMode == DayView)
            AppointmentMoves::pickUp(*row, m_MoveAppointment);
        break;
    case 23:
    case 32:
        resolveAppointment();
        break;
    case 24:
    case 33:
        EditAppointment(ExistingAppointment);
        break;
    case 25:
        ClosePotentialAppointment();
        RefreshView(true);
        break;
    case 26:
        if (const AppointmentRecord *row = currentRecord())
            ReactivateBlackoutRange(row->Provider);
        break;
    case 28:
        PatientView(m_Chart);
        break;
    case 35:
        ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(),
            ui->cComposite->isChecked());
        break;
    case 37:
        PrintAppointmentLog();
        break;
    default: // a menu's title line or anything else: nothing
        break;
    }
}

void frmAppointment::EditAppointment(int mode, bool potentialPatient)
{
    ErrorTrap trap(ObjectName, u"EditAppointment"_s);
    QString checkOut;
    if (!trap.run(1, [&] {
            if (mode == NewAppointment || mode == ExistingAppointment)
                checkOut = editAppointmentDetail(mode, potentialPatient);
            else if (mode == BlackoutRange)
                blackoutSelectedRange();
        }))
        return;
    trap.run(2, [&] {
        setFocus();
        if (!checkOut.isEmpty()) {
            m_host->checkOutAfterSave(checkOut);
            return;
        }
        RefreshView();
    });
}

QString frmAppointment::editAppointmentDetail(int mode, bool potentialPatient)
{
    frmAppointmentEdit editor(this);
    if (mode == NewAppointment) {
        // The row under the pointer gives the time and the provider.
        const AppointmentRecord *row = gridRow();
        if (!row)
            return QString();
        editor.DateTimeStart = SelectedSlotTime();
        editor.Provider = row->Provider;
        editor.Slot = -1;
        // Only a patient on file is booked under the book's patient.
        if (!potentialPatient && !BookMenus::isPatientOnFile(m_Chart))
            return QString();
        if (!potentialPatient) {
            editor.Chart = m_Chart;
            editor.Patient = m_Patient;
        }
    } else {
        const AppointmentRecord *row = currentRecord();
        if (!row)
            return QString();
        editor.Chart = row->Chart;
        editor.DateTimeStart = row->Apt;
        editor.id = row->RecordID;
        editor.Patient = row->Name;
        potentialPatient = HasDoubleStarPrefix(row->Chart);
        editor.Provider = row->Provider;
        editor.Remark = row->Remarks;
        editor.Slot = m_ViewMode == HistoryView ? row->Slot : row->AptSlots;
    }
    editor.DateTimeEnd = QDateTime();
    editor.setEditMode(mode);
    editor.setNewPatient(potentialPatient);
    editor.setViewDirtyHandler([this] { m_ViewDirty = true; });
    editor.exec();
    return editor.checkOutRequested() ? editor.Chart : QString();
}

void frmAppointment::blackoutSelectedRange()
{
    const AppointmentRecord *row = gridRow();
    const SelectedRange range = SelectedTimeRange();
    if (!row || !range.start.isValid())
        return;
    frmAppointmentBlackout dialog(this);
    dialog.setSelection(qint16(range.kind), range.start, range.end, row->Provider);
    dialog.exec();
    ui->cAppointment->clearSelectedBookmarks();
    SaveGridPosition(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate());
    m_ViewDirty = true;
}

void frmAppointment::dropMovedAppointment()
{
    const AppointmentRecord *row = gridRow();
    if (m_ViewMode != DayView || !row || !AppointmentMoves::isPickedUp(m_MoveAppointment))
        return;
    // Whatever becomes of it, the pick-up ends and the day is shown anew.
    AppointmentMoves::drop(m_MoveAppointment, SelectedSlotTime(), row->Provider);
    ClearMoveAppointment(true);
    RefreshView(true);
}

void frmAppointment::resolveAppointment()
{
    const AppointmentRecord *row = currentRecord();
    if (!row)
        return;
    const qint32 id = row->RecordID;
    modAppointment::ShowAppointmentResolution(id, u"Appointment"_s, [this] { m_ViewDirty = true; });
    setFocus();
    // Deleted on another workstation meanwhile: the dialog said so; the
    // book stops showing it.
    if (!AppointmentMoves::exists(id))
        m_ViewDirty = true;
    RefreshView();
}

void frmAppointment::ClosePotentialAppointment()
{
    const AppointmentRecord *row = gridRow();
    if (!row || !HasDoubleStarPrefix(row->Chart))
        return;
    AppointmentMoves::ClosePotentialAppointment(row->RecordID);
}

bool frmAppointment::ReactivateBlackoutRange(const QString &providerId)
{
    const SelectedRange range = SelectedTimeRange();
    const BlackoutRanges::Selection selection { range.start.time(), range.end.time(), range.kind };
    bool done = false;
    ErrorTrap trap(ObjectName, u"ReactivateBlackoutRange"_s);
    if (!trap.run(3, [&] {
            done = BlackoutRanges::ReactivateBlackoutRange(publicDb(), *dataSession().gWorkspace,
                ui->ctlMonthView->selectedDate(), selection, providerId);
        }))
        return false;
    if (done)
        RefreshView(true);
    return done;
}

void frmAppointment::RefreshView(bool force)
{
    ignoringErrors([&] {
        if (force)
            m_ViewDirty = true;
        if (!m_ViewDirty)
            return;
        if (m_ViewMode == DayView)
            ProviderView(ui->cProviderListX->currentText(), ui->ctlMonthView->selectedDate(),
                ui->cComposite->isChecked());
        else if (m_ViewMode == HistoryView)
            PatientView(m_Chart);
    });
}
