// SPDX-License-Identifier: GPL-2.0-or-later
#include "benchattendant.h"

using namespace Qt::StringLiterals;

// Answers the user and site names with constants, so they hold without any lookup.
BenchAttendant::~BenchAttendant() = default;

QString BenchAttendant::UserName()
{
    return u"DOC"_s;
}

QString BenchAttendant::SiteName()
{
    return u"Main"_s;
}
