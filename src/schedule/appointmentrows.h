// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/appointmentrecord.h"
#include "schedule/bookrow.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

class RowMerge;
namespace Db {
class Database;
class Recordset;
} // namespace Db

// The statements under the appointment procedures (modAppointment): one
// appointment row, a patient's office plan (tblPlan) and the plan of the
// newest progress note, on the database given. They raise SpinologError and
// leave the transaction to the caller, so that a save of several rows can
// be one transaction.
//
// The plan columns of tblAppointment and tblPlan and the procedure entries
// of tblSGVModality are shared with the office program, which addresses
// them by position; here they are reached by name through the functions
// below (a test holds the schema to the positions).
namespace AppointmentRows {

QString planIdColumn(int line); // "PlanID0" ... "PlanID7": tblAppointment 11-18, tblPlan 4-11
QString planStatusColumn(int line); // "PlanStatus0" ...: tblPlan 12-19
QString procedureColumn(int entry); // "PID0" ... "PID7": tblSGVModality 11-18

// Fills the record from the row of its RecordID: every stored field is set,
// a Null column as the empty value. The plan lines are cleared first and
// take the stored ids at their column's line, active. False when there is
// no such row (the record keeps its other fields).
bool load(Db::Database &db, AppointmentRecord &record);
// The fields a list of appointments shows, from the current row of a read:
// Apt, Chart, Name, the plan ids, Provider, RecordID, Remarks and Status; a
// Null column gives the empty value.
void readListed(const Db::Recordset &row, BookRow &record);
// The positions of those fields in a read, found once for all its rows.
struct ListedColumns
{
    explicit ListedColumns(const Db::Recordset &rows);
    int apt;
    int chart;
    int name;
    int planIds[8];
    int provider;
    int recordId;
    int remarks;
    int status;
};
void readListed(const Db::Recordset &row, const ListedColumns &columns, BookRow &record);
// The appointment of a listed row as the appointment procedures take it:
// the listed fields, the plan's ids as its lines.
AppointmentRecord appointmentOf(const BookRow &row);
// The columns save() writes, with the values it writes for the record.
QHash<QString, QVariant> columnValues(const AppointmentRecord &record);
// Writes the record to the row of its RecordID (Status untouched, edited
// optimistically), or a new row with Status 0 when the RecordID is 0. A
// RecordID whose row is gone raises "record is deleted" (3167): an
// appointment deleted elsewhere is not brought back. With `shown` (the
// record as its editor showed it) the row is merged: what another
// workstation changed since and the editor did not (a remark, the slots,
// the time it was moved to in the book) stays, and a field both changed
// raises "changed by another user" (3197) with nothing written.
void save(Db::Database &db, const AppointmentRecord &record, RowMerge *shown = nullptr);
// Whether any appointment row carries the chart.
bool isChartBooked(Db::Database &db, const QString &chart);
// The slots a potential patient's appointment takes with the provider (the
// general row "POTENTIAL_SLOTS~" and the id; a Null or unreadable value is
// 0); nothing when the provider has no such row.
std::optional<int> potentialSlots(Db::Database &db, const QString &provider);
// Adds a row with the given Status (the walk-in row of the front desk).
void insert(Db::Database &db, const AppointmentRecord &record, int status);
// Status 1 and the stamp; false when there is no such row.
bool complete(Db::Database &db, qint32 recordId);
// TimeIn ("IN") or TimeOut ("OUT"), letter case ignored, and the stamp,
// taking the row's lock at once. False when there is no such row.
bool stamp(Db::Database &db, qint32 recordId, const QString &word);

// The procedure entries of every line with an ID, from the modality
// catalogue; a line whose modality is missing keeps its entries.
void fillProcedures(Db::Database &db, AppointmentPlan &plan);
// The statement that reads the procedure entries of `ids` modalities.
QString proceduresStatement(int ids);

// The chart's office plan: the lines keep their positions; with activeOnly
// only lines stored as "A". An empty plan when the chart has none.
AppointmentPlan loadOfficePlan(Db::Database &db, const QString &chart, bool activeOnly);
// Writes every line with an ID, with its status, packed in order, as the
// chart's office plan (a new row when the chart has none).
void saveOfficePlan(Db::Database &db, const QString &chart, const AppointmentPlan &plan);

// The modality ids of the chart's newest progress note (type "P"), active,
// at most eight; nothing when there is no note or its plan item is empty.
// An entry without ":" raises "invalid procedure call" (5).
std::optional<AppointmentPlan> progressNotePlan(Db::Database &db, const QString &chart);
// The same from a note's data text.
std::optional<AppointmentPlan> parseProgressNotePlan(const QString &data);

} // namespace AppointmentRows
