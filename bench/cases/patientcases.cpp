// SPDX-License-Identifier: GPL-2.0-or-later
// Opening a patient and the clinical-data container of the patient with the
// longest history.
#include "clinic/benchclinic.h"

#include "patient/clspatient.h"
#include "patient/clspatientdata.h"

#include <QVariantMap>

namespace BenchClinic {

namespace {

Case patientData(Clinic &clinic)
{
    const QString chart = bigPatientChart();
    std::vector<Statement> statements;
    for (const QString &type : visitTypes())
        statements.push_back({ QStringLiteral("SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND "
                                              "\"Type\" = ? AND \"Created\" IS NOT NULL ORDER BY \"Created\" DESC, "
                                              "\"RecordID\" DESC LIMIT 1"),
            { chart, type } });
    statements.push_back({ QStringLiteral("SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                                          "ORDER BY \"DateStamp\" DESC, \"UID\" DESC LIMIT 1"),
        { chart } });
    statements.push_back({ QStringLiteral(
                               "SELECT t.*, p.\"Description\" AS \"Service\", p.\"CPT\" "
                               "FROM \"tblTransaction\" t LEFT JOIN \"tblProcedure\" p "
                               "ON p.\"ID\" = t.\"ID\" WHERE t.\"Chart\" = ? AND t.\"DOS\" = "
                               "(SELECT MAX(\"DOS\") FROM \"tblTransaction\" WHERE \"Chart\" = ?) "
                               "ORDER BY t.\"DOE\" DESC, t.\"LineNo\", t.\"RecordID\""),
        { chart, chart } });

    auto ours = [chart] {
        clsPatientData data;
        data.setChart(chart);
        for (const QString &text : { data.Subjective(), data.Objective(), data.Assessment(),
                 data.Plan(), data.VAS(), data.WorkStatus(), data.OrthoNeuro(), data.ROM(),
                 data.GeneralPhysical(), data.Prognosis(), data.dx(), data.SALT() })
            Q_UNUSED(text);
    };
    return { QStringLiteral("PatientData700"), ours, clinic.rawReader(statements), statements };
}

Case openPatient(Clinic &clinic)
{
    const QString chart = averagePatientChart();
    // The codes of the patient's newest diagnosis set, for the detail query.
    QVariantMap codes;
    {
        auto newest = clinic.prepare(QStringLiteral(
            "SELECT \"DX1\", \"DX2\" FROM \"tblDXSet\" WHERE \"Chart\" = ? "
            "ORDER BY \"DateStamp\" DESC, \"UID\" DESC LIMIT 1"));
        newest->bindValue(0, chart);
        newest->exec();
        newest->next();
        for (int code = 1; code <= 8; ++code)
            codes.insert(QStringLiteral("CODE%1").arg(code),
                code <= 2 ? newest->value(code - 1).toString() : QString());
    }
    const QVariantMap byChart { { QStringLiteral("Chart"), chart } };
    std::vector<Statement> statements {
        savedQuery(QStringLiteral("qryPatientPersonal"), byChart),
        savedQuery(QStringLiteral("qryPatientFinancial"), byChart),
        { QStringLiteral("SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                         "ORDER BY \"DateStamp\" DESC, \"UID\" DESC LIMIT 1"),
            { chart } },
        savedQuery(QStringLiteral("qryPatDXDetail"), codes),
        savedQuery(QStringLiteral("qrySGVPatientInsurance"), byChart),
    };
    Db::Database *db = &clinic.database();
    auto ours = [db, chart] {
        clsPatient patient;
        patient.setDb(db);
        patient.setChart(chart);
        patient.ReadDx();
        patient.ReadInsurance();
    };
    return { QStringLiteral("OpenPatient"), ours, clinic.rawReader(statements), statements };
}

} // namespace

void addPatientCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(patientData(clinic));
    cases.push_back(openPatient(clinic));
}

} // namespace BenchClinic
