// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/patienttestsession.h"

#include "clinical/exam/romcatalogue.h"
#include "core/datasession.h"
#include "platform/db/database.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The clinic's catalogue of range-of-motion tables as the window reads it:
// the shared tables in their order, a missing description as an empty name,
// and a table's rows with their headings and normal values.
class tst_RomCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tablesAndTheirRows();

private:
    std::unique_ptr<PatientTestSession> m_test;
};

void tst_RomCatalogue::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
}

void tst_RomCatalogue::cleanup()
{
    // Runs after a failed check too, so the session does not outlive its test.
    m_test.reset();
}

void tst_RomCatalogue::tablesAndTheirRows()
{
    Db::Database &db = DataSession::catalogueDatabase(u"tst_RomCatalogue"_s);
    // Both tables are emptied first, since the checks below count the tables and compare a whole
    // list of rows. The rows go before the tables they belong to.
    db.executeScript(u"DELETE FROM \"tblSGVROMTableFormat\";\n"
                     "DELETE FROM \"tblSGVROMTable\";\n"_s);
    const QString table = u"INSERT INTO \"tblSGVROMTable\" (\"id\", \"Description\", \"Owner\", "
                          "\"ZOrder\") VALUES (?, ?, ?, ?)"_s;
    // Wrist is inserted first but has the higher ZOrder, so finding HIP at index 0 shows that the
    // order comes from that column.
    db.execute(table, { u"WRIST"_s, u"Wrist"_s, u"*PUBLIC"_s, 2 });
    db.execute(table, { u"HIP"_s, QVariant(), u"*PUBLIC"_s, 1 });
    // With ZOrder 0 this table would be listed first if the owner were not taken into account.
    db.execute(table, { u"OWN"_s, u"Someone's own"_s, u"KMS"_s, 0 });
    const QString row = u"INSERT INTO \"tblSGVROMTableFormat\" (\"TableId\", \"ZOrder\", "
                        "\"MeasuredValue\", \"title\", \"Normal\") VALUES (?, ?, ?, ?, ?)"_s;
    // The rows are inserted in the order 2, 1, 3, again to tell ZOrder from the order of
    // insertion.
    db.execute(row, { u"HIP"_s, 2, u"Flexion"_s, 0, 120 });
    db.execute(row, { u"HIP"_s, 1, u"Hip"_s, 1, QVariant() });
    // Both columns are NULL: a missing MeasuredValue has to read as an ordinary row, not as a
    // heading, and a missing Normal as -1.
    db.execute(row, { u"HIP"_s, 3, u"Abduction"_s, QVariant(), QVariant() });

    const QList<RomRecord::TableEntry> tables = RomCatalogue::Tables(db);
    QCOMPARE(tables.size(), 2);
    QCOMPARE(tables.at(0).id, u"HIP"_s);
    QVERIFY2(tables.at(0).Description.isEmpty(), "a missing description is an empty name");
    QCOMPARE(tables.at(1).Description, u"Wrist"_s);

    const QList<RomRecord::FormatRow> rows = RomCatalogue::TableFormat(db, u"HIP"_s);
    // A MeasuredValue of 1 marks a heading. The normal value is -1 where there is none, which
    // keeps it apart from a true 0. The catalogue holds no patient's findings, so the last two
    // fields stay empty and 0.
    const QList<RomRecord::FormatRow> expected {
        { u"Hip"_s, true, -1, QString(), 0 },
        { u"Flexion"_s, false, 120, QString(), 0 },
        { u"Abduction"_s, false, -1, QString(), 0 },
    };
    QCOMPARE(rows, expected);
    QVERIFY(RomCatalogue::TableFormat(db, u"OWN"_s).isEmpty());
}

QTEST_MAIN(tst_RomCatalogue)
#include "tst_romcatalogue.moc"
