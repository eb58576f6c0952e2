// SPDX-License-Identifier: GPL-2.0-or-later
#include "schedulesession.h"

#include <QtGlobal>

namespace {

// Set by the constructor and cleared by the destructor; a debug build asserts that no second
// instance overlaps the first.
ScheduleSession *g_current = nullptr;

} // namespace

ScheduleSession::ScheduleSession()
{
    Q_ASSERT(!g_current);
    g_current = this;
}

ScheduleSession::~ScheduleSession()
{
    if (g_current == this)
        g_current = nullptr;
}

ScheduleSession *ScheduleSession::current()
{
    return g_current;
}
