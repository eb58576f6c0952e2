// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QAbstractSpinBox;

// A spin box drops a key that does not make a number of its range without a
// sound; the numeric fields of the program answer such a key with the error
// beep instead, and a box of whole numbers refuses a typed decimal point with
// the digits after it (WholeNumberKeys). From `install()` on, every spin box
// of the program does so as it is first shown.
namespace RefusedKeyBeep {

// For every spin box of the program from now on, until the installed
// PlatformServices end; once is enough. Without installed services nothing
// changes.
void install();
// For this box alone (a box shown before `install()`); once per box.
void watch(QAbstractSpinBox &box);

} // namespace RefusedKeyBeep
