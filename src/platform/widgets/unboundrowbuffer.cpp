// SPDX-License-Identifier: GPL-2.0-or-later
#include "unboundrowbuffer.h"

#include "platform/error/spinologerror.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Holds a fixed block of cells and one bookmark per row, sized at construction. Access is checked
// against that capacity, not against the row count in use, so lowering the count hides no cell; an
// index outside throws error 9.
[[noreturn]] void subscriptOutOfRange()
{
    throw SpinologError(9, u"Subscript out of range"_s, u"RowBuffer"_s);
}

} // namespace

// Negative sizes become 0. The row count starts full, so an owner that fills fewer rows has to
// lower it.
UnboundRowBuffer::UnboundRowBuffer(int rows, int columns)
    : m_capacity(std::max(rows, 0))
    , m_columns(std::max(columns, 0))
    , m_rowCount(m_capacity)
    , m_values(m_capacity * m_columns)
    , m_bookmarks(m_capacity)
{ }

void UnboundRowBuffer::setRowCount(int rows)
{
    if (rows < 0 || rows > m_capacity)
        subscriptOutOfRange();
    m_rowCount = rows;
}

void UnboundRowBuffer::check(int row, int column) const
{
    if (row < 0 || row >= m_capacity || column < 0 || column >= m_columns)
        subscriptOutOfRange();
}

QVariant UnboundRowBuffer::value(int row, int column) const
{
    check(row, column);
    // With 3 columns, row 2 column 1 is element 2 * 3 + 1 = 7.
    return m_values.at(row * m_columns + column);
}

void UnboundRowBuffer::setValue(int row, int column, const QVariant &value)
{
    check(row, column);
    m_values[row * m_columns + column] = value;
}

QVariant UnboundRowBuffer::bookmark(int row) const
{
    check(row, 0);
    return m_bookmarks.at(row);
}

void UnboundRowBuffer::setBookmark(int row, const QVariant &bookmark)
{
    if (row < 0 || row >= m_capacity)
        subscriptOutOfRange();
    m_bookmarks[row] = bookmark;
}
