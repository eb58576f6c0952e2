// SPDX-License-Identifier: GPL-2.0-or-later
// The book's selection: the current row, the selected slot and time or
// date ranges, and what is printed of them.
#include "frmappointment.h"
#include "ui_frmappointment.h"

#include "core/commondialogs.h"
#include "patient/patientsession.h"
#include "schedule/appointmentbookhost.h"
#include "schedule/appointmentday.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

// A row outside the list is ignored, so the current row and patient stay as they were. In the day
// view the row must carry a chart, and its patient becomes the book's; in the history view only
// the current row changes.
void frmAppointment::MakeRowCurrent(int row)
{
    if (row < 0 || row >= m_Rows.size())
        return;
    if (m_ViewMode == DayView) {
        const AppointmentRecord &record = m_Rows.at(row);
        if (record.Chart.isEmpty())
            return; // an open time keeps the current row and patient
        m_CurrentRow = qint16(row);
        SetBookPatient(record.Name, record.Chart);
    } else if (m_ViewMode == HistoryView) {
        m_CurrentRow = qint16(row);
    }
}

// Builds the time from the row's HH:mm text and the calendar's chosen day, since the text alone
// has no date. The result is an invalid QDateTime when no row is current.
QDateTime frmAppointment::SelectedSlotTime() const
{
    const int b = ui->cAppointment->bookmark().toInt();
    // A null bookmark converts to 0, so without the isNull test a grid with no current row would
    // be read as standing on row 0.
    if (ui->cAppointment->bookmark().isNull() || b < 0 || b >= m_Rows.size())
        return QDateTime();
    const AppointmentRecord &row = m_Rows.at(b);
    const QTime time = QTime::fromString(row.TimeText, u"HH:mm"_s);
    if (time.isValid())
        return QDateTime(ui->ctlMonthView->selectedDate(), time);
    // A row whose TimeText is not an HH:mm time answers with the date and time stored in its own
    // Apt.
    return row.Apt;
}

frmAppointment::SelectedRange frmAppointment::selectedRange(bool appointmentTimes) const
{
    SelectedRange range;
    struct Picked
    {
        QDateTime time;
        bool inside = false;
    };
    QList<Picked> picked;
    for (const QVariant &bookmark : ui->cAppointment->selectedBookmarks()) {
        const int r = bookmark.toInt();
        // One bookmark beyond the rows gives up the whole selection: the default range is
        // returned, not one made of the rows read so far.
        if (r < 0 || r >= m_Rows.size())
            return range;
        const AppointmentRecord &row = m_Rows.at(r);
        QDateTime time = row.Apt;
        if (!appointmentTimes) {
            const QTime slot = QTime::fromString(row.TimeText, u"HH:mm"_s);
            time = slot.isValid() ? QDateTime(ui->ctlMonthView->selectedDate(), slot) : QDateTime();
        }
        picked.append({ time, row.InBlackout });
    }
    if (picked.isEmpty())
        return range;
    // A time range runs from its earliest row to its latest, in whatever
    // order the rows were picked.
    if (!appointmentTimes)
        std::stable_sort(picked.begin(), picked.end(),
            [](const Picked &a, const Picked &b) { return a.time < b.time; });
    // Rows picked as 10:00, 09:00, 09:30 give 09:00 to 10:00 for a time range. A date range is not
    // sorted, so its start and end are the first and last bookmarks in the grid's own order.
    range.start = picked.constFirst().time;
    range.end = picked.constLast().time;
    // The kind depends on the number of rows and on whether the two end rows lie in a blackout.
    // Rows between them are not looked at, so this must follow the sort.
    range.kind = AppointmentDay::selectionKind(
        int(picked.size()), picked.constFirst().inside, picked.constLast().inside);
    return range;
}

frmAppointment::SelectedRange frmAppointment::SelectedTimeRange() const
{
    return selectedRange(false);
}

frmAppointment::SelectedRange frmAppointment::SelectedDateRange() const
{
    return selectedRange(true);
}

bool frmAppointment::HasMultipleSelection() const
{
    return ui->cAppointment->selectedBookmarks().size() >= 2;
}

void frmAppointment::PrintAppointmentLog()
{
    const SelectedRange range = SelectedDateRange();
    PatientSession *patients = PatientSession::current();
    // The log is printed for the session's active patient, not the book's own; without a session
    // or an active patient nothing is printed.
    const int active = patients ? patients->gActivePatient() : -1;
    if (active < 0)
        return;
    m_host->printAppointmentLog(patients->Chart(active), range.end, range.start);
}

void frmAppointment::PrintScreen()
{
    const QImage image = grab().toImage();
    // The image is captured by reference, so the callback may run only while this method is still
    // active. The picture is scaled to fit the page, keeps its proportions and starts at the top
    // left corner.
    CommonDialogs::printDirect(windowTitle(), [&image](QPainter &painter, const QRect &page) {
        const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(page.topLeft(), size), image);
    });
}
