// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/cursor.h"

#include <QSqlQuery>

#include <optional>

namespace Db::Internal {

// The rows of a query, read once. As a snapshot they are read-only; as a
// dynaset over one table the rows are written by key and the current row is
// read again from the table at each move, so another workstation's changes
// show and a row it deleted raises "Record is deleted." when reached.
class BufferedCursor final : public Cursor
{
public:
    BufferedCursor(std::shared_ptr<Connection> connection, RecordsetType type, QString name,
                   QString sql, QVariantList binds, std::optional<TableInfo> baseTable);

    RecordsetType type() const override { return m_type; }
    QString name() const override { return m_name; }

    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;

    int recordCount() override;
    int absolutePosition() override;
    void setAbsolutePosition(int position) override;
    Bookmark bookmark() const override;
    void setBookmark(const Bookmark &bookmark) override;

    void requery() override;
    std::unique_ptr<Cursor> clone() const override;

    const TableInfo *baseTable() const override;
    void afterAdd(const QVariantList &key) override;
    void afterEdit(const QVariantList &key) override;
    void afterDelete() override;
    const QVector<QVariant> &row() const override;

private:
    using Rows = QVector<QVector<QVariant>>;

    void load();
    void goTo(int row);
    // The row read again from the base table; false when it is gone.
    bool fetchByKey(const QVariantList &key, QVector<QVariant> &values) const;

    RecordsetType m_type;
    QString m_name;
    QString m_sql;
    QVariantList m_binds;
    std::optional<TableInfo> m_base;
    QString m_refetchSql;
    std::shared_ptr<Rows> m_rows;
    QVector<ColumnKind> m_kinds;
    int m_current = -1;
    bool m_onDeleted = false; // the row at m_current was deleted: the next row is m_current
    bool m_currentDeleted = false; // reached a row another workstation deleted
    bool m_fresh = false; // the current row was read again into m_row
};

// A streaming query: MoveNext only.
class ForwardCursor final : public Cursor
{
public:
    ForwardCursor(std::shared_ptr<Connection> connection, QString name, const QString &sql,
                  const QVariantList &binds);

    RecordsetType type() const override { return RecordsetType::ForwardOnly; }
    QString name() const override { return m_name; }

    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    int recordCount() override { return m_count; }
    int absolutePosition() override;
    void setAbsolutePosition(int position) override;
    Bookmark bookmark() const override;
    void setBookmark(const Bookmark &bookmark) override;
    void requery() override;
    std::unique_ptr<Cursor> clone() const override;

private:
    void start();
    void readRow();

    QString m_name;
    QString m_sql;
    QVariantList m_binds;
    QSqlQuery m_query;
    QVector<ColumnKind> m_kinds;
    int m_count = 0;
};

} // namespace Db::Internal
