// SPDX-License-Identifier: GPL-2.0-or-later
// The running program on the large clinic: every case started as the user
// starts it and timed until the event loop is idle and the window painted,
// interleaved with plain prepared QSqlQuery reads of the rows the window
// shows. Prints the plan of each raw statement, Google Benchmark's table,
// one line per case: "ratio <case> <ours/raw> (ours <ms>, raw <ms>)", then
// the heap over open/close cycles ("ratio HeapCyclesShell <kB per cycle>").
//
//   bench_shell [--engine=sqlite|postgres] [--size=large|tiny] [--heap-cycles=<n>]
//               [benchmark flags]
//
// --heap-cycles=0 leaves the heap out (15 cycles by default). PostgreSQL runs
// on the server named by SPINOLOG_TEST_PG_HOST, _PORT and _USER (bench/run.sh
// starts a throwaway one).
#include "clinic/caserunner.h"
#include "shell/shellcases.h"
#include "shell/workstation.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr BenchClinic::AddShellCases Areas[] = {
    BenchClinic::addBookShellCases,
    BenchClinic::addDeskShellCases,
    BenchClinic::addChartShellCases,
    BenchClinic::addOfficeShellCases,
    BenchClinic::addWindowBuildShellCases,
};

} // namespace

int main(int argc, char *argv[])
{
    BenchClinic::prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Spinolog"_s);
    benchmark::Initialize(&argc, argv);
    const std::optional<BenchClinic::RunOptions> options = BenchClinic::readOptions(argc, argv, 15);
    if (!options)
        return 2;
    const Db::Engine engine = options->engine;
    const BenchClinic::ClinicSize size = options->size;
    const int heapCycles = options->heapCycles;

    QElapsedTimer generation;
    generation.start();
    BenchClinic::Workstation workstation(engine, size);
    std::printf("engine %s: %d patients, %d appointments (+%d today) over %d providers, "
                "generated and started in %.1f s\n",
        engine == Db::Engine::Postgres ? "postgres" : "sqlite", size.patients, size.appointments,
        size.appointmentsToday, size.providers, generation.elapsed() / 1000.0);

    std::vector<BenchClinic::Case> cases;
    for (BenchClinic::AddShellCases add : Areas)
        add(workstation, cases);
    BenchClinic::runCases(workstation.clinic(), cases);
    if (heapCycles > 0)
        BenchClinic::runHeapCyclesShell(workstation, heapCycles);
    benchmark::Shutdown();
    return 0;
}
