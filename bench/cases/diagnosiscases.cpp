// SPDX-License-Identifier: GPL-2.0-or-later
// The diagnosis window over a catalogue the size of the whole ICD-10-CM
// (70,000 rows): the look-up of a pattern's diagnoses and a code typed by id
// or by ICD code into the set grid.
#include "clinic/benchclinic.h"

#include "clinical/diagnosis/clsdxinfo.h"
#include "clinical/diagnosis/dxpatternlookup.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"

namespace BenchClinic {

namespace {

constexpr int CatalogueRows = 70000;
constexpr qint32 Pattern = 9001;

// The catalogue rows "B00000" … (ICD "Q00.000" …) and one pattern of twelve
// of them spread over the catalogue, added once before anything is timed.
void addCatalogue(Db::Database &db)
{
    Db::Recordset existing = db.openRecordset(
        QStringLiteral("SELECT COUNT(*) AS \"n\" FROM \"tblDiagnosis\" WHERE \"ID\" LIKE 'B%'"),
        Db::RecordsetType::Snapshot);
    if (existing.value(QStringLiteral("n")).toInt() >= CatalogueRows)
        return;
    Db::Transaction transaction(db);
    db.execute(QStringLiteral(
        "INSERT INTO \"tblDiagnosis\" (\"ID\", \"ICD\", \"Brief\", \"Full\", \"Status\") "
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "SELECT 'B' || SUBSTR(CAST(100000 + i AS VARCHAR(10)), 2), "
        "'Q' || SUBSTR(CAST(100 + i / 1000 AS VARCHAR(10)), 2) || '.' "
        "|| SUBSTR(CAST(1000 + i % 1000 AS VARCHAR(10)), 2), "
        "'Diagnosis ' || CAST(i AS VARCHAR(10)), 'The full title of diagnosis ' "
        "|| CAST(i AS VARCHAR(10)), 'Active' FROM n")
                   .arg(CatalogueRows - 1));
    db.execute(QStringLiteral("INSERT INTO \"tblDXPattern\" (\"id\", \"Pattern\") VALUES (?, ?)"),
        { Pattern, QStringLiteral("Bench pattern") });
    for (int position = 0; position < 12; ++position)
        db.execute(QStringLiteral("INSERT INTO \"tblDXPatternRelation\" (\"Pattern\", \"ZOrder\", "
                                  "\"dx\") VALUES (?, ?, ?)"),
            { Pattern, position,
                QStringLiteral("B%1").arg(
                    position * 5813 % CatalogueRows, 5, 10, QLatin1Char('0')) });
    transaction.commit();
}

Case patternLookup(Clinic &clinic)
{
    std::vector<Statement> statements {
        { QStringLiteral("SELECT d.\"ID\", d.\"ICD\", d.\"Brief\" FROM \"tblDXPatternRelation\" r "
                         "INNER JOIN \"tblDiagnosis\" d ON d.\"ID\" = r.\"dx\" "
                         "WHERE r.\"Pattern\" = ? ORDER BY r.\"ZOrder\", r.\"RecordID\""),
            { Pattern } },
    };
    Db::Database *db = &clinic.database();
    auto ours = [db] {
        DxPatternLookup lookup;
        lookup.lookUp(*db, Pattern);
        Q_ASSERT(lookup.rows().size() == 12);
    };
    return { QStringLiteral("DxPatternLookup70000"), ours, clinic.rawReader(statements),
        statements };
}

Case entryById(Clinic &clinic)
{
    const QString id = QStringLiteral("B61234");
    std::vector<Statement> statements {
        { QStringLiteral("SELECT * FROM \"tblDiagnosis\" WHERE \"ID\" = ?"), { id } },
    };
    Db::Database *db = &clinic.database();
    auto ours = [db, id] {
        clsDXInfo slot(db);
        slot.setId(id);
        Q_ASSERT(!slot.ICD().isEmpty());
    };
    return { QStringLiteral("DxEntryById70000"), ours, clinic.rawReader(statements), statements };
}

Case entryByIcd(Clinic &clinic)
{
    const QString icd = QStringLiteral("Q61.234");
    std::vector<Statement> statements {
        { QStringLiteral("SELECT * FROM \"tblDiagnosis\" WHERE \"ICD\" = ? ORDER BY \"ID\""),
            { icd } },
    };
    Db::Database *db = &clinic.database();
    auto ours = [db, icd] {
        clsDXInfo slot(db);
        slot.setICD(icd);
        Q_ASSERT(!slot.id().isEmpty());
    };
    return { QStringLiteral("DxEntryByIcd70000"), ours, clinic.rawReader(statements), statements };
}

} // namespace

void addDiagnosisCases(Clinic &clinic, std::vector<Case> &cases)
{
    addCatalogue(clinic.database());
    cases.push_back(patternLookup(clinic));
    cases.push_back(entryById(clinic));
    cases.push_back(entryByIcd(clinic));
}

} // namespace BenchClinic
