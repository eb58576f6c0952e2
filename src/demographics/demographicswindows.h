// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDate>

#include <functional>

class PatientWindowRegistry;

// What the General window asks of the layers above it: the front desk's
// "Auto Open" choice (open the user's default windows with a patient just
// added), the front desk's working date (a new patient's admission date) and
// the chime after a save (the workstation's "SaveTone").
struct DemographicsServices
{
    std::function<bool()> autoOpen;
    std::function<QDate()> frontDeskDate;
    std::function<void()> chime;

    // Without a shell: no automatic windows, today's date, the chime.
    static DemographicsServices standalone();
};

// Registers the demographics windows: the General window ("General"), which
// also serves as the New Patient window (tag "NP").
void registerDemographicsWindows(PatientWindowRegistry &registry,
    DemographicsServices services = DemographicsServices::standalone());
