// SPDX-License-Identifier: GPL-2.0-or-later
// The large clinic: every case through our code and through plain prepared
// QSqlQuery reading the same rows, interleaved. Prints the plan of each
// statement a case times, Google Benchmark's table, then one line per case:
// "ratio <case> <ours/raw>".
//
//   bench_clinic [--engine=sqlite|postgres] [--size=large|tiny] [--heap-cycles=<n>]
//                [benchmark flags]
//
// PostgreSQL runs on the server named by SPINOLOG_TEST_PG_HOST, _PORT and
// _USER (bench/run.sh starts a throwaway one).
#include "clinic/benchclinic.h"

#include "core/coresession.h"
#include "core/datasession.h"
#include "core/msgbox.h"
#include "platform/db/database.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace BenchClinic {
// One function per area (bench/cases/); a new area adds its function here.
void addDemographicsCases(Clinic &clinic, std::vector<Case> &cases);
void addDiagnosisCases(Clinic &clinic, std::vector<Case> &cases);
void addFinderWindowCases(Clinic &clinic, std::vector<Case> &cases);
void addDocumentCases(Clinic &clinic, std::vector<Case> &cases);
void addGeneralCases(Clinic &clinic, std::vector<Case> &cases);
void addInsuranceCases(Clinic &clinic, std::vector<Case> &cases);
void addMessageCases(Clinic &clinic, std::vector<Case> &cases);
void addPatientCases(Clinic &clinic, std::vector<Case> &cases);
void addRecordsetCases(Clinic &clinic, std::vector<Case> &cases);
void addScheduleCases(Clinic &clinic, std::vector<Case> &cases);
void addSoapCases(Clinic &clinic, std::vector<Case> &cases);
void addVoiceNoteCases(Clinic &clinic, std::vector<Case> &cases);
void addWindowCases(Clinic &clinic, std::vector<Case> &cases);
// Not a timing: the heap over cycles of a patient's windows opened and closed.
void runHeapCycles(Clinic &clinic, int cycles);
} // namespace BenchClinic

namespace {

constexpr BenchClinic::AddCases Areas[] = {
    BenchClinic::addDemographicsCases, BenchClinic::addDiagnosisCases, BenchClinic::addGeneralCases,
    BenchClinic::addInsuranceCases, BenchClinic::addMessageCases, BenchClinic::addPatientCases,
    BenchClinic::addRecordsetCases, BenchClinic::addScheduleCases, BenchClinic::addSoapCases,
    BenchClinic::addVoiceNoteCases,
    BenchClinic::addDocumentCases,
    BenchClinic::addWindowCases, // after the notes the note cases add
    BenchClinic::addFinderWindowCases,
};

// Keeps each run's time per iteration for the ratio lines.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter()
        : ConsoleReporter(OO_Tabular) // plain text: the output is kept in files
    {
    }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

void printPlans(BenchClinic::Clinic &clinic, const BenchClinic::Case &benchCase)
{
    std::printf("plan %s\n", qPrintable(benchCase.name));
    for (const BenchClinic::Statement &statement : benchCase.statements) {
        std::printf("  %s\n", qPrintable(statement.sql));
        for (const QString &line : clinic.plan(statement))
            std::printf("    %s\n", qPrintable(line));
    }
}

void registerCase(const BenchClinic::Case &benchCase)
{
    struct Side
    {
        const char *prefix;
        std::function<void()> body;
        std::function<void()> before;
    };
    for (const Side &side : { Side { "Ours/", benchCase.ours, benchCase.beforeOurs },
             Side { "Raw/", benchCase.raw, benchCase.beforeRaw } }) {
        benchmark::RegisterBenchmark((side.prefix + benchCase.name.toStdString()).c_str(),
            [body = side.body, before = side.before](benchmark::State &state) {
                for (auto _ : state) {
                    if (before) {
                        state.PauseTiming();
                        before();
                        state.ResumeTiming();
                    }
                    body();
                }
            })
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program does: glibc reads the zone file once instead of per call.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // The windows of the cases need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Db::Engine engine = Db::Engine::Sqlite;
    BenchClinic::ClinicSize size = BenchClinic::ClinicSize::large();
    int heapCycles = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--engine=postgres") == 0)
            engine = Db::Engine::Postgres;
        else if (std::strcmp(argv[i], "--size=tiny") == 0)
            size = BenchClinic::ClinicSize::tiny();
        else if (std::strncmp(argv[i], "--heap-cycles=", 14) == 0)
            heapCycles = std::atoi(argv[i] + 14);
        else if (std::strcmp(argv[i], "--engine=sqlite") != 0 && std::strcmp(argv[i], "--size=large") != 0) {
            std::fprintf(stderr, "usage: %s [--engine=sqlite|postgres] [--size=large|tiny] [--heap-cycles=<n>]\n", argv[0]);
            return 2;
        }
    }

    QElapsedTimer generation;
    generation.start();
    BenchClinic::Clinic clinic(engine, size);
    std::printf("engine %s: %d patients, %d appointments (+%d today), %d visit records "
                "(one patient with %d visits), generated in %.1f s\n",
        engine == Db::Engine::Postgres ? "postgres" : "sqlite", size.patients, size.appointments,
        size.appointmentsToday, size.visitRecords, size.bigPatientVisits,
        generation.elapsed() / 1000.0);

    // The patient classes read the public database of the data session; the
    // windows and the patient session report through the core session. A
    // message box is answered No and the first one printed: a case that
    // shows one is not timing what it should.
    CoreSession core;
    DataSession session;
    session.gPublicDB = clinic.takeDatabase();
    int messages = 0;
    setMsgBoxResponder([&messages](const MsgBoxRequest &request) {
        if (messages++ == 0)
            std::fprintf(stderr, "message box during the cases: %s\n", qPrintable(request.prompt));
        return MsgBoxAnswer::No;
    });

    if (heapCycles > 0) {
        BenchClinic::runHeapCycles(clinic, heapCycles);
        return 0;
    }

    std::vector<BenchClinic::Case> cases;
    for (BenchClinic::AddCases add : Areas)
        add(clinic, cases);
    for (const BenchClinic::Case &benchCase : cases) {
        printPlans(clinic, benchCase);
        registerCase(benchCase);
    }
    std::fflush(stdout);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const BenchClinic::Case &benchCase : cases) {
        const std::string name = benchCase.name.toStdString();
        const auto ours = reporter.times.find("Ours/" + name);
        const auto raw = reporter.times.find("Raw/" + name);
        if (ours != reporter.times.end() && raw != reporter.times.end() && raw->second > 0)
            std::printf("ratio %s %.2f (ours %.3f ms, raw %.3f ms)\n", name.c_str(),
                ours->second / raw->second, ours->second, raw->second);
    }
    // The registered cases hold windows and recordsets: they go while the
    // application and the data session still stand, not at exit.
    benchmark::ClearRegisteredBenchmarks();
    cases.clear();
    benchmark::Shutdown();
    if (messages > 0)
        std::fprintf(stderr, "%d message boxes during the cases\n", messages);
    return 0;
}
