// SPDX-License-Identifier: GPL-2.0-or-later
#include "flexgridoutline.h"

#include "flexgrid.h"
#include "flexgridrowmarks.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace {

using FlexGridRowMarks::Mark;

// Keeps a foldable outline over the grid's rows, with its marks stored in the row heading items
// through FlexGridRowMarks. A change of a mark ends in update(), which hides or shows the rows
// below the fixed ones as hiddenRows() works out from the marks. The fold picture is put into the
// cell of column m_column, and onFoldButton() tests a point against the left part of that same
// cell.
constexpr int FoldButtonWidth = 18;

QIcon foldIcon(bool collapsed)
{
    QPixmap pixmap(11, 11);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 10, 10);
    painter.setPen(Qt::black);
    painter.drawLine(2, 5, 8, 5);
    // The upright stroke makes a plus for a folded group; without it the box shows a minus.
    if (collapsed)
        painter.drawLine(5, 2, 5, 8);
    return QIcon(pixmap);
}

} // namespace

FlexGridOutline::FlexGridOutline(FlexGrid &grid)
    : m_grid(grid)
{ }

bool FlexGridOutline::isSubtotal(int row) const
{
    return FlexGridRowMarks::value(m_grid, row, Mark::Subtotal).toBool();
}

void FlexGridOutline::setIsSubtotal(int row, bool subtotal)
{
    if (row < 0 || row >= m_grid.rows())
        return;
    // The mark is stored first, because updateIcon() and update() both read it back.
    FlexGridRowMarks::setValue(m_grid, row, Mark::Subtotal, subtotal);
    updateIcon(row);
    update();
}

int FlexGridOutline::level(int row) const
{
    return FlexGridRowMarks::value(m_grid, row, Mark::Level).toInt();
}

void FlexGridOutline::setLevel(int row, int level)
{
    if (row < 0 || row >= m_grid.rows())
        return;
    FlexGridRowMarks::setValue(m_grid, row, Mark::Level, level);
    update();
}

bool FlexGridOutline::isCollapsed(int row) const
{
    return FlexGridRowMarks::value(m_grid, row, Mark::Collapsed).toBool();
}

bool FlexGridOutline::setCollapsed(int row, bool collapsed)
{
    // A row without a heading item reads as no subtotal, so it ends here as well.
    if (!isSubtotal(row) || isCollapsed(row) == collapsed)
        return false;
    FlexGridRowMarks::setValue(m_grid, row, Mark::Collapsed, collapsed);
    updateIcon(row);
    update();
    return true;
}

void FlexGridOutline::setColumn(int col)
{
    const int old = m_column;
    m_column = col;
    for (int r = 0; r < m_grid.rows(); ++r) {
        if (!isSubtotal(r))
            continue;
        // Clears the fold picture from the column left behind, so that a row does not show two.
        // Setting the same column again only redraws the pictures.
        if (old != col && m_grid.item(r, old))
            m_grid.setCellPicture(r, old, QIcon());
        updateIcon(r);
    }
}

void FlexGridOutline::columnMoved(int from, int to)
{
    if (m_column == from)
        m_column = to;
}

void FlexGridOutline::updateIcon(int row)
{
    // For a row that is no subtotal, the empty icon replaces whatever picture its cell in the
    // outline column had.
    m_grid.setCellPicture(row, m_column, isSubtotal(row) ? foldIcon(isCollapsed(row)) : QIcon());
}

// Entry i of the result stands for grid row fixedRows() + i, an offset that update() adds back.
QVector<bool> FlexGridOutline::hiddenRows() const
{
    // Each open group is (its level, whether it is folded); a row is hidden
    // when any group around it is folded.
    QVector<bool> hidden;
    QVector<std::pair<int, bool>> groups;
    for (int r = m_grid.fixedRows(); r < m_grid.rows(); ++r) {
        const bool subtotal = isSubtotal(r);
        if (subtotal) {
            const int rowLevel = level(r);
            // Groups of the same or a deeper level end at this row, before its own entry is worked
            // out. With a folded subtotal of level 1, a subtotal of level 2, a plain row and
            // another subtotal of level 1, the two middle rows are hidden; the last row closes
            // both groups and shows.
            while (!groups.isEmpty() && groups.last().first >= rowLevel)
                groups.removeLast();
        }
        hidden.append(std::any_of(
            groups.cbegin(), groups.cend(), [](const auto &group) { return group.second; }));
        // Opened only after the row's own entry is added, so that folding a group leaves its
        // subtotal row in view.
        if (subtotal)
            groups.append({ level(r), isCollapsed(r) });
    }
    return hidden;
}

void FlexGridOutline::update()
{
    const QVector<bool> hidden = hiddenRows();
    for (int i = 0; i < hidden.size(); ++i)
        m_grid.setRowHidden(m_grid.fixedRows() + i, hidden.at(i));
}

bool FlexGridOutline::onFoldButton(int row, int col, const QPoint &position) const
{
    if (!isSubtotal(row) || col != m_column)
        return false;
    // The rectangle is in viewport coordinates, as the point must be. The row and column are to be
    // those of the cell under the point, since only the distance from the cell's left edge is
    // tested.
    const QRect cell = m_grid.visualRect(m_grid.model()->index(row, col));
    return position.x() - cell.left() <= FoldButtonWidth;
}
