// SPDX-License-Identifier: GPL-2.0-or-later
#include "flexgridoutline.h"

#include "flexgrid.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace {

constexpr int FoldButtonWidth = 18;

} // namespace

namespace FlexGridOutline {

QVector<bool> hiddenRows(const FlexGrid &grid)
{
    // Each open group is (its level, whether it is folded); a row is hidden
    // when any group around it is folded.
    QVector<bool> hidden;
    QVector<std::pair<int, bool>> groups;
    for (int r = grid.fixedRows(); r < grid.rows(); ++r) {
        const bool subtotal = grid.isSubtotal(r);
        if (subtotal) {
            const int level = grid.rowOutlineLevel(r);
            while (!groups.isEmpty() && groups.last().first >= level)
                groups.removeLast();
        }
        hidden.append(std::any_of(
            groups.cbegin(), groups.cend(), [](const auto &group) { return group.second; }));
        if (subtotal)
            groups.append({ grid.rowOutlineLevel(r), grid.isCollapsed(r) });
    }
    return hidden;
}

QIcon foldIcon(bool collapsed)
{
    QPixmap pixmap(11, 11);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 10, 10);
    painter.setPen(Qt::black);
    painter.drawLine(2, 5, 8, 5);
    if (collapsed)
        painter.drawLine(5, 2, 5, 8);
    return QIcon(pixmap);
}

bool onFoldButton(const FlexGrid &grid, int row, int col, const QPoint &position)
{
    if (!grid.isSubtotal(row) || col != grid.outlineCol())
        return false;
    const QRect cell = grid.visualRect(grid.model()->index(row, col));
    return position.x() - cell.left() <= FoldButtonWidth;
}

} // namespace FlexGridOutline
