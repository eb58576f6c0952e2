// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

#include <memory>

namespace Db {

class Database;
namespace Internal {
class Connection;
}

// A transaction of one database, rolled back when it leaves the scope without
// commit(). Inside another transaction of the same database it is a savepoint:
// its rollback undoes only its own work.
class Transaction
{
public:
    explicit Transaction(Database &database, TransactionLock lock = TransactionLock::Immediate);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();

private:
    std::shared_ptr<Internal::Connection> m_connection;
    bool m_open = true;
};

} // namespace Db
