// SPDX-License-Identifier: GPL-2.0-or-later
#include "listrowsource.h"

#include "platform/widgets/unboundrowbuffer.h"

// Answers a grid's batch requests from two callbacks, using row positions as bookmarks so that a
// batch's last bookmark is enough to resume from.
ListRowSource::ListRowSource(Count count, Cells cells)
    : m_count(std::move(count))
    , m_cells(std::move(cells))
{ }

int ListRowSource::positionOf(const QVariant &bookmark) const
{
    bool ok = false;
    const int position = bookmark.toInt(&ok);
    return !bookmark.isNull() && ok && position >= 0 && position < m_count() ? position : -1;
}

void ListRowSource::UnboundReadData(
    UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows)
{
    const int count = m_count();
    const int step = readPriorRows ? -1 : 1;
    int position = readPriorRows ? count - 1 : 0;
    // The start row itself is not repeated: after bookmark 99, reading goes on at 100, or at 98
    // backwards.
    if (!startLocation.isNull())
        position = startLocation.toInt() + step;
    int row = 0;
    for (; row < rowBuf.capacity() && position >= 0 && position < count; position += step, ++row) {
        const QVariantList cells = m_cells(position);
        for (int column = 0; column < cells.size() && column < rowBuf.columnCount(); ++column)
            rowBuf.setValue(row, column, cells.at(column));
        rowBuf.setBookmark(row, position);
    }
    // With 250 rows, a start of 199 and room for 100, this is 50.
    rowBuf.setRowCount(row);
}
