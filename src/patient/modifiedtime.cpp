// SPDX-License-Identifier: GPL-2.0-or-later
#include "modifiedtime.h"

#include "platform/clock/clock.h"

#include <QDateTime>

namespace {

// Milliseconds from 1 January 1601 to 1 January 1970.
constexpr qint64 EpochOffsetMs = 11644473600000LL;

} // namespace

void ModifiedTime::CaptureModifiedTime()
{
    const qint64 ms = Clock::now().toUTC().toMSecsSinceEpoch() + EpochOffsetMs;
    m_stamp = quint64(ms) * 10000u;
}
