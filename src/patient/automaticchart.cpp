// SPDX-License-Identifier: GPL-2.0-or-later
#include "automaticchart.h"

#include "core/likepattern.h"
#include "core/retryonlock.h"

#include "platform/db/database.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace AutomaticChart {

namespace {

// Builds, parses and allocates chart numbers. prefixOf and chartOf write the text that
// runningNumber takes apart again, so both sides must keep to one layout. allocate draws on two
// sources, the reservation row and a scan of SG_DP, and gives a chart to its caller only after the
// transaction has committed.
constexpr int LastRunningNumber = 99999;
constexpr int Attempts = 3;

// The year is padded to four digits, so 2026 gives "2026-", five characters; runningNumber counts
// on that when it starts at index 5.
QString prefixOf(int year)
{
    return u"%1-"_s.arg(year, 4, 10, QLatin1Char('0'));
}

QString chartOf(int year, int number)
{
    return prefixOf(year) + u"%1"_s.arg(number, 5, 10, QLatin1Char('0'));
}

// The highest running number of the year among the charts on file.
int highestOnFile(Db::Database &db, int year)
{
    // The range lets the chart index serve the search on both engines.
    const QString prefix = prefixOf(year);
    const LikePattern::Range range = LikePattern::startsWithRange(prefix);
    Db::Recordset charts = db.openRecordset(
        u"SELECT \"Chart\" FROM \"SG_DP\" WHERE \"Chart\" >= ? AND \"Chart\" < ? "
        "AND \"Chart\" LIKE ? ESCAPE '\\'"_s,
        Db::RecordsetType::ForwardOnly, { range.from, range.to, LikePattern::startsWith(prefix) });
    int highest = 0;
    while (charts.hasCurrent()) {
        // Charts that share the prefix but not the form give -1, which cannot raise the maximum. A
        // year without charts gives 0.
        highest = std::max(highest, runningNumber(charts.value(0).toString(), year));
        charts.moveNext();
    }
    return highest;
}

bool onFile(Db::Database &db, const QString &chart)
{
    Db::Recordset rows = db.openRecordset(
        u"SELECT 1 FROM \"SG_DP\" WHERE \"Chart\" = ?"_s, Db::RecordsetType::Snapshot, { chart });
    return rows.hasCurrent();
}

} // namespace

QString reservationKey()
{
    return u"AutomaticChart"_s;
}

int runningNumber(const QString &chart, int year)
{
    if (chart.size() != 10 || !chart.startsWith(prefixOf(year)))
        return -1;
    int number = 0;
    for (int i = 5; i < 10; ++i) {
        const QChar c = chart.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        // The digits "00041" build up as 0, 0, 0, 4, 41.
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

std::optional<QString> allocate(
    Db::Workspace &workspace, Db::Database &publicDb, const QDate &today)
{
    const int year = today.year();
    std::optional<QString> allocated;
    // The body can run again after a lock, so its working values are local to it and allocated is
    // set last.
    retryOnLock(Attempts, [&] {
        Db::TransactionGuard transaction(workspace);
        Db::Recordset general = publicDb.openTable(u"tblGeneral"_s);
        general.setIndex(u"ndxID"_s);
        general.seek(u"="_s, { reservationKey() });
        int last = 0;
        if (general.noMatch()) {
            general.addNew();
            general.setValue(u"ID"_s, reservationKey());
        } else {
            // Edit locks the row and reads it as stored now.
            general.edit();
            // A stored chart of another year gives -1, raised to 0, so numbering starts over with
            // the new year.
            last = std::max(0, runningNumber(general.value(u"Data"_s).toString(), year));
        }
        // With 41 reserved and 57 on file, next is 58.
        int next = std::max(last, highestOnFile(publicDb, year)) + 1;
        while (next <= LastRunningNumber && onFile(publicDb, chartOf(year, next)))
            ++next;
        // cancelUpdate drops the pending addNew or edit, and allocated stays empty.
        if (next > LastRunningNumber) {
            general.cancelUpdate();
            return;
        }
        const QString chart = chartOf(year, next);
        general.setValue(u"Data"_s, chart);
        general.update();
        transaction.commit();
        allocated = chart;
    });
    return allocated;
}

} // namespace AutomaticChart
