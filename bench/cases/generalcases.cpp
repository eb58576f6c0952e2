// SPDX-License-Identifier: GPL-2.0-or-later
// The General patient window opening an average patient: its lists and the
// patient's personal, financial and policy rows shown in its pages.
#include "clinic/benchclinic.h"

#include "demographics/demographicswindows.h"
#include "demographics/frmpatgeneral.h"
#include "patient/patientsession.h"
#include "patient/patientwindowregistry.h"

#include <QVariantMap>

#include <memory>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

std::unique_ptr<frmPatGeneral> makeWindow(const PatientWindowRegistry &registry)
{
    std::unique_ptr<PatientWindow> window = registry.create(u"General"_s);
    return std::unique_ptr<frmPatGeneral>(static_cast<frmPatGeneral *>(window.release()));
}

// What the window reads: the two shared lists and the patient's rows.
std::vector<Statement> windowStatements(const QString &chart, bool withLists)
{
    const QVariantMap byChart { { u"Chart"_s, chart } };
    std::vector<Statement> statements;
    if (withLists) {
        statements.push_back(
            { uR"(SELECT * FROM "tblAccountType" WHERE "Status" = ? ORDER BY "ID")"_s, { 1 } });
        statements.push_back({ uR"(SELECT * FROM "tblProvider" ORDER BY "ID")"_s, {} });
    }
    statements.push_back(savedQuery(u"qryPatientPersonal"_s, byChart));
    statements.push_back(savedQuery(u"qryPatientFinancial"_s, byChart));
    statements.push_back(savedQuery(u"qrySGVPatientInsurance"_s, byChart));
    return statements;
}

} // namespace

void addGeneralCases(Clinic &clinic, std::vector<Case> &cases)
{
    // The window asks the patient session for the user's rights; the cases
    // keep it for as long as they live.
    std::shared_ptr<PatientSession> patients;
    if (!PatientSession::current())
        patients = std::make_shared<PatientSession>();
    auto registry = std::make_shared<PatientWindowRegistry>();
    registerDemographicsWindows(*registry);
    const QString chart = averagePatientChart();
    const PatientBinding binding { -1, chart, u"Patient "_s + chart };

    // A new window: its form, its lists and the patient.
    std::vector<Statement> opening = windowStatements(chart, true);
    cases.push_back({ u"GeneralWindowOpen"_s,
        [patients, registry, binding] { makeWindow(*registry)->load(binding); },
        clinic.rawReader(opening), opening });

    // The window's reload (Undo): the patient's rows into the pages again.
    auto window = std::shared_ptr<frmPatGeneral>(makeWindow(*registry));
    window->load(binding);
    std::vector<Statement> reload = windowStatements(chart, false);
    cases.push_back({ u"GeneralWindowLoad"_s, [patients, window] { window->Data(2); },
        clinic.rawReader(reload), reload });
}

} // namespace BenchClinic
