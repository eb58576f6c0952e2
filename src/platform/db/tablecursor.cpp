// SPDX-License-Identifier: GPL-2.0-or-later
#include "tablecursor.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/tablestatements.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace Db::Internal {

namespace {
// Moves through one table in index order without holding a result open: each position is the
// current row's key, and a move queries for the rows beyond it. applyOrder() fixes the sort
// columns, probes() turns a comparison into SQL, and readBeyond() runs it range by range. step()
// serves rows from m_ahead where it can and refills it in batches, while the other moves drop it
// first. Bookmarks hold the primary key, so they find a row under whichever index is in use.
QString q(const QString &identifier)
{
    return SqlDialect::quote(identifier);
}
} // namespace

TableCursor::TableCursor(std::shared_ptr<Connection> connection, const QString &table)
    : Cursor(std::move(connection))
    , m_table(m_connection->schema().tableInfo(table))
    , m_writeKey(WriteLog::key(m_table.name))
{
    // The primary key completes the sort order and identifies rows for bookmarks, so a table
    // without one cannot be walked.
    if (m_table.primaryKey.isEmpty())
        throw SpinologError(ErrorNumber::OperationNotSupported,
            u"Table '%1' has no primary key."_s.arg(table), sourceRecordset());
    QStringList names;
    for (const ColumnInfo &column : std::as_const(m_table.columns))
        names.append(column.name);
    setFields(names);
    setKeyPositions(m_table.primaryKey);
    setTableColumns(m_table);
    const auto statements = m_connection->schema().tableStatements(table);
    m_selectFrom = QLatin1String("SELECT ") + m_quotedFieldNames.join(QLatin1String(", "))
        + QLatin1String(" FROM ") + q(m_table.name);
    m_byKey = statements->selectByKey(m_quotedFieldNames.join(QLatin1String(", ")));
    m_index = u"PrimaryKey"_s;
    // The order must be set before fetchEnd(), which takes its ORDER BY from m_ranges.
    applyOrder(m_table.primaryKey);
    if (!fetchEnd(true))
        setBeforeFirst(true);
}

// Appends the primary key columns that the index lacks, so that rows with equal index values still
// have a definite order and a move neither skips nor repeats one. An index on Name with the key Id
// sorts by Name, Id; an index on Id, Name gains nothing. m_indexFieldCount keeps the index's own
// length, which limits a Seek.
void TableCursor::applyOrder(const QStringList &indexFields)
{
    m_orderColumns = indexFields;
    m_indexFieldCount = int(indexFields.size());
    for (const QString &key : std::as_const(m_table.primaryKey)) {
        bool present = false;
        for (const QString &field : indexFields)
            present = present || field.compare(key, Qt::CaseInsensitive) == 0;
        if (!present)
            m_orderColumns.append(key);
    }
    m_orderPositions.clear();
    QStringList quoted;
    QVector<bool> notNull;
    for (const QString &column : std::as_const(m_orderColumns)) {
        const int position = m_table.columnIndex(column);
        m_orderPositions.append(position);
        quoted.append(q(m_table.columns.at(position).name));
        notNull.append(m_table.columns.at(position).notNull);
    }
    m_ranges
        = std::make_unique<IndexRanges>(quoted, notNull, m_connection->dialect().nullsSortFirst());
    // The cached statements contain the old conditions and ORDER BY and would return rows in the
    // wrong order.
    m_probes.clear();
}

void TableCursor::setIndex(const QString &indexName)
{
    ensureOpen();
    const IndexInfo *info = m_table.index(indexName);
    if (!info)
        raise(ErrorNumber::NotIndexed, sourceRecordset(), indexName);
    m_index = info->name;
    applyOrder(info->fields);
    // Rows read ahead follow the previous index and are no longer the neighbours of the current
    // one.
    m_ahead.drop();
    // As with the old engine, a new index leaves the recordset on its first row.
    if (!fetchEnd(true))
        setBeforeFirst(true);
}

const QVector<TableCursor::Probe> &TableCursor::probes(
    Compare compare, const QVariantList &key, int limit)
{
    // The statements depend on the comparison, the number of key values,
    // which of them are Null and the rows asked for: built once per shape.
    Q_ASSERT(key.size() < 55);
    // The comparison takes the low three bits, the key size the six from bit 3, and the Null flags
    // start at bit 9. Two values with the second Null give the comparison plus 16 (2 << 3) plus
    // 1024 (1 << 10). The assertion keeps the size within its six bits and the flags within 64.
    quint64 shape = quint64(compare) | quint64(key.size()) << 3;
    QVector<bool> nullKey(key.size());
    for (int i = 0; i < key.size(); ++i) {
        nullKey[i] = key.at(i).isNull();
        if (nullKey[i])
            shape |= quint64(1) << (9 + i);
    }
    auto it = m_probes.find({ shape, limit });
    if (it != m_probes.end())
        return it.value();
    // Less and LessEqual read downwards, so that the first row returned is the one nearest the
    // key.
    const bool ascending = compare == Compare::Equal || compare == Compare::Greater
        || compare == Compare::GreaterEqual;
    // The limit is part of the text, not a bound value, so that the server
    // plans each batch size as the index range it is.
    const QString order = QLatin1String(" ORDER BY ") + m_ranges->orderBy(ascending)
        + QLatin1String(" LIMIT ") + QString::number(limit);
    QVector<Probe> built;
    for (const IndexRanges::Range &range : m_ranges->ranges(compare, nullKey)) {
        const QString where
            = range.condition.isEmpty() ? QString() : QLatin1String(" WHERE ") + range.condition;
        // Each probe stores positions in the key, not values, so one cached statement serves
        // different keys of the same shape.
        built.append({ m_selectFrom + where + order, range.values });
    }
    return m_probes.insert({ shape, limit }, built).value();
}

bool TableCursor::fetchNearest(Compare compare, const QVariantList &key)
{
    QVector<QVector<QVariant>> rows = readBeyond(compare, key, 1);
    // With no match the current row stays as it was; the caller decides what state the cursor
    // takes.
    if (rows.isEmpty())
        return false;
    setRow(std::move(rows.first()));
    return true;
}

QVector<QVector<QVariant>> TableCursor::readBeyond(
    Compare compare, const QVariantList &key, int limit)
{
    ensureOpen();
    // The ranges lie in index order from the key outwards: the rows of the
    // first come before those of the next.
    QVector<QVector<QVariant>> rows;
    for (const Probe &probe : probes(compare, key, limit)) {
        QVariantList values;
        values.reserve(probe.values.size());
        for (int position : probe.values)
            values.append(key.at(position));
        // The limit counts the rows of all ranges together. With a limit of 10, a first range that
        // gives 4 rows leaves 6 to read from the next, although that statement also says LIMIT 10.
        readRows(probe.sql, values, limit, rows);
        if (rows.size() == limit)
            break;
    }
    return rows;
}

// Ascending gives the first row of the index, descending the last. The offset counts from that
// end, so 3 ascending is the fourth row. False means that no such row exists, and the current row
// is then unchanged.
bool TableCursor::fetchEnd(bool ascending, int offset)
{
    ensureOpen();
    QString sql = m_selectFrom + QLatin1String(" ORDER BY ") + m_ranges->orderBy(ascending)
        + QLatin1String(" LIMIT 1");
    if (offset == 0)
        return fetch(sql, {});
    return fetch(sql + QLatin1String(" OFFSET ?"), { offset });
}

bool TableCursor::fetch(const QString &sql, const QVariantList &values)
{
    QVector<QVector<QVariant>> rows;
    readRows(sql, values, 1, rows);
    if (rows.isEmpty())
        return false;
    setRow(std::move(rows.first()));
    return true;
}

void TableCursor::readRows(
    const QString &sql, const QVariantList &values, int limit, QVector<QVector<QVariant>> &rows)
{
    // The lease must live as long as the loop, since its end resets the query. Values are
    // therefore copied into rows here.
    const Statement statement = m_connection->execute(sql, values, sourceRecordset());
    QSqlQuery &query = statement.query();
    const int columns = int(m_table.columns.size());
    // The size is tested first, so no row is fetched that would then be thrown away.
    while (rows.size() < limit && query.next()) {
        QVector<QVariant> row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = m_connection->readValue(query.value(i), m_table.columns.at(i).kind);
        rows.append(std::move(row));
    }
}

// The values follow m_orderColumns, primary key columns included, which is the order that the
// positions in a range refer to.
QVariantList TableCursor::orderValues() const
{
    QVariantList values;
    values.reserve(m_orderPositions.size());
    for (int position : m_orderPositions)
        values.append(m_row.at(position));
    return values;
}

void TableCursor::moveFirst()
{
    m_onDeleted = false;
    // Dropped even though the target is a fixed end: rows kept from the old position would
    // otherwise be served by the next step().
    m_ahead.drop();
    if (!fetchEnd(true)) {
        setBeforeFirst(true);
        noCurrentRecord();
    }
}

void TableCursor::moveLast()
{
    m_onDeleted = false;
    m_ahead.drop();
    if (!fetchEnd(false)) {
        setBeforeFirst(true);
        noCurrentRecord();
    }
}

void TableCursor::moveNext()
{
    step(true);
}

void TableCursor::movePrevious()
{
    step(false);
}

void TableCursor::step(bool forward)
{
    // After a delete there is no current row, but the move still starts from the deleted row's
    // key, which orderValues() reads from m_row. The flag is cleared here, so it serves one move.
    const bool fromDeleted = std::exchange(m_onDeleted, false);
    if (!m_hasRow && !fromDeleted) {
        // Before the first row, after the last or off a failed Seek: the
        // move starts at that end of the index.
        if (forward ? m_eof : m_bof)
            noCurrentRecord();
        m_ahead.drop();
        if (!fetchEnd(forward))
            forward ? setAfterLast(true) : setBeforeFirst(true);
        return;
    }
    ensureOpen();
    // Counted before the read, so that a write made through this log afterwards gives a different
    // count when the kept rows are next asked for.
    const quint64 writes = m_connection->writes().count(m_writeKey);
    const int refreshMs = m_connection->rowRefreshMs();
    if (auto row = m_ahead.take(forward, writes, refreshMs)) {
        setRow(std::move(*row));
        return;
    }
    const int size = m_ahead.nextSize(forward, refreshMs);
    // All order columns go into the key, and the comparison is strict, so the current row is left
    // out but others with the same index values are not.
    QVector<QVector<QVariant>> rows
        = readBeyond(forward ? Compare::Greater : Compare::Less, orderValues(), size);
    if (rows.isEmpty()) {
        m_ahead.drop();
        forward ? setAfterLast(false) : setBeforeFirst(false);
        return;
    }
    // The nearest row becomes current and the rest wait in m_ahead: of a batch of 8, 7 are kept
    // for later steps in this direction.
    setRow(std::move(rows.first()));
    rows.removeFirst();
    m_ahead.keep(forward, size, std::move(rows), writes);
}

void TableCursor::seek(const QString &comparison, const QVariantList &key)
{
    m_onDeleted = false;
    m_ahead.drop();
    ensureOpen();
    Compare compare;
    const QString op = comparison.trimmed();
    if (op == QLatin1String("="))
        compare = Compare::Equal;
    else if (op == QLatin1String(">"))
        compare = Compare::Greater;
    else if (op == QLatin1String(">="))
        compare = Compare::GreaterEqual;
    else if (op == QLatin1String("<"))
        compare = Compare::Less;
    else if (op == QLatin1String("<="))
        compare = Compare::LessEqual;
    else
        throw SpinologError(ErrorNumber::InvalidProcedureCall,
            u"Invalid comparison '%1' for Seek."_s.arg(comparison), sourceRecordset());
    // A key may cover only the leading fields of the index, but not the primary key columns that
    // applyOrder() appended: an index on Name accepts one value, even when the rows sort by Name,
    // Id.
    if (key.isEmpty() || key.size() > m_indexFieldCount)
        throw SpinologError(ErrorNumber::InvalidProcedureCall,
            u"Seek needs 1 to %1 key values."_s.arg(m_indexFieldCount), sourceRecordset());
    QVariantList values;
    for (int i = 0; i < key.size(); ++i) {
        const ColumnInfo &column = m_table.columns.at(m_orderPositions.at(i));
        QVariant value = key.at(i);
        // A date given as text is converted as a stored one would be, so that it is bound in the
        // same form as other date keys.
        if (column.kind == ColumnKind::DateTime && value.typeId() == QMetaType::QString)
            value = m_connection->readValue(value, ColumnKind::DateTime);
        values.append(value);
    }
    const bool found = fetchNearest(compare, values);
    m_noMatch = !found;
    // A failed Seek leaves no current row; a following MoveNext or MovePrevious then starts from
    // an end of the index.
    if (!found)
        setNoCurrent();
}

int TableCursor::recordCount()
{
    ensureOpen();
    const Statement count = m_connection->execute(
        QLatin1String("SELECT COUNT(*) FROM ") + q(m_table.name), {}, sourceRecordset());
    return count->next() ? count->value(0).toInt() : 0;
}

// Counts from zero, and gives -1 without a current row. The number is worked out by a query on
// each call, so it reflects rows added or removed before this one since it was read.
int TableCursor::absolutePosition()
{
    if (!m_hasRow)
        return -1;
    // The rows before this one: every range below its key.
    const QVariantList key = orderValues();
    QVector<bool> nullKey(key.size());
    for (int i = 0; i < key.size(); ++i)
        nullKey[i] = key.at(i).isNull();
    QStringList conditions;
    QVariantList values;
    for (const IndexRanges::Range &range : m_ranges->ranges(Compare::Less, nullKey)) {
        // Here the ranges join in one count, unlike in readBeyond(). The parentheses keep each
        // condition whole between the ORs, and the values are appended in the same order because
        // the placeholders are positional.
        conditions.append(QLatin1Char('(') + range.condition + QLatin1Char(')'));
        for (int position : range.values)
            values.append(key.at(position));
    }
    // No range below the key means that nothing sorts before this row, so it is the first.
    if (conditions.isEmpty())
        return 0;
    const Statement count = m_connection->execute(QLatin1String("SELECT COUNT(*) FROM ")
            + q(m_table.name) + QLatin1String(" WHERE ") + conditions.join(QLatin1String(" OR ")),
        values, sourceRecordset());
    return count->next() ? count->value(0).toInt() : -1;
}

void TableCursor::setAbsolutePosition(int position)
{
    m_onDeleted = false;
    m_ahead.drop();
    // The position is an offset from the first row, so 0 is that row, and in a table of 5 rows
    // position 5 raises the error.
    if (position < 0 || !fetchEnd(true, position))
        raise(ErrorNumber::NoCurrentRecord, sourceRecordset());
}

Bookmark TableCursor::bookmark() const
{
    return Bookmark(currentKey());
}

void TableCursor::setBookmark(const Bookmark &bookmark)
{
    m_onDeleted = false;
    m_ahead.drop();
    ensureOpen();
    const QVariantList &key = bookmark.key();
    // Only the number of values is checked here: a single value is refused for a key of two
    // columns. Whether the row exists shows in the fetch that follows.
    if (key.size() != m_table.primaryKey.size())
        throw SpinologError(3159, u"Not a valid bookmark."_s, sourceRecordset());
    if (!fetch(m_byKey, key))
        raise(ErrorNumber::RecordDeleted, sourceRecordset());
}

void TableCursor::requery()
{
    m_ahead.drop();
    if (m_hasRow) {
        // Stays on the same row when it can still be read; if it is gone or the read fails, the
        // error is swallowed and the cursor goes to the first row.
        try {
            setBookmark(bookmark());
            return;
        } catch (const SpinologError &) { }
    }
    if (!fetchEnd(true))
        setBeforeFirst(true);
}

std::unique_ptr<Cursor> TableCursor::clone() const
{
    auto copy = std::make_unique<TableCursor>(m_connection, m_table.name);
    // The index comes before the bookmark, because setIndex() moves to the first row and would
    // lose the position.
    if (m_index != copy->m_index)
        copy->setIndex(m_index);
    if (m_hasRow)
        copy->setBookmark(bookmark());
    return copy;
}

void TableCursor::readCurrentAgain(const QVariantList &key)
{
    setBookmark(Bookmark(key));
}

// Takes the key as a parameter because the edit may have changed it. Reading the row back also
// picks up values that the database itself filled in, and drops rows read ahead from the old
// position.
void TableCursor::afterEdit(const QVariantList &key)
{
    setBookmark(Bookmark(key));
}

void TableCursor::afterDelete()
{
    m_ahead.drop();
    setNoCurrent();
    // Lets the next step() continue from where the deleted row stood, instead of starting from an
    // end of the index.
    m_onDeleted = true;
}

} // namespace Db::Internal
