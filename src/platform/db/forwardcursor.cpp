// SPDX-License-Identifier: GPL-2.0-or-later
#include "forwardcursor.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <algorithm>

namespace Db::Internal {

// Runs a query on construction and hands out its rows one at a time, forwards. start() executes
// the statement and takes the first row; moveNext() takes the following ones through readRow(),
// which serves m_buffered before it asks fetch() for more. readRest() moves the unread rows into
// that buffer when the connection is needed elsewhere. An invalid m_statement means that nothing
// is left to fetch.
ForwardCursor::ForwardCursor(std::shared_ptr<Connection> connection, QString name, QString sql,
    QVariantList values, Planning planning, DateForm dates)
    : Cursor(std::move(connection))
    , m_name(std::move(name))
    , m_sql(std::move(sql))
    , m_values(std::move(values))
    , m_planning(planning)
    , m_dates(dates)
{
    start();
}

ForwardCursor::~ForwardCursor()
{
    m_connection->release(this);
}

void ForwardCursor::start()
{
    // The old result is let go before the new statement runs; otherwise its unread rows could
    // still be read into m_buffered and be served as rows of the new one.
    m_connection->release(this);
    m_statement = Statement();
    m_buffered.clear();
    m_served = 0;
    m_count = 0;
    m_recentDates = RecentDateTimes();
    m_statement = m_connection->execute(m_sql, m_values, sourceRecordset(), m_planning);
    setFields(*m_connection->schema().resultShape(m_statement).layout);
    m_kinds = m_connection->schema().resultKinds(m_statement);
    if (m_dates == DateForm::Stored)
        std::replace(m_kinds.begin(), m_kinds.end(), ColumnKind::DateTime, ColumnKind::Text);
    // The hold comes before the first readRow(): on an empty result fetch() releases it at once,
    // and a hold taken afterwards would stay on a finished result.
    if (!m_connection->dialect().streamsAlongsideOtherStatements())
        m_connection->holdFor(this);
    setBeforeFirst(false);
    readRow();
}

bool ForwardCursor::fetch(QVector<QVariant> &values)
{
    QSqlQuery &query = m_statement.query();
    if (!query.next()) {
        // The end of the rows, or a failure on the way: never a short result
        // taken for the whole.
        const QSqlError error = query.lastError();
        // The error was copied above because query refers into m_statement and is gone once that
        // is reset.
        m_connection->release(this);
        m_statement = Statement(); // the statement goes back to the cache
        if (error.isValid())
            m_connection->fail(error, sourceRecordset());
        return false;
    }
    values.resize(m_fieldNames.size());
    for (int i = 0; i < values.size(); ++i)
        values[i] = m_connection->readValue(query.value(i), m_kinds.at(i), &m_recentDates);
    return true;
}

// With 5 rows of which 2 were served, this buffers 3 and leaves m_statement invalid. The next
// three moves empty the buffer, and the one after them finds neither buffer nor statement and
// reaches EOF.
void ForwardCursor::readRest()
{
    QVector<QVariant> values;
    while (m_statement.isValid() && fetch(values))
        m_buffered.append(std::move(values));
}

void ForwardCursor::readRow()
{
    ensureOpen();
    QVector<QVariant> values;
    if (m_served < m_buffered.size()) {
        values = std::move(m_buffered[m_served++]);
        if (m_served == m_buffered.size()) {
            m_buffered.clear();
            m_served = 0;
        }
    } else if (!m_statement.isValid() || !fetch(values)) {
        setAfterLast(m_count == 0);
        return;
    }
    // Rows are counted as they are served, so readRest() does not change recordCount().
    ++m_count;
    setRow(std::move(values));
}

// m_count is still 1 after a move past a single row, hence the test of m_hasRow too.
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
