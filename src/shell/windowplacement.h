// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QRect>

// Where a restored window may go: its title bar must be on a screen, so that
// it can be moved and closed with the mouse.
namespace WindowPlacement {

// Room kept above a window's area (its geometry) for the title bar.
inline constexpr int TitleBarHeight = 32;
// How much of the title bar must be on a screen.
inline constexpr int VisibleTitleWidth = 120;

// The window's area as it is when its title bar lies on one of the screens'
// available areas; otherwise moved onto the screen it overlaps most (the
// first when none), shrunk to that screen where it is larger, and centred.
QRect keptOnScreen(const QRect &area, const QList<QRect> &screens);
// The same over the screens of the running program.
QRect keptOnScreen(const QRect &area);

} // namespace WindowPlacement
