// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace Db {
class Database;
class Workspace;
} // namespace Db

// A provider's blacked-out stretches of a day, kept in tblAppointment as
// marker rows of the pseudo-patient "%%Blackout" (Status 99): a start marker
// (BlackoutEnd False, Name "Blackout") opens a range, an end marker
// (BlackoutEnd True, no name) closes it, and a one-row marker (BlackoutEnd
// True, Name "Blackout") blacks out its own row. A marker switched off keeps
// its row with Status 100 and BlackoutEnd False.
//
// Each write is one workspace transaction and stamps ReplicationModified on
// every row it adds or switches off. Errors (SpinologError) reach the caller.
namespace BlackoutRanges {

inline constexpr int ActiveMarker = 99;
inline constexpr int SwitchedOff = 100;

// What the selected rows of the day view are, as the blackout sees them.
enum SelectionKind : int {
    NoRange = 0, // nothing selected, or both ends inside ranges
    OneRow = 1,
    EndsInside = 2, // the last row inside a range, the first not
    StartsInside = 3, // the first row inside a range, the last not
    Outside = 4, // neither end inside a range
};

// A selected row: its time and whether it lies inside a range (its Status
// in the book's rows is 99).
struct SelectedRow
{
    QTime time;
    bool inside = false;
};

struct Selection
{
    QTime first;
    QTime last;
    int kind = NoRange;
};

// The selection's first and last rows are its earliest and latest, in
// whatever order the rows were picked.
Selection selectedRange(QList<SelectedRow> rows);

struct Blackout
{
    int selectionType = NoRange;
    QDateTime start; // the first selected row's time on the shown day
    QDateTime end; // the last selected row's (its start, not its end)
    QString provider;
    QString remarks; // of the new start or one-row marker; at most 50 characters
};

// Switches off every active marker of the provider from start through end,
// then adds the markers of the selection kind: a one-row marker at start
// (OneRow), a start marker at start (EndsInside), an end marker at end
// (StartsInside), or both (Outside); NoRange adds nothing. One transaction.
void save(Db::Database &db, Db::Workspace &workspace, const Blackout &blackout);

// Lifts the range that starts at `start` on `day` for the provider: from the
// marker at or after that time, every active marker through the first end
// marker and through end markers that follow it directly, stopping before a
// start marker at the time of the marker just switched off. Only the
// provider's own markers of that day count. One transaction; the number of
// markers switched off.
int reactivate(Db::Database &db, Db::Workspace &workspace, const QDate &day, const QTime &start,
    const QString &provider);

// The book's command: false (nothing done) when the selection is no range.
bool ReactivateBlackoutRange(Db::Database &db, Db::Workspace &workspace, const QDate &day,
    const Selection &selection, const QString &provider);

} // namespace BlackoutRanges
