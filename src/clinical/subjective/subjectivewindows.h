// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class PatientWindowRegistry;

// Registers the subjective window ("Subjective").
void registerSubjectiveWindows(PatientWindowRegistry &registry);
