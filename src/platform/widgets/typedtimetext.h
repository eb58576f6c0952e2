// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStringView>
#include <QTime>

#include <optional>

// What a time typed as text means (docs/typed-times.md), for every field
// where a time is typed free-hand: the hour (one or two figures), then the
// minutes and the seconds, each after ":" or "." or straight on as two
// figures, a blank, and "A" or "P" with "M" or not. The hour takes two
// figures where the rest still reads: "930" is 9:30, "1230" 12:30, "12345"
// 1:23:45. Without A or P the hour is 0 to 23, with it 1 to 12; minutes and
// seconds are 0 to 59.
namespace TypedTimeText {

// The time of day a whole text names; nothing for a text that is no time
// ("2400", "1260", "25:61").
std::optional<QTime> timeOf(QStringView text);

// True for a text a time can still grow from, or one that is a time: a key
// that leaves any other text has no meaning where it is typed.
bool canGrow(QStringView text);

} // namespace TypedTimeText
