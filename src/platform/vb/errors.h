// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The run-time errors of the Basic helpers, raised as SpinologError with the
// numbers and descriptions that error traps and messages expect.
namespace Vb {

// "Invalid procedure call or argument" (5), "Overflow" (6), "Type mismatch" (13),
// "Invalid use of Null" (94); other numbers give "Application-defined or object-defined error".
QString errorDescription(int number);

// Throws SpinologError(number, errorDescription(number)).
[[noreturn]] void raise(int number);

} // namespace Vb
