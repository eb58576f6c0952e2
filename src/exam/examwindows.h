// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class PatientWindowRegistry;

// Registers the examination windows (range of motion, X-rays, spinal
// palpation ...).
void registerExamWindows(PatientWindowRegistry &registry);
