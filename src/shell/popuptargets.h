// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStringList>

class QWidget;

// The commands of the shared pop-up menus on the window that showed them:
// the window itself or the first window around it that offers the command.

// The grid menu's item (0 Customize..., 2 Default Settings, 3 Save
// Settings) on the front desk or on a window with an invokable
// `GridMenu(int)`; false when no window around the origin offers it.
bool GridMenuOn(QWidget *origin, int index);
// Sets the appointment book's `mnuAction` property to the code; false when
// no window around the origin has the property.
bool SetMenuActionOn(QWidget *origin, int code);
// The four items of the grid menu both hidden windows hold.
QStringList gridMenuCaptions();
