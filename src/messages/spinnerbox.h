// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QLineEdit;
class QScrollBar;

// Couples a read-only number box with a vertical scroll bar beside it, as
// the project windows' spinners are: moving the bar writes its number into
// the box, the up arrow raising it; a number put into the box moves the bar,
// unless it lies outside the bar's range (a stored value of the office
// program), which the box shows as it is while the bar stays.
void coupleSpinner(QLineEdit *box, QScrollBar *scroll);
// The number the box shows, 0 when it shows none.
int spinnerNumber(const QLineEdit *box);
