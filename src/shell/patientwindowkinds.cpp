// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientwindowkinds.h"

#include "exam/examwindows.h"
#include "patient/placeholderwindows.h"

void RegisterPatientWindows(PatientWindowRegistry &registry)
{
    registerPlaceholderWindows(registry);
    // Each folder with windows of its own adds its registration function here.
    registerExamWindows(registry);
}
