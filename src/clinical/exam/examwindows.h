// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class PatientWindowRegistry;

// Registers the examination windows: range of motion, orthopaedic and
// neurological tests, general physical exam.
void registerExamWindows(PatientWindowRegistry &registry);
