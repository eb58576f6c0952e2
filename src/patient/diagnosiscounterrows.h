// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

namespace Db {
class Database;
class Recordset;
} // namespace Db

// The rows of a patient's diagnosis visit counters (type 2 of tblVisitCounter).
namespace DiagnosisCounterRows {

// The patient's newest diagnosis counter alone (a snapshot; no row when the
// patient has none): the newest entered, the last added among equals.
Db::Recordset newest(Db::Database &db, const QString &chart);

} // namespace DiagnosisCounterRows
