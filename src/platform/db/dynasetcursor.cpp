// SPDX-License-Identifier: GPL-2.0-or-later
#include "dynasetcursor.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/snapshotcursor.h"
#include "platform/db/tablestatements.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace Db::Internal {

namespace {

// The statement as a subquery: without the ";" that may end it.
QString asSubquery(const QString &sql)
{
    QString inner = sql.trimmed();
    while (inner.endsWith(QLatin1Char(';')))
        inner = inner.chopped(1).trimmed();
    return QLatin1String("(\n") + inner + QLatin1String("\n)");
}

} // namespace

std::unique_ptr<Cursor> DynasetCursor::open(std::shared_ptr<Connection> connection, QString name,
    QString sql, QVariantList values, const TableInfo &table)
{
    ResultRows first = readFirstRows(*connection, sql, values, table);
    if (!first.layout->binding(table).writesBackByKey) {
        if (first.complete)
            return std::make_unique<SnapshotCursor>(std::move(connection), RecordsetType::Dynaset,
                std::move(name), std::move(sql), std::move(values), std::move(first));
        return std::make_unique<SnapshotCursor>(std::move(connection), RecordsetType::Dynaset,
            std::move(name), std::move(sql), std::move(values));
    }
    return std::unique_ptr<Cursor>(new DynasetCursor(std::move(connection), std::move(name),
        std::move(sql), std::move(values), table, std::move(first)));
}

int DynasetCursor::firstRows(const Connection &connection)
{
    return connection.dialect().runsInProcess() ? FirstRowsInProcess : PageSize;
}

ResultRows DynasetCursor::readFirstRows(
    Connection &connection, const QString &sql, const QVariantList &values, const TableInfo &table)
{
    // One row more tells whether the keys must be read apart.
    const int rows = firstRows(connection);
    return readResult(connection,
        QLatin1String("SELECT * FROM ") + asSubquery(sql) + QLatin1String(" AS \"rows\" LIMIT ")
            + QString::number(rows + 1),
        values, &table, rows);
}

DynasetCursor::DynasetCursor(std::shared_ptr<Connection> connection, QString name, QString sql,
    QVariantList values, const TableInfo &table, ResultRows first)
    : ListCursor(std::move(connection))
    , m_table(table)
    , m_writeKey(WriteLog::key(table.name))
    , m_name(std::move(name))
    , m_sql(std::move(sql))
    , m_values(std::move(values))
{
    const TableBinding &binding = first.layout->binding(m_table);
    setFields(*first.layout);
    setKeyPositions(m_table.primaryKey);
    m_tableColumns = binding.tableColumns;
    m_kinds = first.kinds;
    m_selectList = binding.selectList;
    m_rowSql = m_connection->schema().tableStatements(m_table.name)->selectByKey(m_selectList);
    QStringList keyFields;
    for (int position : std::as_const(m_keyPositions))
        keyFields.append(m_quotedFieldNames.at(position));
    m_keysSql = QLatin1String("SELECT ") + keyFields.join(QLatin1String(", "))
        + QLatin1String(" FROM ") + asSubquery(m_sql) + QLatin1String(" AS \"keys\"");

    m_clock.start();
    load(std::move(first));
    start();
}

void DynasetCursor::load(ResultRows first)
{
    m_cache.clear();
    m_batches.clear();
    m_writesSeen = m_connection->writes().count(m_writeKey);
    QVector<RowKey> firstKeys;
    firstKeys.reserve(first.rows.size());
    for (const QVector<QVariant> &row : std::as_const(first.rows))
        firstKeys.append(RowKey(keyOf(row)));
    QVector<RowKey> keys;
    if (first.complete) {
        keys = firstKeys;
    } else {
        const Statement statement = m_connection->execute(m_keysSql, m_values, sourceRecordset());
        QSqlQuery &query = statement.query();
        const int parts = int(m_keyPositions.size());
        QVariantList key(parts);
        while (query.next()) {
            for (int i = 0; i < parts; ++i)
                key[i] = m_connection->readValue(query.value(i), m_kinds.at(m_keyPositions.at(i)));
            keys.append(RowKey(key));
        }
    }
    // The first page was read with the statement: a walk goes on from it.
    m_pageFirst = 0;
    m_pageEnd = int(firstKeys.size());
    m_pageSize = firstRows(*m_connection);
    keep(std::move(firstKeys), std::move(first.rows));
    m_keys = std::make_shared<Keyset>(std::move(keys));
    m_loaded = false;
    m_written = false;
}

Keyset &DynasetCursor::keys()
{
    if (m_keys.use_count() > 1)
        m_keys = std::make_shared<Keyset>(*m_keys);
    return *m_keys;
}

void DynasetCursor::goTo(int position)
{
    ensureOpen();
    m_position = position;
    m_loaded = false;
    m_written = false;
    setPosition();
}

const QVector<QVariant> &DynasetCursor::row() const
{
    ensureOpen();
    if (!m_hasRow)
        noCurrentRecord();
    if (!m_loaded)
        loadCurrent();
    if (m_deleted)
        raise(ErrorNumber::RecordDeleted, sourceRecordset());
    return m_current;
}

void DynasetCursor::forgetRowsBeforeWrites() const
{
    const quint64 writes = m_connection->writes().count(m_writeKey);
    if (writes == m_writesSeen)
        return;
    m_cache.clear();
    m_batches.clear();
    m_writesSeen = writes;
}

void DynasetCursor::loadCurrent() const
{
    forgetRowsBeforeWrites();
    const RowKey &key = m_keys->at(m_position);
    if (std::exchange(m_written, false)) {
        QVector<QVariant> values;
        if (readRow(key, values)) {
            keep({ key }, { values });
            m_current = std::move(values);
            m_deleted = false;
            m_loaded = true;
            return;
        }
        // Gone since it was written: the page read below says so.
    }
    auto cached = m_cache.constFind(key);
    if (cached == m_cache.constEnd()
        || m_clock.elapsed() - cached->readAt >= m_connection->rowRefreshMs()) {
        readPage(m_position);
        cached = m_cache.constFind(key);
        Q_ASSERT(cached != m_cache.constEnd());
    }
    m_current = cached->values;
    m_deleted = cached->deleted;
    m_loaded = true;
}

void DynasetCursor::readPage(int position) const
{
    // Reaching the page after (or before) the last one read is a walk: its
    // pages grow. Keys of several columns stay at a page, as each adds a
    // condition of its own to the statement.
    const bool walking
        = m_keyPositions.size() == 1 && (position == m_pageEnd || position == m_pageFirst - 1);
    m_pageSize = walking ? qMin(2 * m_pageSize, int(MaxPageSize)) : int(PageSize);
    int first;
    if (!walking)
        first = position - position % PageSize;
    else if (position == m_pageEnd)
        first = position;
    else
        first = qMax(0, position - m_pageSize + 1);
    readRows(first, m_pageSize);
}

void DynasetCursor::readRows(int first, int size) const
{
    const int last = qMin(first + size, count());
    m_pageFirst = first;
    m_pageEnd = last;
    QVector<RowKey> keys;
    keys.reserve(size);
    QVariantList values;
    for (int i = first; i < last; ++i) {
        keys.append(m_keys->at(i));
        values += keys.last().values();
    }
    const auto statements = m_connection->schema().tableStatements(m_table.name);
    QString sql = statements->selectByKeyList(m_selectList);
    if (!sql.isEmpty()) {
        values = { SqlDialect::keyList(values) };
    } else {
        // Every page of a size binds as many keys: the last one again where
        // it is short.
        for (int i = last - first; i < size; ++i)
            values += keys.last().values();
        sql = statements->selectByKeys(m_selectList, size);
    }

    QVector<QVector<QVariant>> rows;
    rows.reserve(keys.size());
    const Statement statement = m_connection->execute(sql, values, sourceRecordset());
    QSqlQuery &query = statement.query();
    const int columns = int(m_fieldNames.size());
    while (query.next()) {
        QVector<QVariant> row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = m_connection->readValue(query.value(i), m_kinds.at(i));
        rows.append(std::move(row));
    }
    keep(std::move(keys), std::move(rows));
}

void DynasetCursor::keep(QVector<RowKey> keys, QVector<QVector<QVariant>> rows) const
{
    const qint64 now = m_clock.elapsed();
    const quint64 batch = m_nextBatch++;
    for (QVector<QVariant> &row : rows) {
        const RowKey key(keyOf(row));
        m_cache.insert(key, CachedRow { std::move(row), false, now, batch });
    }
    // The keys that read no row were deleted meanwhile.
    if (rows.size() < keys.size()) {
        for (const RowKey &key : std::as_const(keys)) {
            const auto cached = m_cache.constFind(key);
            if (cached == m_cache.constEnd() || cached->batch != batch)
                m_cache.insert(key, CachedRow { {}, true, now, batch });
        }
    }
    m_batches.emplace_back(batch, std::move(keys));
    // A batch whose rows were all read again since owns none of them: a
    // small table read again at every refresh would otherwise pile up its
    // batches, as the rows kept never reach the limit below.
    std::erase_if(m_batches, [this](const std::pair<quint64, QVector<RowKey>> &older) {
        return std::none_of(older.second.cbegin(), older.second.cend(), [&](const RowKey &key) {
            const auto it = m_cache.constFind(key);
            return it != m_cache.constEnd() && it->batch == older.first;
        });
    });
    while (m_cache.size() > CachedRows && m_batches.size() > 1) {
        const auto &[oldest, oldKeys] = m_batches.front();
        for (const RowKey &key : oldKeys) {
            const auto it = m_cache.constFind(key);
            if (it != m_cache.constEnd() && it->batch == oldest)
                m_cache.erase(it);
        }
        m_batches.pop_front();
    }
}

bool DynasetCursor::readRow(const RowKey &key, QVector<QVariant> &values) const
{
    const Statement statement = m_connection->execute(m_rowSql, key.values(), sourceRecordset());
    QSqlQuery &query = statement.query();
    if (!query.next())
        return false;
    values.resize(m_fieldNames.size());
    for (int i = 0; i < values.size(); ++i)
        values[i] = m_connection->readValue(query.value(i), m_kinds.at(i));
    return true;
}

Bookmark DynasetCursor::bookmark() const
{
    if (!m_hasRow)
        noCurrentRecord();
    return Bookmark(m_keys->at(m_position).values());
}

void DynasetCursor::setBookmark(const Bookmark &bookmark)
{
    ensureOpen();
    const int position = m_keys->positionOf(RowKey(bookmark.key()));
    if (position < 0)
        throw SpinologError(3159, u"Not a valid bookmark."_s, sourceRecordset());
    m_onDeleted = false;
    goTo(position);
}

QVariantList DynasetCursor::currentKey() const
{
    ensureOpen();
    if (!m_hasRow)
        noCurrentRecord();
    return m_keys->at(m_position).values();
}

void DynasetCursor::requery()
{
    ensureOpen();
    load(readFirstRows(*m_connection, m_sql, m_values, m_table));
    start();
}

std::unique_ptr<Cursor> DynasetCursor::clone() const
{
    return std::unique_ptr<Cursor>(new DynasetCursor(*this));
}

void DynasetCursor::ownWrite()
{
    const quint64 writes = m_connection->writes().count(m_writeKey);
    if (writes == m_writesSeen + 1)
        m_writesSeen = writes;
}

void DynasetCursor::takeCurrent(const RowKey &key, QVector<QVariant> values)
{
    keep({ key }, { values });
    m_current = std::move(values);
    m_deleted = false;
    m_loaded = true;
    m_written = false;
}

void DynasetCursor::afterAdd(const QVariantList &key)
{
    ownWrite();
    const RowKey added(key);
    QVector<QVariant> values;
    if (!readRow(added, values))
        return;
    keys().append(added);
    keep({ added }, { values });
}

std::optional<QVariantList> DynasetCursor::readCurrentForEdit(const QVariantList &key, RowRead read)
{
    // The lock taken, or the version read, by the statement that reads the
    // row: the values are those of the version, and of the row as locked.
    const auto statements = m_connection->schema().tableStatements(m_table.name);
    const bool withVersion = read == RowRead::WithVersion;
    const QString &sql = withVersion ? statements->versionAndSelectByKey(m_selectList)
                                     : statements->lockedSelectByKey(m_selectList);
    const int versionSize = withVersion ? statements->versionSize() : 0;
    QVariantList version;
    QVector<QVariant> values(m_fieldNames.size());
    {
        const Statement statement = m_connection->execute(sql, key, sourceRecordset());
        QSqlQuery &query = statement.query();
        if (!query.next())
            return std::nullopt;
        for (int i = 0; i < versionSize; ++i)
            version.append(query.value(i));
        for (int i = 0; i < values.size(); ++i)
            values[i] = m_connection->readValue(query.value(versionSize + i), m_kinds.at(i));
    }
    takeCurrent(RowKey(key), std::move(values));
    return version;
}

void DynasetCursor::afterEdit(const QVariantList &key)
{
    ownWrite();
    // The row as stored is read when it is next wanted, not at once: a save
    // that moves on or closes the recordset reads nothing more.
    const RowKey edited(key);
    m_cache.remove(m_keys->at(m_position));
    if (!(m_keys->at(m_position) == edited)) {
        m_cache.remove(edited);
        keys().replace(m_position, edited);
    }
    m_loaded = false;
    m_written = true;
}

void DynasetCursor::afterDelete()
{
    ownWrite();
    m_cache.remove(m_keys->at(m_position));
    keys().remove(m_position);
    m_loaded = false;
    m_written = false;
    leaveDeletedRow();
}

} // namespace Db::Internal
