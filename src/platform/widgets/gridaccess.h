// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QAbstractItemView;

// Keyboard and assistive access shared by the program's grids: Tab and
// Shift+Tab leave the grid for the next field (the arrow keys move between
// cells; an open cell editor still moves on with Tab), and a grid that has
// no accessible name takes, when it is first shown, the text of the label
// whose buddy it is, or its object name when no label names it.
namespace GridAccess {

void setUp(QAbstractItemView *grid);

} // namespace GridAccess
