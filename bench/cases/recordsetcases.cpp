// SPDX-License-Identifier: GPL-2.0-or-later
// The recordset kinds over the whole patient table: a dynaset walk, a
// table-type walk on the chart index and Seek on the name index.
#include "clinic/benchclinic.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// Builds three benchmark cases on one patient table, each pairing a closure that reads through
// Db::Recordset with one that reads through plain prepared SQL. The two walks open their recordset
// inside the closure, so opening is part of every run, while the seek case opens its table once
// and keeps it. The closures hold pointers into the clinic's database, so the clinic has to
// outlive the cases.
const QString AllPatients = u"SELECT * FROM \"SG_DP\" ORDER BY \"Chart\""_s;

Case dynasetWalk(Clinic &clinic)
{
    const Statement statement { AllPatients, {} };
    Db::Database *db = &clinic.database();
    auto ours = [db] {
        Db::Recordset patients = db->openRecordset(AllPatients, Db::RecordsetType::Dynaset);
        readRecordset(patients);
    };
    return { u"DynasetWalkPatients"_s, ours, clinic.rawReader({ statement }), { statement } };
}

Case tableWalk(Clinic &clinic)
{
    const Statement statement { u"SELECT * FROM \"SG_DP\" ORDER BY \"Chart\", \"UID\""_s, {} };
    Db::Database *db = &clinic.database();
    auto ours = [db] {
        Db::Recordset patients = db->openTable(u"SG_DP"_s);
        // The index is set before moveFirst because the first row depends on the order in force.
        patients.setIndex(u"ndxChart"_s);
        patients.moveFirst();
        readRecordset(patients);
    };
    return { u"TableWalkChart"_s, ours, clinic.rawReader({ statement }), { statement } };
}

Case tableSeek(Clinic &clinic)
{
    // Names as a receptionist types them: whole, partial and past the end.
    const QList<QVariantList> keys { { u"Corley"_s, u"Ada"_s }, { u"Harlow"_s, QString() },
        { u"Mel"_s, u"Z"_s }, { u"Écton"_s, u"Maya"_s }, { u"Quinworth"_s, u"Sam"_s },
        { u"Zz"_s, QString() } };
    const Statement statement { u"SELECT * FROM \"SG_DP\" WHERE (\"Last\", \"First\") >= (?, ?) "
                                "ORDER BY \"Last\", \"First\", \"UID\" LIMIT 1"_s,
        keys.first() };
    auto query = clinic.prepare(statement.sql);
    // Both closures step this one counter, so a key taken by one is passed over by the other. With
    // six keys, count 5 picks the last and count 6 wraps to the first.
    auto next = std::make_shared<qsizetype>(0);
    auto raw = [query, keys, next] { readAll(*query, keys.at((*next)++ % keys.size())); };

    auto patients = std::make_shared<Db::Recordset>(clinic.database().openTable(u"SG_DP"_s));
    patients->setIndex(u"ndxLastFirst"_s);
    auto ours = [patients, keys, next] {
        patients->seek(u">="_s, keys.at((*next)++ % keys.size()));
        // A key past the last name can leave no row to read, so the fields are fetched only after
        // a match.
        if (!patients->noMatch()) {
            for (int field = 0; field < patients->fieldCount(); ++field) {
                const QVariant value = patients->value(field);
                Q_UNUSED(value);
            }
        }
    };
    return { u"TableSeekName"_s, ours, raw, { statement } };
}

} // namespace

void addRecordsetCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(dynasetWalk(clinic));
    cases.push_back(tableWalk(clinic));
    cases.push_back(tableSeek(clinic));
}

} // namespace BenchClinic
