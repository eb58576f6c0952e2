// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/fieldlayout.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>

#include <list>
#include <memory>

class QSqlDatabase;

namespace Db::Internal {

class StatementCache;

// A prepared statement lent out by the cache: bind, run and read it; it is
// reset and given back when the lease ends.
class Statement
{
public:
    Statement() = default;
    // A statement run once, not kept.
    explicit Statement(QSqlQuery query);
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;

    bool isValid() const { return m_query != nullptr; }
    QSqlQuery &query() const { return *m_query; }
    QSqlQuery *operator->() const { return m_query.get(); }
    // The result's shape as an earlier run of the same prepared statement
    // found it; kept with the statement.
    ResultShape &shape() { return m_shape; }

private:
    friend class StatementCache;
    Statement(StatementCache *cache, QString sql, std::unique_ptr<QSqlQuery> query,
        ResultShape shape, quint64 generation);
    void giveBack();

    StatementCache *m_cache = nullptr; // not owned: outlives its leases
    QString m_sql;
    std::unique_ptr<QSqlQuery> m_query;
    ResultShape m_shape;
    quint64 m_generation = 0;
};

// The prepared statements of one connection, kept by their text, so that a
// statement is prepared once and run many times. A statement in use is lent
// out; a second user of the same text meanwhile gets one of its own. The
// least recently used statement goes when the cache is full, and clear()
// drops them all (a reconnect or a schema change), leases still out included.
class StatementCache
{
public:
    explicit StatementCache(int capacity);
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // The statement for `sql` on `db`, prepared unless the cache kept it.
    // When preparing fails the lease holds the failed query, for its error.
    Statement take(const QSqlDatabase &db, const QString &sql, bool *prepared);
    void clear();

    int size() const { return int(m_idle.size()); }
    int capacity() const { return m_capacity; }

private:
    friend class Statement;
    struct Idle
    {
        QString sql;
        std::unique_ptr<QSqlQuery> query;
        ResultShape shape;
    };
    void giveBack(
        QString sql, std::unique_ptr<QSqlQuery> query, ResultShape shape, quint64 generation);

    int m_capacity;
    quint64 m_generation = 0;
    std::list<Idle> m_idle; // most recently used first
    QHash<QString, std::list<Idle>::iterator> m_bySql;
};

} // namespace Db::Internal
