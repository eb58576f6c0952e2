// SPDX-License-Identifier: GPL-2.0-or-later
#include "newestfirstpage.h"

#include "database.h"
#include "recordset.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace Db {

namespace {

// The list's runs after `after`, up to `limit` rows, each read by `read`
// (the statement and its values; answers the rows it read).
int readRuns(const NewestFirstList &list, const std::optional<NewestFirstAfter> &after, int limit,
    const std::function<int(const QString &sql, const QVariantList &from)> &read)
{
    const QString &date = list.dateColumn;
    const QString &key = list.keyColumn;
    int count = 0;
    const bool every = limit == std::numeric_limits<int>::max();
    // The condition is joined straight onto list.select, which must therefore end where a
    // condition can follow, such as after WHERE or AND and a space. With a limit of 50 and 30
    // dated rows read, the second run asks for 20.
    const auto run = [&](const QString &where, const QString &order, const QVariantList &from) {
        // Every row: one statement whatever the rows read before it.
        const QString limited = every ? QString() : u" LIMIT "_s + QString::number(limit - count);
        count += read(list.select + where + u" ORDER BY "_s + order + limited, from);
    };
    // A negative LIMIT would mean no limit on SQLite and an error on PostgreSQL.
    if (limit <= 0)
        return count;
    // Dated and undated rows are read by separate statements, so the undated ones come last
    // wherever the engine sorts Null.
    const QString datedOrder = date + u" DESC, "_s + key + u" DESC"_s;
    const QString undatedOrder = key + u" DESC"_s;
    const bool afterDated = after && !after->date.isNull();
    // The date of the row to go on from is looked up again by its key; the date passed in serves
    // where that row is gone or has lost its date. Among rows of equal date the lower keys follow.
    if (!after)
        run(date + u" IS NOT NULL"_s, datedOrder, {});
    else if (afterDated)
        run(date + u" IS NOT NULL AND ("_s + date + u", "_s + key + u") < (COALESCE((SELECT "_s
                + date + u" FROM "_s + list.table + u" WHERE "_s + key + u" = ?), ?), ?)"_s,
            datedOrder, { after->key, after->date, after->key });
    if (count >= limit)
        return count;
    // A page that ended on an undated row skips the dated run and goes on below its key; otherwise
    // the undated rows start from the highest key.
    if (after && !afterDated)
        run(date + u" IS NULL AND "_s + key + u" < ?"_s, undatedOrder, { after->key });
    else
        run(date + u" IS NULL"_s, undatedOrder, {});
    return count;
}

} // namespace

int readNewestFirstPage(Database &db, const NewestFirstList &list, const QVariantList &values,
    const std::optional<NewestFirstAfter> &after, int limit,
    const std::function<void(const Recordset &)> &take)
{
    return readRuns(list, after, limit, [&](const QString &sql, const QVariantList &from) {
        // The list's own values are bound first, as the placeholders of list.select precede those
        // of the condition.
        Recordset rows = list.storedDates
            ? db.openWithStoredDates(sql, values + from, list.plannedForValues)
            : list.plannedForValues
            ? db.openPlannedForValues(sql, values + from)
            : db.openRecordset(sql, RecordsetType::ForwardOnly, values + from);
        int read = 0;
        // The loop moves the recordset itself, so take must leave it on its row.
        for (; !rows.eof(); rows.moveNext(), ++read)
            take(rows);
        return read;
    });
}

// The count readEach() returns sets the LIMIT of the second run.
int readNewestFirstRows(Database &db, const NewestFirstList &list, const QVariantList &values,
    const std::optional<NewestFirstAfter> &after, int limit,
    const std::function<void(const StreamedRow &)> &take)
{
    return readRuns(list, after, limit, [&](const QString &sql, const QVariantList &from) {
        return db.readEach(sql, values + from, list.plannedForValues, list.storedDates, take);
    });
}

} // namespace Db
