// SPDX-License-Identifier: GPL-2.0-or-later
#include "demographicswindows.h"

#include "patient/patientwindowregistry.h"

void registerDemographicsWindows(PatientWindowRegistry &registry)
{
    Q_UNUSED(registry)
}
