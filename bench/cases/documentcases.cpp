// SPDX-License-Identifier: GPL-2.0-or-later
// Documents: the merge of a letter's fields for a patient.
#include "clinic/benchclinic.h"

#include "documents/mergevalues.h"
#include "patient/clspatient.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// The merge's questions answered at once with nothing, as a user who
// leaves the input boxes empty.
class SilentPrompts : public MergePrompts
{
public:
    QString askText(const QString &) override { return QString(); }
    QString pickRecipient() override { return QString(); }
};

// Sixty fields of a letter, from every part of the vocabulary: the
// patient's particulars and account, the diagnoses and last visit, the
// provider, the primary policy's adjuster, the attorney and employer, the
// referrer and two questions.
const QStringList LetterFields {
    u"Chart"_s,
    u"Full Name"_s,
    u"Title"_s,
    u"First"_s,
    u"Initial"_s,
    u"Last"_s,
    u"Suffix"_s,
    u"Nickname"_s,
    u"Full Address"_s,
    u"City"_s,
    u"State"_s,
    u"Zip"_s,
    u"Sex"_s,
    u"Home Phone"_s,
    u"Work Phone"_s,
    u"SSN"_s,
    u"DOB"_s,
    u"Admitted"_s,
    u"Patient Balance"_s,
    u"Insurance Balance"_s,
    u"Minimum Due"_s,
    u"Past Due"_s,
    u"Total Balance"_s,
    u"Past Due Date"_s,
    u"Payment Arrangement"_s,
    u"Custom Diagnosis"_s,
    u"ICD Diagnosis"_s,
    u"Last Visit Date"_s,
    u"Current Date"_s,
    u"He/She"_s,
    u"His/Her"_s,
    u"Provider Formal Name"_s,
    u"Provider Casual Name"_s,
    u"Provider Clinic"_s,
    u"Provider Full Address"_s,
    u"Provider Phone"_s,
    u"Provider Fax"_s,
    u"Provider State License"_s,
    u"Collection Manager Full Name"_s,
    u"Adjuster Full Name"_s,
    u"Adjuster Title"_s,
    u"Carrier Address"_s,
    u"Carrier City"_s,
    u"Carrier State"_s,
    u"Carrier Zip"_s,
    u"Adjuster Phone"_s,
    u"Insured ID"_s,
    u"Attorney Firm"_s,
    u"Attorney Contact"_s,
    u"Attorney Address"_s,
    u"Attorney Phone"_s,
    u"Attorney Fax"_s,
    u"Employer Name"_s,
    u"Employer Address"_s,
    u"Employer City"_s,
    u"Employer Phone"_s,
    u"Employer Fax"_s,
    u"Referred by"_s,
    u"Ask For Recipient Full Name"_s,
    u"Ask For Recipient Address"_s,
};

// A value of the clinic's row, read through our layer before anything is timed.
QVariant firstValue(Clinic &clinic, const QString &sql, const QVariantList &values, int column = 0)
{
    Db::Recordset rows = clinic.database().openRecordset(sql, Db::RecordsetType::Snapshot, values);
    return rows.hasCurrent() ? rows.value(column) : QVariant();
}

// The letter merged for the average patient: the sixty fields' values for
// the patient's record as opening the patient leaves it (its personal and
// financial rows read; made before each run and not timed). Raw: each
// further row the merge shows, read once by the statement our code runs.
Case mergeLetter(Clinic &clinic)
{
    const QString chart = averagePatientChart();
    // What the patient's row names: no employer, attorney or referrer for
    // the average patient (the look-ups run all the same).
    const QString blank = u" "_s;
    const QString primarySql
        = u"SELECT \"Created\" FROM \"tblThirdParty\" WHERE \"Chart\" = ? AND \"Status\" = 1 "
          "ORDER BY CASE WHEN \"ZOrder\" = 0 THEN 0 ELSE 1 END, \"Created\", \"RecordID\""_s;
    const QVariant created = firstValue(clinic, primarySql, { chart });
    const QString dxSql = u"SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                          "ORDER BY \"DateStamp\" DESC, \"UID\" DESC LIMIT 1"_s;
    QVariantMap codes;
    {
        Db::Recordset set
            = clinic.database().openRecordset(dxSql, Db::RecordsetType::Snapshot, { chart });
        for (int code = 1; code <= 8; ++code) {
            const QVariant value = set.hasCurrent() ? set.value(u"DX%1"_s.arg(code)) : QVariant();
            codes.insert(u"CODE%1"_s.arg(code), Db::textOf(value));
        }
    }
    const QVariant provider
        = firstValue(clinic, u"SELECT \"DOC\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s, { chart });
    const std::vector<Statement> statements {
        { primarySql, { chart } },
        savedQuery(u"qryInsuranceAdjuster"_s, { { u"Chart"_s, chart }, { u"Created"_s, created } }),
        savedQuery(u"qryProviderPersonal"_s, { { u"id"_s, provider } }),
        { u"SELECT * FROM \"tblAttorney\" WHERE \"ID\" = ?"_s, { blank } },
        { u"SELECT * FROM \"tblEmployer\" WHERE \"ID\" = ?"_s, { blank } },
        { dxSql, { chart } },
        savedQuery(u"qryPatDXDetail"_s, codes),
        savedQuery(u"qryPatientLastVisit"_s, { { u"Chart"_s, chart } }),
        { u"SELECT \"First\", \"Last\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s, { blank } },
    };
    auto prompts = std::make_shared<SilentPrompts>();
    auto patient = std::make_shared<std::unique_ptr<clsPatient>>();
    auto openPatient = [patient, chart] {
        *patient = std::make_unique<clsPatient>();
        (*patient)->setChart(chart);
    };
    auto ours = [prompts, patient] {
        MergeValues values(**patient, *prompts);
        int filled = 0;
        for (const QString &name : LetterFields) {
            if (values.value(name))
                ++filled;
        }
        if (filled != LetterFields.size() - 1) // "Referred by" keeps its name
            qFatal("MergeLetter: %d of %d fields filled", filled, int(LetterFields.size()));
    };
    return { u"MergeLetter"_s, ours, clinic.rawReader(statements), statements, openPatient };
}

} // namespace

void addDocumentCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(mergeLetter(clinic));
}

} // namespace BenchClinic
