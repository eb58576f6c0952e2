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

    // 1 once the appointment editor saved with "Checkout after saving
    // appointment" ticked; the appointment book tests and resets it after
    // the editor closed, and opens the patient's SOAP note window.
    int gCheckOutAfterSave = 0;
};
