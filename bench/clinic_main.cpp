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
#include <cstdlib>
#include <cstring>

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
