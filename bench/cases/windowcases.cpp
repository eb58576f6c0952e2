// SPDX-License-Identifier: GPL-2.0-or-later
// The clinical windows of the patient with the longest history, as a user
// waits for them: the window made, its records read and shown, its first
// paint. The raw side reads the rows the window shows: the dates its record
// picker lists and the record it shows.
#include "clinic/benchclinic.h"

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

// The record picker's list of a visit-record type and its newest record.
std::vector<Statement> visitRecordRows(const QString &type)
{
    const QString chart = bigPatientChart();
    return {
        { QStringLiteral("SELECT \"RecordID\", \"Created\" FROM \"SG_DSD\" WHERE \"Chart\" = ? "
                         "AND \"Type\" = ? ORDER BY \"Created\" DESC, \"RecordID\" DESC"),
            { chart, type } },
        { QStringLiteral("SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? "
                         "ORDER BY \"Created\" DESC, \"RecordID\" DESC LIMIT 1"),
            { chart, type } },
    };
}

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
    const QString chart = bigPatientChart();
    cases.push_back(windowCase(clinic, setting, clinic.bigName(QStringLiteral("OrthoNeuroWindow")),
        QStringLiteral("OrthoNeuro"), visitRecordRows(QStringLiteral("ON"))));
    cases.push_back(windowCase(clinic, setting, clinic.bigName(QStringLiteral("RomWindow")),
        QStringLiteral("ROM"), visitRecordRows(QStringLiteral("ROM"))));
    cases.push_back(
        windowCase(clinic, setting, clinic.bigName(QStringLiteral("GeneralPhysicalWindow")),
            QStringLiteral("GeneralPhysical"), visitRecordRows(QStringLiteral("GPHY"))));

    std::vector<Statement> diagnosis = visitRecordRows(QStringLiteral("ASMT"));
    diagnosis.push_back({ QStringLiteral("SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                                         "ORDER BY \"DxDate\" DESC, \"UID\" DESC"),
        { chart } });
    cases.push_back(windowCase(clinic, setting, clinic.bigName(QStringLiteral("DiagnosisWindow")),
        QStringLiteral("Diagnosis"), diagnosis));

    const std::vector<Statement> notes {
        { QStringLiteral(
              "SELECT \"UID\", \"NoteDate\", \"Category\", \"EnteredBy\" FROM \"SG_DSIRTF\" "
              "WHERE \"Chart\" = ? ORDER BY \"NoteDate\" DESC, \"UID\" DESC"),
            { chart } },
    };
    cases.push_back(windowCase(clinic, setting, clinic.bigName(QStringLiteral("SoapWindowOpen")),
        QStringLiteral("SOAPNotes"), notes));

    // The X-ray list: a study per visit, its date, region and findings.
    const std::vector<Statement> studies {
        { QStringLiteral("SELECT \"id\", \"Date\", \"Area\", \"Findings\" FROM \"tblXray\" "
                         "WHERE \"Chart\" = ? ORDER BY \"Date\", \"id\""),
            { chart } },
    };
    cases.push_back(windowCase(clinic, setting, clinic.bigName(QStringLiteral("XrayWindow")),
        QStringLiteral("Xray"), studies));
}

} // namespace BenchClinic
