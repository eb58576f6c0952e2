// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The program-wide state of the appointment windows. The program owns one
// from start-up to shut-down; tests build one around each test.
class ScheduleSession
{
public:
    ScheduleSession();
    ~ScheduleSession();
    ScheduleSession(const ScheduleSession &) = delete;
    ScheduleSession &operator=(const ScheduleSession &) = delete;

    // The one instance, or nullptr.
    static ScheduleSession *current();
};
