// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class VerticalMenu;

// The vertical menu of the main window's left panel, `VMPat`: four menus
// ("Patient", "Daily SOAP", "Exams", "History") whose items open the current
// patient's windows by key. It starts on menu 2.
namespace PatientVerticalMenu {

enum Menu { PatientMenu = 1, DailySoapMenu = 2, ExamsMenu = 3, HistoryMenu = 4 };

// Adds the four menus with their items and makes menu 2 the current one.
void fill(VerticalMenu &menu);
// The window key of an item; empty for "Close Patient" and outside the menus.
QString windowKey(int menu, int item);
// An item: "Close Patient" closes the current patient, any other opens its
// window of the current patient. Nothing while no patient is current.
void VMPat_ItemClick(int menu, int item);
// A heading: menus 2, 3 and 4 make the sections 1, 2 and 3 the active one.
void VMPat_MenuClick(int menu);

} // namespace PatientVerticalMenu
