// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"
#include "platform/db/fieldlayout.h"
#include "platform/db/sqldialect.h"
#include "platform/db/statementcache.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

class QSqlRecord;

namespace Db {

class QueryCatalogue;

namespace Internal {

class TableStatements;

// The table's column named `name`, looked for first at `position` (where a
// result that reads the table's columns in order has it); null when there
// is none.
const ColumnInfo *columnAt(const TableInfo &table, const QString &name, int position);

// One open connection: the Qt connection, the engine's dialect, the schema
// cache, the prepared statements and the transaction depth.
// Recordsets share it, so it outlives the Database object that opened it.
//
// A connection the server dropped is reported once (with the transaction
// that was open, which the server rolled back) and opened again on the next
// call; until the caller ends that transaction, its statements fail.
class Connection
{
public:
    Connection(Engine engine, QString displayName, int lockTimeoutMs, int rowRefreshMs);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const SqlDialect &dialect() const { return *m_dialect; }
    QSqlDatabase database() const;
    const QString &displayName() const { return m_displayName; }
    int lockTimeoutMs() const { return m_lockTimeoutMs; }
    // How long a dynaset serves rows it has read before reading them again.
    int rowRefreshMs() const { return m_rowRefreshMs; }

    // Opens the Qt connection; throws on failure.
    void open(const std::function<void(QSqlDatabase &)> &configure);
    bool isOpen() const { return m_open; }
    void close();
    void ensureOpen(const QString &source) const;

    // Statements run right after opening, and again after reconnecting.
    void setSession(const QStringList &statements);

    // Runs a statement with positional values, prepared once per connection
    // and kept; the result is read through the lease, positioned before its
    // first row.
    Statement execute(const QString &sql, const QVariantList &values, const QString &source);
    // Runs a statement once, unprepared unless it has values: schema changes,
    // session settings and transaction control.
    QSqlQuery run(const QString &sql, const QVariantList &values, const QString &source);

    // Writes made through this connection, counted per table, so that rows
    // read before them are read again. A statement whose table is not known
    // counts for every table. A reader that asks often keeps the table's
    // write key and asks with it.
    static QString writeKey(const QString &table) { return table.toLower(); }
    quint64 writeCount(const QString &writeKey) const;
    void noteWrite(const QString &table);
    void noteStatement(const QString &sql);

    // Drops the kept statements and the schema cache when another connection
    // changed the schema since the last look (where the dialect asks). A
    // recordset looks when it opens and when it is read again, a transaction
    // when it begins; inside a transaction the schema stays as it began.
    void followSchemaChanges();

    // Schema, cached until invalidateSchema(). A table's description stays
    // where it is while others are added.
    const TableInfo &tableInfo(const QString &table);
    std::shared_ptr<const TableStatements> statements(const QString &table);

    // The layout of a result with these fields, shared with earlier results
    // that had the same.
    std::shared_ptr<const FieldLayout> fieldLayout(const QStringList &names)
    {
        return m_fieldLayouts.of(names);
    }
    // The fields of the statement's result, worked out at its first run and
    // kept with the prepared statement.
    const ResultShape &resultShape(Statement &statement);
    QStringList tableNames();
    void invalidateSchema();

    // Column kinds of a result, found through the columns' tables where the
    // engine reports them.
    QVector<ColumnKind> resultKinds(const QSqlRecord &record);
    const QVector<ColumnKind> &resultKinds(Statement &statement);
    QVariant readValue(QVariant raw, ColumnKind kind) const;

    // Transactions (nested levels become savepoints).
    void begin(const QString &source, TransactionLock lock = TransactionLock::Immediate);
    void commit(const QString &source);
    void rollback();
    int transactionDepth() const { return m_depth; }

    std::shared_ptr<const QueryCatalogue> catalogue;

private:
    void bind(QSqlQuery &query, const QVariantList &values, const QString &source) const;
    // Before a statement: reopens a dropped connection, refuses to run inside
    // a transaction the server has rolled back.
    void ready(const QString &source);
    void reconnect(const QString &source);
    [[noreturn]] void fail(QSqlError error, const QString &source);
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
    qint64 m_schemaVersion = -1; // as last seen, -1 before the first look
    QStringList m_session;
    QHash<QString, std::shared_ptr<const TableInfo>> m_tables;
    QStringList m_tableNames;
    bool m_tableNamesValid = false;
    StatementCache m_statements;
    FieldLayouts m_fieldLayouts;
    QHash<QString, quint64> m_writes; // by table
    quint64 m_writesAnywhere = 0;
    QHash<QString, std::shared_ptr<const TableStatements>> m_tableStatements;
};

} // namespace Internal
} // namespace Db
