// SPDX-License-Identifier: GPL-2.0-or-later
#include "clock.h"

#include <optional>

namespace Clock {

namespace {
std::optional<QDateTime> &fixedNow()
{
    static std::optional<QDateTime> value;
    return value;
}
} // namespace

QDateTime now()
{
    if (const auto &fixed = fixedNow())
        return *fixed;
    return QDateTime::currentDateTime();
}

QDateTime nowToTheSecond()
{
    const QDateTime current = now();
    return current.addMSecs(-current.time().msec());
}

QDate today()
{
    return now().date();
}

void setNow(const QDateTime &fixed)
{
    fixedNow() = fixed;
}

void advance(qint64 milliseconds)
{
    fixedNow() = now().addMSecs(milliseconds);
}

void reset()
{
    fixedNow().reset();
}

bool isFixed()
{
    return fixedNow().has_value();
}

} // namespace Clock
