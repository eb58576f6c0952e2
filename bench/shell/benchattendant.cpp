// SPDX-License-Identifier: GPL-2.0-or-later
#include "benchattendant.h"

BenchAttendant::~BenchAttendant() = default;

QString BenchAttendant::UserName()
{
    return QStringLiteral("DOC");
}

QString BenchAttendant::SiteName()
{
    return QStringLiteral("Main");
}
