// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class PatientWindowRegistry;

// Registers the patient window kinds of the messages and projects: "MSG".
void registerMessageWindows(PatientWindowRegistry &registry);
