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
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr BenchClinic::AddShellCases Areas[] = {
    BenchClinic::addBookShellCases,
    BenchClinic::addDeskShellCases,
    BenchClinic::addChartShellCases,
    BenchClinic::addOfficeShellCases,
};

} // namespace

int main(int argc, char *argv[])
{
    // As the program does: glibc reads the zone file once instead of per call.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Spinolog"_s);
    benchmark::Initialize(&argc, argv);
    Db::Engine engine = Db::Engine::Sqlite;
    BenchClinic::ClinicSize size = BenchClinic::ClinicSize::large();
    int heapCycles = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--engine=postgres") == 0)
            engine = Db::Engine::Postgres;
        else if (std::strcmp(argv[i], "--size=tiny") == 0)
            size = BenchClinic::ClinicSize::tiny();
        else if (std::strncmp(argv[i], "--heap-cycles=", 14) == 0)
            heapCycles = std::atoi(argv[i] + 14);
        else if (std::strcmp(argv[i], "--engine=sqlite") != 0
            && std::strcmp(argv[i], "--size=large") != 0) {
            std::fprintf(stderr,
                "usage: %s [--engine=sqlite|postgres] [--size=large|tiny] [--heap-cycles=<n>]\n",
                argv[0]);
            return 2;
        }
    }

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
