// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/listcursor.h"

#include <memory>

namespace Db::Internal {

// A query's rows read once into memory, read-only: a snapshot, or a dynaset
// whose rows cannot be written back by key (a join, a grouping, fields that
// are not columns of one table). The bookmark is the row's position.
class SnapshotCursor final : public ListCursor
{
public:
    SnapshotCursor(std::shared_ptr<Connection> connection, RecordsetType type, QString name,
        QString sql, QVariantList values);
    // Over rows already read by the caller.
    SnapshotCursor(std::shared_ptr<Connection> connection, RecordsetType type, QString name,
        QString sql, QVariantList values, ResultRows rows);

    RecordsetType type() const override { return m_type; }
    QString name() const override { return m_name; }

    Bookmark bookmark() const override;
    void setBookmark(const Bookmark &bookmark) override;

    void requery() override;
    std::unique_ptr<Cursor> clone() const override;

protected:
    int count() const override { return int(m_rows->size()); }
    void goTo(int position) override;

private:
    void take(ResultRows result);

    RecordsetType m_type;
    QString m_name;
    QString m_sql;
    QVariantList m_values;
    std::shared_ptr<const QVector<QVector<QVariant>>> m_rows; // shared with clones
};

} // namespace Db::Internal
