// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class PatientWindowRegistry;

// Registers the patient window kinds of every folder: the stand-ins first,
// then each folder's own registration function, whose kinds replace the
// stand-ins of their keys. The one list of folders that own windows; the
// shell knows no window by name.
void RegisterPatientWindows(PatientWindowRegistry &registry);
