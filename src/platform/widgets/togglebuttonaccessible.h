// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QAbstractButton;

// A two-state button (down while its choice holds, up again at the next
// press: the step-through button, the headings of a vertical menu) is a
// toggle button to assistive technology, not a check box: it reports the
// role of a push button that is checkable, "checked" while it is down, and
// offers the press and toggle actions. Its name is its accessible name, else
// its text without the access key, else its tool tip.
namespace ToggleButtonAccessible {

// Answers for the checkable `button` from now on.
void install(QAbstractButton *button);

} // namespace ToggleButtonAccessible
