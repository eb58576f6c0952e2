// SPDX-License-Identifier: GPL-2.0-or-later
#include "listcursor.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/recentdatetimes.h"

namespace Db::Internal {

// Reads query results into memory and moves a cursor over rows known by position. readResult()
// runs a statement and converts its values by column kind. ListCursor keeps m_position and the
// state after a deletion, while derived classes supply count() and load a row in goTo(). Beyond
// the ends m_position is -1 or count().
ResultRows readResult(Connection &connection, const QString &sql, const QVariantList &values,
    const TableInfo *table, int limit)
{
    Statement statement = connection.execute(sql, values, sourceRecordset());
    QSqlQuery &query = statement.query();
    ResultRows result;
    result.layout = connection.schema().resultShape(statement).layout;
    result.names = result.layout->names;
    // A column of `table` has the column's kind; the engine is asked only
    // about the other fields.
    const TableBinding *binding = table ? &result.layout->binding(*table) : nullptr;
    if (binding && binding->allFromTable) {
        result.kinds = binding->kinds;
    } else {
        result.kinds = connection.schema().resultKinds(statement);
        for (int i = 0; binding && i < result.kinds.size(); ++i) {
            if (binding->tableColumns.at(i) >= 0)
                result.kinds[i] = binding->kinds.at(i);
        }
    }
    const int columns = int(result.names.size());
    RecentDateTimes recentDates;
    while (query.next()) {
        // The limit is tested after next() has found a further row: with a limit of 16, a result
        // of 16 rows is complete and one of 17 is not.
        if (limit >= 0 && result.rows.size() == limit) {
            result.complete = false;
            break;
        }
        QVector<QVariant> row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = connection.readValue(query.value(i), result.kinds.at(i), &recentDates);
        result.rows.append(std::move(row));
    }
    // A failure on the way is no end of the rows.
    if (result.complete && query.lastError().isValid())
        connection.fail(query.lastError(), sourceRecordset());
    return result;
}

// Unlike moveFirst(), an empty result raises nothing here.
void ListCursor::start()
{
    m_position = -1;
    m_onDeleted = false;
    if (count() == 0)
        setBeforeFirst(true);
    else
        goTo(0);
}

void ListCursor::moveFirst()
{
    m_onDeleted = false;
    if (count() == 0) {
        setBeforeFirst(true);
        noCurrentRecord();
    }
    goTo(0);
}

void ListCursor::moveLast()
{
    m_onDeleted = false;
    if (count() == 0) {
        setBeforeFirst(true);
        noCurrentRecord();
    }
    goTo(count() - 1);
}

// After row 2 of 5 was deleted, the following row already stands at position 2, so the move goes
// there and not to 3. If the last row, 4, was deleted, 4 is no longer below the count of 4 and the
// cursor goes to EOF. The m_eof branch relies on noCurrentRecord() not returning, as next has no
// value there.
void ListCursor::moveNext()
{
    const int rows = count();
    int next;
    if (m_hasRow || m_onDeleted)
        next = m_onDeleted ? m_position : m_position + 1;
    else if (m_eof)
        noCurrentRecord();
    else
        next = m_bof ? 0 : m_position + 1;
    m_onDeleted = false;
    if (next >= rows) {
        m_position = rows;
        setAfterLast(rows == 0);
        return;
    }
    goTo(next);
}

void ListCursor::movePrevious()
{
    const int rows = count();
    int previous;
    // The rows before a deleted one did not shift, so both cases step back by one.
    if (m_hasRow || m_onDeleted)
        previous = m_position - 1;
    else if (m_bof)
        noCurrentRecord();
    else
        previous = m_eof ? rows - 1 : m_position - 1;
    m_onDeleted = false;
    if (previous < 0) {
        m_position = -1;
        setBeforeFirst(rows == 0);
        return;
    }
    goTo(previous);
}

int ListCursor::recordCount()
{
    ensureOpen();
    return count();
}

int ListCursor::absolutePosition()
{
    return m_hasRow ? m_position : -1;
}

void ListCursor::setAbsolutePosition(int position)
{
    // The range is checked before anything changes, so a refused position leaves the cursor where
    // it was.
    if (position < 0 || position >= count())
        noCurrentRecord();
    m_onDeleted = false;
    goTo(position);
}

// The row must already be gone from count(). m_position is left alone, because the next move
// starts from it.
void ListCursor::leaveDeletedRow()
{
    setNoCurrent();
    m_onDeleted = true;
}

} // namespace Db::Internal
