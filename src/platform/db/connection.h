// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"
#include "platform/db/schemacache.h"
#include "platform/db/sqldialect.h"
#include "platform/db/statementcache.h"
#include "platform/db/writelog.h"
#include "platform/db/writtencolumns.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <QHash>

#include <functional>
#include <memory>
#include <optional>

namespace Db {

class QueryCatalogue;

namespace Internal {

class RecentDateTimes;

// How a kept statement is planned.
enum class Planning {
    // Once for any values, where the engine chooses to (the usual case).
    AnyValues,
    // For the values of each run: a statement whose best plan depends on
    // them, as a page of one chart's rows does where a chart holds one row
    // or thirty thousand.
    EachRunsValues,
};

// How a read hands a date column's values: as the program's date-times, or
// as the engine keeps them (SQLite's text, PostgreSQL's driver's date-time),
// for a long list that works out the local time only of what it shows.
enum class DateForm {
    Converted,
    Stored,
};

// One open connection: the Qt connection, the engine's dialect, the session
// statements and the transaction depth. It owns what it keeps between
// statements: the schema cache and the write log. Recordsets share it, so it
// outlives the Database object that opened it.
//
// A connection the server dropped is reported once (with the transaction
// that was open, which the server rolled back) and opened again on the next
// call; until the caller ends that transaction, its statements fail.
//
// When what it keeps is dropped:
// - The whole schema cache (table names and descriptions, the statements
//   built per table, result layouts and the kept prepared statements) goes
//   when a schema change is seen: a CREATE, DROP or ALTER run through
//   Database::execute(), any Database::executeScript() (run or failed),
//   Database::refreshSchema(), and, where the engine keeps a schema version
//   (SQLite), a version that differs from the last one looked at. The
//   version is looked at when a recordset opens or is read again and when an
//   outermost transaction begins, never inside a transaction, on a closed
//   connection or on one the server dropped.
// - The kept prepared statements alone also go on reconnecting, on close()
//   and when the connection is destroyed; the rest of the schema cache stays.
//   When 128 are kept, the least recently used one goes to make room; when
//   256 result layouts are kept, all of them go to make room.
// - The schema version last seen is never dropped, only updated.
// - The write log is never dropped: its counts grow for the connection's
//   life. A transaction level rolled back after it wrote counts as a write
//   to every table, so that rows read meanwhile are read again.
// - Nothing is dropped when a transaction ends, commits or rolls back.
//
// Where the engine streams one result at a time (the dialect says so), a
// forward-only result read row by row holds the connection: before anything
// else runs on it, the rest of that result is read at once.
class Connection
{
public:
    // A result being read row by row while it holds the connection.
    class Stream
    {
    public:
        // Reads the rows not yet read into memory and lets the connection go.
        virtual void readRest() = 0;

    protected:
        ~Stream() = default;
    };

    Connection(Engine engine, QString displayName, int lockTimeoutMs, int rowRefreshMs);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const SqlDialect &dialect() const { return *m_dialect; }
    // The Qt connection, to run a statement on: a stream holding it is read
    // to its end first.
    QSqlDatabase database() const;

    // The stream that holds the connection from now on (not owned; it ends
    // its hold before it goes), and the end of a stream's hold.
    void holdFor(Stream *stream);
    void release(const Stream *stream);
    const QString &displayName() const { return m_displayName; }
    int lockTimeoutMs() const { return m_lockTimeoutMs; }
    // How long a dynaset serves rows it has read before reading them again.
    int rowRefreshMs() const { return m_rowRefreshMs; }

    SchemaCache &schema() { return m_schema; }
    WriteLog &writes() { return m_writes; }
    const WriteLog &writes() const { return m_writes; }

    // Opens the Qt connection; throws on failure.
    void open(const std::function<void(QSqlDatabase &)> &configure);
    bool isOpen() const { return m_open; }
    void close();
    void ensureOpen(const QString &source) const;

    // Statements run right after opening, and again after reconnecting.
    void setSession(const QStringList &statements);

    // Runs a statement with positional values, prepared once per connection
    // and kept (prepared for the run alone where it is to be planned for each
    // run's values and the engine would keep one plan for any); the result is
    // read through the lease, positioned before its first row.
    Statement execute(const QString &sql, const QVariantList &values, const QString &source,
        Planning planning = Planning::AnyValues);
    // execute() for a row write (INSERT, UPDATE, DELETE) whose values the
    // caller has fitted to their columns already (fittedToColumn): their text
    // sizes are not looked up again.
    Statement executeFitted(const QString &sql, const QVariantList &values, const QString &source);
    // Runs a statement once, unprepared unless it has values: schema changes,
    // session settings and transaction control.
    QSqlQuery run(const QString &sql, const QVariantList &values, const QString &source);

    // Drops the schema cache when another connection changed the schema
    // since the last look (where the dialect asks). A recordset looks when it
    // opens and when it is read again, a transaction when it begins; inside a
    // transaction the schema stays as it began.
    void followSchemaChanges();

    // A value as the engine gave it, as the program reads it. A read of many
    // rows passes its `recent` date-times, so that a date repeated in the
    // rows is worked out once.
    QVariant readValue(QVariant raw, ColumnKind kind, RecentDateTimes *recent = nullptr) const;

    // Raises the error of a statement of this connection, as the engine's
    // error, or as a lost connection (which reconnects on the next call).
    [[noreturn]] void fail(QSqlError error, const QString &source);

    // Transactions (nested levels become savepoints).
    void begin(const QString &source, TransactionLock lock = TransactionLock::Immediate);
    void commit(const QString &source);
    void rollback();
    int transactionDepth() const { return m_depth; }

    std::shared_ptr<const QueryCatalogue> catalogue;

private:
    // A kept statement prepared (or taken prepared), bound and run.
    Statement executeKept(
        const QString &sql, const QVariantList &values, const QString &source, bool valuesFitted);
    void bind(QSqlQuery &query, const QVariantList &values, const QString &source) const;
    // Where the engine does not check declared text sizes itself: the values
    // as the columns a plain INSERT or UPDATE writes them into take them
    // (text too long refused, spaces beyond the size dropped); nothing when
    // they go in as they are.
    std::optional<QVariantList> fittedToColumns(
        const QString &sql, const QVariantList &values, const QString &source);
    // Before a statement: reopens a dropped connection, refuses to run inside
    // a transaction the server has rolled back.
    void ready(const QString &source);
    void reconnect(const QString &source);
    [[noreturn]] void transactionLost(const QString &source) const;

    std::unique_ptr<SqlDialect> m_dialect;
    QString m_connectionName;
    QString m_displayName;
    int m_lockTimeoutMs;
    int m_rowRefreshMs;
    bool m_open = false;
    bool m_lost = false; // the server dropped the connection: reopen on the next call
    bool m_transactionLost = false; // ... while m_depth levels were open
    int m_depth = 0;
    QStringList m_session;
    SchemaCache m_schema;
    WriteLog m_writes;
    QHash<QString, WrittenColumns> m_writtenColumns; // by statement
    // Read to its end before the connection is handed out: reading the rest
    // changes the stream, not what the connection is.
    mutable Stream *m_stream = nullptr; // not owned
};

} // namespace Internal
} // namespace Db
