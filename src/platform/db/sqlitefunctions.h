// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <optional>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;
struct sqlite3_stmt;

namespace Db::Internal {

// SQLite's own UPPER and LOWER change only the letters A to Z. An open SQLite
// connection gets versions that know every alphabet, as PostgreSQL's do in a
// UTF-8 locale, so that "école" finds "ÉCOLE" on both engines.
// It also gets "SearchFold", the fold that name searches compare (searchfold.h).
void addSqliteCaseFunctions(const QSqlDatabase &db);

// The schema's version as the database file has it now (nullopt when it
// cannot be read), and a read of the schema that makes the connection
// compile its next statements against the schema as it is now.
std::optional<qint64> sqliteSchemaVersion(const QSqlDatabase &db);
void reloadSqliteSchema(const QSqlDatabase &db);

// The declared type of each column of a prepared statement's result: a
// column of a table, also under an alias, has its column's type; an
// expression or a bound value has none (nullopt). Empty when the query is
// not a prepared SQLite statement.
QVector<std::optional<QString>> sqliteDeclaredTypes(const QSqlQuery &query);

// The SQLite statement a prepared query runs; nullptr where it is none.
sqlite3_stmt *sqliteStatement(const QSqlQuery &query);
// A step of the statement that failed with `code`, as the driver reports one.
QSqlError sqliteStepError(sqlite3_stmt *statement, int code);

} // namespace Db::Internal
