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
//
// A latching button that stays down while what it stands for holds (the
// Recorder button while the recorder bar shows) is a toggle button: the
// role of a push button, with the checkable state, "checked" while it is
// down, and the toggle action besides the press.
namespace PressButtonAccessible {

// Answers for `button` from now on.
void install(QAbstractButton *button);
// Answers for `button` as a toggle button from now on.
void installToggle(QAbstractButton *button);

} // namespace PressButtonAccessible
