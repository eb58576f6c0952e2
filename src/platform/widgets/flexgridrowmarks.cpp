// SPDX-License-Identifier: GPL-2.0-or-later
#include "flexgridrowmarks.h"

#include <QTableWidget>

namespace {

// Keeps the marks as data of the row's vertical heading item, one item role for each mark, counted
// up from Qt::UserRole + 1 in the order of the Mark values. Reading leaves a row without an item
// as it is, while writing makes the item first.
int roleOf(FlexGridRowMarks::Mark mark)
{
    return Qt::UserRole + 1 + static_cast<int>(mark);
}

} // namespace

namespace FlexGridRowMarks {

QVariant value(const QTableWidget &grid, int row, Mark mark)
{
    const QTableWidgetItem *header = grid.verticalHeaderItem(row);
    // The invalid QVariant of a row without an item converts to false or 0, so an unmarked row
    // needs no stored values.
    return header ? header->data(roleOf(mark)) : QVariant();
}

void setValue(QTableWidget &grid, int row, Mark mark, const QVariant &value)
{
    if (row >= 0 && row < grid.rowCount())
        ensureItem(grid, row)->setData(roleOf(mark), value);
}

QTableWidgetItem *ensureItem(QTableWidget &grid, int row)
{
    QTableWidgetItem *header = grid.verticalHeaderItem(row);
    if (!header) {
        header = new QTableWidgetItem;
        grid.setVerticalHeaderItem(row, header); // the grid owns it
    }
    return header;
}

} // namespace FlexGridRowMarks
