// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QSet>

class FlexGrid;

// Which cells of a flex grid show as one. A heading row's texts each run on
// over the blank cells after them (no text, check box or picture); in a
// marked row, neighbours that hold the same non-empty text merge; then, in
// a marked column, so do cells one above the other that no row merge took.
namespace FlexGridMerging {

struct Span
{
    int row = 0;
    int col = 0;
    int rows = 1;
    int cols = 1;
    friend bool operator==(const Span &, const Span &) = default;
};

// The merged cells of the grid, heading rows first, then the marked rows,
// then the marked columns.
QList<Span> spans(const FlexGrid &grid, const QSet<int> &mergeRows, const QSet<int> &mergeCols);

} // namespace FlexGridMerging
