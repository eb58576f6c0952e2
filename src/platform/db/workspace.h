// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/database.h"

#include <memory>
#include <vector>

namespace Db {

// The engine session: opens databases and runs transactions over all of them.
class Workspace
{
public:
    explicit Workspace(QString name = QString(), QString userName = QString());
    ~Workspace();
    Workspace(const Workspace &) = delete;
    Workspace &operator=(const Workspace &) = delete;

    QString name() const { return m_name; }
    QString userName() const { return m_userName; }

    std::unique_ptr<Database> openDatabase(const QString &path, const OpenOptions &options = {});
    std::unique_ptr<Database> openPostgres(
        const PostgresSettings &settings, const OpenOptions &options = {});
    // Takes part in this workspace's transactions.
    void attach(const Database &database);

    void beginTrans();
    void commitTrans();
    // Rolls back the innermost level; nothing happens outside a transaction.
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

private:
    std::vector<std::shared_ptr<Internal::Connection>> openConnections();

    QString m_name;
    QString m_userName;
    std::vector<std::weak_ptr<Internal::Connection>> m_connections;
    int m_depth = 0;
};

// Begins a workspace transaction; rolls it back when leaving the scope
// without commit().
class TransactionGuard
{
public:
    explicit TransactionGuard(Workspace &workspace);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;
    void commit();

private:
    Workspace &m_workspace;
    bool m_done = false;
};

} // namespace Db
