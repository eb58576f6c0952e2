// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace Db {
class Database;
class Workspace;
} // namespace Db

// Automatic chart numbers: the year, a hyphen and a five-digit running
// number ("2026-00042"), one higher than the highest such chart on file.
//
// A number is reserved when it is handed out: inside a transaction, with the
// reservation row of the general table ("AutomaticChart") locked, the next
// number is the higher of the last one handed out and the highest on file,
// plus one, and it is checked against the patients table again. So two
// workstations never get the same number, even before either has saved its
// patient. A workstation that finds the row locked tries again a few times,
// then the lock error reaches the caller.
namespace AutomaticChart {

// The general table's row that holds the last chart handed out.
QString reservationKey();

// The next chart of `today`'s year; nothing when the year's five-digit
// numbers are used up. Errors of the database reach the caller.
std::optional<QString> allocate(
    Db::Workspace &workspace, Db::Database &publicDb, const QDate &today);

// The running number of a chart of that year ("2026-00041" gives 41), or -1
// when the chart does not have the form.
int runningNumber(const QString &chart, int year);

} // namespace AutomaticChart
