// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <optional>

namespace Db {
class Database;
class Recordset;
} // namespace Db

// The two lists of the front desk's first page, read from the shared
// appointment and check-in tables: the open appointments of the look-ahead
// window, and the check-in rows with their patients' names. Provider filters
// and dates are bound values.
namespace FrontDeskLists {

// The provider filter entry that stands for every provider.
QString allProviders();

// The sort column of one list (1, 2 or 3; 0 counts as 1). A header click on
// the column that is already the sort column, or on a column without a sort
// key, changes nothing and does not reload.
class SortColumn
{
public:
    // The columns a list sorts by.
    static constexpr int Sortable[] = { 1, 2, 3 };

    int column() const { return m_column == 0 ? 1 : m_column; }
    // True when the list must be loaded (no column given, or a new sort column).
    bool choose(std::optional<int> clicked);

private:
    int m_column = 0;
};

// The first moment the scheduled list shows: 1 January 1990 with previous
// days, else midnight of the working date.
QDateTime windowStart(bool previousDays, const QDate &workingDate);
// Now on the working date plus the look-ahead, cut to the minute.
QDateTime windowEnd(const QDateTime &now, const QDate &workingDate, int lookAheadMinutes);

// A list's statement with its values, as the lists open it.
struct ListQuery
{
    QString sql; // positional "?" markers
    QVariantList values;
};
ListQuery scheduledQuery(
    const QString &provider, const QDateTime &from, const QDateTime &thru, int sortColumn);
ListQuery signedInQuery(const QString &provider, int sortColumn);

// Open appointments (Status 0) between the bounds, of the provider (every
// provider, Null included, for "***ALL***"), with the log's Alert and the
// patient's "Last, First" as LastFirst (", " without a patient).
Db::Recordset openScheduled(Db::Database &db, const QString &provider, const QDateTime &from,
    const QDateTime &thru, int sortColumn);
// Check-in rows of the provider and those without a provider (walk-ins),
// whose chart is a patient, with the patient's LastFirst.
Db::Recordset openSignedIn(Db::Database &db, const QString &provider, int sortColumn);

} // namespace FrontDeskLists
