// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/keyset.h"
#include "platform/db/listcursor.h"

#include <QElapsedTimer>

#include <deque>
#include <memory>

namespace Db::Internal {

// The rows of a query over one table, kept as the old engine's dynaset kept
// them: the keys of the rows are read once, in the query's order; the rows
// are read by key, a page at a time, into a bounded cache and written back by
// key. A row is read again after this workstation wrote to its table, once it
// is older than the connection's refresh time, and when an Edit starts (with
// its lock or version, in one statement); a row this cursor wrote is read
// again when it is next wanted; a row another workstation deleted raises
// "Record is deleted." when read.
class DynasetCursor final : public ListCursor
{
public:
    // Keys read per statement, and rows kept. A walk that reads page after
    // page in one direction reads ever larger pages, up to MaxPageSize rows.
    static constexpr int PageSize = 100;
    static constexpr int MaxPageSize = 8 * PageSize;
    static constexpr int CachedRows = 10 * PageSize;
    // Rows the opening statement reads on an engine in this process, which
    // answers a second statement (for the keys) in microseconds: reading
    // rows that nobody looks at costs more. A server's round trip costs more
    // than the rows: there the opening statement reads a whole page.
    static constexpr int FirstRowsInProcess = 16;

    // The dynaset of `sql`, which reads `table`; where its rows cannot be
    // written back by key (a field that is not one of the table's columns, or
    // the key missing) a read-only cursor over the rows.
    static std::unique_ptr<Cursor> open(std::shared_ptr<Connection> connection, QString name,
        QString sql, QVariantList values, const TableInfo &table);

    RecordsetType type() const override { return RecordsetType::Dynaset; }
    QString name() const override { return m_name; }

    Bookmark bookmark() const override;
    void setBookmark(const Bookmark &bookmark) override;

    void requery() override;
    std::unique_ptr<Cursor> clone() const override;

    const TableInfo *baseTable() const override { return &m_table; }
    QVariantList currentKey() const override;
    void afterAdd(const QVariantList &key) override;
    std::optional<QVariantList> readCurrentForEdit(const QVariantList &key, RowRead read) override;
    void afterEdit(const QVariantList &key) override;
    void afterDelete() override;
    const QVector<QVariant> &row() const override;

protected:
    int count() const override { return m_keys->size(); }
    void goTo(int position) override;

private:
    struct CachedRow
    {
        QVector<QVariant> values;
        bool deleted = false; // its key read no row
        qint64 readAt = 0; // m_clock's milliseconds
        quint64 batch = 0;
    };

    DynasetCursor(std::shared_ptr<Connection> connection, QString name, QString sql,
        QVariantList values, const TableInfo &table, ResultRows first);
    static int firstRows(const Connection &connection);
    static ResultRows readFirstRows(Connection &connection, const QString &sql,
        const QVariantList &values, const TableInfo &table);
    void load(ResultRows first);
    Keyset &keys(); // the keyset, no longer shared with a clone

    // Reads the current row where the cache does not hold it fresh.
    void loadCurrent() const;
    void readPage(int position) const;
    // The rows [first, first + size) by key, in one statement.
    void readRows(int first, int size) const;
    bool readRow(const RowKey &key, QVector<QVariant> &values) const;
    void keep(QVector<RowKey> keys, QVector<QVector<QVariant>> rows) const;
    void forgetRowsBeforeWrites() const;
    // This cursor wrote its current row: the rows it keeps still hold unless
    // another write came in between.
    void ownWrite();
    void takeCurrent(const RowKey &key, QVector<QVariant> values);

    TableInfo m_table;
    QString m_writeKey; // of m_table
    QString m_name;
    QString m_sql;
    QVariantList m_values;
    QString m_keysSql;
    QString m_selectList;
    QString m_rowSql;
    QVector<ColumnKind> m_kinds;
    std::shared_ptr<Keyset> m_keys; // shared with clones until one changes it
    QElapsedTimer m_clock;

    mutable QHash<RowKey, CachedRow> m_cache;
    mutable std::deque<std::pair<quint64, QVector<RowKey>>> m_batches; // oldest first
    mutable quint64 m_nextBatch = 0;
    mutable quint64 m_writesSeen = 0;
    // The rows the last page read, [m_pageFirst, m_pageEnd), and its size.
    mutable int m_pageFirst = -1;
    mutable int m_pageEnd = -1;
    mutable int m_pageSize = PageSize;
    mutable QVector<QVariant> m_current;
    mutable bool m_loaded = false;
    mutable bool m_deleted = false;
    // The current row was written and is read again, by its key alone, when
    // it is next wanted.
    mutable bool m_written = false;
};

} // namespace Db::Internal
