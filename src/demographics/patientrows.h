// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVariant>

namespace Db {
class Database;
class Recordset;
} // namespace Db

// The rows a patient's save writes besides the pages' own: the handheld's
// change queue and findings rows, and the note of the last patient added;
// and the account type whose settings a patient takes.
// Each runs inside the caller's transaction where it has one; errors of the
// database reach the caller.
namespace PatientRows {

// Queues the patient row `uid` for the handheld, unless it is queued already.
void queuePersonalChange(Db::Database &db, const QVariant &uid);

// The four handheld findings rows of a new chart, in the order the handheld
// expects: "<chart>~P", "~OP", "~PC", "~ASMT", each with its own stamp.
void addFindingsRows(Db::Database &db, const QString &chart);

// The general table's row that names the last patient added ("LASTPAT").
void recordLastPatient(Db::Database &db, const QString &chart);
// "Last patient: <chart> <first> <last>", or nothing when no patient was
// added yet or the chart is no longer on file.
QString lastPatientCaption(Db::Database &db);

// The active account type `id` (a snapshot; no row when there is none).
Db::Recordset activeAccountType(Db::Database &db, const QString &id);
// Every active account type, by id.
Db::Recordset activeAccountTypes(Db::Database &db);

} // namespace PatientRows
