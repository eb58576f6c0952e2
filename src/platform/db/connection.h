// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"
#include "platform/db/sqldialect.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

class QSqlRecord;

namespace Db {

class QueryCatalogue;

namespace Internal {

// One open connection: the Qt connection, the engine's dialect, the schema
// cache, a cache of prepared one-row statements and the transaction depth.
// Recordsets share it, so it outlives the Database object that opened it.
class Connection
{
public:
    Connection(Engine engine, QString displayName, int lockTimeoutMs);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const SqlDialect &dialect() const { return *m_dialect; }
    QSqlDatabase database() const;
    const QString &displayName() const { return m_displayName; }
    int lockTimeoutMs() const { return m_lockTimeoutMs; }

    // Opens the Qt connection; throws on failure.
    void open(const std::function<void(QSqlDatabase &)> &configure);
    bool isOpen() const { return m_open; }
    void close();
    void ensureOpen(const QString &source) const;

    // Runs a statement with positional values. The returned query is positioned
    // before its first row.
    QSqlQuery run(const QString &sql, const QVariantList &values, const QString &source,
                  bool forwardOnly = true);
    // Same, for statements run very often: the prepared statement is kept and
    // reused. The query stays valid until the next call with the same text;
    // callers read what they need and call finish().
    QSqlQuery &runCached(const QString &sql, const QVariantList &values, const QString &source);

    // Schema, cached until invalidateSchema().
    const TableInfo &tableInfo(const QString &table);
    QStringList tableNames();
    void invalidateSchema();

    // Column kinds of a result, found through the columns' tables where the
    // engine reports them.
    QVector<ColumnKind> resultKinds(const QSqlRecord &record);
    QVariant readValue(QVariant raw, ColumnKind kind) const;

    // Transactions (nested levels become savepoints).
    void begin(const QString &source);
    void commit(const QString &source);
    void rollback();
    int transactionDepth() const { return m_depth; }

    std::shared_ptr<const QueryCatalogue> catalogue;

private:
    void bind(QSqlQuery &query, const QVariantList &values) const;

    std::unique_ptr<SqlDialect> m_dialect;
    QString m_connectionName;
    QString m_displayName;
    int m_lockTimeoutMs;
    bool m_open = false;
    int m_depth = 0;
    QHash<QString, TableInfo> m_tables;
    QStringList m_tableNames;
    bool m_tableNamesValid = false;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
};

} // namespace Internal
} // namespace Db
