// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QAbstractButton;

// A press button that is checkable only to show itself pressed (the
// latching buttons of the ribbons: down for the moment they act, or while
// the choice they stand for holds, as a list's view) is a button to
// assistive technology, not a check box: it reports the role of a push
// button, "pressed" while it is down, never "checked", and offers the press
// action. Its name is its accessible name, else its text without the
// access key, else its tool tip (a button that shows only a picture).
namespace PressButtonAccessible {

// Answers for `button` from now on.
void install(QAbstractButton *button);

} // namespace PressButtonAccessible
