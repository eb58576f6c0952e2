// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class PatientWindowRegistry;

// Registers the demographics windows: the General window ("General"), which
// also serves as the New Patient window (tag "NP").
void registerDemographicsWindows(PatientWindowRegistry &registry);
