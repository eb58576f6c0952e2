// SPDX-License-Identifier: GPL-2.0-or-later
// Documents: the merge of a letter's fields for a patient.
#include "clinic/benchclinic.h"

#include "documents/mergevalues.h"
#include "patient/clspatient.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <memory>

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
    QStringLiteral("Chart"),
    QStringLiteral("Full Name"),
    QStringLiteral("Title"),
    QStringLiteral("First"),
    QStringLiteral("Initial"),
    QStringLiteral("Last"),
    QStringLiteral("Suffix"),
    QStringLiteral("Nickname"),
    QStringLiteral("Full Address"),
    QStringLiteral("City"),
    QStringLiteral("State"),
    QStringLiteral("Zip"),
    QStringLiteral("Sex"),
    QStringLiteral("Home Phone"),
    QStringLiteral("Work Phone"),
    QStringLiteral("SSN"),
    QStringLiteral("DOB"),
    QStringLiteral("Admitted"),
    QStringLiteral("Patient Balance"),
    QStringLiteral("Insurance Balance"),
    QStringLiteral("Minimum Due"),
    QStringLiteral("Past Due"),
    QStringLiteral("Total Balance"),
    QStringLiteral("Past Due Date"),
    QStringLiteral("Payment Arrangement"),
    QStringLiteral("Custom Diagnosis"),
    QStringLiteral("ICD Diagnosis"),
    QStringLiteral("Last Visit Date"),
    QStringLiteral("Current Date"),
    QStringLiteral("He/She"),
    QStringLiteral("His/Her"),
    QStringLiteral("Provider Formal Name"),
    QStringLiteral("Provider Casual Name"),
    QStringLiteral("Provider Clinic"),
    QStringLiteral("Provider Full Address"),
    QStringLiteral("Provider Phone"),
    QStringLiteral("Provider Fax"),
    QStringLiteral("Provider State License"),
    QStringLiteral("Collection Manager Full Name"),
    QStringLiteral("Adjuster Full Name"),
    QStringLiteral("Adjuster Title"),
    QStringLiteral("Carrier Address"),
    QStringLiteral("Carrier City"),
    QStringLiteral("Carrier State"),
    QStringLiteral("Carrier Zip"),
    QStringLiteral("Adjuster Phone"),
    QStringLiteral("Insured ID"),
    QStringLiteral("Attorney Firm"),
    QStringLiteral("Attorney Contact"),
    QStringLiteral("Attorney Address"),
    QStringLiteral("Attorney Phone"),
    QStringLiteral("Attorney Fax"),
    QStringLiteral("Employer Name"),
    QStringLiteral("Employer Address"),
    QStringLiteral("Employer City"),
    QStringLiteral("Employer Phone"),
    QStringLiteral("Employer Fax"),
    QStringLiteral("Referred by"),
    QStringLiteral("Ask For Recipient Full Name"),
    QStringLiteral("Ask For Recipient Address"),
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
    const QString blank = QStringLiteral(" ");
    const QString primarySql = QStringLiteral(
        "SELECT \"Created\" FROM \"tblThirdParty\" WHERE \"Chart\" = ? AND \"Status\" = 1 "
        "ORDER BY CASE WHEN \"ZOrder\" = 0 THEN 0 ELSE 1 END, \"Created\", \"RecordID\"");
    const QVariant created = firstValue(clinic, primarySql, { chart });
    const QString dxSql = QStringLiteral("SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                                         "ORDER BY \"DateStamp\" DESC, \"UID\" DESC LIMIT 1");
    QVariantMap codes;
    {
        Db::Recordset set
            = clinic.database().openRecordset(dxSql, Db::RecordsetType::Snapshot, { chart });
        for (int code = 1; code <= 8; ++code) {
            const QVariant value
                = set.hasCurrent() ? set.value(QStringLiteral("DX%1").arg(code)) : QVariant();
            codes.insert(
                QStringLiteral("CODE%1").arg(code), value.isNull() ? QString() : value.toString());
        }
    }
    const QVariant provider = firstValue(
        clinic, QStringLiteral("SELECT \"DOC\" FROM \"SG_DP\" WHERE \"Chart\" = ?"), { chart });
    const std::vector<Statement> statements {
        { primarySql, { chart } },
        savedQuery(QStringLiteral("qryInsuranceAdjuster"),
            { { QStringLiteral("Chart"), chart }, { QStringLiteral("Created"), created } }),
        savedQuery(QStringLiteral("qryProviderPersonal"), { { QStringLiteral("id"), provider } }),
        { QStringLiteral("SELECT * FROM \"tblAttorney\" WHERE \"ID\" = ?"), { blank } },
        { QStringLiteral("SELECT * FROM \"tblEmployer\" WHERE \"ID\" = ?"), { blank } },
        { dxSql, { chart } },
        savedQuery(QStringLiteral("qryPatDXDetail"), codes),
        savedQuery(QStringLiteral("qryPatientLastVisit"), { { QStringLiteral("Chart"), chart } }),
        { QStringLiteral("SELECT \"First\", \"Last\" FROM \"SG_DP\" WHERE \"Chart\" = ?"),
            { blank } },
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
    return { QStringLiteral("MergeLetter"), ours, clinic.rawReader(statements), statements,
        openPatient };
}

} // namespace

void addDocumentCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(mergeLetter(clinic));
}

} // namespace BenchClinic
