// SPDX-License-Identifier: GPL-2.0-or-later
#include "tablestatements.h"

#include "platform/db/sqldialect.h"

using namespace Qt::StringLiterals;

namespace Db::Internal {

// Builds the SQL text that reads, locks, inserts, updates and deletes one table's rows, with
// question marks for the values to bind. The constructor asks the dialect for the parts that
// differ between engines and assembles the fixed statements. Statements that vary by select list,
// key count or column set are built on first request and cached in mutable hashes, where an empty
// string means not built yet. Those methods return references into a QHash, which a later
// insertion may move, so use or copy the text before asking for another.
TableStatements::TableStatements(TableInfo table, const SqlDialect &dialect)
    : m_table(std::move(table))
    , m_quotedTable(SqlDialect::quote(m_table.name))
{
    QStringList terms;
    for (const QString &column : std::as_const(m_table.primaryKey))
        terms.append(SqlDialect::quote(column) + QLatin1String(" = ?"));
    m_keyCondition = terms.join(QLatin1String(" AND "));
    const QString byKey
        = QLatin1String(" FROM ") + m_quotedTable + QLatin1String(" WHERE ") + m_keyCondition;
    m_exists = QLatin1String("SELECT 1") + byKey;
    m_rowLockSuffix = dialect.rowLockSuffix();
    m_lockRow = m_exists + m_rowLockSuffix;
    const QStringList version = dialect.rowVersion(m_table);
    m_versionSize = int(version.size());
    m_versionList = version.join(QLatin1String(", "));
    m_readVersion = QLatin1String("SELECT ") + m_versionList + byKey;
    // One comparison per version expression, for update() to append after the key. A plain = would
    // never match where either side is NULL.
    for (const QString &expression : version)
        m_versionTerms.append(dialect.nullSafeEquals(expression));
    // A composite key leaves m_returning and m_inKeyList empty, and callers see that as
    // returnsKey() being false and selectByKeyList() being empty.
    if (m_table.primaryKey.size() == 1) {
        const QString key = SqlDialect::quote(m_table.primaryKey.first());
        m_returning = dialect.returningKey(key);
        if (const ColumnInfo *column = m_table.column(m_table.primaryKey.first()))
            m_inKeyList = dialect.inKeyList(key, column->kind);
    }
    m_remove
        = QLatin1String("DELETE FROM ") + m_quotedTable + QLatin1String(" WHERE ") + m_keyCondition;
}

QString TableStatements::selectWhere(const QString &selectList, const QString &condition) const
{
    return QLatin1String("SELECT ") + selectList + QLatin1String(" FROM ") + m_quotedTable
        + QLatin1String(" WHERE ") + condition;
}

const QString &TableStatements::selectByKey(const QString &selectList) const
{
    QString &sql = m_selects[selectList];
    if (sql.isEmpty())
        sql = selectWhere(selectList, m_keyCondition);
    return sql;
}

const QString &TableStatements::lockedSelectByKey(const QString &selectList) const
{
    QString &sql = m_lockedSelects[selectList];
    if (sql.isEmpty())
        sql = selectWhere(selectList, m_keyCondition) + m_rowLockSuffix;
    return sql;
}

const QString &TableStatements::versionAndSelectByKey(const QString &selectList) const
{
    // The version expressions come first, so the caller's own columns start at position
    // versionSize() of the result.
    QString &sql = m_versionSelects[selectList];
    if (sql.isEmpty())
        sql = selectWhere(m_versionList + QLatin1String(", ") + selectList, m_keyCondition);
    return sql;
}

const QString &TableStatements::selectByKeyList(const QString &selectList) const
{
    if (m_inKeyList.isEmpty())
        return m_inKeyList;
    QString &sql = m_listSelects[selectList];
    if (sql.isEmpty())
        sql = selectWhere(selectList, m_inKeyList);
    return sql;
}

const QString &TableStatements::selectByKeys(const QString &selectList, int keys) const
{
    // The number of keys is part of the cache key because it decides how many placeholders the
    // text has. It must be at least 1.
    QString &sql = m_batchSelects[qMakePair(selectList, keys)];
    if (!sql.isEmpty())
        return sql;
    QString condition;
    if (m_table.primaryKey.size() == 1) {
        // Three keys give "?, ?, ?, ", and chopping two characters drops the last separator.
        condition = SqlDialect::quote(m_table.primaryKey.first()) + QLatin1String(" IN (")
            + QString(u"?, "_s).repeated(keys).chopped(2) + QLatin1Char(')');
    } else {
        // Two keys of two fields give (a AND b) OR (a AND b), which binds four values; the four
        // characters chopped are the trailing " OR ".
        const QString one = QLatin1Char('(') + m_keyCondition + QLatin1Char(')');
        condition = QString(one + QLatin1String(" OR ")).repeated(keys).chopped(4);
    }
    sql = selectWhere(selectList, condition);
    return sql;
}

QByteArray TableStatements::shapeOf(const QVector<int> &columns, bool flag)
{
    // The raw bytes of the positions serve as the cache key, so the same columns in another order
    // make another statement, as their values bind in another order.
    QByteArray shape(reinterpret_cast<const char *>(columns.constData()),
        columns.size() * qsizetype(sizeof(int)));
    shape.append(flag ? '1' : '0');
    return shape;
}

const QString &TableStatements::insert(const QVector<int> &columns, bool returnKey) const
{
    QString &sql = m_inserts[shapeOf(columns, returnKey)];
    if (!sql.isEmpty())
        return sql;
    sql = QLatin1String("INSERT INTO ") + m_quotedTable;
    // An empty column list with empty VALUES is not valid in SQLite or PostgreSQL.
    if (columns.isEmpty()) {
        sql += QLatin1String(" DEFAULT VALUES");
    } else {
        QStringList names;
        for (int column : columns)
            names.append(SqlDialect::quote(m_table.columns.at(column).name));
        sql += QLatin1String(" (") + names.join(QLatin1String(", ")) + QLatin1String(") VALUES (")
            + QString(u"?, "_s).repeated(int(columns.size())).chopped(2) + QLatin1Char(')');
    }
    if (returnKey)
        sql += m_returning;
    return sql;
}

const QString &TableStatements::update(const QVector<int> &columns, bool checkVersion) const
{
    QString &sql = m_updates[shapeOf(columns, checkVersion)];
    if (!sql.isEmpty())
        return sql;
    QStringList assignments;
    for (int column : columns)
        assignments.append(
            SqlDialect::quote(m_table.columns.at(column).name) + QLatin1String(" = ?"));
    // Values bind in the order of the text: the new column values, the key, then the row version
    // if checked.
    sql = QLatin1String("UPDATE ") + m_quotedTable + QLatin1String(" SET ")
        + assignments.join(QLatin1String(", ")) + QLatin1String(" WHERE ") + m_keyCondition;
    if (checkVersion)
        sql += QLatin1String(" AND ") + m_versionTerms.join(QLatin1String(" AND "));
    return sql;
}

} // namespace Db::Internal
