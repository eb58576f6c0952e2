// SPDX-License-Identifier: GPL-2.0-or-later
#include "transaction.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"

namespace Db {

// Ties one transaction level of a connection to a C++ scope. The constructor begins the level, and
// m_open, cleared by commit() or rollback(), tells the destructor whether a rollback is still due.
Transaction::Transaction(Database &database, TransactionLock lock)
    : m_connection(database.m_connection)
{
    m_connection->begin(sourceDatabase(), lock);
}

Transaction::~Transaction()
{
    if (m_open)
        m_connection->rollback();
}

void Transaction::commit()
{
    if (!m_open)
        raise(ErrorNumber::ObjectInvalid, sourceDatabase());
    // Cleared first, so the destructor issues no rollback after a commit that throws.
    m_open = false;
    m_connection->commit(sourceDatabase());
}

void Transaction::rollback()
{
    if (!m_open)
        raise(ErrorNumber::ObjectInvalid, sourceDatabase());
    m_open = false;
    m_connection->rollback();
}

} // namespace Db
