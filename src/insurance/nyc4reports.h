// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace Db {
class Database;
class Recordset;
} // namespace Db

// The New York State C-4 reports of a chart: rows of tblThirdPartyNYC4, one
// per report, named within the chart by their stamp NYC4Created (a
// date-time to the second) and table-wide by RecordID. The report moves
// between a row and the C-4 page as a map of column to value, in the forms
// below, so that reading and saving are tested without the page.
namespace NYC4Reports {

// How a column is shown on the page and what its value is in a report map.
enum class Kind {
    Option, // an option group: the chosen position, -1 for none
    Check, // a check box: 0 or 1 (any stored non-zero is 1)
    Text, // a text box: the text, "" for a Null
    Date, // a date or time picker: a QDateTime, Null for no date
    Percent, // the percent box: a whole number
};

struct Column
{
    QString name; // "NYC4IntervalType"
    Kind kind;
    QString control; // the page's control ("IntervalType", "ckMMI", "DTPExamDate")
    int options = 0; // an option group's count of options
};

// The report's 26 columns in the order they are read and written.
const QList<Column> &columns();

// The chart's reports, newest first.
struct Entry
{
    qint32 recordId = 0;
    QDateTime created;
};
QList<Entry> OpenNC4Set(Db::Database &db, const QString &chart);

// The row of a report, to edit (or, with -1, to add to); no current row
// when it is gone.
Db::Recordset reportRow(Db::Database &db, qint32 recordId);
// The row of a report, to read.
Db::Recordset storedReport(Db::Database &db, qint32 recordId);

// The row's report: every column in its page form. A Null text shows as "",
// a Null check as clear, a Null date as no date; an option code that no
// option has (or a Null) chooses none.
QVariantMap ReadNYC4Record(const Db::Recordset &row);

// Writes the report into the row (in AddNew or Edit): Chart, the stamp,
// ReplicationModified := now, then every column but an option group with
// nothing chosen, which keeps its stored code (a new row: the table's
// default).
void SaveNYC4Data(Db::Recordset &row, const QString &chart, const QDateTime &created,
    const QVariantMap &report, const QDateTime &now);

// The stamp a new report of the chart takes: the given one to the second,
// or the next second that no other report of the chart has.
QDateTime uniqueStamp(Db::Database &db, const QString &chart, const QDateTime &wanted);

// The entry's text: the stamp in the general date form.
QString stampText(const QDateTime &created);

} // namespace NYC4Reports
