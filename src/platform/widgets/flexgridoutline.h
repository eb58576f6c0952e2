// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QVector>

class FlexGrid;
class QIcon;
class QPoint;

// The outline of a flex grid: a subtotal row heads the rows below it up to
// the next subtotal row of the same or a lower level, and folding it hides
// them. Its fold button sits at the left of its cell in the outline column.
namespace FlexGridOutline {

// For each row below the heading rows, whether a folded group around it
// hides it.
QVector<bool> hiddenRows(const FlexGrid &grid);
QIcon foldIcon(bool collapsed);
// Whether a point of the viewport is on the fold button of the cell.
bool onFoldButton(const FlexGrid &grid, int row, int col, const QPoint &position);

} // namespace FlexGridOutline
