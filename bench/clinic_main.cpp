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
#include "clinic/caserunner.h"

#include "core/coresession.h"
#include "core/datasession.h"
#include "core/msgbox.h"
#include "platform/db/database.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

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
    BenchClinic::addDemographicsCases,
    BenchClinic::addDiagnosisCases,
    BenchClinic::addGeneralCases,
    BenchClinic::addInsuranceCases,
    BenchClinic::addMessageCases,
    BenchClinic::addPatientCases,
    BenchClinic::addRecordsetCases,
    BenchClinic::addScheduleCases,
    BenchClinic::addSoapCases,
    BenchClinic::addVoiceNoteCases,
    BenchClinic::addDocumentCases,
    BenchClinic::addWindowCases, // after the notes the note cases add
    BenchClinic::addFinderWindowCases,
};

} // namespace

int main(int argc, char *argv[])
{
    BenchClinic::prepareEnvironment();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::optional<BenchClinic::RunOptions> options = BenchClinic::readOptions(argc, argv, 0);
    if (!options)
        return 2;
    const Db::Engine engine = options->engine;
    const BenchClinic::ClinicSize size = options->size;
    const int heapCycles = options->heapCycles;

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
    BenchClinic::runCases(clinic, cases);
    benchmark::Shutdown();
    if (messages > 0)
        std::fprintf(stderr, "%d message boxes during the cases\n", messages);
    return 0;
}
