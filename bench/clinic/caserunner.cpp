// SPDX-License-Identifier: GPL-2.0-or-later
#include "caserunner.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace BenchClinic {

namespace {

// Keeps each run's time per iteration for the ratio lines.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter()
        : ConsoleReporter(OO_Tabular) // plain text: the output is kept in files
    { }
    // The base class still prints its table. The time kept is per iteration in the unit the
    // benchmark was registered with, milliseconds for all here, so two entries can be divided
    // directly. A name reported again overwrites its earlier time.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

void printPlans(Clinic &clinic, const Case &benchCase)
{
    std::printf("plan %s\n", qPrintable(benchCase.name));
    for (const Statement &statement : benchCase.statements) {
        std::printf("  %s\n", qPrintable(statement.sql));
        for (const QString &line : clinic.plan(statement))
            std::printf("    %s\n", qPrintable(line));
    }
}

void registerSide(
    const std::string &name, const std::function<void()> &body, const std::function<void()> &before)
{
    // The functions are captured by copy, as the library calls this later, and possibly several
    // times with different iteration counts.
    benchmark::RegisterBenchmark(name.c_str(), [body, before](benchmark::State &state) {
        for (auto _ : state) {
            // Pausing and resuming cost time of their own, so a side without preparation is spared
            // them.
            if (before) {
                state.PauseTiming();
                before();
                state.ResumeTiming();
            }
            body();
        }
    })->Unit(benchmark::kMillisecond);
}

void registerCase(const Case &benchCase)
{
    const std::string name = benchCase.name.toStdString();
    if (benchCase.measured) {
        // The case times itself: the wait starts inside what it does.
        benchmark::RegisterBenchmark(("Ours/" + name).c_str(),
            [measured = benchCase.measured, before = benchCase.beforeOurs](
                benchmark::State &state) {
                for (auto _ : state) {
                    // No pause is needed here: with manual time only what is handed to
                    // SetIterationTime counts.
                    if (before)
                        before();
                    // Both sides of this call speak in seconds: 0.25 returned by the case is
                    // reported as 250 ms.
                    state.SetIterationTime(measured());
                }
            })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    } else {
        registerSide("Ours/" + name, benchCase.ours, benchCase.beforeOurs);
    }
    registerSide("Raw/" + name, benchCase.raw, benchCase.beforeRaw);
}

} // namespace

void runCases(Clinic &clinic, std::vector<Case> &cases)
{
    for (const Case &benchCase : cases) {
        printPlans(clinic, benchCase);
        registerCase(benchCase);
    }
    // Gets the plans out before anything runs, so they are not lost in the buffer if a case ends
    // the program with qFatal.
    std::fflush(stdout);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The library adds "/manual_time" to the name of a benchmark that times itself, so a case X
    // may be found as "Ours/X" or "Ours/X/manual_time". The result is empty when the case did not
    // run, for example because a filter left it out.
    const auto oursOf = [&reporter](const QString &name) -> std::optional<double> {
        auto ours = reporter.times.find("Ours/" + name.toStdString());
        if (ours == reporter.times.end())
            ours = reporter.times.find("Ours/" + name.toStdString() + "/manual_time");
        if (ours == reporter.times.end())
            return std::nullopt;
        return ours->second;
    };
    for (const Case &benchCase : cases) {
        const std::string name = benchCase.name.toStdString();
        const std::optional<double> ours = oursOf(benchCase.name);
        const auto raw = reporter.times.find("Raw/" + name);
        // Printed only when both sides have a time, and never divided by zero. Ours at 12 ms
        // against raw at 8 ms gives 1.50; below 1 ours was the faster.
        if (ours && raw != reporter.times.end() && raw->second > 0)
            std::printf("ratio %s %.2f (ours %.3f ms, raw %.3f ms)\n", name.c_str(),
                *ours / raw->second, *ours, raw->second);
    }
    // The growth lines: how much longer the user waits on the longer history.
    for (const Case &benchCase : cases) {
        if (benchCase.grownFrom.isEmpty())
            continue;
        const std::optional<double> grown = oursOf(benchCase.name);
        const std::optional<double> from = oursOf(benchCase.grownFrom);
        // Compares ours with ours, not with raw: 30 ms on the long history against 20 ms on the
        // short one gives 1.50. Without a time for the shorter case the line is left out.
        if (grown && from && *from > 0)
            std::printf("ratio %s %.2f (%s %.3f ms, %s %.3f ms)\n",
                qPrintable(benchCase.growthName), *grown / *from, qPrintable(benchCase.name),
                *grown, qPrintable(benchCase.grownFrom), *from);
    }
    std::fflush(stdout);
    // The registered cases hold windows and recordsets: they go while the
    // application and the data session still stand, not at exit.
    benchmark::ClearRegisteredBenchmarks();
    // The registered benchmarks held copies of these functions, so the shared windows are freed
    // only when both are gone. The caller gets its list back empty.
    cases.clear();
}

// Has to run before the application object is made, because Qt chooses its platform plugin then.
// Values already set by the user are kept.
void prepareEnvironment()
{
    // As the program does: glibc reads the zone file once instead of per call.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // The windows of the cases need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Any argument not known here prints the usage and gives no options, so the benchmark library's
// own flags must be out of argv before this call. The 14 used below is the length of
// "--heap-cycles=", so "--heap-cycles=200" hands "200" to atoi.
std::optional<RunOptions> readOptions(int argc, char *argv[], int defaultHeapCycles)
{
    RunOptions options;
    options.heapCycles = defaultHeapCycles;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--engine=postgres") == 0)
            options.engine = Db::Engine::Postgres;
        else if (std::strcmp(argv[i], "--size=tiny") == 0)
            options.size = ClinicSize::tiny();
        else if (std::strncmp(argv[i], "--heap-cycles=", 14) == 0)
            options.heapCycles = std::atoi(argv[i] + 14);
        else if (std::strcmp(argv[i], "--engine=sqlite") != 0
            && std::strcmp(argv[i], "--size=large") != 0) {
            std::fprintf(stderr,
                "usage: %s [--engine=sqlite|postgres] [--size=large|tiny] [--heap-cycles=<n>]\n",
                argv[0]);
            return std::nullopt;
        }
    }
    return options;
}

} // namespace BenchClinic
