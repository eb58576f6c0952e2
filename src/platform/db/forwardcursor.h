// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/listcursor.h"
#include "platform/db/statementcache.h"

namespace Db::Internal {

// A streaming query: MoveNext only. Where the engine cannot keep a result
// open alongside other statements, its rows are read at once.
class ForwardCursor final : public Cursor
{
public:
    ForwardCursor(std::shared_ptr<Connection> connection, QString name, QString sql,
                  QVariantList values);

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
    QVariantList m_values;
    Statement m_statement; // held while the rows stream
    QVector<ColumnKind> m_kinds;
    QVector<QVector<QVariant>> m_buffered; // the rows read at once, where they were
    int m_count = 0;
};

} // namespace Db::Internal
