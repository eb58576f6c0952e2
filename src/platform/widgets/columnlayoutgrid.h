// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class QTableView;
class QWidget;

// What a column layout (chosen columns, their order and widths, the row
// height) needs of a grid: its columns by index and by Name, and for each its
// visibility, width and display position. Grids built on QTableView give
// only the view and their column names; the rest works on the view's header.
class ColumnLayoutGrid
{
public:
    virtual ~ColumnLayoutGrid();

    virtual QTableView *layoutView() const = 0;
    virtual int layoutColumnCount() const = 0;
    virtual QString layoutColumnName(int column) const = 0;

    QWidget *layoutWidget() const;
    // The column of that Name (letter case ignored), or -1.
    int layoutColumnIndex(const QString &name) const;
    bool isLayoutColumnVisible(int column) const;
    void setLayoutColumnVisible(int column, bool visible);
    int layoutColumnWidth(int column) const;
    void setLayoutColumnWidth(int column, int width);
    // Display positions count from 0 at the left.
    int layoutColumnPosition(int column) const;
    void setLayoutColumnPosition(int column, int position);
    int layoutColumnAt(int position) const;
    int layoutRowHeight() const;
    void setLayoutRowHeight(int height);
    // Off suspends drawing while the layout changes.
    void setLayoutRedraw(bool redraw);
};
