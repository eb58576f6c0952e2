// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace Db {
class Database;
class Recordset;
class Workspace;
} // namespace Db

// The stored X-ray studies of a chart (tblXray) and their films
// (tblXrayFilm) as the X-ray window lists, reports and deletes them, and
// the order in which it lists them. Errors of the database (SpinologError)
// reach the caller.
namespace XrayStudyRows {

// The list's columns, in the order it first shows them.
enum Column { ColDate = 0, ColRegion = 1, ColId = 2, ColSummary = 3 };

// Which of date and region is the list's main key; the other is the second,
// the key the third.
enum class Order { DateFirst, RegionFirst };

// A study as the list shows it; `date` is not valid when none is stored.
struct Study
{
    qint64 id = 0;
    QDateTime date;
    QString area;
    QString findings;
};

// The heading of each column, in the order the list first shows them.
const QString &heading(int column);
// A study's date as the list shows it; empty when none is stored.
QString dateText(const QDate &date);
QString dateText(const Study &study);

// The list's order: the day shown (a study without a date first), the
// region ignoring letter case and the key, with date and region as `order`
// puts them.
bool lessThan(const Study &a, const Study &b, Order order);
// The key of a study's date in that order.
qint64 dayKey(const QDateTime &date);

// The study read from the row's columns "id", "Date", "Area" and
// "Findings".
Study studyOf(const Db::Recordset &row);
// The columns studyOf reads, for a statement's select list.
const QString &listedColumns();

// The chart's studies with these keys, in no particular order; a key with
// no study is left out.
QList<Study> withKeys(Db::Database &db, const QString &chart, const QList<qint64> &ids);
// Deletes the chart's studies with these keys and their films, in one
// transaction of the workspace when there is one; a study gone meanwhile is
// left alone.
void remove(
    Db::Database &db, Db::Workspace *workspace, const QString &chart, const QList<qint64> &ids);

} // namespace XrayStudyRows
