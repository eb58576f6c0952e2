// SPDX-License-Identifier: GPL-2.0-or-later
#include "localzone.h"

#include <QtGlobal>

#include <ctime>

// Swaps TZ and calls tzset after each change so the C library rereads it; an unset TZ is unset
// again.
LocalZone::LocalZone(const QByteArray &zone)
    : m_saved(qgetenv("TZ"))
    , m_hadZone(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", zone);
    tzset();
}

LocalZone::~LocalZone()
{
    if (m_hadZone)
        qputenv("TZ", m_saved);
    else
        qunsetenv("TZ");
    tzset();
}
