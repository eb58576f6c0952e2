// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Numbers read from stored strings (visit records, check lists ...), which
// other programs and older versions wrote. A number outside the range its
// field holds is read as nothing, which each reader turns into its field's
// empty value, and is written to the error log under `source`: a stored
// value out of range never stops a note, a window or a save.
namespace StoredNumber {

// The number the text holds when it lies within [min, max]. Nothing when
// the text holds no number (not logged) or one out of the range (logged).
std::optional<double> read(QStringView text, double min, double max, const QString &source);

// The same for a whole number: the stored number is rounded as the runtime
// rounds (a half to the even neighbour) before the range is checked.
std::optional<int> readWhole(QStringView text, int min, int max, const QString &source);

} // namespace StoredNumber
