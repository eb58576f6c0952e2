// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "benchclinic.h"

#include <optional>
#include <vector>

namespace BenchClinic {

// Prints the plan of every statement the cases time, runs them through
// Google Benchmark (the flags it was initialised with choose which), then
// prints one line per case: "ratio <case> <ours/raw> (ours <ms>, raw <ms>)",
// then one per growth case: "ratio <growth> <ours/ours of the case it grew
// from> (<case> <ms>, <from> <ms>)".
// The cases are cleared before it returns, while the application and the
// sessions they hold still stand.
void runCases(Clinic &clinic, std::vector<Case> &cases);

// What a bench program is asked on its command line, after Google Benchmark
// has taken its own flags.
struct RunOptions
{
    Db::Engine engine = Db::Engine::Sqlite;
    ClinicSize size = ClinicSize::large();
    int heapCycles = 0;
};

// Runs as the program does (the zone file read once, no screen needed);
// before the application is made.
void prepareEnvironment();

// --engine=sqlite|postgres, --size=large|tiny, --heap-cycles=<n>; prints
// the usage and gives none for anything else.
std::optional<RunOptions> readOptions(int argc, char *argv[], int defaultHeapCycles);

} // namespace BenchClinic
