// SPDX-License-Identifier: GPL-2.0-or-later
#include "statementcache.h"

#include <QSqlDatabase>

#include <utility>

namespace Db::Internal {

// Lends prepared queries out as move-only leases and takes them back for reuse. take() removes an
// idle entry or prepares a new query; when the lease ends, the query is reset and returned with
// its text, result shape and generation. A list in order of use owns the idle entries, and a hash
// from the text points into it, so both must change together. The generation tells a returning
// lease whether clear() ran while it was out.
Statement::Statement(StatementCache *cache, QString sql, std::unique_ptr<QSqlQuery> query,
    ResultShape shape, quint64 generation)
    : m_cache(cache)
    , m_sql(std::move(sql))
    , m_query(std::move(query))
    , m_shape(std::move(shape))
    , m_generation(generation)
{ }

// Without a cache pointer, giveBack() finishes the query and then destroys it.
Statement::Statement(QSqlQuery query)
    : m_query(std::make_unique<QSqlQuery>(std::move(query)))
{ }

Statement::~Statement()
{
    giveBack();
}

// The source loses its query and cache, so its destructor returns nothing a second time.
Statement::Statement(Statement &&other) noexcept
    : m_cache(std::exchange(other.m_cache, nullptr))
    , m_sql(std::move(other.m_sql))
    , m_query(std::move(other.m_query))
    , m_shape(std::move(other.m_shape))
    , m_generation(other.m_generation)
{ }

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        // The statement held so far goes back first; overwriting m_query directly would destroy it
        // instead of returning it to its cache.
        giveBack();
        m_cache = std::exchange(other.m_cache, nullptr);
        m_sql = std::move(other.m_sql);
        m_query = std::move(other.m_query);
        m_shape = std::move(other.m_shape);
        m_generation = other.m_generation;
    }
    return *this;
}

void Statement::giveBack()
{
    if (!m_query)
        return;
    // Reset, so that the statement holds no read snapshot or pending rows.
    m_query->finish();
    if (m_cache)
        m_cache->giveBack(std::move(m_sql), std::move(m_query), std::move(m_shape), m_generation);
    m_query.reset();
    m_cache = nullptr;
}

StatementCache::StatementCache(int capacity)
    : m_capacity(capacity)
{ }

StatementCache::~StatementCache() = default;

Statement StatementCache::take(const QSqlDatabase &db, const QString &sql, bool *prepared)
{
    const auto found = m_bySql.find(sql);
    if (found != m_bySql.end()) {
        // Query and shape are moved out before the erase destroys their entry. The list entry goes
        // before the hash entry, which holds the iterator to it.
        std::unique_ptr<QSqlQuery> query = std::move(found.value()->query);
        ResultShape shape = std::move(found.value()->shape);
        m_idle.erase(found.value());
        m_bySql.erase(found);
        *prepared = true;
        return Statement(this, sql, std::move(query), std::move(shape), m_generation);
    }
    auto query = std::make_unique<QSqlQuery>(db);
    query->setForwardOnly(true);
    *prepared = query->prepare(sql);
    // With a null cache, a query that failed to prepare is dropped when its lease ends, and the
    // next take() of that text tries again.
    if (!*prepared)
        return Statement(nullptr, sql, std::move(query), {}, m_generation);
    return Statement(this, sql, std::move(query), {}, m_generation);
}

void StatementCache::giveBack(
    QString sql, std::unique_ptr<QSqlQuery> query, ResultShape shape, quint64 generation)
{
    // A statement of before clear(), or a second copy of one already kept.
    if (generation != m_generation || m_bySql.contains(sql))
        return;
    m_idle.push_front({ sql, std::move(query), std::move(shape) });
    // The stored iterator stays valid while other entries come and go, as std::list guarantees.
    m_bySql.insert(sql, m_idle.begin());
    // With capacity 2 and B, A kept, returning C gives C, B, A and drops A. With capacity 0 the
    // entry just added goes at once.
    while (int(m_idle.size()) > m_capacity) {
        m_bySql.remove(m_idle.back().sql);
        m_idle.pop_back();
    }
}

void StatementCache::clear()
{
    // A lease taken at generation 4 comes back to 5 and is destroyed instead of kept.
    ++m_generation;
    m_bySql.clear();
    m_idle.clear();
}

} // namespace Db::Internal
