// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

class DataSession;
namespace Db {
class Database;
class Recordset;
} // namespace Db

// The stored SOAP notes, SG_DSIRTF: one row per note of a chart, keyed within
// the chart by its NoteDate (index ndxChartNoteDate); and the categories a
// note may take.
namespace StoredNotes {

inline constexpr char16_t Table[] = u"SG_DSIRTF";
inline constexpr char16_t Index[] = u"ndxChartNoteDate";
// The category a new current note starts with.
inline constexpr char16_t DefaultCategory[] = u"ROV";

// "CV" when the note counts as a visit, "NV" when the visit counter is suppressed.
QString VisitType(bool suppressVisitCounter);

// The time a current note stands for: the date, and the hours and minutes of
// the time (seconds dropped).
QDateTime NoteTime(const QDate &date, const QTime &time);

// The time itself, or the first one after it, in steps of stepSeconds, that
// no note of the chart carries. Notes of other charts do not count. The
// recordset is a table-type recordset over SG_DSIRTF; its index is set here.
QDateTime FreeNoteTime(Db::Recordset &notes, const QString &chart, QDateTime time, int stepSeconds);

// A note of the current visit as the note window stores it.
struct CurrentNote
{
    QString chart;
    QDateTime time; // to the minute; moved on to the first free minute
    QString category;
    QString visitType;
    QByteArray bytes; // the stored form, as the ink converter accepted it
    QString enteredBy;
};

// Adds the note at the first free minute from its time and returns the time
// it was stored at. The search and the insert run in one transaction of the
// database, so that no other save gets the same minute in between; on an
// error nothing is stored.
QDateTime AddCurrentNote(Db::Database &db, Db::Recordset &notes, const CurrentNote &note);
// The same into the public database of the session: through its note table
// when that is open, else through one opened for this note.
QDateTime AddCurrentNote(DataSession &session, const CurrentNote &note);

// The categories a note may take, in the order the session read them for
// the whole site; none without a session or before it read them.
QStringList Categories(DataSession *session);

// A note as the lists show it.
struct NoteEntry
{
    qint64 uid = 0; // the row's identifier
    QDateTime noteDate;
    QString category;
    QString enteredBy;
};

// The chart's notes from the latest NoteDate to the earliest, notes without
// date last (two notes of the same time by their UID, the later first): up
// to `limit` of them after `after` (from the first when nullptr), read a
// page at a time from the list's index alone.
QList<NoteEntry> ChartNotesPage(
    Db::Database &db, const QString &chart, const NoteEntry *after, int limit);
// All of them, in that order.
QList<NoteEntry> ChartNotesNewestFirst(Db::Database &db, const QString &chart);

// Whether the table holds a note of any patient.
bool AnyNoteStored(Db::Database &db);

} // namespace StoredNotes
