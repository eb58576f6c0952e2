// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

namespace Db {

class Database;
class Recordset;
class StreamedRow;

// The rows of a list newest first, read a page at a time on an index that
// ends in (date, key): the dated rows by date and then key, both
// descending, then those without a date by key, descending. Each run is read
// in order from the index, on both engines (an ORDER BY that put the Nulls
// last would sort the rows on the server instead), and a page goes on from
// where the last one ended by the row's place in that order, so a page deep
// in a long history costs what the first one does.
struct NewestFirstList
{
    // "SELECT <columns> FROM <table> WHERE <condition> AND ": the condition
    // names the list's rows, its values come first.
    QString select;
    QString dateColumn; // quoted
    QString keyColumn; // quoted, the table's unique key
    QString table; // quoted
    // Planned for each run's values (Database::openPlannedForValues): where
    // the rows a condition names differ so much between its values that one
    // plan for any values reads them all for a page.
    bool plannedForValues = false;
    // The date column handed as the engine keeps it (Database::
    // openWithStoredDates); a page goes on from such a value as well.
    bool storedDates = false;
};

// Where a page goes on from: the last row listed. The page goes on from
// that row's date as stored, which may be finer than the date read (another
// program writes microseconds), while the row is there.
struct NewestFirstAfter
{
    QVariant date; // Null: the row had no date
    QVariant key;
};

// Reads up to `limit` rows after `after` (from the first without it), in
// the list's order, handing each to `take`; the number of rows read. A
// limit of the largest int reads every row after `after`.
// Throws SpinologError.
int readNewestFirstPage(Database &db, const NewestFirstList &list, const QVariantList &values,
    const std::optional<NewestFirstAfter> &after, int limit,
    const std::function<void(const Recordset &)> &take);
// readNewestFirstPage handing each row as it is read (Database::readEach):
// for a list read whole, thousands of rows.
int readNewestFirstRows(Database &db, const NewestFirstList &list, const QVariantList &values,
    const std::optional<NewestFirstAfter> &after, int limit,
    const std::function<void(const StreamedRow &)> &take);

} // namespace Db
