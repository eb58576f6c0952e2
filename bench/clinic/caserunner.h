// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "benchclinic.h"

#include <vector>

namespace BenchClinic {

// Prints the plan of every statement the cases time, runs them through
// Google Benchmark (the flags it was initialised with choose which), then
// prints one line per case: "ratio <case> <ours/raw> (ours <ms>, raw <ms>)".
// The cases are cleared before it returns, while the application and the
// sessions they hold still stand.
void runCases(Clinic &clinic, std::vector<Case> &cases);

} // namespace BenchClinic
