// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QVariant>

#include <functional>

class PatientWindowRegistry;

// The per-user option of an index (the shell's option table); the exam
// windows read the test editor's body view from it.
using ExamOptionReader = std::function<QVariant(int index)>;

// Registers the examination windows: range of motion, orthopaedic and
// neurological tests, general physical exam.
void registerExamWindows(PatientWindowRegistry &registry, ExamOptionReader options = {});
