// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "frmpatientsubjective.h"

class PatientWindowRegistry;

// Registers the subjective window ("Subjective"). The options reader gives
// the per-user options the window reads when it loads (pain-scale step,
// body view); without one the defaults serve.
void registerSubjectiveWindows(
    PatientWindowRegistry &registry, SubjectiveOptionReader options = {});
