// SPDX-License-Identifier: GPL-2.0-or-later
#include "windowrows.h"

namespace BenchClinic {

namespace {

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

} // namespace

std::vector<ClinicalWindow> clinicalWindows()
{
    const QString chart = bigPatientChart();
    std::vector<Statement> diagnosis = visitRecordRows(QStringLiteral("ASMT"));
    diagnosis.push_back({ QStringLiteral("SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                                         "ORDER BY \"DxDate\" DESC, \"UID\" DESC"),
        { chart } });
    return {
        { QStringLiteral("OrthoNeuroWindow"), QStringLiteral("OrthoNeuro"),
            visitRecordRows(QStringLiteral("ON")) },
        { QStringLiteral("RomWindow"), QStringLiteral("ROM"), visitRecordRows(QStringLiteral("ROM")) },
        { QStringLiteral("GeneralPhysicalWindow"), QStringLiteral("GeneralPhysical"),
            visitRecordRows(QStringLiteral("GPHY")) },
        { QStringLiteral("DiagnosisWindow"), QStringLiteral("Diagnosis"), diagnosis },
        { QStringLiteral("SoapWindowOpen"), QStringLiteral("SOAPNotes"),
            { { QStringLiteral("SELECT \"UID\", \"NoteDate\", \"Category\", \"EnteredBy\" FROM "
                               "\"SG_DSIRTF\" WHERE \"Chart\" = ? ORDER BY \"NoteDate\" DESC, "
                               "\"UID\" DESC"),
                { chart } } } },
        // The X-ray list: a study per visit, its date, region and findings.
        { QStringLiteral("XrayWindow"), QStringLiteral("Xray"),
            { { QStringLiteral("SELECT \"id\", \"Date\", \"Area\", \"Findings\" FROM \"tblXray\" "
                               "WHERE \"Chart\" = ? ORDER BY \"Date\", \"id\""),
                { chart } } } },
    };
}

} // namespace BenchClinic
