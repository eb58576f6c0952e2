// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class clsErrorObj;

// The error log "sgs.log" in the information folder and the application log
// in the site's public folder: one line per record, every field in double
// quotes (a double quote inside a field doubled), fields separated by commas,
// CR LF at the end. Each line is appended with one write, so that the
// workstations of a site can share the files.

// Appends the error's line to the error log. When the log cannot be written
// the error is shown to the user at once (the general error dialog) and the
// result is false.
bool WriteErrorLog(
    const QString &ObjectName, const QString &ProcName, const clsErrorObj &ErrorObject, int Line);

// Appends a "Start" (Start true) or "Stop" line to the application log
// FileName ("sgsapp.log" when empty) and, at a start, stamps this
// workstation's row of tblGeneral. Never reports anything.
void WriteApplicationLog(bool Start, const QString &FileName);

// Appends a line of an event of the site (a refused log-on, a locked user)
// to the application log FileName ("sgsapp.log" when empty) in the folder:
// the site, the time, the computer and its user, the event, the program and
// its version. Never reports anything.
void WriteApplicationLogEvent(
    const QString &Folder, const QString &FileName, const QString &Site, const QString &Event);

// The line of the fields, quoted and joined, with CR LF.
QString LogLine(const QStringList &fields);
// The time as the logs write it ("12/13/2026 3:04:05 PM").
QString LogTime(const QDateTime &time);
// This workstation's key in tblGeneral: computer name, "~", program name.
QString WorkstationID();
