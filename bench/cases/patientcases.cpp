// SPDX-License-Identifier: GPL-2.0-or-later
// Opening a patient as the front desk does, the patient panel, and the
// clinical-data container of the patient with the longest history.
#include "clinic/benchclinic.h"

#include "patient/clspatient.h"
#include "patient/clspatientdata.h"
#include "patient/modpatient.h"
#include "patient/patientsession.h"

#include <QDateTime>

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

Case patientData(Clinic &clinic)
{
    const QString chart = bigPatientChart();
    std::vector<Statement> statements;
    for (const QString &type : visitTypes())
        statements.push_back(
            { u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND "
              "\"Type\" = ? AND \"Created\" IS NOT NULL ORDER BY \"Created\" DESC, "
              "\"RecordID\" DESC LIMIT 1"_s,
                { chart, type } });
    statements.push_back({ u"SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                           "ORDER BY \"DateStamp\" DESC, \"UID\" DESC LIMIT 1"_s,
        { chart } });
    statements.push_back({ u"SELECT t.*, p.\"Description\" AS \"Service\", p.\"CPT\" "
                           "FROM \"tblTransaction\" t LEFT JOIN \"tblProcedure\" p "
                           "ON p.\"ID\" = t.\"ID\" WHERE t.\"Chart\" = ? AND t.\"DOS\" = "
                           "(SELECT MAX(\"DOS\") FROM \"tblTransaction\" WHERE \"Chart\" = ?) "
                           "ORDER BY t.\"DOE\" DESC, t.\"LineNo\", t.\"RecordID\""_s,
        { chart, chart } });

    auto ours = [chart] {
        clsPatientData data;
        data.setChart(chart);
        for (const QString &text : { data.Subjective(), data.Objective(), data.Assessment(),
                 data.Plan(), data.VAS(), data.WorkStatus(), data.OrthoNeuro(), data.ROM(),
                 data.GeneralPhysical(), data.Prognosis(), data.dx(), data.SALT() })
            Q_UNUSED(text);
    };
    return { clinic.bigName(u"PatientData"_s), ours, clinic.rawReader(statements), statements };
}

// What opening a patient shows, read the cheapest way: the patient's rows,
// the newest diagnosis set and its codes, the policies, the next
// appointment, the newest diagnosis counter and the panel's lines.
std::vector<Statement> openingRows(Clinic &clinic, const QString &chart)
{
    QVariantMap codes;
    {
        auto newest
            = clinic.prepare(u"SELECT \"DX1\", \"DX2\" FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                             "ORDER BY \"DateStamp\" DESC, \"UID\" DESC LIMIT 1"_s);
        newest->bindValue(0, chart);
        newest->exec();
        newest->next();
        for (int code = 1; code <= 8; ++code)
            codes.insert(
                u"CODE%1"_s.arg(code), code <= 2 ? newest->value(code - 1).toString() : QString());
    }
    const QVariantMap byChart { { u"Chart"_s, chart } };
    std::vector<Statement> statements {
        savedQuery(u"qryPatientPersonal"_s, byChart),
        savedQuery(u"qryPatientFinancial"_s, byChart),
        { u"SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
          "ORDER BY \"DateStamp\" DESC, \"UID\" DESC LIMIT 1"_s,
            { chart } },
        savedQuery(u"qryPatDXDetail"_s, codes),
        savedQuery(u"qrySGVPatientInsurance"_s, byChart),
        { u"SELECT * FROM \"tblAppointment\" WHERE \"Chart\" = ? AND \"Apt\" >= ? "
          "AND \"Status\" = 0 ORDER BY \"Apt\" LIMIT 1"_s,
            { chart, QDateTime::currentDateTime() } },
        { u"SELECT * FROM \"tblVisitCounter\" WHERE \"Chart\" = ? AND \"Type\" = 2 "
          "ORDER BY \"EnteredOn\" DESC LIMIT 1"_s,
            { chart } },
    };
    // The last visit down the chart's charges, the last payments by the
    // newest charge of each payment procedure.
    for (const char *name :
        { "qryPatientLastVisit", "qryPatientLastPatientPayment", "qryPatientLastInsurancePayment" })
        statements.push_back(savedQuery(QString::fromLatin1(name), byChart));
    return statements;
}

// The front desk's call: the patient opened (read, shown in the panel, the
// status, message alerts and visit counter checked), then closed again.
Case openPatient(Clinic &clinic, const QString &name, const QString &chart,
    const std::shared_ptr<PatientSession> &patients)
{
    std::vector<Statement> statements = openingRows(clinic, chart);
    auto ours = [patients, chart] {
        const bool opened = OpenPatient(chart, false);
        Q_ASSERT(opened);
        Q_UNUSED(opened);
        ClosePatient();
    };
    return { name, ours, clinic.rawReader(statements), statements };
}

// The panel shown again for the open patient (the front desk activated).
Case panelRefresh(Clinic &clinic, const QString &name, const QString &chart,
    const std::shared_ptr<PatientSession> &patients)
{
    std::vector<Statement> statements = openingRows(clinic, chart);
    statements.erase(statements.begin() + 2, statements.begin() + 4); // no diagnoses
    auto ours = [patients, chart] {
        if (patientSession().gOpenPatientCount() == 0)
            OpenPatient(chart, false);
        RefreshPatientPanel();
    };
    return { name, ours, clinic.rawReader(statements), statements };
}

} // namespace

void addPatientCases(Clinic &clinic, std::vector<Case> &cases)
{
    clinic.completeBigPatient();
    cases.push_back(patientData(clinic));
    std::shared_ptr<PatientSession> patients;
    if (!PatientSession::current())
        patients = std::make_shared<PatientSession>();
    cases.push_back(openPatient(clinic, u"OpenPatient"_s, averagePatientChart(), patients));
    cases.push_back(
        openPatient(clinic, clinic.bigName(u"OpenPatient"_s), bigPatientChart(), patients));
    cases.push_back(
        panelRefresh(clinic, clinic.bigName(u"PanelRefresh"_s), bigPatientChart(), patients));
}

} // namespace BenchClinic
