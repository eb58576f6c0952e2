// SPDX-License-Identifier: GPL-2.0-or-later
#include "clock.h"

#include "platform/services/platformservices.h"

namespace Clock {

// Answers each request for the time from the fixed time kept in the installed PlatformServices, or
// from the system clock when none is set; the setters write that same value.
QDateTime now()
{
    if (const PlatformServices *services = PlatformServices::installed()) {
        if (services->fixedNow)
            return *services->fixedNow;
    }
    return QDateTime::currentDateTime();
}

QDateTime nowToTheSecond()
{
    // The clock is read once, so 10:15:30.750 loses its own 750 ms.
    const QDateTime current = now();
    return current.addMSecs(-current.time().msec());
}

QDate today()
{
    return now().date();
}

void setNow(const QDateTime &fixed)
{
    PlatformServices::forHook("Clock::setNow").fixedNow = fixed;
}

void advance(qint64 milliseconds)
{
    // With no fixed time yet, this freezes the clock at system time plus the step.
    const QDateTime later = now().addMSecs(milliseconds);
    PlatformServices::forHook("Clock::advance").fixedNow = later;
}

void reset()
{
    if (PlatformServices *services = PlatformServices::installed())
        services->fixedNow.reset();
}

bool isFixed()
{
    const PlatformServices *services = PlatformServices::installed();
    return services && services->fixedNow.has_value();
}

} // namespace Clock
