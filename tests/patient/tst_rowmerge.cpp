// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/rowmerge.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "support/testdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

// A row saved column by column over what another workstation saved since it
// was shown: each side's change survives, an overlap is refused.
class tst_RowMerge : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mergesOrRefuses_data();
    void mergesOrRefuses();
    void savedRowIsTheRowShownNext();
    void keptChangeIsNotShownAfterTheSave();
    void columnGroupMergesAsOneUnit_data();
    void columnGroupMergesAsOneUnit();
    void changeMeasuredFromTheValueOnScreen();
    void deletionNeedsTheRowAsShown_data();
    void deletionNeedsTheRowAsShown();

private:
    // The row as the window saves it: shown when `shown` was taken, changed
    // by the other workstation to `other`, written by the window as `mine`.
    void save(RowMerge &shown, const QVariantList &mine);
    QVariantList stored();

    TestDatabase m_server;
    std::unique_ptr<Db::Database> m_db;
};

namespace {

// Name, City, Stamp
const QVariantList Shown { u"Ada"_s, u"Salem"_s, 1 };

} // namespace

void tst_RowMerge::init()
{
    if (!m_server.isValid())
        QSKIP("no database");
    m_db = m_server.open();
    m_db->executeScript(
        u"CREATE TABLE \"tblRow\" (\"ID\" INTEGER PRIMARY KEY, \"Name\" VARCHAR(40), "
        "\"City\" VARCHAR(40), \"Stamp\" INTEGER)"_s);
    m_db->refreshSchema();
    m_db->execute(
        u"INSERT INTO \"tblRow\" (\"ID\", \"Name\", \"City\", \"Stamp\") VALUES (1, ?, ?, ?)"_s,
        Shown);
}

void tst_RowMerge::cleanup()
{
    if (m_db)
        m_db->executeScript(u"DROP TABLE \"tblRow\""_s);
    m_db.reset();
}

void tst_RowMerge::save(RowMerge &shown, const QVariantList &mine)
{
    Db::Recordset row = m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Dynaset);
    row.edit();
    shown.merge(row, [&] {
        row.setValue(u"Name"_s, mine.at(0));
        row.setValue(u"City"_s, mine.at(1));
        row.setValue(u"Stamp"_s, mine.at(2));
    });
    row.update();
}

QVariantList tst_RowMerge::stored()
{
    Db::Recordset row = m_db->openRecordset(
        u"SELECT \"Name\", \"City\", \"Stamp\" FROM \"tblRow\" WHERE \"ID\" = 1"_s,
        Db::RecordsetType::Snapshot);
    return { row.value(0), row.value(1), row.value(2).toInt() };
}

void tst_RowMerge::mergesOrRefuses_data()
{
    QTest::addColumn<QVariant>("shownCity");
    QTest::addColumn<QVariantList>("other");
    QTest::addColumn<QVariantList>("mine");
    QTest::addColumn<QVariantList>("expected"); // empty: refused, the other's row stays
    const QVariant salem = Shown.at(1);
    QTest::newRow("nobody else: mine") << salem << Shown << QVariantList { u"Ada"_s, u"Lynn"_s, 2 }
                                       << QVariantList { u"Ada"_s, u"Lynn"_s, 2 };
    QTest::newRow("other columns: both")
        << salem << QVariantList { u"Ann"_s, u"Salem"_s, 1 }
        << QVariantList { u"Ada"_s, u"Lynn"_s, 2 } << QVariantList { u"Ann"_s, u"Lynn"_s, 2 };
    QTest::newRow("only the other changed: the other's")
        << salem << QVariantList { u"Ann"_s, u"Dover"_s, 1 } << Shown
        << QVariantList { u"Ann"_s, u"Dover"_s, 1 };
    QTest::newRow("one column to one value: no conflict")
        << salem << QVariantList { u"Ada"_s, u"Lynn"_s, 1 }
        << QVariantList { u"Ada"_s, u"Lynn"_s, 2 } << QVariantList { u"Ada"_s, u"Lynn"_s, 2 };
    QTest::newRow("one column to two values: refused")
        << salem << QVariantList { u"Ada"_s, u"Dover"_s, 1 }
        << QVariantList { u"Ada"_s, u"Lynn"_s, 2 } << QVariantList();
    QTest::newRow("a stamp on both is no conflict")
        << salem << QVariantList { u"Ada"_s, u"Salem"_s, 7 }
        << QVariantList { u"Ada"_s, u"Lynn"_s, 9 } << QVariantList { u"Ada"_s, u"Lynn"_s, 9 };
    QTest::newRow("Null shown, written back as \"\": unchanged")
        << QVariant() << QVariantList { u"Ada"_s, u"Dover"_s, 1 }
        << QVariantList { u"Ada"_s, QString(), 1 } << QVariantList { u"Ada"_s, u"Dover"_s, 1 };
}

void tst_RowMerge::mergesOrRefuses()
{
    QFETCH(QVariant, shownCity);
    QFETCH(QVariantList, other);
    QFETCH(QVariantList, mine);
    QFETCH(QVariantList, expected);
    m_db->execute(u"UPDATE \"tblRow\" SET \"City\" = ? WHERE \"ID\" = 1"_s, { shownCity });
    RowMerge shown;
    shown.setStamps({ u"Stamp"_s });
    shown.remember(m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Snapshot));
    m_db->execute(
        u"UPDATE \"tblRow\" SET \"Name\" = ?, \"City\" = ?, \"Stamp\" = ? WHERE \"ID\" = 1"_s,
        other);
    if (expected.isEmpty()) {
        try {
            save(shown, mine);
            QFAIL("saved over the other workstation's change");
        } catch (const SpinologError &error) {
            QCOMPARE(error.number(), ErrorNumber::ChangedByOther);
            QVERIFY2(error.description().contains(u"City"_s), qPrintable(error.description()));
        }
        QCOMPARE(stored(), other);
        return;
    }
    save(shown, mine);
    QCOMPARE(stored(), expected);
}

void tst_RowMerge::savedRowIsTheRowShownNext()
{
    RowMerge shown;
    shown.remember(m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Snapshot));
    save(shown, { u"Ada"_s, u"Lynn"_s, 1 });
    shown.savedAsWritten();
    // The second save of the same window changes the city again: its own
    // first save is no other workstation's change.
    save(shown, { u"Ada"_s, u"Dover"_s, 1 });
    QCOMPARE(stored(), (QVariantList { u"Ada"_s, u"Dover"_s, 1 }));
}

// The other workstation's city was kept by the first save, but this window
// still shows its own: typing a city over it later is a change over one the
// user never saw, and is refused.
void tst_RowMerge::keptChangeIsNotShownAfterTheSave()
{
    RowMerge shown;
    shown.remember(m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Dynaset));
    m_db->execute(u"UPDATE \"tblRow\" SET \"City\" = 'Dover' WHERE \"ID\" = 1"_s);
    save(shown, { u"Ann"_s, u"Salem"_s, 1 });
    shown.savedAsWritten();
    QCOMPARE(stored(), (QVariantList { u"Ann"_s, u"Dover"_s, 1 }));
    // Saved again unchanged: the kept city stays.
    save(shown, { u"Ann"_s, u"Salem"_s, 1 });
    shown.savedAsWritten();
    QCOMPARE(stored(), (QVariantList { u"Ann"_s, u"Dover"_s, 1 }));
    try {
        save(shown, { u"Ann"_s, u"Lynn"_s, 1 });
        QFAIL("wrote over a city the window never showed");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::ChangedByOther);
    }
    QCOMPARE(stored(), (QVariantList { u"Ann"_s, u"Dover"_s, 1 }));
}

namespace {

struct GroupCase
{
    QVariantList other; // the row as the other workstation saved it
    QVariantList mine; // the row as this window writes it
    QVariantList expected; // empty: refused, the other's row stays
};

} // namespace

Q_DECLARE_METATYPE(GroupCase)

// Name and City merge as one unit (as the slots of an ordered list do); the
// Stamp column merges alone.
void tst_RowMerge::columnGroupMergesAsOneUnit_data()
{
    QTest::addColumn<GroupCase>("test");
    QTest::newRow("their name, my city: refused, one unit")
        << GroupCase { { u"Ann"_s, u"Salem"_s, 1 }, { u"Ada"_s, u"Lynn"_s, 1 }, {} };
    QTest::newRow("their name, my stamp: both") << GroupCase { { u"Ann"_s, u"Salem"_s, 1 },
        { u"Ada"_s, u"Salem"_s, 2 }, { u"Ann"_s, u"Salem"_s, 2 } };
    QTest::newRow("their stamp, my name and city: both") << GroupCase { { u"Ada"_s, u"Salem"_s, 3 },
        { u"Ann"_s, u"Lynn"_s, 1 }, { u"Ann"_s, u"Lynn"_s, 3 } };
    QTest::newRow("their city, mine untouched: theirs whole")
        << GroupCase { { u"Ada"_s, u"Dover"_s, 1 }, Shown, { u"Ada"_s, u"Dover"_s, 1 } };
    QTest::newRow("both the same names and cities: no conflict")
        << GroupCase { { u"Ann"_s, u"Lynn"_s, 1 }, { u"Ann"_s, u"Lynn"_s, 2 },
               { u"Ann"_s, u"Lynn"_s, 2 } };
}

void tst_RowMerge::columnGroupMergesAsOneUnit()
{
    QFETCH(GroupCase, test);
    RowMerge shown;
    shown.addColumnGroup({ u"Name"_s, u"City"_s });
    shown.remember(m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Snapshot));
    m_db->execute(
        u"UPDATE \"tblRow\" SET \"Name\" = ?, \"City\" = ?, \"Stamp\" = ? WHERE \"ID\" = 1"_s,
        test.other);
    try {
        save(shown, test.mine);
        QVERIFY2(!test.expected.isEmpty(), "merged a group both changed");
    } catch (const SpinologError &error) {
        QVERIFY2(test.expected.isEmpty(), qPrintable(error.description()));
        QCOMPARE(error.number(), ErrorNumber::ChangedByOther);
        QCOMPARE(stored(), test.other);
        return;
    }
    QCOMPARE(stored(), test.expected);
}

// The stamp is stored Null and shown as 0: the user's 0 is no change, so
// another workstation's stamp is kept, and stays kept while the screen
// shows 0; a stamp typed here later is a change over one not seen.
void tst_RowMerge::changeMeasuredFromTheValueOnScreen()
{
    m_db->execute(u"UPDATE \"tblRow\" SET \"Stamp\" = NULL WHERE \"ID\" = 1"_s);
    RowMerge shown;
    shown.remember(m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Snapshot));
    shown.rememberOnScreen(u"Stamp"_s, 0);
    m_db->execute(u"UPDATE \"tblRow\" SET \"Stamp\" = 5 WHERE \"ID\" = 1"_s);
    save(shown, { u"Ada"_s, u"Lynn"_s, 0 });
    shown.savedAsWritten();
    QCOMPARE(stored(), (QVariantList { u"Ada"_s, u"Lynn"_s, 5 }));
    save(shown, { u"Ann"_s, u"Lynn"_s, 0 });
    shown.savedAsWritten();
    QCOMPARE(stored(), (QVariantList { u"Ann"_s, u"Lynn"_s, 5 }));
    QVERIFY_THROWS_EXCEPTION(SpinologError, save(shown, { u"Ann"_s, u"Lynn"_s, 7 }));
    QCOMPARE(stored(), (QVariantList { u"Ann"_s, u"Lynn"_s, 5 }));
}

void tst_RowMerge::deletionNeedsTheRowAsShown_data()
{
    QTest::addColumn<QString>("otherWrite");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing written since") << QString() << false;
    QTest::newRow("a column changed elsewhere")
        << u"UPDATE \"tblRow\" SET \"City\" = 'Dover' WHERE \"ID\" = 1"_s << true;
    QTest::newRow("a stamp alone moved on")
        << u"UPDATE \"tblRow\" SET \"Stamp\" = 2 WHERE \"ID\" = 1"_s << false;
}

// A deletion overlaps every change: it goes only while the row is as shown,
// its stamps aside.
void tst_RowMerge::deletionNeedsTheRowAsShown()
{
    QFETCH(QString, otherWrite);
    QFETCH(bool, refused);
    RowMerge shown;
    shown.setStamps({ u"Stamp"_s });
    shown.remember(m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Dynaset));
    if (!otherWrite.isEmpty())
        m_db->execute(otherWrite);
    Db::Recordset row = m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Dynaset);
    try {
        shown.removeUnchanged(row);
        QVERIFY(!refused);
    } catch (const SpinologError &error) {
        QVERIFY(refused);
        QCOMPARE(error.number(), ErrorNumber::ChangedByOther);
    }
    QCOMPARE(row.editMode(), Db::EditMode::None);
    Db::Recordset stored = m_db->openRecordset(
        u"SELECT \"ID\" FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Snapshot);
    QVERIFY2(stored.eof() != refused,
        refused ? "a row changed elsewhere was deleted" : "a row as shown was not deleted");
}

QTEST_MAIN(tst_RowMerge)
#include "tst_rowmerge.moc"
