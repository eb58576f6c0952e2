// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientwindowkinds.h"

#include "patient/placeholderwindows.h"
#include "questionnaire/questionnairewindows.h"

void RegisterPatientWindows(PatientWindowRegistry &registry)
{
    registerPlaceholderWindows(registry);
    // Each folder with windows of its own adds its registration function here.
    registerQuestionnaireWindows(registry);
}
