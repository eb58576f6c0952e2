// SPDX-License-Identifier: GPL-2.0-or-later
#include "windowrows.h"

#include "patient/recordlistmodel.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// The newest record of a visit-record type.
Statement newestRecord(const QString &chart, const QString &type)
{
    // Several records can share a "Created" value, so the higher "RecordID" decides and the one
    // row returned is settled. The values are listed in the order of the placeholders, chart
    // before type.
    return { u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? "
             "ORDER BY \"Created\" DESC, \"RecordID\" DESC LIMIT 1"_s,
        { chart, type } };
}

// The record picker's list of a visit-record type (ROM's list of earlier
// exams, with their authors) as far as it is read when the window opens, its
// first page, and the newest record.
std::vector<Statement> visitRecordRows(const QString &chart, const QString &type)
{
    // The page size is taken from the model's constant and written into the text, so this side
    // reads as many rows as a page of the picker, while chart and type are bound. Both statements
    // sort alike, so when the newest record has a "Created" value it is also the first row of the
    // list.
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

// Only composes statements and runs none, so it needs no database; each statement binds the chart
// first.
std::vector<ClinicalWindow> clinicalWindows(const QString &chart)
{
    // The diagnosis window starts from the two assessment statements and gains two for the sets,
    // four in all.
    std::vector<Statement> diagnosis = visitRecordRows(chart, u"ASMT"_s);
    // The set list's first page and the newest set, which it shows.
    diagnosis.push_back({ u"SELECT \"UID\", \"DxDate\" FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                          "AND \"DxDate\" IS NOT NULL ORDER BY \"DxDate\" DESC, \"UID\" DESC "
                          "LIMIT 50"_s,
        { chart } });
    diagnosis.push_back({ u"SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                          "ORDER BY \"DxDate\" DESC, \"UID\" DESC LIMIT 1"_s,
        { chart } });
    // The braces fill name, key and rows by position, so the order of ClinicalWindow's members
    // matters here. The SOAP list has no LIMIT and reads every stored note of the chart, while the
    // X-ray list sorts upwards and so takes the oldest hundred studies.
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

// Two queries run while the list is being built, because later statements bind what they return:
// the day of the newest study and the codes of the newest diagnosis set. The other statements are
// only composed.
std::vector<Statement> noteRows(Clinic &clinic, const QString &chart)
{
    std::vector<Statement> rows;
    // Each type gets its own statement, so a type the chart has no record of simply yields no row.
    for (const char *type : { "PC", "HIST", "AUTO", "WC", "VAS", "ADL", "PAST", "FMLY", "GPHY",
             "ROM", "ON", "ASMT", "PROG", "P", "WORK" })
        rows.push_back({ u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? "
                         "ORDER BY \"Created\" DESC LIMIT 1"_s,
            { chart, QString::fromLatin1(type) } });
    rows.push_back({ u"SELECT \"Findings\" FROM \"tblPalpation\" WHERE \"Chart\" = ? "
                     "ORDER BY \"ExamDate\" DESC LIMIT 1"_s,
        { chart } });
    // The studies of the newest day.
    QDate newestStudy;
    {
        auto query = clinic.prepare(u"SELECT MAX(\"Date\") FROM \"tblXray\" WHERE \"Chart\" = ?"_s);
        query->bindValue(0, chart);
        // MAX over no studies still returns one row, holding NULL, so the date stays invalid
        // unless the chart has a dated study.
        if (query->exec() && query->next())
            newestStudy = query->value(0).toDateTime().date();
    }
    // The range is half open to keep every time of day: a newest study on 5 March at 14:30 gives 5
    // March 00:00 up to, but not including, 6 March 00:00.
    rows.push_back(
        { u"SELECT \"Date\", \"Area\", \"Findings\" FROM \"tblXray\" WHERE "
          "\"Chart\" = ? AND \"Date\" >= ? AND \"Date\" < ? ORDER BY \"Date\" DESC, \"id\""_s,
            { chart, QDateTime(newestStudy, QTime(0, 0)),
                QDateTime(newestStudy.addDays(1), QTime(0, 0)) } });
    // One text serves both the query run below and the statement handed back. It sorts by
    // "DateStamp", whereas the diagnosis window sorts by "DxDate", so the two may pick different
    // sets.
    const QString newestSet = u"SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                              "ORDER BY \"DateStamp\" DESC LIMIT 1"_s;
    rows.push_back({ newestSet, { chart } });
    {
        auto set = clinic.prepare(newestSet);
        set->bindValue(0, chart);
        if (set->exec() && set->next()) {
            // The set keeps its codes in columns DX1 to DX8, and each filled one adds a catalogue
            // lookup. With codes in DX1 and DX3 only, two statements are added; with no set at
            // all, none.
            for (int number = 1; number <= 8; ++number) {
                const QString code = set->value(u"DX%1"_s.arg(number)).toString().trimmed();
                if (!code.isEmpty())
                    rows.push_back({ u"SELECT \"ICD\", \"Brief\", \"Full\" "
                                     "FROM \"tblDiagnosis\" WHERE \"ID\" = ?"_s,
                        { code } });
            }
        }
    }
    rows.push_back({ u"SELECT \"NoteDate\" FROM \"SG_DSIRTF\" WHERE \"Chart\" = ? "
                     "ORDER BY \"NoteDate\" DESC LIMIT 1"_s,
        { chart } });
    // From here on the ids are fixed and do not depend on the chart. They have to match those the
    // generated records hold, so a change there needs one here.
    rows.push_back(
        { u"SELECT \"Description\" FROM \"tblSGVONTests\" WHERE \"id\" = ?"_s, { u"ON-SLR"_s } });
    rows.push_back(
        { u"SELECT \"ID\", \"Description\" FROM \"tblSGVModality\" WHERE \"ID\" IN (?, ?)"_s,
            { u"M1"_s, u"M7"_s } });
    rows.push_back(
        { u"SELECT \"ID\", \"Description\" FROM \"tblSGVRegion\" WHERE \"ID\" IN (?, ?, ?)"_s,
            { u"RGN-CERV"_s, u"RGN-THOR"_s, u"RGN-LUMB"_s } });
    rows.push_back({ u"SELECT \"Description\" FROM \"tblSGVVisitStatus\" WHERE \"ID\" = ?"_s,
        { u"VS-EST"_s } });
    rows.push_back({ u"SELECT \"Description\" FROM \"tblSGVCareStatus\" WHERE \"ID\" = ?"_s,
        { u"CARE-ACUTE"_s } });
    return rows;
}

} // namespace BenchClinic
