// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <Qt>

class FlexGrid;

// Sorts a flex grid's rows below the headings by a column's texts, moving
// each row whole (cells and row marks): numbers by value and before other
// texts, other texts ignoring letter case; equal keys keep their order. It
// remembers the last sort, so that a second click on a heading turns the
// order round.
class FlexGridSorting
{
public:
    explicit FlexGridSorting(FlexGrid &grid);

    void sortRows(int col, Qt::SortOrder order);
    // The order a click on the column's heading sorts by.
    Qt::SortOrder clickOrder(int col) const;

private:
    FlexGrid &m_grid; // not owned: the grid owns its sorting
    int m_col = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};
