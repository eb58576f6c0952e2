// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QVariant>

#include <functional>

class UnboundRowBuffer;

// Answers an unbound grid's read request from a table whose rows are
// bookmarked by their index (0 to count - 1): from the row after the start
// (before it when reading backwards), or from the first (last) row without
// one, as many rows as the buffer holds. `fill` puts the table row `index`
// into buffer row `bufferRow`; its bookmark is set here.
void readIndexedRows(UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows,
    int count, const std::function<void(int bufferRow, int index)> &fill);
