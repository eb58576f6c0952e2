// SPDX-License-Identifier: GPL-2.0-or-later
#include "bookcommands.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modappointmentpatient.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/widgets/modaldialog.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "schedule/appointmentbookhost.h"
#include "schedule/appointmentmoves.h"
#include "schedule/blackoutranges.h"
#include "schedule/bookmenus.h"
#include "schedule/bookview.h"
#include "schedule/frmappointmentblackout.h"
#include "schedule/frmappointmentedit.h"
#include "schedule/frmappointmentresolution.h"

#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Turns clicks, the right button and the menu key on the appointment grid into the book's
// commands. A right click or the menu key ends in showRowMenu, which sets the current row,
// prepares one of three menus and has the host open it. The chosen item leaves a code in the book
// view; DoMenuAction takes it and runMenuAction passes it to the method that does the work. Those
// methods find their row in one of two ways: gridRow follows the grid's bookmark, currentRecord
// the row last made current in the book. A change to the order of steps in showRowMenu can
// therefore send a command to a different row.
const QString ObjectName = u"frmAppointment"_s;

} // namespace

BookCommands::BookCommands(BookView &book, AppointmentBookHost &host)
    : m_book(book)
    , m_host(host)
{ }

BookCommands::~BookCommands() = default;

// Call this once for a grid: a second call would connect the lambdas again and handle each click
// twice. The grid has to be the one m_book.grid() returns, because the handlers and eventFilter
// work on that one.
void BookCommands::connectGrid(UnboundGrid &grid)
{
    // The filter goes on two objects because eventFilter looks for the right button's press on the
    // viewport and for the menu key on the grid itself.
    connect(&grid, &UnboundGrid::Click, this, [this] { cAppointment_Click(); });
    connect(&grid, &QAbstractItemView::doubleClicked, this, [this] { cAppointment_DblClick(); });
    grid.viewport()->installEventFilter(this);
    grid.installEventFilter(this);
    connect(&grid, &UnboundGrid::MouseUp, this,
        [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &position) {
            cAppointment_MouseUp(button, position);
        });
}

void BookCommands::cAppointment_Click()
{
    // Errors of the click are passed over, as the menus' commands report
    // their own.
    ignoringErrors(
        [this] { m_book.SaveGridPosition(m_book.providerText(), m_book.selectedDate()); });
    // Without a current row the click ends here, and a menu code still waiting in the book is not
    // taken.
    if (m_book.grid()->bookmark().isNull())
        return;
    DoMenuAction();
}

void BookCommands::cAppointment_DblClick()
{
    // A double click books the book's patient at the row, as its menu's
    // "Schedule" does; a potential patient or a pseudo-patient cannot be.
    ignoringErrors([this] {
        if (m_book.model().viewMode() != AppointmentDayModel::DayView
            || !BookMenus::isPatientOnFile(m_book.Chart()))
            return;
        // A bookmark is the row's index in the day model, so its integer value can be handed to
        // the model directly.
        const QVariant bookmark = m_book.grid()->bookmark();
        const BookRow *row = bookmark.isNull() ? nullptr : m_book.model().row(bookmark.toInt());
        if (!row)
            return;
        // A new appointment reads its row from the grid's bookmark; this puts the book's current
        // row on the same one, so that gridRow and currentRecord agree.
        m_book.setCurrentRow(bookmark.toInt());
        EditAppointment(BookView::NewAppointment);
    });
}

void BookCommands::cAppointment_MouseUp(Qt::MouseButton button, const QPoint &position)
{
    // The column may be -1 when the pointer is to the right of the last column; showRowMenu copes
    // with that.
    if (button != Qt::RightButton || !m_book.grid()->isDataRowAt(position))
        return;
    showRowMenu(
        m_book.grid()->rowAt(position.y()), m_book.grid()->columnAt(position.x()), position);
}

// Returning true ends the event's delivery. The double click type is checked beside the press
// because Qt sends it in place of the second press. The release is not filtered, so
// cAppointment_MouseUp still gets its chance.
bool BookCommands::eventFilter(QObject *watched, QEvent *event)
{
    UnboundGrid *grid = m_book.grid();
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
        // The menu is placed at the centre of the current cell. visualRect answers in the
        // viewport's coordinates, which is what showRowMenu maps to the screen.
        const QModelIndex current = grid->currentIndex();
        if (current.isValid() && !grid->gridModel()->bookmark(current.row()).isNull())
            showRowMenu(current.row(), current.column(), grid->visualRect(current).center());
        // The key counts as handled even when the current row has no bookmark and no menu was
        // opened.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Takes the grid's own row number, not a bookmark. The two can differ, which is why showRowMenu
// carries both gridRow and r.
void BookCommands::setCurrentCell(int gridRow, int column)
{
    UnboundGrid *grid = m_book.grid();
    grid->selectionModel()->setCurrentIndex(
        grid->model()->index(gridRow, column), QItemSelectionModel::NoUpdate);
}

// Works in two stages. Inside the trap the row is made current and a menu prepared, and its name
// is put in `shown` as the last step. An early return leaves `shown` empty, so no menu opens; an
// error leaves the method altogether. The menu is opened after the trap's run has ended.
void BookCommands::showRowMenu(int gridRow, int column, const QPoint &position)
{
    UnboundGrid *grid = m_book.grid();
    ErrorTrap trap(ObjectName, u"cAppointment_MouseUp"_s);
    QString shown;
    if (!trap.run(1, [&] {
            const QVariant bookmark = grid->gridModel()->bookmark(gridRow);
            // A null bookmark becomes -1, for which the model has no row, and the method stops
            // before focus or selection change.
            const int r = bookmark.isNull() ? -1 : bookmark.toInt();
            if (!m_book.model().row(r))
                return;
            grid->setFocus(Qt::MouseFocusReason);
            // A column of -1, from a click beside the last column, becomes 0, since an index with
            // a negative column would be invalid. `column` itself stays -1 and so later counts as
            // left of the slot column.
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
            if (m_book.model().viewMode() == AppointmentDayModel::HistoryView) {
                setCurrentCell(gridRow, AppointmentCells::TimeColumn);
                // The commands for editing and resolving read currentRecord once the menu has
                // closed, so the row must be made current before that.
                m_book.MakeRowCurrent(r);
                QMenu *menu = m_host.bookMenu(BookMenus::HistoryMenu);
                if (!menu)
                    return;
                BookMenus::prepareHistory(
                    *menu, { m_book.model().rows().at(r).Apt, m_book.Chart() });
                shown = BookMenus::HistoryMenu;
                return;
            }
            if (m_book.model().viewMode() != AppointmentDayModel::DayView)
                return;
            // The side of the row that was clicked chooses the menu. Left of the slot column it is
            // the schedule menu, even when the row holds a patient; from that column on it is the
            // appointment menu, unless the row has no chart.
            const bool patientColumns = column >= AppointmentCells::SlotColumn;
            if (patientColumns) {
                m_book.MakeRowCurrent(r);
                setCurrentCell(gridRow, AppointmentCells::PatientColumn);
            }
            const BookRow &row = m_book.model().rows().at(r);
            if (!patientColumns || row.Chart.isEmpty()) {
                // Also reached from the patient columns of a row without a chart, so the current
                // cell is moved back from the patient column to the time column.
                setCurrentCell(gridRow, AppointmentCells::TimeColumn);
                QMenu *menu = m_host.bookMenu(BookMenus::ScheduleMenu);
                if (!menu)
                    return;
                prepareScheduleMenu(*menu);
                shown = BookMenus::ScheduleMenu;
                return;
            }
            QMenu *menu = m_host.bookMenu(BookMenus::AppointmentMenu);
            if (!menu)
                return;
            BookMenus::prepareAppointment(*menu,
                { row.Name, row.Apt, row.Chart, m_book.isComposite(),
                    m_book.HasMultipleSelection() });
            shown = BookMenus::AppointmentMenu;
        }))
        return;
    // Nothing was prepared: the row had no record, the view has no menu, or the host returned
    // none.
    if (shown.isEmpty())
        return;
    m_host.showBookMenu(shown, &m_book.viewWidget(), grid->viewport()->mapToGlobal(position));
    // The chosen item's code arrived while the menu was open.
    DoMenuAction();
}

// Gathers what the schedule menu depends on at the moment it opens. The open patients are listed
// in the session's order, and runMenuAction finds a chosen one by its index in that same order.
void BookCommands::prepareScheduleMenu(QMenu &menu)
{
    BookMenus::ScheduleState state;
    state.slotTime = m_book.SelectedSlotTime();
    state.patient = m_book.Patient();
    state.chart = m_book.Chart();
    state.pickedUp = AppointmentMoves::isPickedUp(m_book.moveAppointment());
    state.pickedUpTime = m_book.moveAppointment().Apt;
    state.composite = m_book.isComposite();
    if (PatientSession *patients = PatientSession::current()) {
        for (int i = 0; i < patients->gOpenPatientCount(); ++i)
            state.openPatients.append({ patients->Chart(i), patients->FullName(i) });
    }
    BookMenus::prepareSchedule(menu, state);
}

// The range is checked before at(), which requires a valid index. The pointer leads into the
// model's own rows, so copy what is needed before a dialog or a refresh can replace them.
const BookRow *BookCommands::gridRow() const
{
    const QVariant bookmark = m_book.grid()->bookmark();
    const int r = bookmark.isNull() ? -1 : bookmark.toInt();
    return r >= 0 && r < m_book.model().rowCount() ? &m_book.model().rows().at(r) : nullptr;
}

const BookRow *BookCommands::currentRecord() const
{
    return m_book.model().row(m_book.currentRow());
}

void BookCommands::DoMenuAction()
{
    // Taken once, before the command runs: its dialogs may bring clicks.
    const int code = m_book.takeMenuAction();
    // Zero means that no command is waiting, which is the case for an ordinary click on a row.
    if (code == 0)
        return;
    ignoringErrors([&] { runMenuAction(code); });
}

void BookCommands::runMenuAction(int code)
{
    switch (code) {
    case 12:
        EditAppointment(BookView::NewAppointment);
        break;
    case 13:
        dropMovedAppointment();
        break;
    case 15:
    case 16:
    case 17: {
        PatientSession *patients = PatientSession::current();
        // Codes 15, 16 and 17 give the indexes 0, 1 and 2, so one of the first three open patients
        // can be chosen.
        const int index = code - 15;
        if (!patients || index >= patients->gOpenPatientCount())
            break;
        // The book's patient has to be set first, because the editor for a new appointment takes
        // its chart and name from the book.
        m_book.SetBookPatient(patients->FullName(index), patients->Chart(index));
        EditAppointment(BookView::NewAppointment);
        break;
    }
    case 19:
        // With `true` the editor opens without a chart or name, and the check for a patient on
        // file is passed over.
        EditAppointment(BookView::NewAppointment, true);
        break;
    case 21:
        EditAppointment(BookView::BlackoutRange);
        break;
    case 22:
        if (const BookRow *row = currentRecord();
            row && m_book.model().viewMode() == AppointmentDayModel::DayView)
            AppointmentMoves::pickUp(*row, m_book.moveAppointment());
        break;
    case 23:
    case 32:
        resolveAppointment();
        break;
    case 24:
    case 33:
        EditAppointment(BookView::ExistingAppointment);
        break;
    case 25:
        ClosePotentialAppointment();
        // The view is refreshed even if the row did not qualify and nothing was closed.
        m_book.RefreshView(true);
        break;
    case 26:
        // The provider comes from the row last made current, while the times come from the rows
        // selected in the grid.
        if (const BookRow *row = currentRecord())
            ReactivateBlackoutRange(row->Provider);
        break;
    case 28:
        m_book.PatientView(m_book.Chart());
        break;
    case 35:
        m_book.ProviderView(m_book.providerText(), m_book.selectedDate(), m_book.isComposite());
        break;
    case 37:
        m_book.PrintAppointmentLog();
        break;
    default: // a menu's title line or anything else: nothing
        break;
    }
}

// The first step runs the dialog, the second returns the focus and brings the book up to date. If
// the first fails, the second is left out.
void BookCommands::EditAppointment(int mode, bool potentialPatient)
{
    ErrorTrap trap(ObjectName, u"EditAppointment"_s);
    QString checkOut;
    if (!trap.run(1, [&] {
            if (mode == BookView::NewAppointment || mode == BookView::ExistingAppointment)
                checkOut = editAppointmentDetail(mode, potentialPatient);
            else if (mode == BookView::BlackoutRange)
                blackoutSelectedRange();
        }))
        return;
    trap.run(2, [&] {
        m_book.viewWidget().setFocus();
        // When a check-out was asked for, the host takes over and the book is not refreshed here.
        // An empty chart, which is also what an editor that never opened gives, leads to the
        // ordinary refresh.
        if (!checkOut.isEmpty()) {
            m_host.checkOutAfterSave(checkOut);
            return;
        }
        m_book.RefreshView();
    });
}

QString BookCommands::editAppointmentDetail(int mode, bool potentialPatient)
{
    ModalDialog<frmAppointmentEdit> edit(&m_book.viewWidget());
    frmAppointmentEdit &editor = *edit;
    if (mode == BookView::NewAppointment) {
        // The row under the pointer gives the time and the provider.
        const BookRow *row = gridRow();
        if (!row)
            return QString();
        // The fields must be filled before exec, which runs the dialog. For a new appointment they
        // come from the grid's row and the book's patient, for an existing one from the current
        // record.
        editor.DateTimeStart = m_book.SelectedSlotTime();
        editor.Provider = row->Provider;
        editor.Slot = -1;
        // Only a patient on file is booked under the book's patient.
        if (!potentialPatient && !BookMenus::isPatientOnFile(m_book.Chart()))
            return QString();
        if (!potentialPatient) {
            editor.Chart = m_book.Chart();
            editor.Patient = m_book.Patient();
        }
    } else {
        const BookRow *row = currentRecord();
        if (!row)
            return QString();
        editor.Chart = row->Chart;
        editor.DateTimeStart = row->Apt;
        editor.id = row->RecordID;
        editor.Patient = row->Name;
        // For an existing appointment the caller's argument is replaced: the chart's prefix
        // decides whether the patient is a potential one.
        potentialPatient = HasDoubleStarPrefix(row->Chart);
        editor.Provider = row->Provider;
        editor.Remark = row->Remarks;
        editor.Slot = m_book.model().viewMode() == AppointmentDayModel::HistoryView ? row->Slot
                                                                                    : row->AptSlots;
    }
    editor.DateTimeEnd = QDateTime();
    editor.setEditMode(mode);
    editor.setNewPatient(potentialPatient);
    editor.setViewDirtyHandler([this] { m_book.setViewDirty(true); });
    if (edit.exec() == ModalResult::Gone)
        return QString(); // gone with the book
    // The chart is read back from the editor rather than from the row, so a chart changed there is
    // the one returned.
    return editor.checkOutRequested() ? editor.Chart : QString();
}

void BookCommands::blackoutSelectedRange()
{
    const BookRow *row = gridRow();
    // The row supplies the provider and the selection the times; without a row or a valid start
    // the dialog is not opened.
    const BookView::SelectedRange range = m_book.SelectedTimeRange();
    if (!row || !range.start.isValid())
        return;
    ModalDialog<frmAppointmentBlackout> dialog(&m_book.viewWidget());
    dialog->setSelection(qint16(range.kind), range.start, range.end, row->Provider);
    if (dialog.exec() == ModalResult::Gone)
        return; // gone with the book
    // This also follows a cancelled dialog, as only Gone returns early. The selection is cleared
    // before the position is saved, so that the blacked-out rows are not the ones remembered as
    // selected.
    m_book.grid()->clearSelectedBookmarks();
    m_book.SaveGridPosition(m_book.providerText(), m_book.selectedDate());
    m_book.setViewDirty(true);
}

void BookCommands::dropMovedAppointment()
{
    // The target is the grid's row with its slot time; the appointment to move was stored earlier,
    // by code 22.
    const BookRow *row = gridRow();
    if (m_book.model().viewMode() != AppointmentDayModel::DayView || !row
        || !AppointmentMoves::isPickedUp(m_book.moveAppointment()))
        return;
    // Whatever becomes of it, the pick-up ends and the day is shown anew.
    AppointmentMoves::drop(m_book.moveAppointment(), m_book.SelectedSlotTime(), row->Provider);
    m_book.ClearMoveAppointment(true);
    m_book.RefreshView(true);
}

void BookCommands::resolveAppointment()
{
    const BookRow *row = currentRecord();
    if (!row)
        return;
    // Copied because the id is needed again after the dialog, when the row may have been replaced.
    const qint32 id = row->RecordID;
    modAppointment::ShowAppointmentResolution(
        id, u"Appointment"_s, [this] { m_book.setViewDirty(true); });
    m_book.viewWidget().setFocus();
    // Deleted on another workstation meanwhile: the dialog said so; the
    // book stops showing it.
    if (!AppointmentMoves::exists(id))
        m_book.setViewDirty(true);
    // Comes after both places that can mark the view dirty, so that the refresh sees the mark.
    m_book.RefreshView();
}

void BookCommands::ClosePotentialAppointment()
{
    // Works on the grid's row, not on currentRecord, and leaves a row alone unless its chart has
    // the double star prefix.
    const BookRow *row = gridRow();
    if (!row || !HasDoubleStarPrefix(row->Chart))
        return;
    AppointmentMoves::ClosePotentialAppointment(row->RecordID);
}

bool BookCommands::ReactivateBlackoutRange(const QString &providerId)
{
    const BookView::SelectedRange range = m_book.SelectedTimeRange();
    // Only the times of day go into the selection; the day is passed separately as the book's
    // selected date.
    const BlackoutRanges::Selection selection { range.start.time(), range.end.time(), range.kind };
    bool done = false;
    ErrorTrap trap(ObjectName, u"ReactivateBlackoutRange"_s);
    if (!trap.run(3, [&] {
            done = BlackoutRanges::ReactivateBlackoutRange(DataSession::publicDatabase(ObjectName),
                *dataSession().gWorkspace, m_book.selectedDate(), selection, providerId);
        }))
        return false;
    // Refreshed only when a range was lifted; an error has already returned false above.
    if (done)
        m_book.RefreshView(true);
    return done;
}
