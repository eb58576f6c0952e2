// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class PatientWindowRegistry;

// Registers the questionnaire and outcome-scale windows: prognosis, visual
// analogue scale, work-injury questionnaire, history of occurrence and
// activities of daily living.
void registerQuestionnaireWindows(PatientWindowRegistry &registry);
