// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/cursor.h"
#include "platform/db/fieldlayout.h"

namespace Db::Internal {

// A query's rows as read: field names, their kinds and the values.
struct ResultRows
{
    std::shared_ptr<const FieldLayout> layout;
    QStringList names;
    QVector<ColumnKind> kinds;
    QVector<QVector<QVariant>> rows;
    bool complete = true; // false: more rows followed than were read
};

// Runs `sql` and reads at most `limit` rows (all with -1). The kinds of the
// fields that are columns of `table` are the columns' kinds.
ResultRows readResult(Connection &connection, const QString &sql, const QVariantList &values,
    const TableInfo *table, int limit = -1);

// Rows addressed by their position in the result, 0 to count() - 1: the
// moves, BOF and EOF, and the position after a deleted row.
class ListCursor : public Cursor
{
public:
    using Cursor::Cursor;

    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;

    int recordCount() override;
    int absolutePosition() override;
    void setAbsolutePosition(int position) override;

protected:
    virtual int count() const = 0;
    // Makes `position` (a valid one) the current row.
    virtual void goTo(int position) = 0;
    // After the current row was deleted: the next row takes its position.
    void leaveDeletedRow();
    // The cursor is on its first row, or before it when there is none.
    void start();

    int m_position = -1;
    bool m_onDeleted = false; // the row at m_position was deleted: the next row is m_position
};

} // namespace Db::Internal
