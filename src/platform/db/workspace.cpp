// SPDX-License-Identifier: GPL-2.0-or-later
#include "workspace.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

using namespace Qt::StringLiterals;

namespace Db {

// Runs transactions over several database connections at once. attach() records each connection
// weakly, so the workspace does not keep it alive, and m_depth counts the open levels. Beginning
// adds a level on the open connections; committing or rolling back lowers m_depth and ends a level
// on those that are still deeper. TransactionGuard ties one such level to a scope.
Workspace::Workspace(QString name, QString userName)
    : m_name(std::move(name))
    , m_userName(std::move(userName))
{ }

Workspace::~Workspace()
{
    // Each rollback() lowers m_depth by one, so this unwinds from the innermost level and ends at
    // zero.
    while (m_depth > 0)
        rollback();
}

std::unique_ptr<Database> Workspace::openDatabase(const QString &path, const OpenOptions &options)
{
    auto database = Database::openSqlite(path, options);
    attach(*database);
    return database;
}

std::unique_ptr<Database> Workspace::openPostgres(
    const PostgresSettings &settings, const OpenOptions &options)
{
    auto database = Database::openPostgres(settings, options);
    attach(*database);
    return database;
}

void Workspace::attach(const Database &database)
{
    // With m_depth at 2 the connection is begun twice, giving it a level for each later commit or
    // rollback to end.
    m_connections.push_back(database.m_connection);
    // A database joining an open transaction takes part from now on.
    for (int level = 0; level < m_depth; ++level)
        database.m_connection->begin(sourceWorkspace());
}

std::vector<std::shared_ptr<Internal::Connection>> Workspace::openConnections()
{
    std::vector<std::shared_ptr<Internal::Connection>> open;
    std::erase_if(m_connections, [](const auto &weak) { return weak.expired(); });
    for (const auto &weak : m_connections) {
        // lock() is still tested, as the last owner may have let go since the purge. A closed
        // connection is skipped here but stays in the list.
        if (auto connection = weak.lock(); connection && connection->isOpen())
            open.push_back(std::move(connection));
    }
    return open;
}

void Workspace::beginTrans()
{
    const auto connections = openConnections();
    std::vector<std::shared_ptr<Internal::Connection>> begun;
    try {
        for (const auto &connection : connections) {
            connection->begin(sourceWorkspace());
            begun.push_back(connection);
        }
    } catch (...) {
        // Passed on, not swallowed: the connections already begun are rolled
        // back first, so that none is left a level deeper than the workspace.
        for (const auto &connection : begun)
            connection->rollback();
        throw;
    }
    // Raised last, so a failed begin leaves the depth as it was.
    ++m_depth;
}

void Workspace::commitTrans()
{
    if (m_depth == 0)
        throw SpinologError(3034,
            u"You tried to commit or rollback a transaction without "
            "first beginning a transaction."_s,
            sourceWorkspace());
    // Lowered before the loop, which compares with the depth to reach: going from 2 to 1, a
    // connection at depth 2 commits and one already at 1 is left alone.
    --m_depth;
    const auto connections = openConnections();
    for (const auto &connection : connections) {
        if (connection->transactionDepth() > m_depth)
            connection->commit(sourceWorkspace());
    }
}

void Workspace::rollback()
{
    if (m_depth == 0)
        return;
    --m_depth;
    for (const auto &connection : openConnections()) {
        if (connection->transactionDepth() > m_depth)
            connection->rollback();
    }
}

TransactionGuard::TransactionGuard(Workspace &workspace)
    : m_workspace(workspace)
{
    // If this throws, the guard was never constructed, so its destructor does not run and rolls
    // nothing back.
    m_workspace.beginTrans();
}

TransactionGuard::~TransactionGuard()
{
    if (!m_done)
        m_workspace.rollback();
}

void TransactionGuard::commit()
{
    m_workspace.commitTrans();
    m_done = true;
}

} // namespace Db
