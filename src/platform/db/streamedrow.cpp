// SPDX-License-Identifier: GPL-2.0-or-later
#include "streamedrow.h"

#include "platform/db/connection.h"

#include <QByteArray>
#include <QSqlQuery>
#include <QString>

#include <sqlite3.h>

namespace Db {

// Turns one column of the current row into a value on request, from either an SQLite statement or
// a Qt query. Both routes end in the connection's readValue() with the column's kind, so the
// conversion rules are shared. The connection and the kinds are held by reference and must outlive
// the object, and a source must be set before a value is read.
StreamedRow::StreamedRow(const Internal::Connection &connection, const QVector<ColumnKind> &kinds,
    Internal::RecentDateTimes *recent)
    : m_connection(connection)
    , m_kinds(kinds)
    , m_recent(recent)
{ }

QVariant StreamedRow::value(int column) const
{
    // A column beyond the known kinds counts as Unknown instead of reading past the vector.
    const ColumnKind kind = m_kinds.value(column, ColumnKind::Unknown);
    if (!m_statement)
        return m_connection.readValue(m_query->value(column), kind, m_recent);
    // Each of SQLite's storage classes as the driver would hand it.
    QVariant raw;
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        // Null skips readValue() and gives an invalid QVariant whatever the column's kind.
        return QVariant();
    case SQLITE_INTEGER:
        raw = qlonglong(sqlite3_column_int64(m_statement, column));
        break;
    case SQLITE_FLOAT:
        raw = sqlite3_column_double(m_statement, column);
        break;
    case SQLITE_BLOB:
        // The bytes are copied, because SQLite's buffer lasts only until the statement steps,
        // resets or converts the column.
        raw = QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
            sqlite3_column_bytes(m_statement, column));
        break;
    default:
        // The text is fetched before its length, since the fetch may convert the value and so
        // change the byte count.
        raw = QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
            sqlite3_column_bytes(m_statement, column));
        break;
    }
    return m_connection.readValue(std::move(raw), kind, m_recent);
}

} // namespace Db
