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

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// Three look-ups are timed against a generated catalogue that addDiagnosisCases() puts into the
// clinic's database before it makes the cases. Each case pairs a lambda that runs the
// application's own class with a raw reader over the SQL that asks for the same rows. The keys
// looked up are fixed values that follow from the catalogue's numbering, so a change to the
// generating SQL must be carried over to them.
constexpr int CatalogueRows = 70000;
// The pattern's row, its twelve relations and both sides of the look-up share this id.
constexpr qint32 Pattern = 9001;

// The catalogue rows "B00000" … (ICD "Q00.000" …) and one pattern of twelve
// of them spread over the catalogue, added once before anything is timed.
void addCatalogue(Db::Database &db)
{
    // A database that already holds the catalogue is left as it is, so a second run doesn't insert
    // the same IDs again.
    Db::Recordset existing = db.openRecordset(
        u"SELECT COUNT(*) AS \"n\" FROM \"tblDiagnosis\" WHERE \"ID\" LIKE 'B%'"_s,
        Db::RecordsetType::Snapshot);
    if (existing.value(u"n"_s).toInt() >= CatalogueRows)
        return;
    // The check above counts only catalogue rows, so the pattern has to be committed together with
    // them.
    Db::Transaction transaction(db);
    // The recursion counts from 0 to 69,999. Adding a power of ten and cutting off the leading 1
    // pads with zeros: 61234 becomes 161234 and then "B61234"; its ICD takes 61 from the division
    // and 234 from the remainder, "Q61.234".
    db.execute(u"INSERT INTO \"tblDiagnosis\" (\"ID\", \"ICD\", \"Brief\", \"Full\", \"Status\") "
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
               "SELECT 'B' || SUBSTR(CAST(100000 + i AS VARCHAR(10)), 2), "
               "'Q' || SUBSTR(CAST(100 + i / 1000 AS VARCHAR(10)), 2) || '.' "
               "|| SUBSTR(CAST(1000 + i % 1000 AS VARCHAR(10)), 2), "
               "'Diagnosis ' || CAST(i AS VARCHAR(10)), 'The full title of diagnosis ' "
               "|| CAST(i AS VARCHAR(10)), 'Active' FROM n"_s.arg(CatalogueRows - 1));
    db.execute(u"INSERT INTO \"tblDXPattern\" (\"id\", \"Pattern\") VALUES (?, ?)"_s,
        { Pattern, u"Bench pattern"_s });
    // Steps of 5,813 give B00000, B05813 and so on up to B63943, twelve different rows that all
    // exist.
    for (int position = 0; position < 12; ++position)
        db.execute(u"INSERT INTO \"tblDXPatternRelation\" (\"Pattern\", \"ZOrder\", "
                   "\"dx\") VALUES (?, ?, ?)"_s,
            { Pattern, position,
                u"B%1"_s.arg(position * 5813 % CatalogueRows, 5, 10, QLatin1Char('0')) });
    transaction.commit();
}

Case patternLookup(Clinic &clinic)
{
    std::vector<Statement> statements {
        { u"SELECT d.\"ID\", d.\"ICD\", d.\"Brief\" FROM \"tblDXPatternRelation\" r "
          "INNER JOIN \"tblDiagnosis\" d ON d.\"ID\" = r.\"dx\" "
          "WHERE r.\"Pattern\" = ? ORDER BY r.\"ZOrder\", r.\"RecordID\""_s,
            { Pattern } },
    };
    // The lambda keeps only this pointer, so the clinic must outlive the case.
    Db::Database *db = &clinic.database();
    auto ours = [db] {
        DxPatternLookup lookup;
        lookup.lookUp(*db, Pattern);
        // Checked only in builds with assertions on; twelve is the number of relations
        // addCatalogue() inserts.
        Q_ASSERT(lookup.rows().size() == 12);
    };
    return { u"DxPatternLookup70000"_s, ours, clinic.rawReader(statements), statements };
}

Case entryById(Clinic &clinic)
{
    const QString id = u"B61234"_s;
    std::vector<Statement> statements {
        { u"SELECT * FROM \"tblDiagnosis\" WHERE \"ID\" = ?"_s, { id } },
    };
    Db::Database *db = &clinic.database();
    auto ours = [db, id] {
        // A new object for each run, so no run starts with the fields filled by the one before.
        clsDXInfo slot(db);
        slot.setId(id);
        Q_ASSERT(!slot.ICD().isEmpty());
    };
    return { u"DxEntryById70000"_s, ours, clinic.rawReader(statements), statements };
}

Case entryByIcd(Clinic &clinic)
{
    // The ICD code of the same row that entryById() finds as "B61234".
    const QString icd = u"Q61.234"_s;
    std::vector<Statement> statements {
        { u"SELECT * FROM \"tblDiagnosis\" WHERE \"ICD\" = ? ORDER BY \"ID\""_s, { icd } },
    };
    Db::Database *db = &clinic.database();
    auto ours = [db, icd] {
        clsDXInfo slot(db);
        slot.setICD(icd);
        Q_ASSERT(!slot.id().isEmpty());
    };
    return { u"DxEntryByIcd70000"_s, ours, clinic.rawReader(statements), statements };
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
