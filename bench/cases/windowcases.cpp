// SPDX-License-Identifier: GPL-2.0-or-later
// The clinical windows of the patient with the longest history, as a user
// waits for them: the window made, its records read and shown, its first
// paint. The raw side reads the rows the window shows: the dates its record
// picker lists and the record it shows.
#include "clinic/benchclinic.h"
#include "clinic/windowrows.h"

#include "clinical/diagnosis/diagnosiswindows.h"
#include "clinical/exam/examwindows.h"
#include "patient/clspatient.h"
#include "patient/modpatient.h"
#include "patient/patientsession.h"
#include "patient/patientwindow.h"
#include "patient/patientwindowregistry.h"
#include "soap/soapnotehost.h"
#include "soap/soapwindows.h"

#include <QPixmap>

#include <memory>

namespace BenchClinic {

namespace {

// What every window case shares: the patient session the windows ask and
// the registry. The big patient is opened as the front desk opens it when a
// case first needs it.
struct WindowSetting
{
    WindowSetting()
    {
        if (!PatientSession::current())
            patients = std::make_shared<PatientSession>();
        registerExamWindows(registry);
        registerDiagnosisWindows(registry);
        registerSoapWindows(registry, std::make_shared<SoapNoteHost>());
    }
    PatientBinding binding()
    {
        const QString chart = bigPatientChart();
        if (FindOpenPatient(chart) < 0)
            OpenPatient(chart, false);
        const int index = FindOpenPatient(chart);
        const clsPatient *patient = patientSession().gOpenPatients(index).Patient.get();
        return { index, chart, patient ? patient->FullName() : QString() };
    }

    std::shared_ptr<PatientSession> patients;
    PatientWindowRegistry registry;
};

Case windowCase(Clinic &clinic, const std::shared_ptr<WindowSetting> &setting, const QString &name,
    const QString &key, std::vector<Statement> statements)
{
    auto ours = [setting, key] {
        std::unique_ptr<PatientWindow> window = setting->registry.create(key);
        window->load(setting->binding());
        const QPixmap painted = window->grab();
        Q_UNUSED(painted);
    };
    return { name, ours, clinic.rawReader(statements), std::move(statements) };
}

} // namespace

void addWindowCases(Clinic &clinic, std::vector<Case> &cases)
{
    auto setting = std::make_shared<WindowSetting>();
    for (ClinicalWindow &window : clinicalWindows())
        cases.push_back(windowCase(
            clinic, setting, clinic.bigName(window.name), window.key, std::move(window.rows)));
}

} // namespace BenchClinic
