// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/schemasetup.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/testdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;
using SchemaSetup::Kind;

// The starter lists of the subjective window and the examinations reach a
// database that existed before them, once, and leave a clinic's own list as
// the clinic keeps it.
class tst_StarterLists : public QObject
{
    Q_OBJECT

private slots:
    void olderDatabaseGetsTheListsOnce();
    void clinicListsAreKept_data();
    void clinicListsAreKept();
};

namespace {

// The lists the step fills, each as the count of its rows.
const QStringList Lists { u"SELECT COUNT(*) FROM \"tblSGVStatus\""_s,
    u"SELECT COUNT(*) FROM \"tblSGVGrade\""_s, u"SELECT COUNT(*) FROM \"tblSGVFrequency\""_s,
    u"SELECT COUNT(*) FROM \"tblSGVAggravate\""_s, u"SELECT COUNT(*) FROM \"tblSGVImprove\""_s,
    u"SELECT COUNT(*) FROM \"tblSGVAdjective\""_s, u"SELECT COUNT(*) FROM \"tblSGVARSuperSet\""_s,
    u"SELECT COUNT(*) FROM \"SG_DGI\" WHERE \"GI_TYPE\" LIKE 'CH~%'"_s,
    u"SELECT COUNT(*) FROM \"SG_DGI\" WHERE \"GI_TYPE\" LIKE 'CA~%'"_s,
    u"SELECT COUNT(*) FROM \"SG_DGI\" WHERE \"GI_TYPE\" LIKE 'ARSS~%'"_s,
    u"SELECT COUNT(*) FROM \"tblSGVROMTable\""_s,
    u"SELECT COUNT(*) FROM \"tblSGVROMTableFormat\""_s };

// Runs a query that yields a single number and reads the first column of the first row. A result
// without rows counts as 0, the same as an empty list.
int count(Db::Database &db, const QString &sql)
{
    Db::Recordset rows = db.openRecordset(sql, Db::RecordsetType::Snapshot);
    return rows.eof() ? 0 : rows.value(0).toInt();
}

// The counts come back in the order of Lists, so two results can be compared element by element. A
// list added to Lists also has to be emptied in olderDatabase, or the check for zeros before the
// migration fails.
QList<int> counts(Db::Database &db)
{
    QList<int> all;
    for (const QString &sql : Lists)
        all.append(count(db, sql));
    return all;
}

// A public database as the release before the starter lists left it.
std::unique_ptr<Db::Database> olderDatabase(TestDatabase &test)
{
    auto db = test.open();
    SchemaSetup::create(*db, Kind::Public);
    // The one DELETE on "SG_DGI" empties three of the counted lists, which share that table and
    // differ only in the prefix of "GI_TYPE". The version goes back to 5 in the same script, so
    // the rows and the version both describe a database the step has not reached yet.
    db->executeScript(u"DELETE FROM \"tblSGVStatus\";\n"
                      "DELETE FROM \"tblSGVGrade\";\n"
                      "DELETE FROM \"tblSGVFrequency\";\n"
                      "DELETE FROM \"tblSGVAggravate\";\n"
                      "DELETE FROM \"tblSGVImprove\";\n"
                      "DELETE FROM \"tblSGVAdjective\";\n"
                      "DELETE FROM \"tblSGVARSuperSet\";\n"
                      "DELETE FROM \"SG_DGI\";\n"
                      "DELETE FROM \"tblSGVROMTableFormat\";\n"
                      "DELETE FROM \"tblSGVROMTable\";\n"_s
        + u"UPDATE \"%1\" SET \"Version\" = 5;\n"_s.arg(SchemaSetup::versionTable()));
    return db;
}

} // namespace

void tst_StarterLists::olderDatabaseGetsTheListsOnce()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    // Counts taken from a new database serve as the expected values, so the test holds no row
    // numbers of its own that would have to follow each change to the lists.
    QList<int> fresh;
    {
        // The inner block ends this connection before the older database is set up; only the
        // counts outlive it.
        auto created = test.open();
        SchemaSetup::create(*created, Kind::Public);
        fresh = counts(*created);
    }
    // Without this check a list that is empty in a new database would also pass the later
    // comparison, as 0 against 0.
    for (int rows : std::as_const(fresh))
        QVERIFY2(rows > 0, "a new database has every starter list");

    TestDatabase older;
    SPINOLOG_REQUIRE_DATABASE(older);
    auto db = olderDatabase(older);
    // Proves the starting point: twelve queries, twelve zeros. Rows found after the migration can
    // then only come from it.
    QCOMPARE(counts(*db), QList<int>(Lists.size(), 0));
    SchemaSetup::migrate(*db, Kind::Public);
    QCOMPARE(SchemaSetup::version(*db), SchemaSetup::currentVersion());
    QCOMPARE(counts(*db), fresh);

    // Run again over a database that has them, the lists stay as they are.
    db->execute(u"UPDATE \"%1\" SET \"Version\" = 5"_s.arg(SchemaSetup::versionTable()));
    SchemaSetup::migrate(*db, Kind::Public);
    // A step that inserted without looking would double the counts here, for example 2 × n rows
    // where fresh holds n.
    QCOMPARE(counts(*db), fresh);
}

// One case of clinicListsAreKept. The inserted row has to be counted by `list` and not by `other`,
// since the test expects exactly one row in the first and takes any row in the second as a starter
// row.
struct ClinicList
{
    QString insert; // the clinic's own row
    QString list; // the count of the list it belongs to
    QString other; // the count of a list the step still fills
};
// Makes the struct known to Qt's meta-type system, through which addColumn and QFETCH pass it.
Q_DECLARE_METATYPE(ClinicList)

void tst_StarterLists::clinicListsAreKept_data()
{
    QTest::addColumn<ClinicList>("clinic");
    QTest::newRow("own statuses") << ClinicList {
        u"INSERT INTO \"tblSGVStatus\" (\"ID\", \"Description\", \"Owner\", \"ZOrder\") "
        "VALUES ('NP', 'Our new problem', '*PUBLIC', 1)"_s,
        u"SELECT COUNT(*) FROM \"tblSGVStatus\""_s, u"SELECT COUNT(*) FROM \"tblSGVGrade\""_s
    };
    // Both counts read the same table: the clinic's row falls under 'CH~%', the filled list under
    // 'ARSS~%'. The step therefore has to decide by prefix; a check on whether "SG_DGI" as a whole
    // is empty would fail this row.
    QTest::newRow("own complaints") << ClinicList {
        u"INSERT INTO \"SG_DGI\" (\"GI_TYPE\", \"GI_DATA\") VALUES ('CH~NP', 'Sore neck~1~1')"_s,
        u"SELECT COUNT(*) FROM \"SG_DGI\" WHERE \"GI_TYPE\" LIKE 'CH~%'"_s,
        u"SELECT COUNT(*) FROM \"SG_DGI\" WHERE \"GI_TYPE\" LIKE 'ARSS~%'"_s
    };
    // The reverse of the row before. One region set of the clinic's own keeps the starter sets out
    // altogether, not just the one with the same code, because the count has to stay at 1.
    QTest::newRow("own region sets, a code the starter set uses") << ClinicList {
        u"INSERT INTO \"SG_DGI\" (\"GI_TYPE\", \"GI_DATA\") VALUES ('ARSS~00002', 'NP~')"_s,
        u"SELECT COUNT(*) FROM \"SG_DGI\" WHERE \"GI_TYPE\" LIKE 'ARSS~%'"_s,
        u"SELECT COUNT(*) FROM \"SG_DGI\" WHERE \"GI_TYPE\" LIKE 'CH~%'"_s
    };
    QTest::newRow("own range-of-motion tables") << ClinicList {
        u"INSERT INTO \"tblSGVROMTable\" (\"id\", \"Description\", \"Owner\", \"ZOrder\") "
        "VALUES ('NECK', 'Neck', '*PUBLIC', 1)"_s,
        u"SELECT COUNT(*) FROM \"tblSGVROMTable\""_s, u"SELECT COUNT(*) FROM \"tblSGVStatus\""_s
    };
}

void tst_StarterLists::clinicListsAreKept()
{
    QFETCH(ClinicList, clinic);
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = olderDatabase(test);
    db->execute(clinic.insert);

    SchemaSetup::migrate(*db, Kind::Public);
    // Exactly 1 means that the clinic's row was not joined by starter rows; 0 would mean that it
    // was lost.
    QCOMPARE(count(*db, clinic.list), 1);
    // Guards against a step that leaves out everything as soon as it meets one filled list.
    QVERIFY2(count(*db, clinic.other) > 0, "the other lists were filled");
}

QTEST_GUILESS_MAIN(tst_StarterLists)
#include "tst_starterlists.moc"
