// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class PatientWindowRegistry;

// Registers the history windows: "Assessment", "Automobile", "Memo" (the
// work status notices), "PastHistory" and "FamilyHistory".
void registerHistoryWindows(PatientWindowRegistry &registry);
