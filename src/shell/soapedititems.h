// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QWidget;

// The rich-text pop-up menu's items on a SOAP note window: 0 Undo, 2 Redo,
// 4 Cut, 5 Copy, 6 Paste, 8 Select All, 10 Toggle View. Other indexes (the
// menu's separators), a note window without a focused control, or a window
// that is no SOAP note window and lies in none: nothing. The window may be the
// note window's control that showed the menu.
void SOAPMainItemHandler(QWidget *window, int Index);
