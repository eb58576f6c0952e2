// SPDX-License-Identifier: GPL-2.0-or-later
#include "columnlayoutgrid.h"

#include <QHeaderView>
#include <QTableView>

// Reads and changes the columns of a table view for a saved or chosen layout. The methods take
// logical column indices, which stay the same when columns are moved; display positions are
// separate, and the horizontal header translates between the two. No state is kept here, so each
// call acts on the view that layoutView() returns, which must not be null.
ColumnLayoutGrid::~ColumnLayoutGrid() = default;

QWidget *ColumnLayoutGrid::layoutWidget() const
{
    return layoutView();
}

int ColumnLayoutGrid::layoutColumnIndex(const QString &name) const
{
    for (int c = 0; c < layoutColumnCount(); ++c) {
        if (layoutColumnName(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

bool ColumnLayoutGrid::isLayoutColumnVisible(int column) const
{
    return !layoutView()->isColumnHidden(column);
}

void ColumnLayoutGrid::setLayoutColumnVisible(int column, bool visible)
{
    layoutView()->setColumnHidden(column, !visible);
}

int ColumnLayoutGrid::layoutColumnWidth(int column) const
{
    return layoutView()->columnWidth(column); // 0 while hidden
}

void ColumnLayoutGrid::setLayoutColumnWidth(int column, int width)
{
    // A negative width leaves the column as it is.
    if (width >= 0)
        layoutView()->setColumnWidth(column, width);
}

int ColumnLayoutGrid::layoutColumnPosition(int column) const
{
    return layoutView()->horizontalHeader()->visualIndex(column);
}

void ColumnLayoutGrid::setLayoutColumnPosition(int column, int position)
{
    QHeaderView *header = layoutView()->horizontalHeader();
    const int from = header->visualIndex(column);
    // A column unknown to the header has visual index -1, and a position must lie from 0 to count
    // - 1.
    if (from < 0 || position < 0 || position >= header->count() || from == position)
        return;
    // moveSection takes display positions on both sides, hence the lookup of from; the sections
    // between shift by one.
    header->moveSection(from, position);
}

int ColumnLayoutGrid::layoutColumnAt(int position) const
{
    return layoutView()->horizontalHeader()->logicalIndex(position);
}

int ColumnLayoutGrid::layoutRowHeight() const
{
    return layoutView()->verticalHeader()->defaultSectionSize();
}

void ColumnLayoutGrid::setLayoutRowHeight(int height)
{
    if (height > 0)
        layoutView()->verticalHeader()->setDefaultSectionSize(height);
}

void ColumnLayoutGrid::setLayoutRedraw(bool redraw)
{
    layoutView()->setUpdatesEnabled(redraw);
}
