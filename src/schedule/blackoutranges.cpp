// SPDX-License-Identifier: GPL-2.0-or-later
#include "blackoutranges.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"
#include "schedule/storedtext.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace BlackoutRanges {

namespace {

// Stores blackouts as marker rows among the appointments and switches them off again by changing
// their status, without deleting rows. selectedRange() reduces the picked rows to a first time, a
// last time and a kind; the kind then decides which markers save() adds and whether
// ReactivateBlackoutRange() goes on to reactivate(). Both writers do their reads and updates under
// one transaction guard and commit at the end, so an error on the way leaves no half-changed
// range.
const QString MarkerChart = u"%%Blackout"_s;
const QString MarkerName = u"Blackout"_s;
constexpr int RemarksLength = 50;

const QString SwitchOff = u"UPDATE \"tblAppointment\" SET \"Status\" = 100, \"BlackoutEnd\" = 0, "
                          "\"ReplicationModified\" = ? "_s;

// Yes/No as the shared tables store it.
int yesNo(bool value)
{
    // Readers should test for non-zero and not for -1, as the queries below do.
    return value ? -1 : 0;
}

void addMarker(Db::Database &db, const QDateTime &apt, bool end, const QString &provider,
    const QString &name, const QString &remarks)
{
    db.execute(u"INSERT INTO \"tblAppointment\" (\"BlackoutEnd\", \"Chart\", \"Apt\", \"Slot\", "
               "\"Provider\", \"Name\", \"Status\", \"Remarks\", \"ReplicationModified\") "
               "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?)"_s,
        { yesNo(end), MarkerChart, apt, storedText(provider), storedText(name), ActiveMarker,
            storedText(remarks.left(RemarksLength)), Clock::now() });
}

} // namespace

Selection selectedRange(QList<SelectedRow> rows)
{
    std::stable_sort(rows.begin(), rows.end(),
        [](const SelectedRow &a, const SelectedRow &b) { return a.time < b.time; });
    Selection selection;
    // Has to come before constFirst() and constLast(), which need a non-empty list. The kind stays
    // NoRange.
    if (rows.isEmpty())
        return selection;
    const SelectedRow &first = rows.constFirst();
    const SelectedRow &last = rows.constLast();
    selection.first = first.time;
    selection.last = last.time;
    // A single row is OneRow whether or not it lies inside a range, so this test comes first.
    if (rows.size() == 1)
        selection.kind = OneRow;
    else if (first.inside && last.inside)
        selection.kind = NoRange;
    else if (last.inside)
        selection.kind = EndsInside;
    else if (first.inside)
        selection.kind = StartsInside;
    else
        selection.kind = Outside;
    return selection;
}

void save(Db::Database &db, Db::Workspace &workspace, const Blackout &blackout)
{
    Db::TransactionGuard transaction(workspace);
    // Must run before the new markers are added: they have Status 99 and lie within the same
    // inclusive span, so a later switch-off would hit them too.
    db.execute(SwitchOff
            + u"WHERE \"Apt\" >= ? AND \"Apt\" <= ? AND \"Provider\" = ? AND \"Status\" = 99"_s,
        { Clock::now(), blackout.start, blackout.end, blackout.provider });
    switch (blackout.selectionType) {
    case OneRow:
        addMarker(db, blackout.start, true, blackout.provider, MarkerName, blackout.remarks);
        break;
    // The last row already lies in a range, so only a start is added.
    case EndsInside:
        addMarker(db, blackout.start, false, blackout.provider, MarkerName, blackout.remarks);
        break;
    case StartsInside:
        addMarker(db, blackout.end, true, blackout.provider, {}, {});
        break;
    case Outside:
        addMarker(db, blackout.start, false, blackout.provider, MarkerName, blackout.remarks);
        addMarker(db, blackout.end, true, blackout.provider, {}, {});
        break;
    // NoRange ends up here after the switch-off above has run, and that change is still committed.
    default:
        break;
    }
    transaction.commit();
}

int reactivate(Db::Database &db, Db::Workspace &workspace, const QDate &day, const QTime &start,
    const QString &provider)
{
    struct Marker
    {
        qint32 id;
        QDateTime apt;
        bool end;
    };
    Db::TransactionGuard transaction(workspace);
    // At equal times the start marker comes before the end marker, however
    // the writer stored True.
    Db::Recordset rows = db.openRecordset(
        u"SELECT \"RecordID\", \"Apt\", \"BlackoutEnd\" FROM \"tblAppointment\" "
        "WHERE \"Apt\" >= ? AND \"Apt\" < ? AND \"Provider\" = ? AND \"Status\" = 99 "
        "ORDER BY \"Apt\", CASE WHEN \"BlackoutEnd\" <> 0 THEN 1 ELSE 0 END, \"RecordID\""_s,
        Db::RecordsetType::Snapshot,
        { QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0)), provider });
    // The day's markers are collected first because the loop below looks ahead to the next one.
    QList<Marker> markers;
    for (; !rows.eof(); rows.moveNext()) {
        markers.append(
            { rows.value(0).toInt(), rows.value(1).toDateTime(), rows.value(2).toInt() != 0 });
    }
    const QDateTime from(day, start);
    QList<qint32> lifted;
    bool done = false;
    std::optional<QDateTime> last;
    // With a start at 9:00, an end at 10:00 and a start at 11:00, lifting from 9:00 takes the
    // first two: the end sets `done`, and the 11:00 start does not clear it. Markers before `from`
    // are passed over, and `last` stays unset until one is lifted.
    for (qsizetype i = 0; i < markers.size() && !done;) {
        const Marker &marker = markers.at(i);
        if (marker.apt >= from) {
            last = marker.apt;
            if (marker.end)
                done = true;
            lifted.append(marker.id);
        }
        ++i;
        if (i < markers.size() && last && markers.at(i).apt == *last)
            done = true;
        // Must follow the equal-time test so that it can overrule it: with a start and an end both
        // at 9:00, that test sets `done`, and this one clears it so that the end is lifted too.
        if (i < markers.size() && markers.at(i).end)
            done = false;
    }
    for (const qint32 id : std::as_const(lifted))
        db.execute(SwitchOff + u"WHERE \"RecordID\" = ?"_s, { Clock::now(), id });
    transaction.commit();
    return int(lifted.size());
}

bool ReactivateBlackoutRange(Db::Database &db, Db::Workspace &workspace, const QDate &day,
    const Selection &selection, const QString &provider)
{
    // Returns before a transaction is opened.
    if (selection.kind == NoRange)
        return false;
    // Only the first time matters here; the range's own markers decide where it ends. The count is
    // dropped, so true means that the command ran, even if no marker was found.
    reactivate(db, workspace, day, selection.first, provider);
    return true;
}

} // namespace BlackoutRanges
