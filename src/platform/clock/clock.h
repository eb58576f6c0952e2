// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>

// The one source of "now" for the whole program. Tests set it so that stamps,
// created times and relative dates are predictable.
namespace Clock {

// The current local date and time, to the millisecond.
QDateTime now();
// Now without its milliseconds, as stored stamps (Created, stamps of visit
// records) keep it.
QDateTime nowToTheSecond();
QDate today();

// Tests: from now on the clock shows `fixed` (and does not move until set
// again, or advanced); reset() returns to the system clock. The fixed time
// is kept by the installed PlatformServices: with none installed the clock
// is always the system's, and setting it stops the program with a message
// (PlatformServices::forHook).
void setNow(const QDateTime &fixed);
void advance(qint64 milliseconds);
void reset();
bool isFixed();

// Sets the clock for the lifetime of the guard.
class Override
{
public:
    explicit Override(const QDateTime &fixed) { setNow(fixed); }
    ~Override() { reset(); }
    Override(const Override &) = delete;
    Override &operator=(const Override &) = delete;
};

} // namespace Clock
