// SPDX-License-Identifier: GPL-2.0-or-later
#include "tablecursor.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <utility>

namespace Db::Internal {

namespace {
QString q(const QString &identifier)
{
    return SqlDialect::quote(identifier);
}
} // namespace

TableCursor::TableCursor(std::shared_ptr<Connection> connection, const QString &table)
    : Cursor(std::move(connection))
    , m_table(m_connection->tableInfo(table))
{
    if (m_table.primaryKey.isEmpty())
        throw SpinologError(ErrorNumber::OperationNotSupported,
                            QStringLiteral("Table '%1' has no primary key.").arg(table),
                            sourceRecordset());
    QStringList names;
    QStringList quoted;
    for (const ColumnInfo &column : std::as_const(m_table.columns)) {
        names.append(column.name);
        quoted.append(q(column.name));
    }
    setFields(names);
    setKeyPositions(m_table.primaryKey);
    setTableColumns(m_table);
    m_selectList = quoted.join(QLatin1String(", "));
    m_index = QStringLiteral("PrimaryKey");
    applyOrder(m_table.primaryKey);
    if (!fetchOne(QString(), {}, true))
        setBeforeFirst(true);
}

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
    m_orderNotNull.clear();
    for (const QString &column : std::as_const(m_orderColumns)) {
        const int position = m_table.columnIndex(column);
        m_orderPositions.append(position);
        m_orderNotNull.append(m_table.columns.at(position).notNull);
    }
}

void TableCursor::setIndex(const QString &indexName)
{
    ensureOpen();
    const IndexInfo *info = m_table.index(indexName);
    if (!info)
        raise(ErrorNumber::NotIndexed, sourceRecordset(), indexName);
    m_index = info->name;
    applyOrder(info->fields);
    m_statements.clear();
    // As with the old engine, a new index leaves the recordset on its first row.
    if (!fetchOne(QString(), {}, true))
        setBeforeFirst(true);
}

QString TableCursor::orderBy(bool ascending) const
{
    QString sql = QStringLiteral(" ORDER BY ");
    for (int i = 0; i < m_orderColumns.size(); ++i) {
        if (i > 0)
            sql += QLatin1String(", ");
        sql += q(m_orderColumns.at(i)) + (ascending ? QLatin1String(" ASC") : QLatin1String(" DESC"));
    }
    return sql;
}

QString TableCursor::keyClause(int count, const QVariantList &values, Compare compare,
                               QVariantList &binds) const
{
    const bool nullsFirst = m_connection->dialect().nullsSortFirst();
    bool simple = compare != Compare::Equal;
    for (int i = 0; i < count && simple; ++i)
        simple = m_orderNotNull.at(i) && !values.at(i).isNull();

    if (compare == Compare::Equal) {
        QStringList terms;
        for (int i = 0; i < count; ++i) {
            if (values.at(i).isNull()) {
                terms.append(q(m_orderColumns.at(i)) + QLatin1String(" IS NULL"));
            } else {
                terms.append(q(m_orderColumns.at(i)) + QLatin1String(" = ?"));
                binds.append(values.at(i));
            }
        }
        return terms.join(QLatin1String(" AND "));
    }

    const bool greater = compare == Compare::Greater || compare == Compare::GreaterEqual;
    const bool inclusive = compare == Compare::GreaterEqual || compare == Compare::LessEqual;
    const QLatin1String op = greater ? (inclusive ? QLatin1String(">=") : QLatin1String(">"))
                                     : (inclusive ? QLatin1String("<=") : QLatin1String("<"));
    if (simple) {
        if (count == 1) {
            binds.append(values.at(0));
            return q(m_orderColumns.at(0)) + QLatin1Char(' ') + op + QLatin1String(" ?");
        }
        QStringList columns;
        QStringList marks;
        for (int i = 0; i < count; ++i) {
            columns.append(q(m_orderColumns.at(i)));
            marks.append(QStringLiteral("?"));
            binds.append(values.at(i));
        }
        return QLatin1Char('(') + columns.join(QLatin1String(", ")) + QLatin1String(") ") + op
            + QLatin1String(" (") + marks.join(QLatin1String(", ")) + QLatin1Char(')');
    }

    // The general form, with NULL placed where the engine's index puts it:
    //   after(1) OR (equal(1) AND (after(2) OR (equal(2) AND ...)))
    QString sql;
    int open = 0;
    for (int i = 0; i < count; ++i) {
        const QString column = q(m_orderColumns.at(i));
        const QVariant &value = values.at(i);
        const bool notNull = m_orderNotNull.at(i);
        const bool nullLow = greater ? nullsFirst : !nullsFirst; // NULL on the far side
        QString beyond;
        if (value.isNull()) {
            beyond = nullLow ? column + QLatin1String(" IS NOT NULL") : QStringLiteral("1 = 0");
        } else {
            beyond = column + (greater ? QLatin1String(" > ?") : QLatin1String(" < ?"));
            binds.append(value);
            if (!notNull && !nullLow)
                beyond = QLatin1Char('(') + beyond + QLatin1String(" OR ") + column
                    + QLatin1String(" IS NULL)");
        }
        const bool last = i == count - 1;
        if (last) {
            if (inclusive) {
                QString equal;
                if (value.isNull()) {
                    equal = column + QLatin1String(" IS NULL");
                } else {
                    equal = column + QLatin1String(" = ?");
                    binds.append(value);
                }
                sql += QLatin1Char('(') + beyond + QLatin1String(" OR ") + equal + QLatin1Char(')');
            } else {
                sql += beyond;
            }
        } else {
            sql += QLatin1Char('(') + beyond + QLatin1String(" OR (");
            if (value.isNull()) {
                sql += column + QLatin1String(" IS NULL AND ");
            } else {
                sql += column + QLatin1String(" = ? AND ");
                binds.append(value);
            }
            open += 2;
        }
    }
    sql += QString(open, QLatin1Char(')'));
    return sql;
}

bool TableCursor::fetchOne(const QString &where, const QVariantList &binds, bool ascending,
                           int offset)
{
    ensureOpen();
    // Statements are built once per shape and kept.
    const QString cacheKey = where + (ascending ? QLatin1Char('A') : QLatin1Char('D'))
        + (offset > 0 ? QLatin1Char('O') : QLatin1Char(' '));
    QString &sql = m_statements[cacheKey];
    if (sql.isEmpty()) {
        sql = QLatin1String("SELECT ") + m_selectList + QLatin1String(" FROM ") + q(m_table.name);
        if (!where.isEmpty())
            sql += QLatin1String(" WHERE ") + where;
        sql += orderBy(ascending) + QLatin1String(" LIMIT 1");
        if (offset > 0)
            sql += QLatin1String(" OFFSET ?");
    }
    QVariantList values = binds;
    if (offset > 0)
        values.append(offset);
    QSqlQuery &query = m_connection->runCached(sql, values, sourceRecordset());
    if (!query.next()) {
        query.finish();
        return false;
    }
    QVector<QVariant> row(m_table.columns.size());
    for (int i = 0; i < row.size(); ++i)
        row[i] = m_connection->readValue(query.value(i), m_table.columns.at(i).kind);
    query.finish();
    setRow(std::move(row));
    return true;
}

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
    if (!fetchOne(QString(), {}, true)) {
        setBeforeFirst(true);
        noCurrentRecord();
    }
}

void TableCursor::moveLast()
{
    m_onDeleted = false;
    if (!fetchOne(QString(), {}, false)) {
        setBeforeFirst(true);
        noCurrentRecord();
    }
}

void TableCursor::moveNext()
{
    const bool fromDeleted = std::exchange(m_onDeleted, false);
    if (!m_hasRow && !fromDeleted) {
        if (m_eof)
            noCurrentRecord();
        if (!fetchOne(QString(), {}, true))
            setAfterLast(true);
        return;
    }
    QVariantList binds;
    const QString where = keyClause(int(m_orderColumns.size()), orderValues(), Compare::Greater, binds);
    if (!fetchOne(where, binds, true))
        setAfterLast(false);
}

void TableCursor::movePrevious()
{
    const bool fromDeleted = std::exchange(m_onDeleted, false);
    if (!m_hasRow && !fromDeleted) {
        if (m_bof)
            noCurrentRecord();
        if (!fetchOne(QString(), {}, false))
            setBeforeFirst(true);
        return;
    }
    QVariantList binds;
    const QString where = keyClause(int(m_orderColumns.size()), orderValues(), Compare::Less, binds);
    if (!fetchOne(where, binds, false))
        setBeforeFirst(false);
}

void TableCursor::seek(const QString &comparison, const QVariantList &key)
{
    m_onDeleted = false;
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
                            QStringLiteral("Invalid comparison '%1' for Seek.").arg(comparison),
                            sourceRecordset());
    if (key.isEmpty() || key.size() > m_indexFieldCount)
        throw SpinologError(ErrorNumber::InvalidProcedureCall,
                            QStringLiteral("Seek needs 1 to %1 key values.").arg(m_indexFieldCount),
                            sourceRecordset());
    QVariantList values;
    for (int i = 0; i < key.size(); ++i) {
        const ColumnInfo &column = m_table.columns.at(m_orderPositions.at(i));
        QVariant value = key.at(i);
        if (column.kind == ColumnKind::DateTime && value.typeId() == QMetaType::QString)
            value = m_connection->readValue(value, ColumnKind::DateTime);
        values.append(value);
    }
    QVariantList binds;
    const QString where = keyClause(int(values.size()), values, compare, binds);
    const bool ascending = compare == Compare::Equal || compare == Compare::Greater
        || compare == Compare::GreaterEqual;
    const bool found = fetchOne(where, binds, ascending);
    m_noMatch = !found;
    if (!found)
        setNoCurrent();
}

int TableCursor::recordCount()
{
    ensureOpen();
    QSqlQuery &query = m_connection->runCached(
        QLatin1String("SELECT COUNT(*) FROM ") + q(m_table.name), {}, sourceRecordset());
    const int count = query.next() ? query.value(0).toInt() : 0;
    query.finish();
    return count;
}

int TableCursor::absolutePosition()
{
    if (!m_hasRow)
        return -1;
    QVariantList binds;
    const QString where = keyClause(int(m_orderColumns.size()), orderValues(), Compare::Less, binds);
    QSqlQuery &query = m_connection->runCached(QLatin1String("SELECT COUNT(*) FROM ")
                                                   + q(m_table.name) + QLatin1String(" WHERE ") + where,
                                               binds, sourceRecordset());
    const int position = query.next() ? query.value(0).toInt() : -1;
    query.finish();
    return position;
}

void TableCursor::setAbsolutePosition(int position)
{
    m_onDeleted = false;
    if (position < 0 || !fetchOne(QString(), {}, true, position))
        raise(ErrorNumber::NoCurrentRecord, sourceRecordset());
}

Bookmark TableCursor::bookmark() const
{
    return Bookmark(currentKey());
}

void TableCursor::setBookmark(const Bookmark &bookmark)
{
    m_onDeleted = false;
    ensureOpen();
    const QVariantList &key = bookmark.key();
    if (key.size() != m_table.primaryKey.size())
        throw SpinologError(3159, QStringLiteral("Not a valid bookmark."), sourceRecordset());
    QStringList terms;
    for (const QString &column : std::as_const(m_table.primaryKey))
        terms.append(q(column) + QLatin1String(" = ?"));
    if (!fetchOne(terms.join(QLatin1String(" AND ")), key, true))
        raise(ErrorNumber::RecordDeleted, sourceRecordset());
}

void TableCursor::requery()
{
    if (m_hasRow) {
        try {
            setBookmark(bookmark());
            return;
        } catch (const SpinologError &) {
        }
    }
    if (!fetchOne(QString(), {}, true))
        setBeforeFirst(true);
}

std::unique_ptr<Cursor> TableCursor::clone() const
{
    auto copy = std::make_unique<TableCursor>(m_connection, m_table.name);
    if (m_index != copy->m_index)
        copy->setIndex(m_index);
    if (m_hasRow)
        copy->setBookmark(bookmark());
    return copy;
}

void TableCursor::afterEdit(const QVariantList &key)
{
    setBookmark(Bookmark(key));
}

void TableCursor::afterDelete()
{
    setNoCurrent();
    m_onDeleted = true;
}

} // namespace Db::Internal
