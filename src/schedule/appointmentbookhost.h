// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

class QMenu;
class QPoint;
class QWidget;

// What the appointment book needs of the application shell: the report
// server's appointment log, the windows of the current patient and the
// shared pop-up menus. The shell gives the book its own; this base class is
// the quiet stand-in (nothing printed, nothing opened, no menus).
class AppointmentBookHost
{
public:
    virtual ~AppointmentBookHost();

    // The appointment log of the chart, between the dates of the last and
    // the first selected rows (invalid when nothing was selected).
    virtual void printAppointmentLog(
        const QString &chart, const QDateTime &last, const QDateTime &first);
    // Opens (or brings forward) a window of the current patient by key
    // ("SOAPNotes").
    virtual void showPatientForm(const QString &key);
    // The appointment editor saved with "Checkout after saving appointment"
    // for the open patient of the chart: the check-out goes on, to the
    // visit's note (the stand-in opens "SOAPNotes").
    virtual void checkOutAfterSave(const QString &chart);
    // The shared pop-up menu of that name ("mnuAptSchedule", "mnuApt",
    // "mnuAptHistory"), for the book to prepare its items; nullptr when
    // there is none.
    virtual QMenu *bookMenu(const QString &name);
    // Shows that menu at the screen position; a chosen item hands its code
    // to `origin`'s mnuAction before this returns.
    virtual void showBookMenu(const QString &name, QWidget *origin, const QPoint &globalPosition);
};
