// SPDX-License-Identifier: GPL-2.0-or-later
// Statements are prepared once per connection and lent out while in use.
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/statementcache.h"
#include "platform/db/transaction.h"
#include "support/testdatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

using namespace Db;
using Db::Internal::Statement;
using Db::Internal::StatementCache;

// Checks at two levels that prepared statements are reused without handing one statement to two
// users or serving a stale column list. The first case drives a bare cache over an in-memory
// SQLite connection and compares query addresses and cache size. The others go through a database
// object, where the effect of reuse shows only in rows, field counts or the server's own list of
// prepared statements. A statement counts as in use while its lease or recordset lives, so scopes
// and temporaries decide when it can be lent again. Each case builds its own tables and shares
// nothing with the next.
class tst_DbStatementCache : public QObject
{
    Q_OBJECT

private slots:
    void leasesAreReusedAndBounded();
    void sameStatementTwiceAtOnce();
    void schemaChangeDropsStatements();
    void anotherConnectionsSchemaChangeDropsStatements_data();
    void anotherConnectionsSchemaChangeDropsStatements();
    void serverPreparesEachStatementOnce();
    void aStatementPlannedForItsValuesIsNeverPlannedForAny();
};

void tst_DbStatementCache::leasesAreReusedAndBounded()
{
    const QString name = u"statementcache"_s;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(u":memory:"_s);
        QVERIFY(db.open());
        StatementCache cache(2);
        bool prepared = false;
        // The lease is a temporary that ends with this line, so the query is back in the cache at
        // once. Only its address is kept, to recognise the same object when it is lent again.
        const QSqlQuery *first = &cache.take(db, u"SELECT 1"_s, &prepared).query();
        QVERIFY(prepared);
        {
            Statement a = cache.take(db, u"SELECT 1"_s, &prepared);
            QVERIFY(&a.query() == first);
            QVERIFY(a->exec() && a->next());
            QCOMPARE(a->value(0).toInt(), 1);
            // In use: a second user gets a statement of its own.
            Statement again = cache.take(db, u"SELECT 1"_s, &prepared);
            QVERIFY(&again.query() != first);
        }
        // Both leases of "SELECT 1" ended with the block above, yet two idle copies of one text
        // would waste a place.
        QCOMPARE(cache.size(), 1); // one copy kept
        // With "SELECT 1" already kept, four texts pass through a cache limited to two, each
        // returned before the next is taken.
        for (const char *sql : { "SELECT 2", "SELECT 3", "SELECT 4" })
            cache.take(db, QString::fromLatin1(sql), &prepared);
        QCOMPARE(cache.size(), 2); // the least recently used went

        Statement held = cache.take(db, u"SELECT 5"_s, &prepared);
        cache.clear();
        held = Statement(); // a statement of before clear() is not taken back
        QCOMPARE(cache.size(), 0);

        // A failed prepare still yields a lease, so the caller can read the error from its query.
        // The flag turns false, and giving the lease back must not add it to the cache.
        Statement bad = cache.take(db, u"SELECT FROM nowhere"_s, &prepared);
        QVERIFY(!prepared);
        QVERIFY(bad->lastError().isValid());
        bad = Statement();
        QCOMPARE(cache.size(), 0);
    }
    // Qt wants no QSqlDatabase or query left on a connection when it is removed. The block above
    // ends first so that the cache, the leases and the handle are gone.
    QSqlDatabase::removeDatabase(name);
}

void tst_DbStatementCache::sameStatementTwiceAtOnce()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = test.open();
    db->executeScript(u"CREATE TABLE \"tblN\" (\"ID\" INTEGER NOT NULL PRIMARY KEY);"_s);
    for (int i = 1; i <= 5; ++i)
        db->execute(u"INSERT INTO \"tblN\" VALUES (?)"_s, { i });
    const QString sql = u"SELECT \"ID\" FROM \"tblN\" WHERE \"ID\" >= ? ORDER BY \"ID\""_s;
    // A nested loop over the same query: each stream keeps its own rows.
    Recordset outer = db->openRecordset(sql, RecordsetType::ForwardOnly, { 1 });
    QStringList pairs;
    for (; !outer.eof(); outer.moveNext()) {
        Recordset inner
            = db->openRecordset(sql, RecordsetType::Dynaset, { outer.value(0).toInt() + 3 });
        for (; !inner.eof(); inner.moveNext())
            pairs.append(outer.value(0).toString() + QLatin1Char('-') + inner.value(0).toString());
    }
    // Outer 1 starts the inner loop at 4 and gives 4 and 5, outer 2 starts at 5, and outer 3 to 5
    // start beyond the last row. A shared statement would lose the outer position after the first
    // pass.
    QCOMPARE(pairs, QStringList({ "1-4", "1-5", "2-5" }));
}

void tst_DbStatementCache::schemaChangeDropsStatements()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = test.open();
    db->executeScript(u"CREATE TABLE \"tblS\" (\"ID\" INTEGER NOT NULL PRIMARY KEY);"_s);
    db->execute(u"INSERT INTO \"tblS\" VALUES (1)"_s);
    const QString sql = u"SELECT * FROM \"tblS\""_s;
    // The recordset is a temporary, so its statement is idle again before the table is altered.
    QCOMPARE(db->openRecordset(sql, RecordsetType::Snapshot).fieldCount(), 1);
    db->execute(u"ALTER TABLE \"tblS\" ADD COLUMN \"Extra\" VARCHAR(5)"_s);
    Recordset after = db->openRecordset(sql, RecordsetType::Snapshot);
    QCOMPARE(after.fieldCount(), 2);
    QVERIFY(after.isNull(u"Extra"_s));
}

void tst_DbStatementCache::anotherConnectionsSchemaChangeDropsStatements_data()
{
    QTest::addColumn<bool>("inTransaction");
    QTest::addColumn<bool>("readAgain");
    QTest::newRow("opened anew") << false << false;
    QTest::newRow("in a transaction") << true << false;
    QTest::newRow("read again") << false << true;
}

void tst_DbStatementCache::anotherConnectionsSchemaChangeDropsStatements()
{
    QFETCH(bool, inTransaction);
    QFETCH(bool, readAgain);
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    if (test.engine() != Engine::Sqlite)
        QSKIP("the server refuses a kept statement whose result changed instead");
    auto db = test.open();
    db->executeScript(u"CREATE TABLE \"tblS\" (\"ID\" INTEGER NOT NULL PRIMARY KEY);"_s);
    db->execute(u"INSERT INTO \"tblS\" VALUES (1)"_s);
    const QString sql = u"SELECT * FROM \"tblS\" WHERE \"ID\" = ?"_s;
    // This recordset stays open across the change for the "read again" row, while the next line
    // leaves an idle statement with the same text for the other rows.
    Recordset before = db->openRecordset(sql, RecordsetType::Snapshot, { 1 });
    QCOMPARE(db->openRecordset(sql, RecordsetType::Dynaset, { 1 }).fieldCount(), 1);
    // Another workstation adds a column: the kept statement would come back
    // with two fields where the driver expects one.
    test.open()->execute(u"ALTER TABLE \"tblS\" ADD COLUMN \"Extra\" VARCHAR(5)"_s);
    if (readAgain) {
        before.requery();
        QCOMPARE(before.fieldCount(), 2);
        return;
    }
    {
        // Declared before the recordset so that it outlives it; left empty, the same steps run
        // without an explicit transaction.
        std::optional<Transaction> transaction;
        if (inTransaction)
            transaction.emplace(*db);
        Recordset after = db->openRecordset(sql, RecordsetType::Dynaset, { 1 });
        QCOMPARE(after.fieldCount(), 2);
        // Writing to the new column shows that the reopened recordset can also update it, beyond
        // merely counting it.
        after.edit();
        after.setValue(u"Extra"_s, u"x"_s);
        after.update();
        if (transaction)
            transaction->commit();
    }
    QCOMPARE(db->openRecordset(sql, RecordsetType::Snapshot, { 1 }).value(u"Extra"_s).toString(),
        u"x"_s);
}

void tst_DbStatementCache::serverPreparesEachStatementOnce()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    if (test.engine() != Engine::Postgres)
        QSKIP("only the server keeps prepared statements");
    auto db = test.open();
    db->executeScript(
        u"CREATE TABLE \"tblP\" (\"ID\" INTEGER NOT NULL PRIMARY KEY, \"T\" TEXT);"_s);
    db->execute(u"INSERT INTO \"tblP\" VALUES (1, 'one')"_s);
    // The view lists only the statements of the session that asks, so the count has to run on the
    // connection under test.
    const auto prepared = [&] {
        return db
            ->openRecordset(
                u"SELECT COUNT(*) FROM pg_prepared_statements"_s, RecordsetType::Snapshot)
            .value(0)
            .toInt();
    };
    const auto openAll = [&] {
        Recordset dynaset = db->openRecordset(
            u"SELECT * FROM \"tblP\" WHERE \"ID\" = ?"_s, RecordsetType::Dynaset, { 1 });
        Recordset table = db->openTable(u"tblP"_s);
        table.seek(u">="_s, { 1 });
        table.moveNext();
        db->execute(u"UPDATE \"tblP\" SET \"T\" = ? WHERE \"ID\" = ?"_s, { u"x"_s, 1 });
    };
    // The first round prepares whatever the three kinds of access need, so the count taken next is
    // the baseline. One statement left behind per round would raise it by 20.
    openAll();
    const int before = prepared();
    for (int i = 0; i < 20; ++i)
        openAll();
    QCOMPARE(prepared(), before);
}

// A page of one chart's rows, where charts hold a few rows each: kept
// prepared, the server gives the statement one plan for any chart after a
// few runs (costed for a chart of average size, which reads and sorts all of
// a long chart's rows for each page); planned for its values, never.
void tst_DbStatementCache::aStatementPlannedForItsValuesIsNeverPlannedForAny()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = test.open();
    db->executeScript(u"CREATE TABLE \"tblPage\" (\"ID\" INTEGER NOT NULL PRIMARY KEY, "
                      "\"Chart\" TEXT, \"D\" INTEGER);\n"
                      "CREATE INDEX \"ndxChartD\" ON \"tblPage\" (\"Chart\", \"D\");"_s);
    constexpr int Charts = 200;
    {
        Transaction transaction(*db);
        // IDs rise while "D" falls within a chart: chart 4 gets IDs 12, 13, 14 with "D" 2, 1, 0.
        // Ordered by "D", its first page is therefore 14, 13.
        for (int chart = 0; chart < Charts; ++chart) {
            for (int row = 0; row < 3; ++row)
                db->execute(u"INSERT INTO \"tblPage\" VALUES (?, ?, ?)"_s,
                    { chart * 3 + row, QString::number(chart), 2 - row });
        }
        transaction.commit();
    }
    // Gives the planner statistics on the fresh rows before it has to cost a plan.
    if (test.engine() == Engine::Postgres)
        db->execute(u"ANALYZE \"tblPage\""_s);
    const QString page
        = u"SELECT \"ID\" FROM \"tblPage\" WHERE \"Chart\" = ? ORDER BY \"D\" LIMIT 2"_s;
    // Differs from the other text only in its limit, which makes it a separate statement that can
    // be told apart in the server's list.
    const QString keptPage
        = u"SELECT \"ID\" FROM \"tblPage\" WHERE \"Chart\" = ? ORDER BY \"D\" LIMIT 3"_s;
    // PostgreSQL plans a prepared statement for its values on the first five runs and only then
    // weighs a generic plan, so twelve runs go well past that point.
    for (int chart = 0; chart < 12; ++chart) {
        Recordset planned = db->openPlannedForValues(page, { QString::number(chart) });
        QList<int> ids;
        for (; !planned.eof(); planned.moveNext())
            ids.append(planned.value(0).toInt());
        QCOMPARE(ids, (QList<int> { chart * 3 + 2, chart * 3 + 1 }));
        Recordset kept
            = db->openRecordset(keptPage, RecordsetType::ForwardOnly, { QString::number(chart) });
        QCOMPARE(kept.value(0).toInt(), chart * 3 + 2);
    }
    if (test.engine() != Engine::Postgres)
        return; // SQLite plans a statement once, without its values
    // The pattern is bound as a value, so this query's own text never contains the table name and
    // cannot match itself.
    const auto plannedForAny = [&](const QString &limit) {
        return db
            ->openRecordset(u"SELECT COUNT(*) FROM pg_prepared_statements "
                            "WHERE statement LIKE ? AND generic_plans > 0"_s,
                RecordsetType::Snapshot, { QString(u"%tblPage%"_s + limit) })
            .value(0)
            .toInt();
    };
    // This is the control: unless the kept statement did get a generic plan, the zero expected
    // next would prove nothing.
    QVERIFY2(plannedForAny(u"LIMIT 3"_s) == 1, "the kept statement shows the server's one plan");
    QCOMPARE(plannedForAny(u"LIMIT 2"_s), 0);
}

QTEST_GUILESS_MAIN(tst_DbStatementCache)
#include "tst_db_statementcache.moc"
