// SPDX-License-Identifier: GPL-2.0-or-later
#include "newestfirstpage.h"

#include "database.h"
#include "recordset.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace Db {

int readNewestFirstPage(Database &db, const NewestFirstList &list, const QVariantList &values,
    const std::optional<NewestFirstAfter> &after, int limit,
    const std::function<void(const Recordset &)> &take)
{
    const QString &date = list.dateColumn;
    const QString &key = list.keyColumn;
    int read = 0;
    const bool every = limit == std::numeric_limits<int>::max();
    const auto run = [&](const QString &where, const QString &order, const QVariantList &from) {
        // Every row: one statement whatever the rows read before it.
        const QString limited = every ? QString() : u" LIMIT "_s + QString::number(limit - read);
        const QString sql = list.select + where + u" ORDER BY "_s + order + limited;
        Recordset rows = list.storedDates
            ? db.openWithStoredDates(sql, values + from, list.plannedForValues)
            : list.plannedForValues
            ? db.openPlannedForValues(sql, values + from)
            : db.openRecordset(sql, RecordsetType::ForwardOnly, values + from);
        for (; !rows.eof(); rows.moveNext(), ++read)
            take(rows);
    };
    if (limit <= 0)
        return read;
    const QString datedOrder = date + u" DESC, "_s + key + u" DESC"_s;
    const QString undatedOrder = key + u" DESC"_s;
    const bool afterDated = after && !after->date.isNull();
    if (!after)
        run(date + u" IS NOT NULL"_s, datedOrder, {});
    else if (afterDated)
        run(date + u" IS NOT NULL AND ("_s + date + u", "_s + key + u") < (COALESCE((SELECT "_s
                + date + u" FROM "_s + list.table + u" WHERE "_s + key + u" = ?), ?), ?)"_s,
            datedOrder, { after->key, after->date, after->key });
    if (read >= limit)
        return read;
    if (after && !afterDated)
        run(date + u" IS NULL AND "_s + key + u" < ?"_s, undatedOrder, { after->key });
    else
        run(date + u" IS NULL"_s, undatedOrder, {});
    return read;
}

} // namespace Db
