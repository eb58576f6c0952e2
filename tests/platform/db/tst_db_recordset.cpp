// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querycatalogue.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/db/workspace.h"
#include "platform/vb/currency.h"
#include "support/errornumber.h"
#include "support/localzone.h"
#include "support/testdatabase.h"

#include <QTest>

using namespace Db;
using namespace Qt::StringLiterals;

namespace {

// A step that fails with an engine error.
struct FailingStep
{
    using Run = void (*)(Database &db);
    // A plain function pointer, so the lambdas that fill it may not capture anything. It is null
    // only in a default-made value; the test calls it without a check, so each data row must
    // supply a step.
    Run run = nullptr;
};

// A statement run while a forward-only read is half-way through its rows.
struct StatementBetween
{
    using Run = void (*)(Database &db, const QString &readSql);
    // It takes the text of the outer read as well, so that a step can run the very same statement
    // again while the first one is still open.
    Run run = nullptr;
};

// The tests lean on details of these tables: Type is ten characters wide for the size tests,
// tblGeneral has a text primary key that can be duplicated or renamed, and Data has no length
// limit. The index name carries its table after a dot, yet the tests select it as
// ndxChartTypeCreated alone. A change here has to be carried into those expectations.
const char *const Schema = R"(
CREATE TABLE "SG_DSD" (
    "RecordID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "Type" VARCHAR(10),
    "Created" TIMESTAMP,
    "Data" TEXT,
    "EnteredBy" VARCHAR(50),
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxChartTypeCreated.SG_DSD" ON "SG_DSD" ("Chart", "Type", "Created");
CREATE TABLE "tblGeneral" (
    "ID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Data" TEXT,
    "ReplicationModified" TIMESTAMP
);
CREATE TABLE "tblMoney" (
    "ID" INTEGER NOT NULL PRIMARY KEY,
    "Amount" NUMERIC(19,4)
);
)";

// Gives local time on a day of March 2024, at nine o'clock unless told otherwise: at(5) is
// 2024-03-05 09:00. A day outside 1 to 31 would give an invalid date, which addRecord stores as a
// Null.
QDateTime at(int day, int hour = 9)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, 0));
}

} // namespace

// QTest keeps test data in typed columns, so a type used with addColumn and QFETCH must be known
// to the meta-type system. The macro has to stand outside any namespace, which is why it follows
// the anonymous one.
Q_DECLARE_METATYPE(FailingStep)
Q_DECLARE_METATYPE(StatementBetween)
Q_DECLARE_METATYPE(Db::RecordsetType)

class tst_DbRecordset : public QObject
{
    Q_OBJECT

private slots:
    // QTest finds init and cleanup by name and runs them round every test function, and round
    // every data row of one, so that no row sees what another has written.
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the slot of the same name, which then
    // runs once for each row. Renaming one without the other breaks that link.
    void seek_data();
    void seek();
    void seekFindsRowsWithNullKeys();
    void walkBothWays_data();
    void walkBothWays();
    void emptyRecordset_data();
    void emptyRecordset();
    void addNewEditDeleteStampTheRow();
    void addNewKeepsCurrentRowAndSetsLastModified();
    void deleteThenMoveNextContinues();
    void bookmarksAndClone();
    void findWithPredicate();
    void dynasetUpdatesByKeyAndSeesOtherWrites();
    void snapshotIsReadOnly();
    void forwardOnlyStreams();
    void forwardOnlyHoldsOneRowAtATime();
    void forwardOnlyKeepsItsRowsWhenAnotherStatementRuns_data();
    void forwardOnlyKeepsItsRowsWhenAnotherStatementRuns();
    void failureOnTheWayIsNoEndOfTheRows_data();
    void failureOnTheWayIsNoEndOfTheRows();
    void readEachGivesTheForwardReadsValues_data();
    void readEachGivesTheForwardReadsValues();
    void readEachFailureOnTheWay();
    void errorsCarryEngineNumbers_data();
    void errorsCarryEngineNumbers();
    void datesAndNullsRoundTrip();
    void everyReadGivesTheSameDates_data();
    void everyReadGivesTheSameDates();
    void queryDefBindsNamedParameters();
    void workspaceTransactionRollsBack();
    void failedUpdateLeavesRowAsStored();
    void moneyIsExact_data();
    void moneyIsExact();
    void declaredTextIsNeverReadAsDate_data();
    void declaredTextIsNeverReadAsDate();
    void textStaysTextThroughExpressions_data();
    void textStaysTextThroughExpressions();
    void textSizesAreEnforced_data();
    void textSizesAreEnforced();
    void plainStatementsCheckTextSizes_data();
    void plainStatementsCheckTextSizes();
    void nulInTextIsRefused_data();
    void nulInTextIsRefused();
    void keyFieldChangeWritesByOriginalKey_data();
    void keyFieldChangeWritesByOriginalKey();
    void transactionsNestAsSavepoints();
    void rawTransactionStatementsAreRefused_data();
    void rawTransactionStatementsAreRefused();

private:
    void seedRecords();
    void addRecord(
        const QString &chart, const QString &type, const QDateTime &created, const QString &data);

    // Declared before m_db, so that members destroyed in reverse order let go of the connection
    // before the database it was opened from.
    std::unique_ptr<TestDatabase> m_test;
    std::unique_ptr<Database> m_db;
};

// Builds a fresh database for the test about to run. The schema has to be there before the seed
// rows, and the tests count on finding exactly those five rows in SG_DSD and nothing in the other
// two tables.
void tst_DbRecordset::init()
{
    m_test = std::make_unique<TestDatabase>();
    SPINOLOG_REQUIRE_DATABASE(*m_test);
    m_db = m_test->open();
    m_db->executeScript(QString::fromUtf8(Schema));
    seedRecords();
}

// The letters and digit in Data name the row: the digit is its day in March. Charts compare as
// text, so "100" < "12" < "123", and the rows go in already sorted by Chart, Type and Created.
// Order by RecordID and order by the index are therefore the same: a1, a5, p3, x2, y4. Many
// expectations depend on this, so a new seed row would shift counts and positions in many tests.
void tst_DbRecordset::seedRecords()
{
    addRecord(u"100"_s, u"ASMT"_s, at(1), u"a1"_s);
    addRecord(u"100"_s, u"ASMT"_s, at(5), u"a5"_s);
    addRecord(u"100"_s, u"PC"_s, at(3), u"p3"_s);
    addRecord(u"12"_s, u"ASMT"_s, at(2), u"x2"_s);
    addRecord(u"123"_s, u"ASMT"_s, at(4), u"y4"_s);
}

// The clock is process-wide as far as these tests go, so a time set by one of them is taken back
// here. The connection is closed before the test database it came from goes away.
void tst_DbRecordset::cleanup()
{
    Clock::reset();
    m_db.reset();
    m_test.reset();
}

// Writes through a plain statement, not a recordset, so that the recordset code under test plays
// no part in preparing its own data. An invalid date or a null string ends up as a Null column,
// which the Null-key test uses.
void tst_DbRecordset::addRecord(
    const QString &chart, const QString &type, const QDateTime &created, const QString &data)
{
    m_db->execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
                  "VALUES (?, ?, ?, ?)"_s,
        { chart, type, created, data });
}

// Each row gives a comparison, a key that may hold fewer fields than the index, and the row that
// must become current. Index order is a1, a5, p3 for chart 100, then x2 for chart 12 and y4 for
// chart 123.
void tst_DbRecordset::seek_data()
{
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<QVariantList>("key");
    QTest::addColumn<QString>("expected"); // Data of the row found, empty for NoMatch

    // Later than any date in the seed rows, so "<" with this date lands on the last row of the
    // given chart and type, which is its newest.
    const QVariant never = QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59));
    QTest::newRow("newest of a type: < with the no-date")
        << "<" << QVariantList { "100", "ASMT", never } << "a5";
    // ASMX sorts after ASMT and before PC, so the nearest row below the key is a5, although its
    // type is not the one asked for. Seek goes by index order alone; a caller who wants a row of
    // the same chart and type must compare those fields after the seek.
    QTest::newRow("< stays inside the chart only by the caller's check")
        << "<" << QVariantList { "100", "ASMX", never } << "a5";
    // Day 1 belongs to a1, the very first entry of the index, and "<" leaves out the equal row, so
    // nothing remains.
    QTest::newRow("< before the first row") << "<" << QVariantList { "100", "ASMT", at(1) } << "";
    QTest::newRow("<= exact") << "<=" << QVariantList { "100", "ASMT", at(1) } << "a1";
    QTest::newRow("= full key") << "=" << QVariantList { "100", "PC", at(3) } << "p3";
    QTest::newRow("= full key, no row") << "=" << QVariantList { "100", "PC", at(4) } << "";
    // With only the first field given, the three rows of chart 100 all count as equal, and "="
    // takes the first of them in index order.
    QTest::newRow("= leading field gives the first of the chart")
        << "=" << QVariantList { "100" } << "a1";
    QTest::newRow("= chart 12 is not chart 123") << "=" << QVariantList { "12" } << "x2";
    // Day 2 falls between a1 on day 1 and a5 on day 5, so the next row upwards is a5.
    QTest::newRow(">= between rows") << ">=" << QVariantList { "100", "ASMT", at(2) } << "a5";
    // The row after a5 in the index is p3, which has another type: like "<", a ">" seek crosses
    // from one leading value into the next.
    QTest::newRow("> exact skips it") << ">" << QVariantList { "100", "ASMT", at(5) } << "p3";
    // A short key stands for all the rows that begin with it. "Greater than 12" must pass over x2
    // as a whole and reach y4, since "123" sorts after "12" as text.
    QTest::newRow("> leading field skips the whole chart") << ">" << QVariantList { "12" } << "y4";
    QTest::newRow("> past the end") << ">" << QVariantList { "999" } << "";
    QTest::newRow("date given as text")
        << "<" << QVariantList { "100", "ASMT", "9999-12-31 23:59:59.000" } << "a5";
}

void tst_DbRecordset::seek()
{
    QFETCH(QString, comparison);
    QFETCH(QVariantList, key);
    QFETCH(QString, expected);

    Recordset rs = m_db->openTable(u"SG_DSD"_s);
    rs.setIndex(u"ndxChartTypeCreated"_s);
    rs.seek(comparison, key);
    QCOMPARE(rs.noMatch(), expected.isEmpty());
    if (expected.isEmpty()) {
        // After a seek without a match there is no current row, so reading a field must raise an
        // error and not hand out the row that was current before.
        QCOMPARE(errorNumberOf([&] { rs.value(u"Data"_s); }), ErrorNumber::NoCurrentRecord);
    } else {
        QCOMPARE(rs.value(u"Data"_s).toString(), expected);
    }
}

// Comparisons with Null in SQL are neither true nor false, so a walk or seek built from plain "<"
// and "=" conditions would lose such rows. This test puts a Null in the last and in the first
// field of the index to show that none is lost.
void tst_DbRecordset::seekFindsRowsWithNullKeys()
{
    addRecord(u"100"_s, u"ASMT"_s, QDateTime(), u"null-date"_s);
    addRecord(QString(), u"ASMT"_s, at(9), u"null-chart"_s);
    Recordset rs = m_db->openTable(u"SG_DSD"_s);
    rs.setIndex(u"ndxChartTypeCreated"_s);

    // Every row is visited exactly once in either direction.
    QStringList forward;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        forward.append(rs.value(u"Data"_s).toString());
    // Prepending turns the backward walk round, so that the two lists can be compared as they
    // stand.
    QStringList backward;
    for (rs.moveLast(); !rs.bof(); rs.movePrevious())
        backward.prepend(rs.value(u"Data"_s).toString());
    // Five seed rows and the two added above. Where the Nulls sort is not checked, because the
    // engines differ in that; what matters is that both directions agree on one order.
    QCOMPARE(forward.size(), 7);
    QCOMPARE(backward, forward);

    // An empty QVariant in the key asks for a Null, and "=" must treat Null as equal to Null here,
    // unlike the SQL operator.
    rs.seek(u"="_s, { "100", "ASMT", QVariant() });
    QVERIFY(!rs.noMatch());
    QCOMPARE(rs.value(u"Data"_s).toString(), u"null-date"_s);
    // The newest dated row is still found with a NULL-dated row beside it.
    rs.seek(u"<"_s, { "100", "ASMT", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)) });
    QCOMPARE(rs.value(u"Data"_s).toString(), u"a5"_s);
}

// The three kinds that can move in both directions. emptyRecordset_data uses the same rows, so a
// kind added here is tested for both cases.
void tst_DbRecordset::walkBothWays_data()
{
    QTest::addColumn<RecordsetType>("kind");
    QTest::newRow("table") << RecordsetType::Table;
    QTest::newRow("dynaset") << RecordsetType::Dynaset;
    QTest::newRow("snapshot") << RecordsetType::Snapshot;
}

void tst_DbRecordset::walkBothWays()
{
    QFETCH(RecordsetType, kind);
    Recordset rs = kind == RecordsetType::Table
        ? m_db->openTable(u"SG_DSD"_s)
        : m_db->openRecordset(u"SELECT * FROM \"SG_DSD\" ORDER BY \"RecordID\""_s, kind);
    QVERIFY(!rs.bof());
    QVERIFY(!rs.eof());
    // The count is right at once, before any move to the last row.
    QCOMPARE(rs.recordCount(), 5);
    QCOMPARE(rs.value(u"data"_s).toString(), u"a1"_s); // any case
    QCOMPARE(rs.absolutePosition(), 0);
    int seen = 0;
    // EOF lies one step beyond the last row: four moves go from a1 to y4 and the fifth reaches
    // EOF, so five rows are counted.
    while (!rs.eof()) {
        ++seen;
        rs.moveNext();
    }
    QCOMPARE(seen, 5);
    // Arriving at EOF is allowed, but moving on from there is an error. The same holds for BOF in
    // the other direction.
    QCOMPARE(errorNumberOf([&] { rs.moveNext(); }), ErrorNumber::NoCurrentRecord);
    rs.movePrevious(); // from EOF to the last row
    QCOMPARE(rs.value(u"Data"_s).toString(), u"y4"_s);
    // Positions count from zero, so the last of five rows is at 4.
    QCOMPARE(rs.absolutePosition(), 4);
    rs.moveFirst();
    rs.movePrevious();
    QVERIFY(rs.bof());
    // BOF and EOF are both true only when there are no rows at all. Standing before the first of
    // five rows must not look like an empty result.
    QVERIFY(!rs.eof());
    QCOMPARE(errorNumberOf([&] { rs.movePrevious(); }), ErrorNumber::NoCurrentRecord);
    rs.moveNext(); // from BOF to the first row
    QCOMPARE(rs.value(u"Data"_s).toString(), u"a1"_s);
    // Position 2 is the third row: a1 is 0, a5 is 1, p3 is 2.
    rs.setAbsolutePosition(2);
    QCOMPARE(rs.value(u"Data"_s).toString(), u"p3"_s);
}

void tst_DbRecordset::emptyRecordset_data()
{
    walkBothWays_data();
}

void tst_DbRecordset::emptyRecordset()
{
    QFETCH(RecordsetType, kind);
    Recordset rs = kind == RecordsetType::Table
        ? m_db->openTable(u"tblGeneral"_s)
        : m_db->openRecordset(u"SELECT * FROM \"tblGeneral\""_s, kind);
    QVERIFY(rs.bof());
    QVERIFY(rs.eof());
    QCOMPARE(rs.recordCount(), 0);
    // No row is current, and -1 says so, since 0 would mean the first row.
    QCOMPARE(rs.absolutePosition(), -1);
    QCOMPARE(errorNumberOf([&] { rs.moveFirst(); }), ErrorNumber::NoCurrentRecord);
    QCOMPARE(errorNumberOf([&] { rs.value(u"ID"_s); }), ErrorNumber::NoCurrentRecord);
    // A snapshot refuses an edit for what it is, before it looks for a row. The other kinds could
    // be edited and fail only for want of a current row.
    QCOMPARE(errorNumberOf([&] { rs.edit(); }),
        kind == RecordsetType::Snapshot ? ErrorNumber::NotUpdatable : ErrorNumber::NoCurrentRecord);
}

void tst_DbRecordset::addNewEditDeleteStampTheRow()
{
    // The quarter of a second is there on purpose: a stamp cut to whole seconds on its way through
    // the engine would not compare equal.
    const QDateTime first(QDate(2024, 6, 1), QTime(10, 0, 0, 250));
    // Fixes the time, so that the stamp written by update can be compared exactly and not merely
    // as "about now".
    Clock::Override clock(first);
    Recordset rs = m_db->openTable(u"tblGeneral"_s);
    rs.addNew();
    rs.setValue(u"ID"_s, u"Workstation1"_s);
    rs.setValue(u"Data"_s, u"3"_s);
    QCOMPARE(rs.value(u"Data"_s).toString(), u"3"_s); // the buffer shows
    rs.update();
    QCOMPARE(rs.editMode(), EditMode::None);

    // Adding a row does not make it current, so the new row is looked up by its key before it is
    // read.
    rs.setIndex(u"PrimaryKey"_s);
    rs.seek(u"="_s, { "Workstation1" });
    QVERIFY(!rs.noMatch());
    QCOMPARE(rs.value(u"ReplicationModified"_s).toDateTime(), first);

    // A minute later, so that a stamp renewed by the edit can be told from the one the new row
    // received.
    Clock::setNow(first.addSecs(60));
    rs.edit();
    rs.setValue(u"Data"_s, u"4"_s);
    rs.update();
    QCOMPARE(rs.value(u"Data"_s).toString(), u"4"_s);
    QCOMPARE(rs.value(u"ReplicationModified"_s).toDateTime(), first.addSecs(60));

    // A stamp the caller sets is kept (the verbiage copy carries the public one).
    const QDateTime given(QDate(2020, 1, 1), QTime(8, 0));
    rs.edit();
    rs.setValue(u"ReplicationModified"_s, given);
    rs.update();
    // The clock still says 10:01 on the first of June 2024. Finding the date from 2020 shows that
    // a stamp set by hand is not written over.
    QCOMPARE(rs.value(u"ReplicationModified"_s).toDateTime(), given);

    rs.edit();
    rs.setValue(u"Data"_s, u"5"_s);
    // Drops the buffer without writing, so the read below must give the stored "4" and not the "5"
    // just set.
    rs.cancelUpdate();
    QCOMPARE(rs.value(u"Data"_s).toString(), u"4"_s);

    rs.remove();
    // The deleted row stays the position, but it has no values any more. The caller has to move
    // before reading again.
    QCOMPARE(errorNumberOf([&] { rs.value(u"Data"_s); }), ErrorNumber::NoCurrentRecord);
    QCOMPARE(rs.recordCount(), 0);
}

void tst_DbRecordset::addNewKeepsCurrentRowAndSetsLastModified()
{
    Recordset rs = m_db->openTable(u"SG_DSD"_s);
    rs.setIndex(u"ndxChartTypeCreated"_s);
    // Makes x2 current, a row that has nothing to do with the one added next, so that an unwanted
    // move would show.
    rs.seek(u"="_s, { "12" });
    rs.addNew();
    rs.setValue(u"Chart"_s, u"100"_s);
    rs.setValue(u"Type"_s, u"ASMT"_s);
    rs.setValue(u"Created"_s, at(20));
    rs.setValue(u"Data"_s, u"new"_s);
    rs.update();
    // Update after addNew leaves the recordset where it was. Code that needs the new row, for
    // instance its generated number, must go there through lastModified, as the next line does.
    QCOMPARE(rs.value(u"Data"_s).toString(), u"x2"_s);
    rs.setBookmark(rs.lastModified());
    QCOMPARE(rs.value(u"Data"_s).toString(), u"new"_s);
    // The five seed rows have used the first numbers, so a generated RecordID has to be larger
    // than 5.
    QVERIFY(rs.value(u"RecordID"_s).toInt() > 5);
    // The same seek finds a5 in the seed data. The row of day 20 is now the newest of its chart
    // and type, so the open recordset takes account of its own addition.
    rs.seek(u"<"_s, { "100", "ASMT", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)) });
    QCOMPARE(rs.value(u"Data"_s).toString(), u"new"_s);
}

void tst_DbRecordset::deleteThenMoveNextContinues()
{
    // Both kinds that can delete must behave alike here, as loops that remove rows while walking
    // rely on it.
    for (const RecordsetType kind : { RecordsetType::Table, RecordsetType::Dynaset }) {
        Recordset rs = kind == RecordsetType::Table
            ? m_db->openTable(u"SG_DSD"_s)
            : m_db->openRecordset(u"SELECT * FROM \"SG_DSD\" ORDER BY \"RecordID\""_s, kind);
        rs.moveNext(); // a5
        rs.remove();
        // Remove does not advance by itself. One move from the deleted a5 leads to p3; if remove
        // had already moved on, this step would skip p3 and give x2.
        rs.moveNext();
        QCOMPARE(rs.value(u"Data"_s).toString(), u"p3"_s);
        // Going back from p3 passes over the gap where a5 was and reaches a1.
        rs.movePrevious();
        QCOMPARE(rs.value(u"Data"_s).toString(), u"a1"_s);
        // Closed before the table is emptied and filled again. The next round gets new record
        // numbers, but the rows keep their order, which is all that the checks look at.
        rs.close();
        m_db->execute(u"DELETE FROM \"SG_DSD\""_s);
        seedRecords();
    }
}

void tst_DbRecordset::bookmarksAndClone()
{
    Recordset rs = m_db->openTable(u"SG_DSD"_s);
    rs.setIndex(u"ndxChartTypeCreated"_s);
    rs.seek(u"="_s, { "100", "PC" });
    const Bookmark mark = rs.bookmark();
    // Moves away from the marked row, so that the position of the clone and that of the original
    // can be told apart.
    rs.moveFirst();
    // The clone takes over the chosen index but has a position of its own: moving it to p3 leaves
    // the original on a1.
    Recordset copy = rs.clone();
    copy.setBookmark(mark);
    QCOMPARE(copy.value(u"Data"_s).toString(), u"p3"_s);
    QCOMPARE(rs.value(u"Data"_s).toString(), u"a1"_s); // unmoved
    QCOMPARE(copy.index(), u"ndxChartTypeCreated"_s);

    m_db->execute(u"DELETE FROM \"SG_DSD\" WHERE \"Data\" = 'p3'"_s);
    // A bookmark to a row that has gone raises an error. It must not settle quietly on a
    // neighbouring row.
    QCOMPARE(errorNumberOf([&] { rs.setBookmark(mark); }), ErrorNumber::RecordDeleted);
}

void tst_DbRecordset::findWithPredicate()
{
    Recordset rs = m_db->openRecordset(
        u"SELECT * FROM \"SG_DSD\" ORDER BY \"RecordID\""_s, RecordsetType::Snapshot);
    // Four of the five rows match: a1, a5, x2 and y4. The p3 between them makes sure that a find
    // really skips rows and does not merely move by one.
    const auto asmt
        = [](const Recordset &r) { return r.value(u"Type"_s) == QLatin1String("ASMT"); };
    QVERIFY(rs.findFirst(asmt));
    QCOMPARE(rs.value(u"Data"_s).toString(), u"a1"_s);
    // The search starts after the current row; if it began on the row itself, it would give a1
    // again for ever.
    QVERIFY(rs.findNext(asmt));
    QCOMPARE(rs.value(u"Data"_s).toString(), u"a5"_s);
    QVERIFY(rs.findLast(asmt));
    QCOMPARE(rs.value(u"Data"_s).toString(), u"y4"_s);
    QVERIFY(rs.findPrevious(asmt));
    QCOMPARE(rs.value(u"Data"_s).toString(), u"x2"_s);
    // Only y4 follows x2, and no row has the type ROM. A search that fails reports it through
    // noMatch and its result, and keeps the position.
    QVERIFY(!rs.findNext(
        [](const Recordset &r) { return r.value(u"Type"_s) == QLatin1String("ROM"); }));
    QVERIFY(rs.noMatch());
    QCOMPARE(rs.value(u"Data"_s).toString(), u"x2"_s); // stays put
}

void tst_DbRecordset::dynasetUpdatesByKeyAndSeesOtherWrites()
{
    // Rows read again whenever they are reached.
    OpenOptions options;
    options.rowRefreshMs = 0;
    // A connection of its own, so that the writes made further down through another one are
    // changes from outside for this recordset.
    auto ours = m_test->open(options);
    Recordset rs = ours->openRecordset(
        u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? ORDER BY \"Created\""_s,
        RecordsetType::Dynaset, { "100" });
    // Ordered by Created, chart 100 reads a1 (day 1), p3 (day 3), a5 (day 5). This differs from
    // the RecordID order, and the steps below follow it.
    QCOMPARE(rs.recordCount(), 3);
    rs.edit();
    rs.setValue(u"Data"_s, u"edited"_s);
    rs.update();
    // Read through the other connection, which can only see what has really been stored. Day 1
    // picks out the row just edited.
    QCOMPARE(m_db->openRecordset(u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Created\" = ?"_s,
                     RecordsetType::Snapshot, { at(1) })
                 .value(0)
                 .toString(),
        u"edited"_s);

    // Another workstation changes the next row and deletes the last one.
    auto other = m_test->open();
    other->execute(u"UPDATE \"SG_DSD\" SET \"Data\" = 'theirs' WHERE \"Data\" = 'p3'"_s);
    other->execute(u"DELETE FROM \"SG_DSD\" WHERE \"Data\" = 'a5'"_s);
    rs.moveNext();
    // The recordset was opened before this change. It shows the new text because a dynaset holds
    // on to the keys of its rows and fetches the row again on reaching it.
    QCOMPARE(rs.value(u"Data"_s).toString(), u"theirs"_s);
    // The move itself succeeds, since the deleted a5 still has its place in the set. The error
    // comes only on reading it, so a loop over a dynaset must be ready for it.
    rs.moveNext();
    QCOMPARE(errorNumberOf([&] { rs.value(u"Data"_s); }), ErrorNumber::RecordDeleted);

    rs.addNew();
    rs.setValue(u"Chart"_s, u"100"_s);
    rs.setValue(u"Data"_s, u"added"_s);
    rs.update();
    // Three places from the opening, the deleted row's among them, and one for the addition.
    QCOMPARE(rs.recordCount(), 4);
    rs.moveLast();
    // Rows added join the set at its end, whatever its ORDER BY says; this one has no Created date
    // at all.
    QCOMPARE(rs.value(u"Data"_s).toString(), u"added"_s);
}

void tst_DbRecordset::snapshotIsReadOnly()
{
    // A bare table name serves as the source here, in place of a SELECT.
    Recordset rs = m_db->openRecordset(u"SG_DSD"_s, RecordsetType::Snapshot);
    QCOMPARE(errorNumberOf([&] { rs.edit(); }), ErrorNumber::NotUpdatable);
    QCOMPARE(errorNumberOf([&] { rs.addNew(); }), ErrorNumber::NotUpdatable);
    QCOMPARE(errorNumberOf([&] { rs.remove(); }), ErrorNumber::NotUpdatable);
    // A join is read-only even as a dynaset.
    Recordset join = m_db->openRecordset(u"SELECT d.\"Data\", g.\"ID\" FROM \"SG_DSD\" d LEFT "
                                         "JOIN \"tblGeneral\" g ON g.\"ID\" = d.\"Chart\""_s);
    QCOMPARE(errorNumberOf([&] { join.edit(); }), ErrorNumber::NotUpdatable);
}

void tst_DbRecordset::forwardOnlyStreams()
{
    Recordset rs = m_db->openRecordset(
        u"SELECT \"Data\" FROM \"SG_DSD\" ORDER BY \"RecordID\""_s, RecordsetType::ForwardOnly);
    // The first row is current as soon as the recordset is open, so the loop reads before it
    // moves.
    QStringList seen;
    for (; !rs.eof(); rs.moveNext())
        seen.append(rs.value(0).toString());
    QCOMPARE(seen, QStringList({ "a1", "a5", "p3", "x2", "y4" }));
    // The refusal is about the kind of recordset, not about the position: the error is "not
    // supported", although no row is current at EOF either.
    QCOMPARE(errorNumberOf([&] { rs.movePrevious(); }), ErrorNumber::OperationNotSupported);
}

namespace {

// A result of `rows` numbered rows, each carrying `payload`, made by the
// engine itself (bound: the payload).
QString numberedRows(int rows)
{
    // The argument goes into the text as the upper bound, while the question mark stays for the
    // caller to bind. Counting begins with an unconditional row 1, so fewer than one row cannot be
    // asked for.
    return u"WITH RECURSIVE n(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM n WHERE g < %1) "
           "SELECT g, ? AS \"Payload\" FROM n"_s.arg(rows);
}

} // namespace

void tst_DbRecordset::forwardOnlyHoldsOneRowAtATime()
{
    if (m_test->engine() != Engine::Postgres)
        QSKIP("SQLite steps through its results in process, one row at a time");
    // Far more than the connection's buffers hold: while the reader is on
    // its first rows, the server is still sending.
    const int rows = 100000;
    // 100,000 rows of 200 characters come to about 20 million characters of payload.
    Recordset rs = m_db->openRecordset(
        numberedRows(rows), RecordsetType::ForwardOnly, { QString(200, u'x') });
    for (int i = 0; i < 10; ++i)
        rs.moveNext();
    // Opening stands on row 1, and ten moves lead to row 11.
    QCOMPARE(rs.value(0).toInt(), 11);
    // The question has to come from a connection of its own: asking through m_db would be another
    // statement there, and that alone changes what is being measured.
    auto observer = m_test->open();
    // Counts the sessions in this database that are busy with a statement, leaving out the
    // observer's own, which is always active while it asks.
    const auto sending = [&] {
        Recordset active = observer->openRecordset(
            u"SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
            "AND state = 'active' AND pid <> pg_backend_pid()"_s,
            RecordsetType::Snapshot);
        return active.value(0).toInt();
    };
    // The one active session is the reader's: its statement has not finished, so the rows cannot
    // all have been fetched already.
    QCOMPARE(sending(), 1);

    // Another statement of the same connection: the rest is read, in order.
    Recordset other
        = m_db->openRecordset(u"SELECT COUNT(*) FROM \"SG_DSD\""_s, RecordsetType::Snapshot);
    QCOMPARE(other.value(0).toInt(), 5);
    // The server is no longer busy with the first read, so the remaining rows were taken over by
    // the client when the second statement came.
    QCOMPARE(sending(), 0);
    // The reader still stands on row 11. The loop moves first and raises the counter before
    // comparing, so it expects 12, 13 and so on without a gap or a repeat, up to the last row.
    int seen = 11;
    for (rs.moveNext(); !rs.eof(); rs.moveNext())
        QCOMPARE(rs.value(0).toInt(), ++seen);
    QCOMPARE(seen, rows);
}

// Each step uses the connection in a different way while the outer read stands on its second row.
// Whatever the step does, the outer read must go on with its third.
void tst_DbRecordset::forwardOnlyKeepsItsRowsWhenAnotherStatementRuns_data()
{
    QTest::addColumn<StatementBetween>("between");
    const auto row = [](const char *tag, StatementBetween::Run run) {
        QTest::newRow(tag) << StatementBetween { run };
    };
    row("a query", [](Database &db, const QString &) {
        QCOMPARE(db.openRecordset(u"SELECT * FROM \"tblGeneral\""_s).recordCount(), 0);
    });
    row("a write", [](Database &db, const QString &) {
        db.execute(u"INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('B')"_s);
    });
    row("a transaction", [](Database &db, const QString &) {
        Workspace workspace;
        // The workspace acts on the very connection that is being read, so the transaction begins
        // and ends in the middle of the outer result.
        workspace.attach(db);
        workspace.beginTrans();
        db.execute(u"INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('C')"_s);
        workspace.commitTrans();
    });
    // Two row-by-row reads are open on one connection here, and the inner one is read until it
    // ends.
    row("another forward-only read, to its end", [](Database &db, const QString &) {
        Recordset inner = db.openRecordset(numberedRows(3), RecordsetType::ForwardOnly, { u"p"_s });
        int count = 0;
        for (; !inner.eof(); inner.moveNext())
            ++count;
        QCOMPARE(count, 3);
    });
    row("a table read for the first time",
        [](Database &db, const QString &) { QVERIFY(db.openTable(u"tblMoney"_s).eof()); });
    // Equal text could lead both reads to one prepared statement. The inner one must start again
    // at a1 although the outer one has reached a5, and it is dropped without being read to its
    // end.
    row("the same statement again", [](Database &db, const QString &sql) {
        Recordset again = db.openRecordset(sql, RecordsetType::ForwardOnly);
        QCOMPARE(again.value(0).toString(), u"a1"_s);
    });
}

void tst_DbRecordset::forwardOnlyKeepsItsRowsWhenAnotherStatementRuns()
{
    QFETCH(StatementBetween, between);
    const QString sql = u"SELECT \"Data\" FROM \"SG_DSD\" ORDER BY \"RecordID\""_s;
    Recordset rs = m_db->openRecordset(sql, RecordsetType::ForwardOnly);
    // The values are taken before and after the step into one list, so that a lost, repeated or
    // reordered row shows in the final comparison.
    QStringList seen { rs.value(0).toString() };
    rs.moveNext();
    seen.append(rs.value(0).toString());
    between.run(*m_db, sql);
    // A failed QCOMPARE inside the step returns only from that lambda. Without this check the test
    // would carry on after the failure.
    if (QTest::currentTestFailed())
        return;
    // The recordset is still on a5, which is already in the list, so the loop moves before it
    // reads.
    for (rs.moveNext(); !rs.eof(); rs.moveNext())
        seen.append(rs.value(0).toString());
    QCOMPARE(seen, QStringList({ "a1", "a5", "p3", "x2", "y4" }));
}

void tst_DbRecordset::failureOnTheWayIsNoEndOfTheRows_data()
{
    QTest::addColumn<RecordsetType>("type");
    QTest::newRow("forward-only") << RecordsetType::ForwardOnly;
    QTest::newRow("snapshot") << RecordsetType::Snapshot;
}

void tst_DbRecordset::failureOnTheWayIsNoEndOfTheRows()
{
    QFETCH(RecordsetType, type);
    if (m_test->engine() != Engine::Postgres)
        QSKIP("SQLite's arithmetic has no failure half-way through a result");
    // The third row divides by zero: two rows, then the failure.
    const QString sql = u"WITH RECURSIVE n(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM n "
                        "WHERE g < 5) SELECT 10 / (3 - g) FROM n"_s;
    // Row 1 gives 10 / 2 = 5 and row 2 gives 10 / 1 = 10; row 3 would be 10 / 0. The counter tells
    // how far the read came.
    int seen = 0;
    // Opening is part of the guarded step, because a kind that fetches all its rows at once meets
    // the error there, before the loop begins.
    const int error = errorNumberOf([&] {
        Recordset rs = m_db->openRecordset(sql, type);
        for (; !rs.eof(); rs.moveNext())
            ++seen;
    });
    // errorNumberOf gives 0 when nothing was raised. That would mean the loop took the failure for
    // EOF and the caller a cut-off result for a whole one.
    QVERIFY2(error != 0, qPrintable(u"%1 rows read as if they were all"_s.arg(seen)));
    // At most two and not exactly two: a read that fetches ahead may fail before it has handed out
    // any row.
    QVERIFY(seen <= 2);
}

// Callers tell failures apart by number, so each kind of failure has to give the same number on
// every engine. The steps run against a freshly seeded database, one for each row.
void tst_DbRecordset::errorsCarryEngineNumbers_data()
{
    QTest::addColumn<FailingStep>("step");
    QTest::addColumn<int>("number");
    const auto row = [](const char *tag, int number, FailingStep::Run run) {
        QTest::newRow(tag) << FailingStep { run } << number;
    };
    // The first A goes in by a plain statement and the second through the recordset, so the clash
    // is raised by update and has to be translated there.
    row("duplicate key", ErrorNumber::DuplicateKey, [](Database &db) {
        db.execute(u"INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('A')"_s);
        Recordset rs = db.openTable(u"tblGeneral"_s);
        rs.addNew();
        rs.setValue(u"ID"_s, u"A"_s);
        rs.update();
    });
    row("missing table", ErrorNumber::TableNotFound,
        [](Database &db) { db.openTable(u"tblMissing"_s); });
    row("missing field", ErrorNumber::ItemNotFound,
        [](Database &db) { db.openTable(u"SG_DSD"_s).value(u"NoSuchField"_s); });
    // A recordset just opened has no edit under way, so there is no buffer to write.
    row("update without edit", ErrorNumber::UpdateWithoutEdit,
        [](Database &db) { db.openTable(u"SG_DSD"_s).update(); });
    row("not an index", ErrorNumber::NotIndexed,
        [](Database &db) { db.openTable(u"SG_DSD"_s).setIndex(u"ndxNothing"_s); });
    row("missing saved query", ErrorNumber::ItemNotFound,
        [](Database &db) { db.queryDef(u"qryMissing"_s); });
    // Table names must match in case, while walkBothWays reads the field Data under the name
    // "data".
    row("table name differs in case", ErrorNumber::TableNotFound,
        [](Database &db) { db.openTable(u"sg_dsd"_s); });
    // The recordset opens on its first row, which then disappears beneath it. The error has to
    // come from edit already, before the caller has filled in any fields.
    row("edit a row deleted meanwhile", ErrorNumber::RecordDeleted, [](Database &db) {
        Recordset rs = db.openTable(u"SG_DSD"_s);
        db.execute(u"DELETE FROM \"SG_DSD\""_s);
        rs.edit();
    });
}

void tst_DbRecordset::errorsCarryEngineNumbers()
{
    QFETCH(FailingStep, step);
    QFETCH(int, number);
    QCOMPARE(errorNumberOf([&] { step.run(*m_db); }), number);
}

void tst_DbRecordset::datesAndNullsRoundTrip()
{
    // The dates lie at both ends of what the tables hold, and one falls on a leap day with
    // milliseconds; each has to come back exactly as it was written.
    const QDateTime noDate(QDate(9999, 12, 31), QTime(23, 59, 59));
    const QDateTime notOnClaim(QDate(1901, 1, 1), QTime(0, 0));
    const QDateTime withMs(QDate(2024, 2, 29), QTime(13, 5, 7, 123));
    Recordset rs = m_db->openTable(u"SG_DSD"_s);
    for (const QDateTime &when : { noDate, notOnClaim, withMs }) {
        rs.addNew();
        rs.setValue(u"Chart"_s, u"dates"_s);
        rs.setValue(u"Created"_s, when);
        rs.setValue(u"Data"_s, QVariant()); // Null
        rs.update();
        // The added row is not current by itself, so the values are read back through its
        // bookmark.
        rs.setBookmark(rs.lastModified());
        QCOMPARE(rs.value(u"Created"_s).toDateTime(), when);
        QVERIFY(rs.isNull(u"Data"_s));
    }
    Recordset query = m_db->openRecordset(u"SELECT \"Created\" AS \"When\" FROM \"SG_DSD\" WHERE "
                                          "\"Chart\" = ? ORDER BY \"Created\""_s,
        RecordsetType::Snapshot, { "dates" });
    // Ascending order puts 1901 first and 9999 last. The column is read under an alias, so this
    // also shows that a renamed date column still gives a date.
    QCOMPARE(query.value(u"When"_s).toDateTime(), notOnClaim);
    query.moveLast();
    QCOMPARE(query.value(u"When"_s).toDateTime(), noDate);
}

namespace {

// A value as read, down to what a date-time keeps: its day and time, its
// validity, its kind of time and its offset from UTC.
QString described(const QVariant &value)
{
    // The type name goes in front, so that a number 5 and a text "5" do not pass for equal.
    if (value.typeId() != QMetaType::QDateTime)
        return QString::fromLatin1(value.metaType().name()) + u' ' + value.toString();
    // Two QDateTime values compare equal when they mean the same moment, even if one is in UTC and
    // the other in local time. Writing out the parts brings such differences to light.
    const QDateTime when = value.toDateTime();
    return u"%1 %2 valid %3 spec %4 offset %5 epoch %6"_s
        .arg(when.date().toString(Qt::ISODate), when.time().toString(u"HH:mm:ss.zzz"_s))
        .arg(when.isValid())
        .arg(int(when.timeSpec()))
        .arg(when.offsetFromUtc())
        .arg(when.isValid() ? when.toMSecsSinceEpoch() : 0);
}

// One text for all kinds of recordset, ordered by RecordID so that the values come back in the
// order in which they were inserted.
const QString DatesSql = u"SELECT \"Created\", \"ReplicationModified\" FROM \"SG_DSD\" "
                         "WHERE \"Chart\" = ? ORDER BY \"RecordID\""_s;

// Gives two entries for each row, Created before ReplicationModified. readDatesOneByOne keeps the
// same order, since the two lists are compared entry by entry.
QStringList readDates(Database &db, RecordsetType type)
{
    Recordset rs = db.openRecordset(DatesSql, type, { "dates" });
    QStringList read;
    for (; !rs.eof(); rs.moveNext()) {
        read.append(described(rs.value(0)));
        read.append(described(rs.value(1)));
    }
    return read;
}

// Each value in a read of its own.
QStringList readDatesOneByOne(Database &db)
{
    QStringList read;
    const QString keys = u"SELECT \"RecordID\" FROM \"SG_DSD\" WHERE \"Chart\" = ? "
                         "ORDER BY \"RecordID\""_s;
    // The keys come from a snapshot, which stays put while the loop runs further statements on the
    // same connection.
    for (Recordset rows = db.openRecordset(keys, RecordsetType::Snapshot, { "dates" }); !rows.eof();
         rows.moveNext()) {
        const QVariant key = rows.value(0);
        for (const char *column : { "Created", "ReplicationModified" }) {
            // A result of a single value has no earlier row from which a worked-out date could be
            // taken over, which makes this the reference for the reads of many rows.
            Recordset one
                = db.openRecordset(u"SELECT \"%1\" FROM \"SG_DSD\" WHERE \"RecordID\" = ?"_s.arg(
                                       QLatin1String(column)),
                    RecordsetType::ForwardOnly, { key });
            read.append(described(one.value(0)));
        }
    }
    return read;
}

} // namespace

// A read of many rows works a repeated date out once: it must give the very
// values a read of one row at a time gives, in any zone, also for the times
// a daylight-saving change skips or repeats.
void tst_DbRecordset::everyReadGivesTheSameDates_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QStringList>("stored"); // Created and ReplicationModified of each row

    // The entries go in pairs, two to a row, so these twelve make six rows. Repeats occur within a
    // row, from one row to the next, and again after other values have come between, as with 08:00
    // at the end.
    const QStringList repeated
        = { "2023-01-02 08:00:00.000", "2023-01-02 08:00:00.000", "2023-01-02 08:00:00.000",
              "2023-01-02 08:01:00.000", "2023-01-02 08:01:00.000", "2023-01-02 08:00:00.000",
              "2024-02-29 13:05:07.123", "2025-06-30 23:59:59.999", "2024-02-29 13:05:07.123",
              "1899-12-30 09:30:00.000", "9999-12-31 23:59:59.000", "2023-01-02 08:00:00.000" };
    // In New York 02:30 did not exist on 10 March 2024, as the clocks went from 02:00 to 03:00,
    // and 01:30 came twice on 3 November. Under UTC the same texts are ordinary times, which gives
    // a plain case to compare with.
    const QStringList daylightSaving = { "2024-03-10 01:30:00.000", "2024-03-10 02:30:00.000",
        "2024-03-10 02:30:00.000", "2024-03-10 03:30:00.000", "2024-11-03 01:30:00.000",
        "2024-11-03 01:30:00.000", "2024-03-10 02:30:00.000", "2024-11-03 02:30:00.000" };
    for (const char *zone : { "UTC", "America/New_York" }) {
        QTest::addRow("%s: repeated moments", zone) << QByteArray(zone) << repeated;
        QTest::addRow("%s: daylight-saving gap and overlap", zone)
            << QByteArray(zone) << daylightSaving;
    }
}

void tst_DbRecordset::everyReadGivesTheSameDates()
{
    QFETCH(QByteArray, zone);
    QFETCH(QStringList, stored);
    // Must stand before the first read and live until the last one, since the zone decides which
    // moment a stored text stands for.
    const LocalZone localZone(zone);
    // Takes two entries at a time; the test on i + 1 would leave out a single one at the end. The
    // dates are bound as texts, so no conversion in the test can alter a time that the zone does
    // not have.
    for (qsizetype i = 0; i + 1 < stored.size(); i += 2) {
        m_db->execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Created\", \"ReplicationModified\") "
                      "VALUES ('dates', ?, ?)"_s,
            { stored.at(i), stored.at(i + 1) });
    }
    const QStringList oneByOne = readDatesOneByOne(*m_db);
    // Makes sure that there is something to compare: two empty lists would be equal too.
    QCOMPARE(oneByOne.size(), stored.size());
    for (const RecordsetType type :
        { RecordsetType::ForwardOnly, RecordsetType::Snapshot, RecordsetType::Dynaset })
        QCOMPARE(readDates(*m_db, type), oneByOne);
}

void tst_DbRecordset::readEachGivesTheForwardReadsValues_data()
{
    QTest::addColumn<bool>("storedDates");
    QTest::newRow("dates as the program reads them") << false;
    QTest::newRow("dates as stored") << true;
}

// A read handed row by row gives, cell for cell, what a forward-only
// recordset of the same read gives: keys, texts, Nulls, dates, money; every
// row (the rows after the first come from the engine's own statement), and
// again when the statement kept prepared runs a second time.
void tst_DbRecordset::readEachGivesTheForwardReadsValues()
{
    QFETCH(bool, storedDates);
    // Adds a fourth row to chart 100, with Nulls in Type and Created, so that missing values are
    // compared along with real ones.
    m_db->execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\", "
                  "\"EnteredBy\") VALUES ('100', NULL, NULL, 'no date', 'DOC')"_s);
    m_db->execute(u"INSERT INTO \"tblMoney\" (\"ID\", \"Amount\") VALUES (1, 12.3456)"_s);
    // The inner SELECT gives the single amount in tblMoney, which is then repeated in every row,
    // so money takes part in the comparison without a join.
    const QString sql = u"SELECT \"RecordID\", \"Type\", \"Created\", \"Data\", \"EnteredBy\", "
                        "(SELECT \"Amount\" FROM \"tblMoney\") AS \"Amount\" FROM \"SG_DSD\" "
                        "WHERE \"Chart\" = ? ORDER BY \"RecordID\""_s;
    QList<QStringList> expected;
    // The reference has to read dates in the same way as readEach is told to, as stored or as the
    // program sees them; otherwise the cells would differ for that reason alone.
    Recordset rows = storedDates
        ? m_db->openWithStoredDates(sql, { u"100"_s })
        : m_db->openRecordset(sql, RecordsetType::ForwardOnly, { u"100"_s });
    for (; !rows.eof(); rows.moveNext()) {
        QStringList row;
        for (int column = 0; column < 6; ++column)
            row.append(described(rows.value(column)));
        expected.append(row);
    }
    // Three seed rows of chart 100 and the one just added.
    QCOMPARE(expected.size(), 4);
    for (int run = 0; run < 2; ++run) {
        QList<QStringList> read;
        const int count
            = m_db->readEach(sql, { u"100"_s }, false, storedDates, [&](const StreamedRow &row) {
                  QStringList cells;
                  for (int column = 0; column < 6; ++column)
                      cells.append(described(row.value(column)));
                  read.append(cells);
              });
        // readEach returns the number of rows that it handed over, so it has to agree with what
        // the callback collected.
        QCOMPARE(count, expected.size());
        QCOMPARE(read, expected);
    }
    // A read without rows is no error: it returns 0 and does not call the function it was given.
    QCOMPARE(m_db->readEach(sql, { u"none"_s }, false, storedDates,
                 [](const StreamedRow &) { QFAIL("a row where none is"); }),
        0);
}

// A read that fails half-way through its rows fails: the rows read before
// are no whole result.
void tst_DbRecordset::readEachFailureOnTheWay()
{
    // The third row fails: SQLite's abs() of the smallest integer overflows,
    // PostgreSQL divides by zero.
    const QString sql = m_test->engine() == Engine::Postgres
        ? u"WITH RECURSIVE n(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM n "
          "WHERE g < 5) SELECT 10 / (3 - g) FROM n"_s
        : u"WITH RECURSIVE n(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM n WHERE g < 5) "
          "SELECT abs(CASE WHEN g = 3 THEN -9223372036854775807 - 1 ELSE g END) FROM n"_s;
    // Counts the rows handed over before the failure; the first two can be worked out on either
    // engine.
    int seen = 0;
    const int error = errorNumberOf(
        [&] { m_db->readEach(sql, {}, false, false, [&](const StreamedRow &) { ++seen; }); });
    QVERIFY2(error != 0, qPrintable(u"%1 rows read as if they were all"_s.arg(seen)));
    // The rows already handed over cannot be taken back, so a caller of readEach must discard what
    // it has gathered when an error is raised.
    QVERIFY(seen <= 2);
}

void tst_DbRecordset::queryDefBindsNamedParameters()
{
    // A small catalogue made on the spot. It has to be handed to the database before queryDef can
    // find its names.
    auto catalogue = std::make_shared<QueryCatalogue>();
    catalogue->addText(
        u"-- query: qrySGVGetSoapData\n"
        "SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = :Chart AND \"Type\" = :Type\n"
        "  AND (\"Created\" <= :Created OR :Chart = 'never') ORDER BY \"Created\" DESC;\n"
        "-- query: qryMarkRead\n"
        "UPDATE \"SG_DSD\" SET \"Data\" = 'it''s :not a parameter' WHERE \"Chart\" = :chart;\n"_s);
    m_db->setQueryCatalogue(catalogue);

    QueryDef qd = m_db->queryDef(u"qrySGVGetSoapData"_s);
    // The names come in the order of their first use. Chart occurs twice in the statement but is
    // listed once, and setting it once fills both places.
    QCOMPARE(qd.parameterNames(), QStringList({ "Chart", "Type", "Created" }));
    // Set in lower case although the query writes :Chart, since parameter names are matched
    // whatever their case.
    qd.setParameter(u"chart"_s, u"100"_s);
    qd.setParameter(u"Type"_s, u"ASMT"_s);
    qd.setParameter(u"Created"_s, at(4));
    Recordset rs = qd.openRecordset(RecordsetType::Dynaset);
    // Chart 100 has two ASMT rows, of day 1 and day 5. Only the first is no later than day 4, so
    // one row is left.
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.value(u"Data"_s).toString(), u"a1"_s);
    QCOMPARE(errorNumberOf([&] { qd.setParameter(u"Owner"_s, 1); }), ErrorNumber::ItemNotFound);

    QueryDef mark = m_db->queryDef(u"qryMarkRead"_s);
    mark.setParameter(u"Chart"_s, u"12"_s);
    // Execute returns the number of rows changed, and chart 12 has one. Had the :not inside the
    // quoted text been taken for a parameter, it would have been left without a value.
    QCOMPARE(mark.execute(), 1);
    QCOMPARE(m_db->openRecordset(u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = '12'"_s,
                     RecordsetType::Snapshot)
                 .value(0)
                 .toString(),
        u"it's :not a parameter"_s);
}

void tst_DbRecordset::workspaceTransactionRollsBack()
{
    Workspace workspace;
    workspace.attach(*m_db);
    {
        // The guard opens the outer transaction and rolls it back on leaving the block, unless
        // commit has been called.
        TransactionGuard guard(workspace);
        Recordset rs = m_db->openTable(u"tblGeneral"_s);
        rs.addNew();
        rs.setValue(u"ID"_s, u"A"_s);
        rs.update();
        workspace.beginTrans(); // nested level
        m_db->execute(u"INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('B')"_s);
        workspace.rollback(); // only B goes
        // A is still visible inside the transaction that added it, while the row of the nested
        // level has gone.
        QCOMPARE(rs.recordCount(), 1);
        // leaving without commit rolls A back too
    }
    QCOMPARE(m_db->openTable(u"tblGeneral"_s).recordCount(), 0);
    {
        TransactionGuard guard(workspace);
        m_db->execute(u"INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('C')"_s);
        // Without this call the end of the block would undo C, just as the block above undid A.
        guard.commit();
    }
    QCOMPARE(m_db->openTable(u"tblGeneral"_s).recordCount(), 1);
    QVERIFY(!workspace.inTransaction());
    workspace.rollback(); // harmless outside a transaction
}

void tst_DbRecordset::failedUpdateLeavesRowAsStored()
{
    m_db->execute(u"INSERT INTO \"tblGeneral\" (\"ID\", \"Data\") VALUES ('A', 'a'), ('B', 'b')"_s);
    Recordset rs = m_db->openTable(u"tblGeneral"_s);
    // No index has been chosen, so the key is looked up by the table's primary key.
    rs.seek(u"="_s, { "B" });
    rs.edit();
    rs.setValue(u"ID"_s, u"A"_s); // would duplicate the key
    rs.setValue(u"Data"_s, u"lost?"_s);
    QCOMPARE(errorNumberOf([&] { rs.update(); }), ErrorNumber::DuplicateKey);
    // A failed update also ends the edit, and the values in the buffer are gone. A caller who
    // wants to try again has to call edit and set the fields afresh.
    QCOMPARE(rs.editMode(), EditMode::None);
    rs.seek(u"="_s, { "B" });
    // Data would have been valid on its own. It is unchanged because the row is written as a whole
    // or not at all.
    QCOMPARE(rs.value(u"Data"_s).toString(), u"b"_s);
    // The row is not left locked: it can be edited again at once.
    rs.edit();
    rs.setValue(u"Data"_s, u"b2"_s);
    rs.update();
    QCOMPARE(rs.value(u"Data"_s).toString(), u"b2"_s);
}

void tst_DbRecordset::moneyIsExact_data()
{
    QTest::addColumn<QString>("amount");
    QTest::newRow("cents") << "0.01";
    // Thirteen characters using all four decimals that NUMERIC(19,4) keeps, so a value cut to
    // cents would be noticed.
    QTest::newRow("four decimals") << "12345678.9012";
    QTest::newRow("no-balance sentinel") << "-9999999.99";
    QTest::newRow("not-set sentinel") << "-32767";
    QTest::newRow("zero") << "0";
}

void tst_DbRecordset::moneyIsExact()
{
    QFETCH(QString, amount);
    const Currency value = Currency::fromString(amount);
    Recordset rs = m_db->openTable(u"tblMoney"_s);
    rs.addNew();
    rs.setValue(u"ID"_s, 1);
    // Currency is a type of its own, so it has to be wrapped explicitly to travel in a QVariant.
    rs.setValue(u"Amount"_s, QVariant::fromValue(value));
    rs.update();
    // Reads the table again, so that the comparison is made with what the engine stored and not
    // with a value still held from the update.
    rs.requery();
    QCOMPARE(rs.value(u"Amount"_s).value<Currency>(), value);
    // Summing a thousand cents gives ten dollars exactly.
    Currency total;
    // 0.01 has no exact form in binary floating point, and adding it a thousand times would let
    // the error grow. Currency has to give exactly 10.
    for (int i = 0; i < 1000; ++i)
        total += Currency::fromString(u"0.01");
    rs.edit();
    rs.setValue(u"Amount"_s, QVariant::fromValue(total));
    rs.update();
    Recordset query
        = m_db->openRecordset(u"SELECT \"Amount\" FROM \"tblMoney\""_s, RecordsetType::Snapshot);
    QCOMPARE(query.value(0).value<Currency>(), Currency::fromUnits(10));
}

void tst_DbRecordset::declaredTextIsNeverReadAsDate_data()
{
    QTest::addColumn<RecordsetType>("type");
    QTest::addColumn<QString>("source");
    const QString table = u"SG_DSD"_s;
    const QString select = u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = 'text'"_s;
    // Asks only for Data, through a join, where the column's declared type has to be found by way
    // of its table.
    const QString join = u"SELECT d.\"Data\" FROM \"SG_DSD\" d JOIN \"tblGeneral\" g "
                         "ON g.\"ID\" = d.\"Chart\""_s;
    QTest::newRow("table") << RecordsetType::Table << table;
    QTest::newRow("dynaset") << RecordsetType::Dynaset << select;
    QTest::newRow("snapshot") << RecordsetType::Snapshot << select;
    QTest::newRow("forward-only") << RecordsetType::ForwardOnly << select;
    QTest::newRow("join") << RecordsetType::Snapshot << join;
}

void tst_DbRecordset::declaredTextIsNeverReadAsDate()
{
    QFETCH(RecordsetType, type);
    QFETCH(QString, source);
    const QString looksLikeADate = u"2024-01-01 10:00:00.000"_s;
    // The table kind has no condition to pick out a row, so the seed rows must go for the added
    // one to be the first.
    m_db->execute(u"DELETE FROM \"SG_DSD\""_s);
    addRecord(u"text"_s, u"NOTE"_s, at(1), looksLikeADate);
    // Gives the join a partner for the chart "text"; without it the result would be empty.
    m_db->execute(u"INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('text')"_s);

    Recordset rs = m_db->openRecordset(source, type);
    const QVariant data = rs.value(u"Data"_s);
    // The type is checked before the contents, because a date turned into text might still look
    // right.
    QCOMPARE(data.typeId(), int(QMetaType::QString));
    QCOMPARE(data.toString(), looksLikeADate);
    // The counterpart: a column that is declared as a date must still be read as one, or the test
    // could be passed by reading no dates at all.
    if (type == RecordsetType::Table || type == RecordsetType::Dynaset)
        QCOMPARE(rs.value(u"Created"_s).toDateTime(), at(1));
}

void tst_DbRecordset::textStaysTextThroughExpressions_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<bool>("date"); // the date column, not the text one, is read

    const QString from = u" FROM \"SG_DSD\" WHERE \"Chart\" = 'text'"_s;
    QTest::newRow("alias") << u"SELECT \"Data\" AS \"Value\""_s + from << false;
    QTest::newRow("COALESCE") << u"SELECT COALESCE(\"Data\", '') AS \"Value\""_s + from << false;
    QTest::newRow("MAX") << u"SELECT MAX(\"Data\")"_s + from << false;
    // The text holds only digits and signs, so upper case leaves it unchanged. This SELECT has no
    // condition and relies on the test having emptied the table first.
    QTest::newRow("UPPER") << u"SELECT UPPER(d.\"Data\") FROM \"SG_DSD\" d"_s << false;
    // The value comes from the caller and not from a column, so there is no declared type to go
    // by.
    QTest::newRow("bound value") << u"SELECT COALESCE(?, '') AS \"Value\""_s + from << false;
    QTest::newRow("date through an alias") << u"SELECT \"Created\" AS \"Value\""_s + from << true;
    QTest::newRow("date through MAX") << u"SELECT MAX(\"Created\") AS \"Value\""_s + from << true;
}

void tst_DbRecordset::textStaysTextThroughExpressions()
{
    QFETCH(QString, select);
    QFETCH(bool, date);
    const QString looksLikeADate = u"2024-01-01 10:00:00.000"_s;
    m_db->execute(u"DELETE FROM \"SG_DSD\""_s);
    addRecord(u"text"_s, u"NOTE"_s, at(1), looksLikeADate);
    // Only the case with a question mark takes a value; the number of values has to match the
    // placeholders.
    const QVariantList bound
        = select.contains(u'?') ? QVariantList { looksLikeADate } : QVariantList {};
    for (const RecordsetType type : { RecordsetType::Snapshot, RecordsetType::ForwardOnly }) {
        Recordset rs = m_db->openRecordset(select, type, bound);
        QVERIFY(!rs.eof());
        const QVariant value = rs.value(0);
        if (date) {
            QCOMPARE(value.typeId(), int(QMetaType::QDateTime));
            QCOMPARE(value.toDateTime(), at(1));
        } else {
            QCOMPARE(value.typeId(), int(QMetaType::QString));
            QCOMPARE(value.toString(), looksLikeADate);
        }
    }
}

void tst_DbRecordset::textSizesAreEnforced_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("type"); // a VARCHAR(10)
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("stored");

    const QString eleven = u"ABCDEFGHIJK"_s;
    // One of these characters takes four bytes in UTF-8 and two units in a QString. Ten of them
    // are 20 units and 40 bytes, yet they fill a VARCHAR(10) exactly, so size() of the string
    // would be the wrong measure.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(10); // ten characters
    for (const bool adding : { true, false }) {
        const char *how = adding ? "AddNew" : "Edit";
        // The column holds an int, so the error number is cast to fit; 0 in the same place means
        // that the update succeeds.
        QTest::addRow("%s: one character too many", how)
            << adding << eleven << int(ErrorNumber::FieldTooSmall) << "";
        QTest::addRow("%s: 100,000 characters", how)
            << adding << QString(100000, QLatin1Char('x')) << int(ErrorNumber::FieldTooSmall) << "";
        QTest::addRow("%s: exactly the size", how)
            << adding << eleven.left(10) << 0 << eleven.left(10);
        // Three letters and nine spaces make twelve characters. Since only spaces lie beyond the
        // tenth, they are cut off and it is no error.
        QTest::addRow("%s: spaces beyond the size are dropped", how)
            << adding << u"ABC       \x20\x20"_s << 0 << u"ABC       "_s;
        QTest::addRow("%s: characters, not UTF-16 units, count", how)
            << adding << emoji << 0 << emoji;
    }
}

void tst_DbRecordset::textSizesAreEnforced()
{
    QFETCH(bool, adding);
    QFETCH(QString, type);
    QFETCH(int, error);
    QFETCH(QString, stored);

    Recordset rs = m_db->openTable(u"SG_DSD"_s);
    rs.setIndex(u"ndxChartTypeCreated"_s);
    if (adding) {
        rs.addNew();
        // A chart that no seed row has, so that the check below can find the new row or see that
        // there is none.
        rs.setValue(u"Chart"_s, u"sized"_s);
    } else {
        rs.seek(u"="_s, { "100", "PC" });
        rs.edit();
    }
    rs.setValue(u"Type"_s, type);
    QCOMPARE(errorNumberOf([&] { rs.update(); }), error);
    // Finds the one row concerned in both cases: an added row has no Data, and the edited one is
    // told by 'p3' from the other rows of chart 100.
    Recordset check
        = m_db->openRecordset(u"SELECT \"Type\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND "
                              "(\"Data\" = 'p3' OR \"Data\" IS NULL)"_s,
            RecordsetType::Snapshot, { adding ? "sized" : "100" });
    if (adding) {
        // A refused addition must leave nothing behind, not even a row with the text cut short.
        QCOMPARE(check.recordCount(), error ? 0 : 1);
        if (!error)
            QCOMPARE(check.value(0).toString(), stored);
    } else {
        // A refused edit leaves the row as it was.
        QCOMPARE(check.value(0).toString(), error ? u"PC"_s : stored);
    }
}

void tst_DbRecordset::plainStatementsCheckTextSizes_data()
{
    // Every statement leaves a row of chart "plain" whose Type is checked.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("stored");

    const QString eleven = u"ABCDEFGHIJK"_s;
    // Here the placeholders stand for Chart and Type in turn, and the last column is given as a
    // literal.
    const QString insert
        = u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Data\") VALUES (?, ?, 'p3')"_s;
    QTest::newRow("insert: one character too many")
        << insert << QVariantList { "plain", eleven } << int(ErrorNumber::FieldTooSmall) << "";
    QTest::newRow("insert: exactly the size")
        << insert << QVariantList { "plain", eleven.left(10) } << 0 << eleven.left(10);
    // With the literal in front, Type is the third column but the second placeholder. Sizes must
    // be matched through the list of values and not by counting placeholders against columns.
    QTest::newRow("insert: a literal holding a question mark and a comma comes first")
        << u"INSERT INTO \"SG_DSD\" (\"Data\", \"Chart\", \"Type\") "
           "VALUES ('p3', ?, ?)"_s
        << QVariantList { "plain", eleven } << int(ErrorNumber::FieldTooSmall) << "";
    // The first placeholder sets Type and the second belongs to the condition, so the values are
    // given in that order and not with the chart first.
    const QString update = u"UPDATE \"SG_DSD\" SET \"Data\" = 'p3', \"Type\" = ? "
                           "WHERE \"Chart\" = ? AND \"Type\" = 'PC'"_s;
    QTest::newRow("update: one character too many")
        << update << QVariantList { eleven, "plain" } << int(ErrorNumber::FieldTooSmall) << "PC";
    QTest::newRow("update: spaces beyond the size are dropped")
        << update << QVariantList { u"ABC         "_s, "plain" } << 0 << u"ABC       "_s;
    // The 300 characters are only compared with, not stored. Measuring them against the ten of
    // Type would refuse a valid statement.
    QTest::newRow("update: a long condition is no column")
        << u"UPDATE \"SG_DSD\" SET \"Type\" = ? WHERE \"Chart\" = ? "
           "AND COALESCE(\"Data\", '') <> ?"_s
        << QVariantList { "LB", "plain", QString(300, QLatin1Char('x')) } << 0 << "LB";
}

void tst_DbRecordset::plainStatementsCheckTextSizes()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(int, error);
    QFETCH(QString, stored);

    m_db->execute(u"DELETE FROM \"SG_DSD\" WHERE \"Chart\" = 'plain'"_s);
    // An update needs a row to work on. Its Type is PC, which the update's condition asks for and
    // which must still be there after a refusal.
    if (sql.startsWith(QLatin1String("UPDATE")))
        m_db->execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\") "
                      "VALUES ('plain', 'PC')"_s);
    // Both engines answer alike, whatever statement writes the column.
    QCOMPARE(errorNumberOf([&] { m_db->execute(sql, values); }), error);
    Recordset check = m_db->openRecordset(
        u"SELECT \"Type\" FROM \"SG_DSD\" WHERE \"Chart\" = 'plain'"_s, RecordsetType::Snapshot);
    // No text expected means that the insert was refused, so there must be no row either. A
    // refused update does not come here, as its row keeps PC.
    if (stored.isEmpty()) {
        QVERIFY(check.eof());
        return;
    }
    QCOMPARE(check.value(0).toString(), stored);
}

void tst_DbRecordset::nulInTextIsRefused_data()
{
    QTest::addColumn<bool>("throughRecordset");
    QTest::newRow("recordset") << true;
    QTest::newRow("statement") << false;
}

void tst_DbRecordset::nulInTextIsRefused()
{
    QFETCH(bool, throughRecordset);
    // The NUL is added as a character of its own, so that the string really goes on after it. Text
    // that was cut at the NUL would arrive as "before" without any sign of the loss.
    const QString withNul = u"before"_s + QChar(0) + u"after"_s;
    // Caught by hand and not through errorNumberOf, since the wording of the error is checked as
    // well as its number.
    try {
        if (throughRecordset) {
            Recordset rs = m_db->openTable(u"tblGeneral"_s);
            rs.addNew();
            rs.setValue(u"ID"_s, u"nul"_s);
            rs.setValue(u"Data"_s, withNul);
            rs.update();
        } else {
            m_db->execute(u"INSERT INTO \"tblGeneral\" (\"ID\", \"Data\") VALUES (?, ?)"_s,
                { u"nul"_s, withNul });
        }
        // Reached only if nothing was thrown. It returns from the test at once, so the checks
        // below run only after a refusal.
        QFAIL("text with a NUL was stored");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), int(ErrorNumber::DataTypeConversion));
        QVERIFY2(
            error.description().contains(QLatin1String("NUL")), qPrintable(error.description()));
    }
    QCOMPARE(m_db->openTable(u"tblGeneral"_s).recordCount(), 0);
}

// The original key matters most when it is the key itself that changes, and the way the row is
// found may depend on the kind of recordset and on when it is locked; hence all four combinations.
void tst_DbRecordset::keyFieldChangeWritesByOriginalKey_data()
{
    QTest::addColumn<RecordsetType>("type");
    QTest::addColumn<bool>("pessimistic");
    for (const bool pessimistic : { true, false }) {
        const char *mode = pessimistic ? "pessimistic" : "optimistic";
        QTest::addRow("table, %s", mode) << RecordsetType::Table << pessimistic;
        QTest::addRow("dynaset, %s", mode) << RecordsetType::Dynaset << pessimistic;
    }
}

void tst_DbRecordset::keyFieldChangeWritesByOriginalKey()
{
    QFETCH(RecordsetType, type);
    QFETCH(bool, pessimistic);
    m_db->execute(u"INSERT INTO \"tblGeneral\" (\"ID\", \"Data\") VALUES ('A', 'a'), ('B', 'b')"_s);
    Recordset rs = type == RecordsetType::Table
        ? m_db->openTable(u"tblGeneral"_s)
        : m_db->openRecordset(
            u"SELECT * FROM \"tblGeneral\" ORDER BY \"ID\""_s, RecordsetType::Dynaset);
    // Set before edit, since a pessimistic lock is taken when the edit begins and an optimistic
    // one not until update.
    rs.setLockEdits(pessimistic);
    rs.moveFirst();
    rs.edit();
    rs.setValue(u"ID"_s, u"Z"_s);
    rs.setValue(u"Data"_s, u"renamed"_s);
    // The buffer already says Z, but the stored row is still A. The write has to look for A, as a
    // search for Z would find no row to change.
    rs.update();

    QCOMPARE(rs.value(u"ID"_s).toString(), u"Z"_s);
    // The bookmark is made from the key values, so after the rename it has to carry the new key;
    // one made from A would lead nowhere.
    QCOMPARE(rs.lastModified(), Bookmark({ u"Z"_s }));
    Recordset check = m_db->openRecordset(
        u"SELECT \"ID\", \"Data\" FROM \"tblGeneral\" ORDER BY \"ID\""_s, RecordsetType::Snapshot);
    // Still two rows, B and Z: the row was renamed and not copied, and B was left alone.
    QCOMPARE(check.recordCount(), 2);
    QCOMPARE(check.value(0).toString(), u"B"_s);
    check.moveNext();
    QCOMPARE(check.value(0).toString(), u"Z"_s);
    QCOMPARE(check.value(1).toString(), u"renamed"_s);
}

void tst_DbRecordset::transactionsNestAsSavepoints()
{
    const auto insert = [&](const char *id) {
        m_db->execute(
            u"INSERT INTO \"tblGeneral\" (\"ID\") VALUES (?)"_s, { QString::fromLatin1(id) });
    };
    m_db->execute(u"INSERT INTO \"tblGeneral\" (\"ID\", \"Data\") VALUES ('locked', 'x')"_s);
    {
        // The first Transaction on the connection begins a real one. Those made inside it become
        // savepoints, which can be undone without giving up the outer work.
        Transaction outer(*m_db);
        QVERIFY(m_db->inTransaction());
        insert("outer");
        {
            Transaction inner(*m_db);
            insert("inner");
            // A pessimistic edit inside a transaction locks within it.
            Recordset rs = m_db->openTable(u"tblGeneral"_s);
            rs.seek(u"="_s, { "locked" });
            rs.edit();
            rs.setValue(u"Data"_s, u"inner"_s);
            rs.update();
            // leaving without commit undoes only the inner level
        }
        // The inner level has been rolled back, but that must not end the transaction round it.
        QVERIFY(m_db->inTransaction());
        {
            Transaction kept(*m_db);
            insert("kept");
            // Committing an inner level only hands its work to the outer one. It becomes lasting
            // with the outer commit below, and would be lost if that were left out.
            kept.commit();
        }
        outer.commit();
    }
    QVERIFY(!m_db->inTransaction());
    Recordset check = m_db->openRecordset(
        u"SELECT \"ID\", \"Data\" FROM \"tblGeneral\" ORDER BY \"ID\""_s, RecordsetType::Snapshot);
    QStringList ids;
    for (; !check.eof(); check.moveNext())
        ids.append(check.value(0).toString() + QLatin1Char('=') + check.value(1).toString());
    // The row "inner" is missing and "locked" has its old x again, so both the insert and the edit
    // of the inner level were undone. The rows without Data show nothing after the equals sign.
    QCOMPARE(ids, QStringList({ "kept=", "locked=x", "outer=" }));
}

// Statements like these would change the transaction state behind the back of the Transaction
// objects, whose nesting would then no longer fit the engine's.
void tst_DbRecordset::rawTransactionStatementsAreRefused_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("BEGIN") << "BEGIN";
    // Leading spaces and lower case must not hide the statement from the check.
    QTest::newRow("begin immediate") << "  begin immediate";
    QTest::newRow("COMMIT") << "COMMIT";
    QTest::newRow("END") << "END";
    QTest::newRow("ROLLBACK") << "ROLLBACK";
    QTest::newRow("SAVEPOINT") << "SAVEPOINT a";
    QTest::newRow("RELEASE") << "RELEASE SAVEPOINT a";
    QTest::newRow("START TRANSACTION") << "START TRANSACTION";
}

void tst_DbRecordset::rawTransactionStatementsAreRefused()
{
    QFETCH(QString, statement);
    QCOMPARE(
        errorNumberOf([&] { m_db->execute(statement); }), int(ErrorNumber::OperationNotSupported));
    // A refused statement must not have reached the engine, so no transaction may be open after
    // it.
    QVERIFY(!m_db->inTransaction());
    // The layer's own transaction still works, with a pessimistic edit in it.
    m_db->execute(u"INSERT INTO \"tblGeneral\" (\"ID\") VALUES ('A')"_s);
    Transaction transaction(*m_db);
    Recordset rs = m_db->openTable(u"tblGeneral"_s);
    // The only row of the table is current as soon as it is opened, so the edit needs no seek.
    rs.edit();
    rs.setValue(u"Data"_s, u"saved"_s);
    rs.update();
    transaction.commit();
    QCOMPARE(m_db->openTable(u"tblGeneral"_s).value(u"Data"_s).toString(), u"saved"_s);
}

// Supplies a main with a QCoreApplication and no GUI, so the test runs without a display. The moc
// output has to be included after it because the class with Q_OBJECT is declared in a source file
// and not in a header.
QTEST_GUILESS_MAIN(tst_DbRecordset)
#include "tst_db_recordset.moc"
