// SPDX-License-Identifier: GPL-2.0-or-later
#include "flexgridsorting.h"

#include "flexgrid.h"
#include "platform/vb/conversion.h"

#include <QStringList>
#include <QVector>

#include <algorithm>
#include <numeric>

namespace {

// Sorts the rows below the fixed ones by taking their items out of the grid and setting them back
// in a new order. sortRows() first collects the key texts, cells and heading items, then
// sortedPositions() orders the keys with sortsBefore(), and the items go back row by row. The
// column and order are remembered at the end for clickOrder().
bool sortsBefore(const QString &a, const QString &b)
{
    const bool aNumber = Vb::isNumeric(a);
    const bool bNumber = Vb::isNumeric(b);
    if (aNumber && bNumber)
        return Vb::cDbl(a) < Vb::cDbl(b);
    if (aNumber != bNumber)
        return aNumber; // numbers before texts
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// The positions of the keys in sorted order.
QList<int> sortedPositions(const QStringList &keys, Qt::SortOrder order)
{
    QList<int> positions(keys.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(), [&keys, order](int a, int b) {
        // Descending swaps the two keys instead of reversing the result, so that the stable sort
        // keeps equal keys in their order either way.
        return order == Qt::AscendingOrder ? sortsBefore(keys.at(a), keys.at(b))
                                           : sortsBefore(keys.at(b), keys.at(a));
    });
    return positions;
}

} // namespace

FlexGridSorting::FlexGridSorting(FlexGrid &grid)
    : m_grid(grid)
{ }

void FlexGridSorting::sortRows(int col, Qt::SortOrder order)
{
    const int fixed = m_grid.fixedRows();
    const int count = m_grid.rows() - fixed;
    const int cols = m_grid.cols();
    QStringList keys;
    QVector<QVector<QTableWidgetItem *>> cells(count);
    QVector<QTableWidgetItem *> headers(count);
    for (int i = 0; i < count; ++i) {
        const int r = fixed + i;
        // The key is read before the row's items are taken out, while the cell still holds its
        // text.
        keys.append(m_grid.textMatrix(r, col));
        // Taking an item hands it over from the grid. All rows are emptied before any is filled,
        // because setItem() deletes an item it replaces. A cell without an item gives a null
        // pointer.
        for (int c = 0; c < cols; ++c)
            cells[i].append(m_grid.takeItem(r, c));
        headers[i] = m_grid.takeVerticalHeaderItem(r);
    }
    const QList<int> sorted = sortedPositions(keys, order);
    for (int i = 0; i < count; ++i) {
        const int r = fixed + i;
        // Both numbers count from the first row below the fixed ones. For the keys "b", "10", "9"
        // in ascending order the sorted positions are 2, 1, 0, so the first row gets the items of
        // the third.
        const int from = sorted.at(i);
        for (int c = 0; c < cols; ++c) {
            if (cells.at(from).at(c))
                m_grid.setItem(r, c, cells.at(from).at(c));
        }
        m_grid.setVerticalHeaderItem(r, headers.at(from) ? headers.at(from) : new QTableWidgetItem);
    }
    m_col = col;
    m_order = order;
}

Qt::SortOrder FlexGridSorting::clickOrder(int col) const
{
    // Before the first sort m_col is -1, so a click on a column sorts ascending; further clicks on
    // it alternate.
    return m_col == col && m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
}
