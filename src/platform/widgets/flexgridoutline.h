// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QVector>

class FlexGrid;
class QPoint;

// The outline of a flex grid: a subtotal row heads the rows below it up to
// the next subtotal row of the same or a lower level, and folding it hides
// them. Its fold button sits at the left of its cell in the outline column.
class FlexGridOutline
{
public:
    explicit FlexGridOutline(FlexGrid &grid);

    bool isSubtotal(int row) const;
    void setIsSubtotal(int row, bool subtotal);
    int level(int row) const;
    void setLevel(int row, int level);
    bool isCollapsed(int row) const;
    // Whether the row's fold changed (only subtotal rows fold).
    bool setCollapsed(int row, bool collapsed);

    int column() const { return m_column; }
    void setColumn(int col);
    // The outline column was moved with its cells.
    void columnMoved(int from, int to);

    // Hides the rows that a folded group holds and shows the others.
    void update();
    // Whether a point of the viewport is on the fold button of the cell.
    bool onFoldButton(int row, int col, const QPoint &position) const;

private:
    QVector<bool> hiddenRows() const;
    void updateIcon(int row);

    FlexGrid &m_grid; // not owned: the grid owns this outline
    int m_column = 0;
};
