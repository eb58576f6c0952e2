// SPDX-License-Identifier: GPL-2.0-or-later
// The heap a user's day leaves behind: three patients opened one after the
// other (the longest history and two ordinary ones), ten of each patient's
// windows made, loaded, painted and closed, the patient closed; the cycle
// repeated and the heap in use printed after each. Not a timing: run with
// `bench_clinic --heap-cycles=<n>`.
#include "clinic/benchclinic.h"

#include "clinical/diagnosis/diagnosiswindows.h"
#include "clinical/exam/examwindows.h"
#include "clinical/history/historywindows.h"
#include "clinical/subjective/subjectivewindows.h"
#include "demographics/demographicswindows.h"
#include "patient/clspatient.h"
#include "patient/modpatient.h"
#include "patient/patientsession.h"
#include "patient/patientwindow.h"
#include "patient/patientwindowregistry.h"
#include "soap/soapnotehost.h"
#include "soap/soapwindows.h"

#include <QCoreApplication>
#include <QPixmap>

#include <malloc.h>

#include <cstdio>
#include <memory>

namespace BenchClinic {

namespace {

qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

// What closing leaves for the event loop: deferred deletes and posted events.
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void openAndCloseWindows(const PatientWindowRegistry &registry, const QString &chart)
{
    static const char *const Kinds[] = { "General", "Subjective", "OrthoNeuro", "ROM",
        "GeneralPhysical", "Diagnosis", "TreatmentPlan", "SOAPNotes", "Memo", "PastHistory" };
    if (!OpenPatient(chart, false))
        return;
    const int index = FindOpenPatient(chart);
    const clsPatient *patient = patientSession().gOpenPatients(index).Patient.get();
    const PatientBinding binding { index, chart, patient ? patient->FullName() : QString() };
    for (const char *kind : Kinds) {
        std::unique_ptr<PatientWindow> window = registry.create(QString::fromLatin1(kind));
        if (!window)
            continue;
        window->load(binding);
        const QPixmap painted = window->grab();
        Q_UNUSED(painted);
        window.reset();
        settle();
    }
    ClosePatient();
    settle();
}

} // namespace

void runHeapCycles(Clinic &clinic, int cycles)
{
    clinic.completeBigPatient();
    std::shared_ptr<PatientSession> patients;
    if (!PatientSession::current())
        patients = std::make_shared<PatientSession>();
    PatientWindowRegistry registry;
    registerDemographicsWindows(registry);
    registerSubjectiveWindows(registry);
    registerExamWindows(registry);
    registerDiagnosisWindows(registry);
    registerHistoryWindows(registry);
    registerSoapWindows(registry, std::make_shared<SoapNoteHost>());

    const QStringList charts { bigPatientChart(), averagePatientChart(),
        QString::number(averagePatientChart().toLongLong() + 1) };
    qint64 first = 0;
    qint64 last = 0;
    for (int cycle = 0; cycle <= cycles; ++cycle) {
        for (const QString &chart : charts)
            openAndCloseWindows(registry, chart);
        last = heapInUse();
        // The first cycle fills what stays for the program's life (shared
        // lists, the dictionary, Qt's caches); the creep is counted after it.
        if (cycle == 0)
            first = last;
        std::printf("heap cycle %d %.1f kB\n", cycle, last / 1024.0);
        std::fflush(stdout);
    }
    std::printf("heap growth %.1f kB over %d cycles\n", (last - first) / 1024.0, cycles);
}

} // namespace BenchClinic
