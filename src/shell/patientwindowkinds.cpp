// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientwindowkinds.h"

#include "patient/placeholderwindows.h"
#include "shell/shellsoapnotehost.h"
#include "soap/soapwindows.h"

void RegisterPatientWindows(PatientWindowRegistry &registry)
{
    registerPlaceholderWindows(registry);
    // Each folder with windows of its own adds its registration function here.
    registerSoapWindows(registry, std::make_shared<ShellSoapNoteHost>());
}
