// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/cursor.h"
#include "platform/db/indexranges.h"
#include "platform/db/readahead.h"

namespace Db::Internal {

// A table walked along one of its indexes. The current row is remembered by
// its key (the index fields, then the primary key), and every move or seek is
// one indexed query, so opening a large table costs nothing. A walk reads the
// rows beyond the current one in growing batches (see ReadAhead).
class TableCursor final : public Cursor
{
public:
    TableCursor(std::shared_ptr<Connection> connection, const QString &table);

    RecordsetType type() const override { return RecordsetType::Table; }
    QString name() const override { return m_table.name; }

    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;

    int recordCount() override;
    int absolutePosition() override;
    void setAbsolutePosition(int position) override;
    Bookmark bookmark() const override;
    void setBookmark(const Bookmark &bookmark) override;

    QString index() const override { return m_index; }
    void setIndex(const QString &indexName) override;
    void seek(const QString &comparison, const QVariantList &key) override;

    void requery() override;
    std::unique_ptr<Cursor> clone() const override;

    const TableInfo *baseTable() const override { return &m_table; }
    void readCurrentAgain(const QVariantList &key) override;
    void afterEdit(const QVariantList &key) override;
    void afterDelete() override;

private:
    // A statement that reads the nearest row of one index range, and the key
    // values it binds by their position in the key.
    struct Probe
    {
        QString sql;
        QVector<int> values;
    };
    const QVector<Probe> &probes(Compare compare, const QVariantList &key, int limit);
    // The nearest row beyond the key, or false when there is none.
    bool fetchNearest(Compare compare, const QVariantList &key);
    // Up to `limit` rows beyond the key, the nearest first.
    QVector<QVector<QVariant>> readBeyond(Compare compare, const QVariantList &key, int limit);
    // A move along the index from the current row.
    void step(bool forward);
    // The first (or last) row along the index, `offset` rows in.
    bool fetchEnd(bool ascending, int offset = 0);
    bool fetch(const QString &sql, const QVariantList &values);
    void readRows(const QString &sql, const QVariantList &values, int limit,
        QVector<QVector<QVariant>> &rows);
    QVariantList orderValues() const;
    void applyOrder(const QStringList &indexFields);

    TableInfo m_table;
    QString m_writeKey; // of m_table
    QString m_index;
    QString m_selectFrom; // SELECT <every column> FROM <table>
    QString m_byKey; // ... WHERE <primary key>
    QStringList m_orderColumns; // index fields, then the primary key fields not in it
    QVector<int> m_orderPositions;
    std::unique_ptr<IndexRanges> m_ranges;
    int m_indexFieldCount = 0;
    QHash<QPair<quint64, int>, QVector<Probe>> m_probes; // by comparison and key shape, and limit
    ReadAhead m_ahead;
    bool m_onDeleted = false; // m_row holds the deleted row: moves continue from it
};

} // namespace Db::Internal
