// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

// What the appointment book needs of the application shell: the report
// server's appointment log and the windows of the current patient. The
// shell gives the book its own; this base class is the quiet stand-in
// (nothing printed, nothing opened).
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
};
