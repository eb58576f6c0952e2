// SPDX-License-Identifier: GPL-2.0-or-later
#include "windowrows.h"

#include "patient/recordlistmodel.h"

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// The newest record of a visit-record type.
Statement newestRecord(const QString &chart, const QString &type)
{
    return { u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? "
             "ORDER BY \"Created\" DESC, \"RecordID\" DESC LIMIT 1"_s,
        { chart, type } };
}

// The record picker's list of a visit-record type (ROM's list of earlier
// exams, with their authors) as far as it is read when the window opens, its
// first page, and the newest record.
std::vector<Statement> visitRecordRows(const QString &chart, const QString &type)
{
    return {
        { u"SELECT \"RecordID\", \"Created\", \"EnteredBy\" FROM \"SG_DSD\" WHERE "
          "\"Chart\" = ? AND \"Type\" = ? AND \"Created\" IS NOT NULL ORDER BY "
          "\"Created\" DESC, \"RecordID\" DESC LIMIT "_s
                + QString::number(RecordListModel::PageSize),
            { chart, type } },
        newestRecord(chart, type),
    };
}

} // namespace

std::vector<ClinicalWindow> clinicalWindows(const QString &chart)
{
    std::vector<Statement> diagnosis = visitRecordRows(chart, u"ASMT"_s);
    // The set list's first page and the newest set, which it shows.
    diagnosis.push_back({ u"SELECT \"UID\", \"DxDate\" FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                          "AND \"DxDate\" IS NOT NULL ORDER BY \"DxDate\" DESC, \"UID\" DESC "
                          "LIMIT 50"_s,
        { chart } });
    diagnosis.push_back({ u"SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                          "ORDER BY \"DxDate\" DESC, \"UID\" DESC LIMIT 1"_s,
        { chart } });
    return {
        { u"OrthoNeuroWindow"_s, u"OrthoNeuro"_s, visitRecordRows(chart, u"ON"_s) },
        { u"RomWindow"_s, u"ROM"_s, visitRecordRows(chart, u"ROM"_s) },
        { u"GeneralPhysicalWindow"_s, u"GeneralPhysical"_s, visitRecordRows(chart, u"GPHY"_s) },
        { u"DiagnosisWindow"_s, u"Diagnosis"_s, diagnosis },
        // One record, the newest plan, and no list of the others.
        { u"TreatmentPlanWindow"_s, u"TreatmentPlan"_s, { newestRecord(chart, u"P"_s) } },
        { u"SoapWindowOpen"_s, u"SOAPNotes"_s,
            { { u"SELECT \"UID\", \"NoteDate\", \"Category\", \"EnteredBy\" FROM "
                "\"SG_DSIRTF\" WHERE \"Chart\" = ? ORDER BY \"NoteDate\" DESC, "
                "\"UID\" DESC"_s,
                { chart } } } },
        // The X-ray list: its first page of studies (a study per visit), their
        // date, region and findings.
        { u"XrayWindow"_s, u"Xray"_s,
            { { u"SELECT \"id\", \"Date\", \"Area\", \"Findings\" FROM \"tblXray\" "
                "WHERE \"Chart\" = ? AND \"Date\" IS NOT NULL ORDER BY \"Date\", \"id\" "
                "LIMIT 100"_s,
                { chart } } } },
    };
}

} // namespace BenchClinic
