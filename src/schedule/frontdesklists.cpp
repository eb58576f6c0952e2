// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesklists.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace FrontDeskLists {
namespace {

// Builds the SQL of the two lists and opens it as snapshots. The query functions assemble the text
// together with its bound values, which must be appended in the order of the "?" markers; the open
// functions run the result. A sort column selects one of a few fixed ORDER BY texts, and
// SortColumn decides whether a header click needs a reload. The name expression turns NULL parts
// into '', because || with a NULL gives NULL: a Last of Doe without a First reads "Doe, ".
const QString LastFirst = u"COALESCE(p.\"Last\", '') || ', ' || COALESCE(p.\"First\", '')"_s;

QString scheduledOrder(int column)
{
    switch (column) {
    case 2:
        // RecordID ends each ordering here and below, so that rows with equal times or names keep
        // the same order from one reload to the next.
        return LastFirst + QLatin1String(", a.\"Apt\", a.\"RecordID\"");
    case 3:
        return u"a.\"Provider\", a.\"Apt\", a.\"RecordID\""_s;
    default:
        return u"a.\"Apt\", a.\"RecordID\""_s;
    }
}

QString signedInOrder(int column)
{
    switch (column) {
    case 2:
        return u"c.\"Scheduled\", c.\"RecordID\""_s;
    case 3:
        return LastFirst + QLatin1String(", c.\"RecordID\"");
    default:
        return u"c.\"CheckIn\", c.\"RecordID\""_s;
    }
}

bool everyProvider(const QString &provider)
{
    return provider == allProviders() || provider == QLatin1String("*");
}

} // namespace

QString allProviders()
{
    return u"***ALL***"_s;
}

bool SortColumn::choose(std::optional<int> clicked)
{
    if (!clicked)
        return true;
    // A new list holds 0, which column() reports as 1: a first click on 1 is refused, one on 2 is
    // stored and reloads, one on 4 is refused.
    if (*clicked < 1 || *clicked > 3 || *clicked == column())
        return false;
    m_column = *clicked;
    return true;
}

QDateTime windowStart(bool previousDays, const QDate &workingDate)
{
    if (previousDays)
        return QDateTime(QDate(1990, 1, 1), QTime(0, 0));
    return QDateTime(workingDate, QTime(0, 0));
}

QDateTime windowEnd(const QDateTime &now, const QDate &workingDate, int lookAheadMinutes)
{
    const QTime time = now.time();
    // The seconds are dropped: 14:37:42 with 600 minutes gives 14:37 plus 36000 seconds, which is
    // 00:37 on the following day unless the clocks change.
    const QDateTime onWorkingDate(workingDate, QTime(time.hour(), time.minute()));
    return onWorkingDate.addSecs(qint64(lookAheadMinutes) * 60);
}

ListQuery scheduledQuery(
    const QString &provider, const QDateTime &from, const QDateTime &thru, int sortColumn)
{
    ListQuery query { QString(), { from, thru } };
    QString filter;
    if (!everyProvider(provider)) {
        // This marker comes third in the text, after the two times, so the provider is appended
        // third. A row with a NULL provider does not match.
        filter = u" AND a.\"Provider\" = ?"_s;
        query.values.append(provider);
    }
    query.sql = u"SELECT a.*, l.\"Alert\", %1 AS \"LastFirst\""
                " FROM \"tblAppointment\" a"
                " LEFT JOIN \"tblLog\" l ON a.\"Log\" = l.\"Created\""
                " LEFT JOIN \"SG_DP\" p ON a.\"Chart\" = p.\"Chart\""
                " WHERE a.\"Apt\" >= ? AND a.\"Apt\" <= ? AND a.\"Status\" = 0%2"
                " ORDER BY %3"_s.arg(LastFirst, filter, scheduledOrder(sortColumn));
    return query;
}

ListQuery signedInQuery(const QString &provider, int sortColumn)
{
    ListQuery query;
    QString filter;
    if (!everyProvider(provider)) {
        // The parentheses keep the OR inside the AND; without them a row that has no provider
        // would pass whatever its chart.
        filter = u" AND (c.\"Provider\" = ? OR COALESCE(c.\"Provider\", '') = '')"_s;
        query.values.append(provider);
    }
    // The few check-in rows drive the join (a CROSS JOIN keeps SQLite from
    // walking every patient); each finds its patient by the chart index.
    query.sql = u"SELECT c.*, %1 AS \"LastFirst\""
                " FROM \"tblCheckIn\" c CROSS JOIN \"SG_DP\" p"
                " WHERE c.\"Chart\" = p.\"Chart\"%2"
                " ORDER BY %3"_s.arg(LastFirst, filter, signedInOrder(sortColumn));
    return query;
}

Db::Recordset openScheduled(Db::Database &db, const QString &provider, const QDateTime &from,
    const QDateTime &thru, int sortColumn)
{
    const ListQuery query = scheduledQuery(provider, from, thru, sortColumn);
    return db.openRecordset(query.sql, Db::RecordsetType::Snapshot, query.values);
}

Db::Recordset openSignedIn(Db::Database &db, const QString &provider, int sortColumn)
{
    const ListQuery query = signedInQuery(provider, sortColumn);
    return db.openRecordset(query.sql, Db::RecordsetType::Snapshot, query.values);
}

} // namespace FrontDeskLists
