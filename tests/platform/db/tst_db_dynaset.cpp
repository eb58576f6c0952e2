// SPDX-License-Identifier: GPL-2.0-or-later
// Dynasets larger than a page: keys read once, rows read by key as they are
// reached, other workstations' changes after the refresh time, this
// workstation's writes at once.
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "support/errornumber.h"
#include "support/testdatabase.h"

#include <QTest>

#include <malloc.h>

#include <optional>

using namespace Qt::StringLiterals;

using namespace Db;

namespace {

constexpr int Rows = 250;
const QString AllRows = u"SELECT * FROM \"tblRow\" ORDER BY \"Data\" DESC"_s;

// The row at a position of AllRows: "d249" down to "d000".
QString dataAt(int position)
{
    return u"d%1"_s.arg(Rows - 1 - position, 3, 10, QLatin1Char('0'));
}

// The Data of every row, in AllRows order.
QStringList allData()
{
    QStringList data;
    for (int i = 0; i < Rows; ++i)
        data.append(dataAt(i));
    return data;
}

// The Data of every row, walked from the first row or from the last, in
// the rows' order.
QStringList walk(Recordset &rs, bool forward)
{
    QStringList seen;
    if (forward) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            seen.append(rs.value(u"Data"_s).toString());
    } else {
        for (rs.moveLast(); !rs.bof(); rs.movePrevious())
            seen.prepend(rs.value(u"Data"_s).toString());
    }
    return seen;
}

} // namespace

class tst_DbDynaset : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void walksAndBookmarksAcrossPages();
    void keysOfSeveralColumnsWalkAcrossPages();
    void textKeysWalkAcrossPages();
    void walksReadLargerPagesAndSeeRowsDeletedMeanwhile_data();
    void walksReadLargerPagesAndSeeRowsDeletedMeanwhile();
    void otherWorkstationsChangesShowWhenRowsAreReadAgain_data();
    void otherWorkstationsChangesShowWhenRowsAreReadAgain();
    void ownWritesShowAtOnce();
    void aRowWrittenIsReadAsStoredWhenNextWanted();
    void ownRolledBackWritesGoAtOnce_data();
    void ownRolledBackWritesGoAtOnce();
    void writesThroughTheDynasetKeepItsPositions();
    void rowsThatCannotGoBackByKeyAreReadOnly_data();
    void rowsThatCannotGoBackByKeyAreReadOnly();
    void rowsReadAgainAndAgainTakeNoMoreMemory();

private:
    // The test database opened again with rows kept an hour: only this
    // connection's writes make its recordsets read rows again.
    std::unique_ptr<Database> openKeepingRows();

    std::unique_ptr<TestDatabase> m_test;
    std::unique_ptr<Database> m_db;
};

void tst_DbDynaset::init()
{
    m_test = std::make_unique<TestDatabase>();
    SPINOLOG_REQUIRE_DATABASE(*m_test);
    m_db = m_test->open();
    m_db->executeScript(u"CREATE TABLE \"tblRow\" (\"ID\" INTEGER NOT NULL PRIMARY KEY, "
                        "\"Data\" VARCHAR(20), \"Grp\" INTEGER);"_s);
    // Keys in another order than the rows' data.
    for (int i = 0; i < Rows; ++i)
        m_db->execute(u"INSERT INTO \"tblRow\" VALUES (?, ?, ?)"_s,
            { (i * 37) % Rows + 1, u"d%1"_s.arg(i, 3, 10, QLatin1Char('0')), i % 7 });
}

std::unique_ptr<Database> tst_DbDynaset::openKeepingRows()
{
    OpenOptions options;
    options.rowRefreshMs = 3600 * 1000;
    return m_test->open(options);
}

void tst_DbDynaset::cleanup()
{
    m_db.reset();
    m_test.reset();
}

void tst_DbDynaset::walksAndBookmarksAcrossPages()
{
    Recordset rs = m_db->openRecordset(AllRows);
    QCOMPARE(rs.recordCount(), Rows);
    QCOMPARE(walk(rs, true), allData());
    QCOMPARE(walk(rs, false), allData());

    rs.setAbsolutePosition(237);
    QCOMPARE(rs.value(u"Data"_s).toString(), dataAt(237));
    const Bookmark mark = rs.bookmark();
    rs.moveFirst();
    rs.setBookmark(mark);
    QCOMPARE(rs.absolutePosition(), 237);
    QCOMPARE(rs.value(u"Data"_s).toString(), dataAt(237));
    // A key given as another integer type is the same bookmark.
    rs.setBookmark(Bookmark({ QVariant(qlonglong(rs.value(u"ID"_s).toInt())) }));
    QCOMPARE(rs.absolutePosition(), 237);
    QCOMPARE(errorNumberOf([&] { rs.setBookmark(Bookmark({ 9999 })); }), 3159);

    // Find walks the pages too.
    QVERIFY(rs.findFirst(
        [](const Recordset &r) { return r.value(u"Data"_s) == QLatin1String("d003"); }));
    QCOMPARE(rs.absolutePosition(), Rows - 4);
}

void tst_DbDynaset::keysOfSeveralColumnsWalkAcrossPages()
{
    m_db->executeScript(
        u"CREATE TABLE \"tblPair\" (\"Owner\" VARCHAR(5) NOT NULL, \"Code\" INTEGER NOT NULL, "
        "\"Data\" VARCHAR(20), PRIMARY KEY (\"Owner\", \"Code\"));"_s);
    for (int i = 0; i < Rows; ++i)
        m_db->execute(u"INSERT INTO \"tblPair\" VALUES (?, ?, ?)"_s,
            { u"o%1"_s.arg(i % 3), i / 3, dataAt(Rows - 1 - i) });
    Recordset rs = m_db->openRecordset(u"SELECT * FROM \"tblPair\" ORDER BY \"Data\" DESC"_s);
    QCOMPARE(walk(rs, true), allData());
    QCOMPARE(walk(rs, false), allData());
    rs.setAbsolutePosition(180);
    rs.edit();
    rs.setValue(u"Data"_s, u"edited"_s);
    rs.update();
    QCOMPARE(rs.absolutePosition(), 180);
    QCOMPARE(m_db->openRecordset(u"SELECT COUNT(*) FROM \"tblPair\" WHERE \"Data\" = 'edited'"_s,
                     RecordsetType::Snapshot)
                 .value(0)
                 .toInt(),
        1);
}

void tst_DbDynaset::textKeysWalkAcrossPages()
{
    // Keys with the characters a list of keys quotes or separates.
    m_db->executeScript(u"CREATE TABLE \"tblText\" (\"Code\" VARCHAR(20) NOT NULL "
                        "PRIMARY KEY, \"Data\" VARCHAR(20));"_s);
    const QStringList odd { u"a\"b"_s, u"c\\d"_s, u"{e,f}"_s, u" g "_s, u"NULL"_s, u"h'i"_s };
    for (int i = 0; i < Rows; ++i)
        m_db->execute(u"INSERT INTO \"tblText\" VALUES (?, ?)"_s,
            { QString(odd.at(i % odd.size()) + QString::number(i)), dataAt(Rows - 1 - i) });
    Recordset rs = m_db->openRecordset(u"SELECT * FROM \"tblText\" ORDER BY \"Data\" DESC"_s);
    QCOMPARE(walk(rs, true), allData());
    QCOMPARE(walk(rs, false), allData());
}

void tst_DbDynaset::walksReadLargerPagesAndSeeRowsDeletedMeanwhile_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("forward") << true;
    QTest::newRow("backward") << false;
}

void tst_DbDynaset::walksReadLargerPagesAndSeeRowsDeletedMeanwhile()
{
    QFETCH(bool, forward);
    Recordset rs = m_db->openRecordset(AllRows);
    forward ? rs.moveFirst() : rs.moveLast();
    // Into the page read first, then another workstation deletes rows that
    // the next, larger page holds, one of them at the far end.
    const QList<int> deleted = forward ? QList<int> { 130, 249 } : QList<int> { 120, 0 };
    const int moves = forward ? 50 : 40;
    for (int n = 0; n < moves; ++n)
        forward ? rs.moveNext() : rs.movePrevious();
    auto other = m_test->open();
    for (int position : deleted)
        other->execute(u"DELETE FROM \"tblRow\" WHERE \"Data\" = ?"_s, { dataAt(position) });

    QStringList seen;
    QList<int> missing;
    for (int position = forward ? moves : Rows - 1 - moves; !(forward ? rs.eof() : rs.bof());
         position += forward ? 1 : -1) {
        if (errorNumberOf([&] { seen.append(rs.value(u"Data"_s).toString()); })
            == ErrorNumber::RecordDeleted)
            missing.append(position);
        else
            QCOMPARE(seen.last(), dataAt(position));
        forward ? rs.moveNext() : rs.movePrevious();
    }
    QCOMPARE(missing, deleted);
}

void tst_DbDynaset::otherWorkstationsChangesShowWhenRowsAreReadAgain_data()
{
    QTest::addColumn<int>("refreshMs");
    QTest::addColumn<bool>("firstPageSeesChange");
    QTest::newRow("read again at once") << 0 << true;
    QTest::newRow("rows kept an hour") << 3600 * 1000 << false;
}

void tst_DbDynaset::otherWorkstationsChangesShowWhenRowsAreReadAgain()
{
    QFETCH(int, refreshMs);
    QFETCH(bool, firstPageSeesChange);
    OpenOptions options;
    options.rowRefreshMs = refreshMs;
    auto ours = m_test->open(options);
    Recordset rs = ours->openRecordset(AllRows);
    QCOMPARE(rs.value(u"Data"_s).toString(), dataAt(0));

    // Another workstation changes a row of the first page and one further on,
    // and deletes one further on.
    m_db->execute(u"UPDATE \"tblRow\" SET \"Grp\" = 100 WHERE \"Data\" IN (?, ?)"_s,
        { dataAt(5), dataAt(180) });
    m_db->execute(u"DELETE FROM \"tblRow\" WHERE \"Data\" = ?"_s, { dataAt(200) });

    rs.setAbsolutePosition(5);
    QCOMPARE(rs.value(u"Grp"_s).toInt() == 100, firstPageSeesChange);
    rs.setAbsolutePosition(180); // not read before
    QCOMPARE(rs.value(u"Grp"_s).toInt(), 100);
    rs.moveNext();
    QCOMPARE(rs.value(u"Data"_s).toString(), dataAt(181));
    rs.setAbsolutePosition(200);
    QCOMPARE(errorNumberOf([&] { rs.value(u"Data"_s); }), ErrorNumber::RecordDeleted);
    QCOMPARE(errorNumberOf([&] { rs.edit(); }), ErrorNumber::RecordDeleted);
    rs.moveNext(); // the walk goes on past it
    QCOMPARE(rs.value(u"Data"_s).toString(), dataAt(201));

    // Editing reads the row as stored now; Requery reads everything again.
    rs.setAbsolutePosition(5);
    rs.edit();
    QCOMPARE(rs.value(u"Grp"_s).toInt(), 100);
    rs.cancelUpdate();
    rs.requery();
    QCOMPARE(rs.recordCount(), Rows - 1);
}

void tst_DbDynaset::ownWritesShowAtOnce()
{
    auto ours = openKeepingRows();
    Recordset rs = ours->openRecordset(AllRows);
    rs.setAbsolutePosition(150);
    const QVariant id = rs.value(u"ID"_s);

    Recordset table = ours->openTable(u"tblRow"_s);
    table.seek(u"="_s, { id });
    table.edit();
    table.setValue(u"Grp"_s, 41);
    table.update();
    rs.moveNext();
    rs.movePrevious();
    QCOMPARE(rs.value(u"Grp"_s).toInt(), 41);

    ours->execute(u"UPDATE \"tblRow\" SET \"Grp\" = 42 WHERE \"ID\" = ?"_s, { id });
    rs.moveFirst();
    rs.setAbsolutePosition(150);
    QCOMPARE(rs.value(u"Grp"_s).toInt(), 42);
}

// A row the dynaset wrote is read again by its key when it is next wanted:
// as stored then, under a key that the write changed, and gone when another
// workstation deleted it meanwhile.
void tst_DbDynaset::aRowWrittenIsReadAsStoredWhenNextWanted()
{
    auto ours = openKeepingRows();
    Recordset rs = ours->openRecordset(AllRows);
    rs.setAbsolutePosition(150);
    rs.edit();
    rs.setValue(u"Grp"_s, 41);
    rs.setValue(u"ID"_s, 5000);
    rs.update();
    QCOMPARE(rs.value(u"ID"_s).toInt(), 5000);
    QCOMPARE(rs.value(u"Grp"_s).toInt(), 41);
    QCOMPARE(rs.bookmark().key(), QVariantList { 5000 });

    // Moved on right after the write, and back.
    rs.edit();
    rs.setValue(u"Grp"_s, 42);
    rs.update();
    rs.moveNext();
    QCOMPARE(rs.value(u"Data"_s).toString(), dataAt(151));
    rs.movePrevious();
    QCOMPARE(rs.value(u"Data"_s).toString(), dataAt(150));
    QCOMPARE(rs.value(u"Grp"_s).toInt(), 42);

    // Another workstation's write after ours shows, as the row is read after it.
    rs.edit();
    rs.setValue(u"Grp"_s, 43);
    rs.update();
    m_db->execute(u"UPDATE \"tblRow\" SET \"Data\" = 'theirs' WHERE \"ID\" = 5000"_s);
    QCOMPARE(rs.value(u"Data"_s).toString(), u"theirs"_s);
    QCOMPARE(rs.value(u"Grp"_s).toInt(), 43);

    rs.edit();
    rs.setValue(u"Grp"_s, 44);
    rs.update();
    m_db->execute(u"DELETE FROM \"tblRow\" WHERE \"ID\" = 5000"_s);
    QCOMPARE(errorNumberOf([&] { rs.value(u"Data"_s); }), ErrorNumber::RecordDeleted);
    rs.moveNext();
    QCOMPARE(rs.value(u"Data"_s).toString(), dataAt(151));
}

void tst_DbDynaset::ownRolledBackWritesGoAtOnce_data()
{
    QTest::addColumn<bool>("savepoint");
    QTest::addColumn<bool>("throughRecordset");
    QTest::newRow("statement, transaction") << false << false;
    QTest::newRow("statement, savepoint") << true << false;
    QTest::newRow("recordset, transaction") << false << true;
}

// Rows read while a write of this workstation was in place are read again
// once it is rolled back, in a dynaset and in a table-type walk alike.
void tst_DbDynaset::ownRolledBackWritesGoAtOnce()
{
    QFETCH(bool, savepoint);
    QFETCH(bool, throughRecordset);
    auto ours = openKeepingRows();
    Recordset rs = ours->openRecordset(AllRows);
    rs.setAbsolutePosition(150);
    const QVariant id = rs.value(u"ID"_s);
    const int stored = rs.value(u"Grp"_s).toInt();
    Recordset table = ours->openTable(u"tblRow"_s);
    table.setIndex(u"PrimaryKey"_s);

    {
        std::optional<Transaction> outer;
        if (savepoint)
            outer.emplace(*ours);
        Transaction transaction(*ours);
        if (throughRecordset) {
            Recordset writer = ours->openTable(u"tblRow"_s);
            writer.setIndex(u"PrimaryKey"_s);
            writer.seek(u"="_s, { id });
            writer.edit();
            writer.setValue(u"Grp"_s, 99);
            writer.update();
        } else {
            ours->execute(u"UPDATE \"tblRow\" SET \"Grp\" = 99 WHERE \"ID\" = ?"_s, { id });
        }
        rs.moveNext();
        rs.movePrevious();
        QCOMPARE(rs.value(u"Grp"_s).toInt(), 99);
        // The walk reads the changed row ahead (the keys are 1 to 250).
        table.seek(u"="_s, { id.toInt() - 3 });
        table.moveNext();
        table.moveNext();
        QCOMPARE(table.value(u"ID"_s).toInt(), id.toInt() - 1);
        transaction.rollback();
    }

    rs.moveNext();
    rs.movePrevious();
    QVERIFY2(rs.value(u"Grp"_s).toInt() == stored, "the dynaset still shows the rolled-back write");
    table.moveNext();
    QCOMPARE(table.value(u"ID"_s), id);
    QVERIFY2(table.value(u"Grp"_s).toInt() == stored,
        "the table walk still shows the rolled-back write");
}

void tst_DbDynaset::writesThroughTheDynasetKeepItsPositions()
{
    Recordset rs = m_db->openRecordset(AllRows);
    // Edit every row of the walk, delete every tenth.
    int deleted = 0;
    for (int position = 0; !rs.eof(); ++position) {
        if (position % 10 == 3) {
            rs.remove();
            ++deleted;
        } else {
            rs.edit();
            rs.setValue(u"Grp"_s, position);
            rs.update();
            QCOMPARE(rs.value(u"Data"_s).toString(), dataAt(position));
        }
        rs.moveNext();
    }
    QCOMPARE(rs.recordCount(), Rows - deleted);
    rs.addNew();
    rs.setValue(u"ID"_s, 1000);
    rs.setValue(u"Data"_s, u"added"_s);
    rs.update();
    QCOMPARE(rs.recordCount(), Rows - deleted + 1);
    rs.moveLast();
    QCOMPARE(rs.value(u"Data"_s).toString(), u"added"_s);
    rs.setBookmark(rs.lastModified());
    QCOMPARE(rs.absolutePosition(), Rows - deleted);

    Recordset check = m_db->openRecordset(
        u"SELECT COUNT(*) FROM \"tblRow\" WHERE \"Grp\" = ? OR \"Data\" = ?"_s,
        RecordsetType::Snapshot, { 14, u"added"_s });
    QCOMPARE(check.value(0).toInt(), 2);
}

void tst_DbDynaset::rowsThatCannotGoBackByKeyAreReadOnly_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("field");
    QTest::newRow("a field that is no column")
        << "SELECT \"ID\", \"Data\" || '!' AS \"Shout\" FROM \"tblRow\" ORDER BY \"Data\" DESC"
        << "Shout";
    QTest::newRow("the key missing") << "SELECT \"Data\" FROM \"tblRow\" ORDER BY \"Data\" DESC"
                                     << "Data";
    QTest::newRow("an aggregate") << "SELECT COUNT(*) AS \"Data\" FROM \"tblRow\""
                                  << "Data";
}

void tst_DbDynaset::rowsThatCannotGoBackByKeyAreReadOnly()
{
    QFETCH(QString, sql);
    QFETCH(QString, field);
    Recordset rs = m_db->openRecordset(sql);
    QCOMPARE(rs.type(), RecordsetType::Dynaset);
    QVERIFY(!rs.value(field).toString().isEmpty());
    if (rs.recordCount() > 1) {
        QCOMPARE(rs.recordCount(), Rows);
        rs.moveLast();
        QVERIFY(rs.value(field).toString().startsWith(QLatin1String("d000")));
    }
    QCOMPARE(errorNumberOf([&] { rs.edit(); }), ErrorNumber::NotUpdatable);
}

// A list the program keeps open for the session (a category list, say)
// reads its rows again at every refresh, for as long as the program runs.
void tst_DbDynaset::rowsReadAgainAndAgainTakeNoMoreMemory()
{
    OpenOptions options;
    options.rowRefreshMs = 0;
    auto ours = m_test->open(options);
    Recordset rs
        = ours->openRecordset(u"SELECT * FROM \"tblRow\" WHERE \"Grp\" = 0 ORDER BY \"Data\""_s);
    const QStringList rows = walk(rs, true);
    QCOMPARE(rows.size(), (Rows + 6) / 7);
    for (int i = 0; i < 5; ++i)
        walk(rs, true);
    const qint64 before = qint64(mallinfo2().uordblks);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(walk(rs, true), rows);
    const qint64 grown = qint64(mallinfo2().uordblks) - before;
    QVERIFY2(grown < 64 * 1024, qPrintable(u"50 walks kept %1 bytes"_s.arg(grown)));
}

QTEST_GUILESS_MAIN(tst_DbDynaset)
#include "tst_db_dynaset.moc"
