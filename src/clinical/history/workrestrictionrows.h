// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStringList>

namespace Db {
class Database;
}

// The shared catalogue of work restrictions (tblSGVWorkRestrictions) as the
// work-restriction list reads and extends it. Errors of the database
// (SpinologError) reach the caller.
namespace WorkRestrictionRows {

// Every action in the catalogue's order: rows added here come after those
// before them (a row without a number, written elsewhere, last).
QStringList actions(Db::Database &db);
// Adds the action, numbered after the last row so that it keeps its place
// at the end, and stamps it.
void add(Db::Database &db, const QString &action);
// Gives the rows of the action `from` the action `to`, stamped.
void rename(Db::Database &db, const QString &from, const QString &to);

} // namespace WorkRestrictionRows
