// SPDX-License-Identifier: GPL-2.0-or-later
#include "forwardcursor.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

namespace Db::Internal {

ForwardCursor::ForwardCursor(
    std::shared_ptr<Connection> connection, QString name, QString sql, QVariantList values)
    : Cursor(std::move(connection))
    , m_name(std::move(name))
    , m_sql(std::move(sql))
    , m_values(std::move(values))
{
    start();
}

void ForwardCursor::start()
{
    m_statement = Statement();
    m_count = 0;
    if (!m_connection->dialect().streamsAlongsideOtherStatements()) {
        ResultRows result = readResult(*m_connection, m_sql, m_values, nullptr);
        setFields(*result.layout);
        m_buffered = std::move(result.rows);
        setBeforeFirst(false);
        readRow();
        return;
    }
    m_statement = m_connection->execute(m_sql, m_values, sourceRecordset());
    setFields(*m_connection->schema().resultShape(m_statement).layout);
    m_kinds = m_connection->schema().resultKinds(m_statement);
    setBeforeFirst(false);
    readRow();
}

void ForwardCursor::readRow()
{
    ensureOpen();
    if (!m_statement.isValid()) {
        if (m_count >= m_buffered.size()) {
            setAfterLast(m_count == 0);
            m_buffered.clear();
            return;
        }
        setRow(m_buffered.at(m_count++));
        return;
    }
    if (!m_statement->next()) {
        setAfterLast(m_count == 0);
        m_statement = Statement(); // the statement goes back to the cache
        return;
    }
    QVector<QVariant> values(m_fieldNames.size());
    for (int i = 0; i < values.size(); ++i)
        values[i] = m_connection->readValue(m_statement->value(i), m_kinds.at(i));
    ++m_count;
    setRow(std::move(values));
}

void ForwardCursor::moveFirst()
{
    if (m_count == 1 && m_hasRow)
        return; // already on the first row
    raise(ErrorNumber::OperationNotSupported, sourceRecordset());
}

void ForwardCursor::moveLast()
{
    raise(ErrorNumber::OperationNotSupported, sourceRecordset());
}

void ForwardCursor::moveNext()
{
    if (m_eof)
        noCurrentRecord();
    readRow();
}

void ForwardCursor::movePrevious()
{
    raise(ErrorNumber::OperationNotSupported, sourceRecordset());
}

int ForwardCursor::absolutePosition()
{
    raise(ErrorNumber::OperationNotSupported, sourceRecordset());
}

void ForwardCursor::setAbsolutePosition(int)
{
    raise(ErrorNumber::OperationNotSupported, sourceRecordset());
}

Bookmark ForwardCursor::bookmark() const
{
    raise(ErrorNumber::OperationNotSupported, sourceRecordset());
}

void ForwardCursor::setBookmark(const Bookmark &)
{
    raise(ErrorNumber::OperationNotSupported, sourceRecordset());
}

void ForwardCursor::requery()
{
    start();
}

std::unique_ptr<Cursor> ForwardCursor::clone() const
{
    raise(ErrorNumber::OperationNotSupported, sourceRecordset());
}

} // namespace Db::Internal
