// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/db/workspace.h"
#include "support/errornumber.h"
#include "support/testdatabase.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Db;
using namespace Qt::StringLiterals;

namespace {
// Given to both connections as their lock timeout. The timed tests allow 3000 ms on top, so a
// refusal has to come within 3300 ms.
constexpr int LockTimeoutMs = 300;
} // namespace

// Two workstations on one database.
class tst_DbLocking : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void secondEditOfALockedRowIsRefused_data();
    void secondEditOfALockedRowIsRefused();
    void writeToALockedRowTimesOut();
    void optimisticUpdateRefusesChangedRow();
    void optimisticUpdateRefusesStaleSaveWhateverTheClock_data();
    void optimisticUpdateRefusesStaleSaveWhateverTheClock();
    void rowVersionMovesWithEveryWrite_data();
    void rowVersionMovesWithEveryWrite();
    void failedTransactionWritesNothing();
    void lockedKeyHoldsOffTheSecondWorkstation();

private:
    QString dataOf(Database &db, const QString &id);

    // Declared before the connections, so that it is destroyed after them even if cleanup() has
    // not run.
    std::unique_ptr<TestDatabase> m_test;
    std::unique_ptr<Database> m_first;
    std::unique_ptr<Database> m_second;
};

void tst_DbLocking::init()
{
    m_test = std::make_unique<TestDatabase>();
    SPINOLOG_REQUIRE_DATABASE(*m_test);
    OpenOptions options;
    options.lockTimeoutMs = LockTimeoutMs;
    m_first = m_test->open(options);
    // The table and its rows are there before the second connection opens. ReplicationModified is
    // left Null in both rows, which matters to the tests that compare stamps.
    m_first->executeScript(
        u"CREATE TABLE \"tblGeneral\" (\"ID\" VARCHAR(50) NOT NULL PRIMARY KEY, \"Data\" TEXT, "
        "\"ReplicationModified\" TIMESTAMP);\n"
        "INSERT INTO \"tblGeneral\" (\"ID\", \"Data\") VALUES ('A', 'a');\n"
        "INSERT INTO \"tblGeneral\" (\"ID\", \"Data\") VALUES ('B', 'b');\n"_s);
    // The same options again, so either workstation gives up on a lock after the same wait.
    m_second = m_test->open(options);
}

void tst_DbLocking::cleanup()
{
    // Both connections are closed before the TestDatabase that opened them goes.
    m_second.reset();
    m_first.reset();
    m_test.reset();
}

// Queries anew through the connection passed in, so a test can ask what either workstation sees. A
// missing row gives a null string, which QCOMPARE cannot tell from an empty one.
QString tst_DbLocking::dataOf(Database &db, const QString &id)
{
    Recordset rs = db.openRecordset(
        u"SELECT \"Data\" FROM \"tblGeneral\" WHERE \"ID\" = ?"_s, RecordsetType::Snapshot, { id });
    return rs.eof() ? QString() : rs.value(0).toString();
}

void tst_DbLocking::secondEditOfALockedRowIsRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("table") << int(RecordsetType::Table);
    QTest::newRow("dynaset") << int(RecordsetType::Dynaset);
}

void tst_DbLocking::secondEditOfALockedRowIsRefused()
{
    QFETCH(int, type);
    // Brings up row A by either route: the dynaset is narrowed to it by its WHERE clause, while
    // the table opens on all rows and has to seek the key.
    const auto rowA = [type](Database &db) {
        if (type == int(RecordsetType::Dynaset))
            return db.openRecordset(
                u"SELECT * FROM \"tblGeneral\" WHERE \"ID\" = 'A'"_s, RecordsetType::Dynaset);
        Recordset table = db.openTable(u"tblGeneral"_s);
        table.seek(u"="_s, { "A" });
        return table;
    };
    Recordset mine = rowA(*m_first);
    mine.setLockEdits(true);
    // With lock edits on, the row is locked here and not at update(); that is why the other side's
    // edit() below is refused before anything has been saved.
    mine.edit();
    mine.setValue(u"Data"_s, u"mine"_s);

    Recordset theirs = rowA(*m_second);
    theirs.setLockEdits(true);
    QElapsedTimer timer;
    timer.start();
    const int number = errorNumberOf([&] { theirs.edit(); });
    // Any number from LockedSave to LockedTable counts as a lock refusal, so the test does not
    // depend on which of them is reported.
    QVERIFY2(number >= ErrorNumber::LockedSave && number <= ErrorNumber::LockedTable,
        qPrintable(QString::number(number)));
    // The refusal has to come from the lock timeout: one that takes 3300 ms or longer fails, even
    // if its error number is right.
    QVERIFY2(timer.elapsed() < LockTimeoutMs + 3000, qPrintable(QString::number(timer.elapsed())));
    // A refused edit() must leave the recordset out of edit mode, because the same recordset calls
    // edit() again further down.
    QCOMPARE(theirs.editMode(), EditMode::None);

    // Saves and lets go of the row. The edit by the second workstation succeeds only after this.
    mine.update();
    QCOMPARE(dataOf(*m_second, u"A"_s), u"mine"_s);
    // Once released, the other workstation edits it and sees the saved value.
    theirs.edit();
    QCOMPARE(theirs.value(u"Data"_s).toString(), u"mine"_s);
    theirs.setValue(u"Data"_s, u"theirs"_s);
    theirs.update();
    QCOMPARE(dataOf(*m_first, u"A"_s), u"theirs"_s);
}

// The lock taken by a recordset's edit() also holds off a plain UPDATE from the other connection,
// which fails after the timeout instead of waiting for the edit to end.
void tst_DbLocking::writeToALockedRowTimesOut()
{
    Recordset mine = m_first->openTable(u"tblGeneral"_s);
    mine.seek(u"="_s, { "A" });
    // There is no setLockEdits() call before this, so the test also relies on a new table
    // recordset locking its row at edit().
    mine.edit();
    QElapsedTimer timer;
    timer.start();
    const int number = errorNumberOf([&] {
        m_second->execute(u"UPDATE \"tblGeneral\" SET \"Data\" = 'x' WHERE \"ID\" = 'A'"_s);
    });
    QVERIFY2(number >= ErrorNumber::LockedSave && number <= ErrorNumber::LockedTable,
        qPrintable(QString::number(number)));
    QVERIFY2(timer.elapsed() < LockTimeoutMs + 3000, qPrintable(QString::number(timer.elapsed())));
    // Giving up the edit must free the row just as saving does: the statement that was refused
    // above now changes exactly one row.
    mine.cancelUpdate();
    QCOMPARE(
        m_second->execute(u"UPDATE \"tblGeneral\" SET \"Data\" = 'x' WHERE \"ID\" = 'A'"_s), 1);
}

// Both sides start from 'b' without a lock. Theirs saves first, so the later save of mine is
// refused with ChangedByOther and the row keeps 'theirs'.
void tst_DbLocking::optimisticUpdateRefusesChangedRow()
{
    Recordset mine = m_first->openTable(u"tblGeneral"_s);
    mine.setLockEdits(false);
    mine.seek(u"="_s, { "B" });
    mine.edit();
    mine.setValue(u"Data"_s, u"mine"_s);

    Recordset theirs = m_second->openTable(u"tblGeneral"_s);
    theirs.setLockEdits(false);
    theirs.seek(u"="_s, { "B" });
    theirs.edit(); // not locked: optimistic
    theirs.setValue(u"Data"_s, u"theirs"_s);
    theirs.update();

    QCOMPARE(errorNumberOf([&] { mine.update(); }), int(ErrorNumber::ChangedByOther));
    QCOMPARE(dataOf(*m_first, u"B"_s), u"theirs"_s);
}

void tst_DbLocking::optimisticUpdateRefusesStaleSaveWhateverTheClock_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("table") << int(RecordsetType::Table);
    QTest::newRow("dynaset") << int(RecordsetType::Dynaset);
}

void tst_DbLocking::optimisticUpdateRefusesStaleSaveWhateverTheClock()
{
    QFETCH(int, type);
    // Both saves fall on the same millisecond: the stamp alone cannot tell them apart.
    const Clock::Override frozen(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    // Opens row B for an edit without a lock, by either route. With lock edits left on, theirs
    // could not save while mine is still being edited, and the case under test would never arise.
    const auto open = [&](Database &db) {
        Recordset rs = type == int(RecordsetType::Table)
            ? db.openTable(u"tblGeneral"_s)
            : db.openRecordset(
                u"SELECT * FROM \"tblGeneral\" WHERE \"ID\" = 'B'"_s, RecordsetType::Dynaset);
        rs.setLockEdits(false);
        if (type == int(RecordsetType::Table))
            rs.seek(u"="_s, { "B" });
        return rs;
    };
    // A first save stamps the row with the frozen time.
    Recordset first = open(*m_second);
    // Without this save, mine would read a Null stamp and theirs would replace it with a time, a
    // difference that comparing stamps alone would show. After it, both sides have the same 10:00
    // stamp.
    first.edit();
    first.setValue(u"Data"_s, u"stamped"_s);
    first.update();

    Recordset mine = open(*m_first);
    // Has to come before the save by theirs, so that mine holds the older state of the row when it
    // calls update().
    mine.edit();
    mine.setValue(u"Data"_s, u"mine"_s);

    Recordset theirs = open(*m_second);
    theirs.edit();
    theirs.setValue(u"Data"_s, u"theirs"_s);
    theirs.update();

    QCOMPARE(errorNumberOf([&] { mine.update(); }), int(ErrorNumber::ChangedByOther));
    QCOMPARE(dataOf(*m_first, u"B"_s), u"theirs"_s);
}

// A record keeps the version of the row it showed; its save edits from
// that version, however long ago it was read: a row written since is
// refused, never written over, and a write between Edit and Update too.
// The token a record keeps of the row it showed: read again, it is the same;
// written elsewhere, even within the same millisecond, it moves on; deleted,
// there is none.
void tst_DbLocking::rowVersionMovesWithEveryWrite_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("between"); // elsewhere after shown: "written", "deleted" or ""
    // Two recordset types by three events make six rows, with tags such as "dynaset: deleted after
    // shown".
    for (const int type : { int(RecordsetType::Table), int(RecordsetType::Dynaset) }) {
        const char *kind = type == int(RecordsetType::Table) ? "table" : "dynaset";
        QTest::addRow("%s: nothing meanwhile", kind) << type << QString();
        QTest::addRow("%s: written after shown", kind) << type << u"written"_s;
        QTest::addRow("%s: deleted after shown", kind) << type << u"deleted"_s;
    }
}

void tst_DbLocking::rowVersionMovesWithEveryWrite()
{
    QFETCH(int, type);
    QFETCH(QString, between);
    // Both writes fall on the same millisecond: the token is no stamp.
    const Clock::Override frozen(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    Recordset mine = type == int(RecordsetType::Table)
        ? m_first->openTable(u"tblGeneral"_s)
        : m_first->openRecordset(
            u"SELECT * FROM \"tblGeneral\" WHERE \"ID\" = 'B'"_s, RecordsetType::Dynaset);
    // The dynaset is already limited to row B; only the table has to be positioned before its
    // version is asked for.
    if (type == int(RecordsetType::Table))
        mine.seek(u"="_s, { "B" });
    // Taken before the other workstation acts, as the later reading is compared with it.
    const RowVersion shown = mine.rowVersion();
    QVERIFY(!shown.isNull());
    QCOMPARE(mine.value(u"Data"_s).toString(), u"b"_s);
    // The other workstation acts through plain SQL, so the UPDATE sets ReplicationModified itself,
    // to the frozen time.
    if (between == QLatin1String("deleted"))
        m_second->execute(u"DELETE FROM \"tblGeneral\" WHERE \"ID\" = 'B'"_s);
    else if (between == QLatin1String("written"))
        m_second->execute(u"UPDATE \"tblGeneral\" SET \"Data\" = 'theirs', "
                          "\"ReplicationModified\" = ? WHERE \"ID\" = 'B'"_s,
            { Clock::now() });
    RowVersion now;
    // Asks the same recordset again without moving it. If rowVersion() throws, the assignment does
    // not happen and now stays as it was constructed; the error number then tells the outcome.
    const int error = errorNumberOf([&] { now = mine.rowVersion(); });
    if (between.isEmpty()) {
        QCOMPARE(error, 0);
        QCOMPARE(now, shown);
    } else if (between == QLatin1String("written")) {
        QCOMPARE(error, 0);
        QVERIFY2(now != shown, "a row written elsewhere kept the version shown");
    } else {
        // Two answers are accepted for a deleted row: a null version without an error, or the
        // error RecordDeleted. A version that is not null fails.
        QVERIFY2((error == 0 && now.isNull()) || error == int(ErrorNumber::RecordDeleted),
            qPrintable(QString::number(error)));
    }
}

void tst_DbLocking::failedTransactionWritesNothing()
{
    Workspace workspace;
    // The guard is given the workspace and not the database, so the database has to be attached
    // before the guard is made.
    workspace.attach(*m_first);
    const int number = errorNumberOf([&] {
        // The guard lives inside the lambda: the exception from the INSERT destroys it before
        // commit() is reached, and errorNumberOf() reports the number afterwards.
        TransactionGuard guard(workspace);
        m_first->execute(u"UPDATE \"tblGeneral\" SET \"Data\" = 'half' WHERE \"ID\" = 'A'"_s);
        // init() has already inserted 'B', so this breaks the primary key after the UPDATE of row
        // A has gone through.
        m_first->execute(u"INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('B')"_s);
        guard.commit();
    });
    QCOMPARE(number, int(ErrorNumber::DuplicateKey));
    // Read through the other connection: 'a' and not 'half' shows that the UPDATE was undone
    // together with the failed INSERT.
    QCOMPARE(dataOf(*m_second, u"A"_s), u"a"_s);
    QVERIFY(!workspace.inTransaction());
}

// Two workstations looking for a free slot under the same key (a chart's
// next free note minute): the second waits for the first, then fails as a
// locked row does; once the first has ended, the key is free again.
void tst_DbLocking::lockedKeyHoldsOffTheSecondWorkstation()
{
    // A key can be locked only inside a transaction, as it is held until that transaction ends;
    // without one the call is refused.
    QCOMPARE(errorNumberOf([&] { m_first->lockKey(u"chart 1"_s); }),
        int(ErrorNumber::OperationNotSupported));
    {
        Transaction mine(*m_first);
        m_first->lockKey(u"chart 1"_s);
        const int number = errorNumberOf([&] {
            // Ends with the lambda, so the failed attempt leaves no transaction open on the second
            // connection and a new one can begin below.
            Transaction theirs(*m_second);
            m_second->lockKey(u"chart 1"_s);
        });
        QVERIFY2(number >= ErrorNumber::LockedSave && number <= ErrorNumber::LockedTable,
            qPrintable(QString::number(number)));
        // The end of this transaction frees the key; there is no separate call to unlock it.
        mine.commit();
    }
    Transaction theirs(*m_second);
    // Needs no comparison: if the key were still held, lockKey() would throw and the test would
    // fail.
    m_second->lockKey(u"chart 1"_s);
    theirs.commit();
}

QTEST_GUILESS_MAIN(tst_DbLocking)
#include "tst_db_locking.moc"
