// SPDX-License-Identifier: GPL-2.0-or-later
// The recordset kinds over the whole patient table: a dynaset walk, a
// table-type walk on the chart index and Seek on the name index.
#include "clinic/benchclinic.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace BenchClinic {

namespace {

const QString AllPatients = QStringLiteral("SELECT * FROM \"SG_DP\" ORDER BY \"Chart\"");

Case dynasetWalk(Clinic &clinic)
{
    const Statement statement { AllPatients, {} };
    Db::Database *db = &clinic.database();
    auto ours = [db] {
        Db::Recordset patients = db->openRecordset(AllPatients, Db::RecordsetType::Dynaset);
        readRecordset(patients);
    };
    return { QStringLiteral("DynasetWalkPatients"), ours, clinic.rawReader({ statement }),
        { statement } };
}

Case tableWalk(Clinic &clinic)
{
    const Statement statement { QStringLiteral(
                                    "SELECT * FROM \"SG_DP\" ORDER BY \"Chart\", \"UID\""),
        {} };
    Db::Database *db = &clinic.database();
    auto ours = [db] {
        Db::Recordset patients = db->openTable(QStringLiteral("SG_DP"));
        patients.setIndex(QStringLiteral("ndxChart"));
        patients.moveFirst();
        readRecordset(patients);
    };
    return { QStringLiteral("TableWalkChart"), ours, clinic.rawReader({ statement }),
        { statement } };
}

Case tableSeek(Clinic &clinic)
{
    // Names as a receptionist types them: whole, partial and past the end.
    const QList<QVariantList> keys { { QStringLiteral("Corley"), QStringLiteral("Ada") },
        { QStringLiteral("Harlow"), QString() }, { QStringLiteral("Mel"), QStringLiteral("Z") },
        { QStringLiteral("Écton"), QStringLiteral("Maya") },
        { QStringLiteral("Quinworth"), QStringLiteral("Sam") },
        { QStringLiteral("Zz"), QString() } };
    const Statement statement { QStringLiteral(
                                    "SELECT * FROM \"SG_DP\" WHERE (\"Last\", \"First\") >= (?, ?) "
                                    "ORDER BY \"Last\", \"First\", \"UID\" LIMIT 1"),
        keys.first() };
    auto query = clinic.prepare(statement.sql);
    auto next = std::make_shared<qsizetype>(0);
    auto raw = [query, keys, next] { readAll(*query, keys.at((*next)++ % keys.size())); };

    auto patients = std::make_shared<Db::Recordset>(clinic.database().openTable(QStringLiteral("SG_DP")));
    patients->setIndex(QStringLiteral("ndxLastFirst"));
    auto ours = [patients, keys, next] {
        patients->seek(QStringLiteral(">="), keys.at((*next)++ % keys.size()));
        if (!patients->noMatch()) {
            for (int field = 0; field < patients->fieldCount(); ++field) {
                const QVariant value = patients->value(field);
                Q_UNUSED(value);
            }
        }
    };
    return { QStringLiteral("TableSeekName"), ours, raw, { statement } };
}

} // namespace

void addRecordsetCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(dynasetWalk(clinic));
    cases.push_back(tableWalk(clinic));
    cases.push_back(tableSeek(clinic));
}

} // namespace BenchClinic
