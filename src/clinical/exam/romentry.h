// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The entry rules of the range-of-motion grid that do not depend on the grid.
namespace RomEntry {

// The most degrees a value typed into the Today cell may hold.
inline constexpr int MaxDegrees = 360;
// What the user is told when a typed value goes beyond it.
QString tooManyDegrees();

// Today's value stepped by `step` degrees (negative steps down): a number is
// stepped; "Normal" steps from the normal value; an empty value becomes
// "Normal" (or "0" without a normal value); "Ankylosed" steps up to "0" and
// stays when stepped down. A result below 0 is "Ankylosed", one equal to the
// normal value "Normal". Raises "Type mismatch" (13) when "Normal" has no
// normal value to step from and "Overflow" (6) beyond the Integer range.
QString IncrementDegree(const QString &value, const QString &normal, int step);

// The value typed into the Today cell as it is kept: the normal value in
// digits becomes "Normal".
QString TypedValue(const QString &typed, const QString &normal);

} // namespace RomEntry
