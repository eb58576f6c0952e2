// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdeskhost.h"

#include "platform/clock/clock.h"

// Answers for a shell that overrides nothing: fixed preferences, today's date, and empty bodies
// that let a caller go on without a window being opened.
FrontDeskHost::~FrontDeskHost() = default;

int FrontDeskHost::refreshSeconds() const
{
    return 0;
}

int FrontDeskHost::lookAheadMinutes() const
{
    return 600;
}

QDate FrontDeskHost::workingDate() const
{
    return Clock::today();
}

void FrontDeskHost::showPatientForm(const QString &, const QString &) { }

void FrontDeskHost::showAppointmentWindow() { }

void FrontDeskHost::showAppointmentResolution(qint32) { }

void FrontDeskHost::resetSearchFields() { }

void FrontDeskHost::showStatusMessage(const QString &) { }

// Keeps no mark, so there is none to report.
bool FrontDeskHost::setWorking(bool)
{
    return false;
}
