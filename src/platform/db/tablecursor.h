// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/cursor.h"

namespace Db::Internal {

// A table walked along one of its indexes. The current row is remembered by
// its key (the index fields, then the primary key), and every move or seek is
// one indexed query, so opening a large table costs nothing.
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
    void afterEdit(const QVariantList &key) override;
    void afterDelete() override;

private:
    enum class Compare { Equal, Greater, GreaterEqual, Less, LessEqual };

    // WHERE clause comparing the leading `count` order fields with `values`.
    QString keyClause(int count, const QVariantList &values, Compare compare,
                      QVariantList &binds) const;
    QString orderBy(bool ascending) const;
    // Reads one row; false when the query gave none.
    bool fetchOne(const QString &where, const QVariantList &binds, bool ascending, int offset = 0);
    QVariantList orderValues() const;
    void applyOrder(const QStringList &indexFields);

    TableInfo m_table;
    QString m_index;
    QString m_selectList;
    QStringList m_orderColumns; // index fields, then the primary key fields not in it
    QVector<int> m_orderPositions;
    QVector<bool> m_orderNotNull;
    int m_indexFieldCount = 0;
    QHash<QString, QString> m_statements; // by WHERE clause and direction
    bool m_onDeleted = false; // m_row holds the deleted row: moves continue from it
};

} // namespace Db::Internal
