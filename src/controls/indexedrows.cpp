// SPDX-License-Identifier: GPL-2.0-or-later
#include "indexedrows.h"

#include "platform/widgets/unboundrowbuffer.h"

// Fills a grid's row buffer from an indexed table, walking one row at a time until the buffer is
// full or the table ends.
void readIndexedRows(UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows,
    int count, const std::function<void(int bufferRow, int index)> &fill)
{
    const int step = readPriorRows ? -1 : 1;
    // With a count of 10, a start of 4 gives 5 forwards or 3 backwards; a null start gives 0 or 9.
    int index
        = startLocation.isNull() ? (readPriorRows ? count - 1 : 0) : startLocation.toInt() + step;
    int filled = 0;
    for (; filled < rowBuf.capacity() && index >= 0 && index < count; ++filled, index += step) {
        fill(filled, index);
        rowBuf.setBookmark(filled, index);
    }
    rowBuf.setRowCount(filled);
}
