// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QVariant>
#include <QVector>

// The rows that an unbound grid hands to its owner: on a read the owner fills
// them (values and a bookmark per row) and sets how many it filled; on a write
// or an add row 0 holds the edited values, Null in every column the user did
// not touch. A row or column outside the buffer raises "Subscript out of
// range" (9).
class UnboundRowBuffer
{
public:
    UnboundRowBuffer(int rows, int columns);

    // The rows the buffer can hold.
    int capacity() const { return m_capacity; }
    // The rows in use: on a read it starts at capacity() and the owner sets it
    // to the rows filled (at most capacity()).
    int rowCount() const { return m_rowCount; }
    void setRowCount(int rows);
    int columnCount() const { return m_columns; }

    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant &value);
    QVariant bookmark(int row) const;
    void setBookmark(int row, const QVariant &bookmark);

private:
    void check(int row, int column) const;

    int m_capacity;
    int m_columns;
    int m_rowCount;
    QVector<QVariant> m_values; // row-major
    QVector<QVariant> m_bookmarks;
};
