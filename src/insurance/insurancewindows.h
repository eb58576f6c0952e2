// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class PatientWindowRegistry;

// Registers the insurance policy window ("IC").
void registerInsuranceWindows(PatientWindowRegistry &registry);
