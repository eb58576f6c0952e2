// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace Db {
class Database;
}

// The patient's marital status, which the family history shows and saves:
// a column of the patient's own row (SG_DP.MARSTAT). Errors of the database
// (SpinologError) reach the caller.
namespace PatientMaritalStatus {

// The stored status; nothing when the chart has no patient row.
std::optional<QVariant> read(Db::Database &db, const QString &chart);
// Stores the status in the chart's row and stamps it, inside the caller's
// transaction where it has one; a chart without a row is left alone.
void write(Db::Database &db, const QString &chart, const QVariant &status);

} // namespace PatientMaritalStatus
