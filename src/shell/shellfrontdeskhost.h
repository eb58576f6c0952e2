// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/frontdeskhost.h"

// Brings forward the note of open patient `index`, whose check-out waits
// for it, and tells the user so.
void ShowCheckOutNote(int index);

// The front desk's view of the shell: the workstation's front-desk
// preferences and working date, patient windows by key, the resolution
// dialog of a scheduled appointment, the search reset and the session's
// working flag.
class ShellFrontDeskHost : public FrontDeskHost
{
public:
    int refreshSeconds() const override;
    int lookAheadMinutes() const override;
    QDate workingDate() const override;
    void showPatientForm(const QString &key, const QString &chart) override;
    void showAppointmentWindow() override;
    void showAppointmentResolution(qint32 recordId) override;
    void resetSearchFields() override;
    void showStatusMessage(const QString &text) override;
    bool setWorking(bool working) override;
};
