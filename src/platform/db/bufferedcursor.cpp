// SPDX-License-Identifier: GPL-2.0-or-later
#include "bufferedcursor.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QSqlRecord>

namespace Db::Internal {

// Provides two cursors over a query: one holds all rows in memory and moves by index, the other
// reads one row at a time and only goes forward. The buffered one loads its rows, then each move
// ends in goTo, which for a dynaset reads the row again by primary key. The row list is shared
// between clones, so a change after an add, edit or delete builds a new list and swaps it in. The
// forward cursor shows its first row as soon as it starts and refuses moves back, positions,
// bookmarks and clones.
BufferedCursor::BufferedCursor(std::shared_ptr<Connection> connection, RecordsetType type,
                               QString name, QString sql, QVariantList binds,
                               std::optional<TableInfo> baseTable)
    : Cursor(std::move(connection))
    , m_type(type)
    , m_name(std::move(name))
    , m_sql(std::move(sql))
    , m_binds(std::move(binds))
    , m_base(std::move(baseTable))
{
    // Loading comes first because it fills m_fieldNames and m_rows, which the steps below use.
    load();
    if (m_base) {
        setKeyPositions(m_base->primaryKey);
        setTableColumns(*m_base);
        // The columns are selected in the order of m_fieldNames, so a row read again lines up,
        // value by value, with the rows from load(). A key of two columns gives two "= ?" terms
        // joined by AND, bound in primary key order.
        QStringList columns;
        for (const QString &field : std::as_const(m_fieldNames))
            columns.append(SqlDialect::quote(field));
        QStringList terms;
        for (const QString &key : std::as_const(m_base->primaryKey))
            terms.append(SqlDialect::quote(key) + QLatin1String(" = ?"));
        m_refetchSql = QLatin1String("SELECT ") + columns.join(QLatin1String(", "))
            + QLatin1String(" FROM ") + SqlDialect::quote(m_base->name) + QLatin1String(" WHERE ")
            + terms.join(QLatin1String(" AND "));
    }
    if (m_rows->isEmpty())
        setBeforeFirst(true);
    else
        goTo(0);
}

// Runs the stored query and replaces the whole row list, leaving no current row; the constructor
// and requery() then choose the position. The new list is filled before it is swapped in, so
// clones that share the old one keep their rows.
void BufferedCursor::load()
{
    QSqlQuery query = m_connection->run(m_sql, m_binds, sourceRecordset());
    const QSqlRecord record = query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    setFields(names);
    m_kinds = m_connection->resultKinds(record);
    // A base table column's declared kind replaces the kind derived from the result, as it decides
    // how readValue converts the stored value. Fields the table doesn't have keep the derived
    // kind.
    if (m_base) {
        for (int i = 0; i < names.size(); ++i) {
            if (const ColumnInfo *column = m_base->column(names.at(i)))
                m_kinds[i] = column->kind;
        }
    }
    auto rows = std::make_shared<Rows>();
    const int columns = int(names.size());
    while (query.next()) {
        QVector<QVariant> values(columns);
        for (int i = 0; i < columns; ++i)
            values[i] = m_connection->readValue(query.value(i), m_kinds.at(i));
        rows->append(std::move(values));
    }
    m_rows = std::move(rows);
    m_current = -1;
    m_onDeleted = false;
}

const QVector<QVariant> &BufferedCursor::row() const
{
    const QVector<QVariant> &values = Cursor::row();
    // The deletion found by goTo() is raised here, when the row is read, and not during the move
    // itself.
    if (m_currentDeleted)
        raise(ErrorNumber::RecordDeleted, sourceRecordset());
    // The row as read at opening, unless it was read again from the table.
    return m_fresh ? values : m_rows->at(m_current);
}

bool BufferedCursor::fetchByKey(const QVariantList &key, QVector<QVariant> &values) const
{
    // The query is a reference to a cached one, so both ways out finish it and leave no open
    // result behind.
    QSqlQuery &query = m_connection->runCached(m_refetchSql, key, sourceRecordset());
    if (!query.next()) {
        query.finish();
        return false;
    }
    values.resize(m_fieldNames.size());
    for (int i = 0; i < values.size(); ++i)
        values[i] = m_connection->readValue(query.value(i), m_kinds.at(i));
    query.finish();
    return true;
}

// Expects an index within m_rows; the callers check the range. The flags are cleared first, since
// they describe the row being left. A dynaset row that is gone from the table stays in the list
// and is only marked as deleted, so the indexes of the others don't shift.
void BufferedCursor::goTo(int row)
{
    ensureOpen();
    m_current = row;
    m_onDeleted = false;
    m_currentDeleted = false;
    m_fresh = false;
    if (m_base && m_type == RecordsetType::Dynaset) {
        QVector<QVariant> fresh;
        if (fetchByKey(keyOf(m_rows->at(row)), fresh)) {
            setRow(std::move(fresh));
            m_fresh = true;
            return;
        }
        m_currentDeleted = true;
    }
    setPosition();
}

void BufferedCursor::moveFirst()
{
    if (m_rows->isEmpty()) {
        setBeforeFirst(true);
        noCurrentRecord();
    }
    goTo(0);
}

void BufferedCursor::moveLast()
{
    if (m_rows->isEmpty()) {
        setBeforeFirst(true);
        noCurrentRecord();
    }
    goTo(int(m_rows->size()) - 1);
}

void BufferedCursor::moveNext()
{
    const int count = int(m_rows->size());
    int next;
    // After a delete the following row has already slid into m_current. With rows 0 to 4 and row 2
    // deleted, the next row is 2 again, while without a delete it would be 3.
    if (m_hasRow || m_onDeleted)
        next = m_onDeleted ? m_current : m_current + 1;
    else if (m_eof)
        noCurrentRecord();
    else
        next = m_bof ? 0 : m_current + 1;
    if (next >= count) {
        // One past the end, with the argument telling whether the set is empty as well. A
        // movePrevious() from here goes to count - 1.
        m_current = count;
        setAfterLast(count == 0);
        return;
    }
    goTo(next);
}

void BufferedCursor::movePrevious()
{
    const int count = int(m_rows->size());
    int previous;
    // No case for a deleted row is needed here: removing row 2 leaves row 1 where it was.
    if (m_hasRow || m_onDeleted)
        previous = m_current - 1;
    else if (m_bof)
        noCurrentRecord();
    else
        previous = m_eof ? count - 1 : m_current - 1;
    if (previous < 0) {
        m_current = -1;
        setBeforeFirst(count == 0);
        return;
    }
    goTo(previous);
}

int BufferedCursor::recordCount()
{
    ensureOpen();
    return int(m_rows->size());
}

int BufferedCursor::absolutePosition()
{
    return m_hasRow ? m_current : -1;
}

void BufferedCursor::setAbsolutePosition(int position)
{
    if (position < 0 || position >= m_rows->size())
        noCurrentRecord();
    goTo(position);
}

Bookmark BufferedCursor::bookmark() const
{
    if (!m_hasRow)
        noCurrentRecord();
    // With a base table the bookmark is the primary key, which still finds the row after others
    // were added or removed. Otherwise it is the row's index, which fits only the list as loaded.
    if (m_base)
        return Bookmark(keyOf(row()));
    return Bookmark({ QVariant(m_current) });
}

void BufferedCursor::setBookmark(const Bookmark &bookmark)
{
    ensureOpen();
    if (m_base) {
        // Searches the keys held in memory from the start, so the cost grows with the row count;
        // the table is read only for the match, in goTo().
        for (int i = 0; i < m_rows->size(); ++i) {
            if (keyOf(m_rows->at(i)) == bookmark.key()) {
                goTo(i);
                return;
            }
        }
    } else if (bookmark.key().size() == 1) {
        bool ok = false;
        const int row = bookmark.key().first().toInt(&ok);
        if (ok && row >= 0 && row < m_rows->size()) {
            goTo(row);
            return;
        }
    }
    throw SpinologError(3159, QStringLiteral("Not a valid bookmark."), sourceRecordset());
}

void BufferedCursor::requery()
{
    ensureOpen();
    load();
    if (m_rows->isEmpty())
        setBeforeFirst(true);
    else
        goTo(0);
}

// The copy shares m_rows and starts at the same position; from then on each cursor moves by
// itself.
std::unique_ptr<Cursor> BufferedCursor::clone() const
{
    return std::unique_ptr<Cursor>(new BufferedCursor(*this));
}

const TableInfo *BufferedCursor::baseTable() const
{
    // Null for a snapshot even when the table is known, so only a dynaset offers a table to write
    // to.
    return m_base && m_type == RecordsetType::Dynaset ? &*m_base : nullptr;
}

// Puts the new row at the end whatever the query's sort order, and leaves the current position
// alone. A row that can't be read back by its key is not added.
void BufferedCursor::afterAdd(const QVariantList &key)
{
    QVector<QVariant> values;
    if (!fetchByKey(key, values))
        return;
    auto rows = std::make_shared<Rows>(*m_rows);
    rows->append(std::move(values));
    m_rows = std::move(rows);
}

void BufferedCursor::afterEdit(const QVariantList &key)
{
    QVector<QVariant> values;
    if (!fetchByKey(key, values))
        return;
    // The list is copied before the change because clones may hold the same one. Both the list and
    // the current row get the values as the table now has them.
    auto rows = std::make_shared<Rows>(*m_rows);
    (*rows)[m_current] = values;
    m_rows = std::move(rows);
    setRow(std::move(values));
    m_fresh = true;
}

void BufferedCursor::afterDelete()
{
    auto rows = std::make_shared<Rows>(*m_rows);
    rows->removeAt(m_current);
    m_rows = std::move(rows);
    // The deleted row is no longer current, but m_current stays, as moveNext() and movePrevious()
    // count from it.
    setNoCurrent();
    m_onDeleted = true;
}

ForwardCursor::ForwardCursor(std::shared_ptr<Connection> connection, QString name,
                             const QString &sql, const QVariantList &binds)
    : Cursor(std::move(connection))
    , m_name(std::move(name))
    , m_sql(sql)
    , m_binds(binds)
{
    start();
}

void ForwardCursor::start()
{
    m_query = m_connection->run(m_sql, m_binds, sourceRecordset(), true);
    const QSqlRecord record = m_query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    setFields(names);
    m_kinds = m_connection->resultKinds(record);
    // requery() comes through here too, so the count begins again at zero before the first row is
    // read.
    m_count = 0;
    setBeforeFirst(false);
    readRow();
}

void ForwardCursor::readRow()
{
    ensureOpen();
    if (!m_query.next()) {
        // A count of zero at the end means that the query gave no rows at all.
        setAfterLast(m_count == 0);
        m_query.finish();
        return;
    }
    QVector<QVariant> values(m_fieldNames.size());
    for (int i = 0; i < values.size(); ++i)
        values[i] = m_connection->readValue(m_query.value(i), m_kinds.at(i));
    // Counts the rows read so far, which is what recordCount() returns: after two moves from the
    // first row it is 3.
    ++m_count;
    setRow(std::move(values));
}

void ForwardCursor::moveFirst()
{
    // Rows already passed can't be read again, so this succeeds only while the first row is still
    // current.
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
