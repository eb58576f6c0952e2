// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

#include <QVariant>
#include <QVector>

class QSqlQuery;
struct sqlite3_stmt;

namespace Db {

namespace Internal {
class Connection;
class RecentDateTimes;
} // namespace Internal

// The row a read stands on (Database::readEach), its columns made into
// values only as they are asked for: a list read whole (thousands of keys
// and dates) costs no recordset row, and on an engine in process no value
// of the driver's for every cell.
class StreamedRow
{
public:
    // The column as a forward-only recordset of the same read holds it.
    QVariant value(int column) const;

private:
    friend class Database;
    StreamedRow(const Internal::Connection &connection, const QVector<ColumnKind> &kinds,
        Internal::RecentDateTimes *recent);

    const Internal::Connection &m_connection;
    const QVector<ColumnKind> &m_kinds;
    Internal::RecentDateTimes *m_recent;
    // The row's source: the engine's own statement, or the driver's result.
    sqlite3_stmt *m_statement = nullptr;
    const QSqlQuery *m_query = nullptr;
};

} // namespace Db
