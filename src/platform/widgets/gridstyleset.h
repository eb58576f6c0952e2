// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>

// A named look that an owner can give a row or a cell of a grid or combo
// ("HasData" ...). An invalid colour leaves the grid's own.
struct GridStyleSet
{
    QColor foreground;
    QColor background;
    bool bold = false;
    bool italic = false;
};
