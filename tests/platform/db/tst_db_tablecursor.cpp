// SPDX-License-Identifier: GPL-2.0-or-later
// Table-type walks and Seek along an index whose fields hold Nulls: the rows
// come in the engine's own index order, compared here with ORDER BY. Walks
// read ahead in batches; moves, seeks and writes in the middle of a batch
// must leave the rows as a fresh query reads them.
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/testdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace Db;

namespace {

// Checks that a table-type recordset walks and seeks along an index in the same order as a sorted
// query. For each data row, init() fills a fresh table with 18 rows, indexOrder() fetches them
// sorted by SQL, and compare() places a row before, at or after a seek key, so the expected row is
// worked out without the recordset under test. Other tests move back and forth past the ends, or
// change rows while a walk stands in the middle, and match restOfWalk() against restByQuery(). A
// row here carries the fields of ndxAB; m_c adds C by ID for ndxCB.
struct Row
{
    int id;
    QVariant a; // text or Null
    QVariant b; // number or Null
};

// The indexes are created with the table's name after a dot, while the tests select them by the
// part before it, as in setIndex("ndxAB"). Neither index is unique, so rows with equal keys occur
// and need a tie-break.
const char *const Schema = R"(
CREATE TABLE "tblIdx" (
    "ID" INTEGER NOT NULL PRIMARY KEY,
    "A" VARCHAR(5),
    "B" INTEGER,
    "C" VARCHAR(5) NOT NULL
);
CREATE INDEX "ndxAB.tblIdx" ON "tblIdx" ("A", "B");
CREATE INDEX "ndxCB.tblIdx" ON "tblIdx" ("C", "B");
)";

} // namespace

class tst_DbTableCursor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void walksFollowTheIndex_data();
    void walksFollowTheIndex();
    void seekFindsTheNearestRow_data();
    void seekFindsTheNearestRow();
    void movesAmidBatchesFollowTheIndex_data();
    void movesAmidBatchesFollowTheIndex();
    void writesDuringAWalkShow_data();
    void writesDuringAWalkShow();
    void editingTheCurrentRowMovesTheWalk();

private:
    QVector<Row> indexOrder(const QString &fields);
    // "ID:C" of the rows after the current one along ndxAB, by walking, and
    // as a fresh query has them.
    static QStringList restOfWalk(Recordset &rs);
    QStringList restByQuery(int currentId);
    // -1, 0 or 1: the row's leading fields against the key, Null sorting as
    // the engine's index sorts it.
    int compare(const Row &row, const QVariantList &key, bool byC) const;

    std::unique_ptr<TestDatabase> m_test;
    std::unique_ptr<Database> m_db;
    // C by ID, filled in init(). compare() and the seek steps need it for ndxCB, since Row has no
    // C.
    QHash<int, QString> m_c;
};

void tst_DbTableCursor::init()
{
    m_test = std::make_unique<TestDatabase>();
    SPINOLOG_REQUIRE_DATABASE(*m_test);
    m_db = m_test->open();
    m_db->executeScript(QString::fromUtf8(Schema));
    // Every combination twice, the keys not in index order.
    const QVariantList as { QVariant(), u"a"_s, u"b"_s };
    const QVariantList bs { QVariant(), 1, 2 };
    int id = 0;
    for (int copy = 0; copy < 2; ++copy) {
        for (const QVariant &a : as) {
            for (const QVariant &b : bs) {
                // 7 and 18 share no factor, so id 0 to 17 gives each key from 1 to 18 once, in the
                // order 1, 8, 15, 4, 11 and so on. Rows inserted in index order could hide a walk
                // that merely follows the table.
                const int key = (id * 7) % 18 + 1;
                ++id;
                // id has already been raised, so it is divisible by 3 exactly when b is 2. The six
                // rows with B = 2 get "x", the twelve with Null or 1 get "y".
                const QString c = id % 3 == 0 ? u"x"_s : u"y"_s;
                m_c.insert(key, c);
                m_db->execute(u"INSERT INTO \"tblIdx\" VALUES (?, ?, ?, ?)"_s, { key, a, b, c });
            }
        }
    }
}

void tst_DbTableCursor::cleanup()
{
    // The database goes before the test database it was opened from. Both resets do nothing if
    // init() ended before setting the pointers.
    m_db.reset();
    m_test.reset();
    m_c.clear();
}

// The field list goes into ORDER BY as it stands, so callers pass quoted names. ID is added as the
// last field because each A, B pair occurs twice: the walk is expected to give equal keys in ID
// order.
QVector<Row> tst_DbTableCursor::indexOrder(const QString &fields)
{
    Recordset rs = m_db->openRecordset(
        u"SELECT \"ID\", \"A\", \"B\" FROM \"tblIdx\" ORDER BY "_s + fields + u", \"ID\""_s,
        RecordsetType::Snapshot);
    QVector<Row> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.append({ rs.value(0).toInt(), rs.value(1), rs.value(2) });
    return rows;
}

// Compares only as many fields as the key has, so the key { "a" } gives 0 for all six rows with A
// = "a", whatever their B. Two Nulls count as equal here, unlike in SQL, which lets "=" find a
// Null key.
int tst_DbTableCursor::compare(const Row &row, const QVariantList &key, bool byC) const
{
    const bool nullsFirst = m_test->engine() == Engine::Sqlite;
    const QVariantList fields
        = byC ? QVariantList { m_c.value(row.id), row.b } : QVariantList { row.a, row.b };
    for (int i = 0; i < key.size(); ++i) {
        const QVariant &value = fields.at(i);
        const QVariant &wanted = key.at(i);
        if (value.isNull() && wanted.isNull())
            continue;
        // Just one side is Null here. With Nulls first, a Null value against 1 gives -1 and 1
        // against Null gives 1; with Nulls last both signs turn round.
        if (value.isNull() || wanted.isNull())
            return (value.isNull() == nullsFirst) ? -1 : 1;
        const int order = value.typeId() == QMetaType::QString
            ? value.toString().compare(wanted.toString())
            : (value.toInt() > wanted.toInt()) - (value.toInt() < wanted.toInt());
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}

void tst_DbTableCursor::walksFollowTheIndex_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("fields");
    QTest::newRow("Nulls in both fields") << "ndxAB"
                                          << "\"A\", \"B\"";
    QTest::newRow("NOT NULL field, then Nulls") << "ndxCB"
                                                << "\"C\", \"B\"";
    // Schema creates no index of this name; it selects the order of the table's primary key, where
    // no Nulls and no ties occur.
    QTest::newRow("primary key") << "PrimaryKey"
                                 << "\"ID\"";
}

void tst_DbTableCursor::walksFollowTheIndex()
{
    QFETCH(QString, index);
    QFETCH(QString, fields);
    QVector<int> expected;
    for (const Row &row : indexOrder(fields))
        expected.append(row.id);

    Recordset rs = m_db->openTable(u"tblIdx"_s);
    rs.setIndex(index);
    QVector<int> forward;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        forward.append(rs.value(u"ID"_s).toInt());
    QCOMPARE(forward, expected);
    QVector<int> backward;
    // The forward walk has left the recordset past the last row, so moveLast() must bring it back
    // in. Prepending turns the backward walk round, and both can be compared with the same list.
    for (rs.moveLast(); !rs.bof(); rs.movePrevious())
        backward.prepend(rs.value(u"ID"_s).toInt());
    QCOMPARE(backward, expected);

    // The position counts the rows before the current one, Nulls included.
    for (int position : { 0, 5, 11, 17 }) {
        rs.setAbsolutePosition(position);
        QCOMPARE(rs.value(u"ID"_s).toInt(), expected.at(position));
        QCOMPARE(rs.absolutePosition(), position);
    }
}

void tst_DbTableCursor::seekFindsTheNearestRow_data()
{
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<QVariantList>("key");
    QTest::addColumn<bool>("byC");
    const QVariant null;
    // "0" sorts before both texts and "c" after them, and no row has B = 3. So ">=" with { "a", 3
    // } must go on to the next key: "b", Null where Nulls come first, "a", Null where they come
    // last.
    const QList<QPair<const char *, QVariantList>> keys {
        { "Null", { null } },
        { "a", { u"a"_s } },
        { "before every text", { u"0"_s } },
        { "after every text", { u"c"_s } },
        { "Null, Null", { null, null } },
        { "Null, 1", { null, 1 } },
        { "a, Null", { u"a"_s, null } },
        { "a, 1", { u"a"_s, 1 } },
        { "a, 3", { u"a"_s, 3 } },
        { "b, 2", { u"b"_s, 2 } },
    };
    for (const char *comparison : { "=", ">=", ">", "<=", "<" }) {
        for (const auto &[name, key] : keys)
            QTest::addRow("%s %s", comparison, name)
                << QString::fromLatin1(comparison) << key << false;
        // C itself holds no Null, but the B part of the key does. All "x" rows have B = 2, so {
        // "x", Null } falls beside them and never on one.
        QTest::addRow("%s x, Null on a NOT NULL field", comparison)
            << QString::fromLatin1(comparison) << QVariantList { u"x"_s, null } << true;
        QTest::addRow("%s y, 1 on a NOT NULL field", comparison)
            << QString::fromLatin1(comparison) << QVariantList { u"y"_s, 1 } << true;
    }
}

void tst_DbTableCursor::seekFindsTheNearestRow()
{
    QFETCH(QString, comparison);
    QFETCH(QVariantList, key);
    QFETCH(bool, byC);

    const QVector<Row> order = indexOrder(byC ? u"\"C\", \"B\""_s : u"\"A\", \"B\""_s);
    int expected = -1;
    // For "<" and "<=" the nearest row is the last one that still matches, so the scan starts at
    // the far end. "<=" with { "a" } then gives the last of the "a" rows, while ">=" gives the
    // first.
    const bool down = comparison.startsWith(QLatin1Char('<'));
    for (int i = 0; i < order.size(); ++i) {
        const Row &row = order.at(down ? order.size() - 1 - i : i);
        const int c = compare(row, key, byC);
        const bool match = comparison == QLatin1String("=") ? c == 0
            : comparison == QLatin1String(">=")             ? c >= 0
            : comparison == QLatin1String(">")              ? c > 0
            : comparison == QLatin1String("<=")             ? c <= 0
                                                            : c < 0;
        if (match) {
            expected = row.id;
            break;
        }
    }

    Recordset rs = m_db->openTable(u"tblIdx"_s);
    rs.setIndex(byC ? u"ndxCB"_s : u"ndxAB"_s);
    rs.seek(comparison, key);
    // IDs start at 1, so -1 stands for no match. For example, "<" with { Null } finds nothing
    // where Nulls sort first. The current row is compared only after a match.
    QCOMPARE(rs.noMatch(), expected < 0);
    if (expected >= 0)
        QCOMPARE(rs.value(u"ID"_s).toInt(), expected);
}

void tst_DbTableCursor::movesAmidBatchesFollowTheIndex_data()
{
    // Steps: "f" first, "l" last, "+n" / "-n" n moves, "s<p>" Seek ">=" the
    // key of the row at position p (lands on the first row of that key).
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QStringList>("steps");
    // Positions run from 0 to 17. In the third walk "f", "+17", "+1" ends past the last row at 18,
    // "-3" comes back to 15, and "-17", "-1" later leaves the front at -1. Along ndxCB, "s4" lands
    // at 0, as the six "x" rows share one key, so the "-1" after it also leaves the front.
    const QList<QPair<const char *, QStringList>> walks {
        { "forward into a batch, then back", { "f", "+12", "-5", "+3" } },
        { "back into a batch, then forward", { "l", "-11", "+4", "-9" } },
        { "off both ends and in again", { "f", "+17", "+1", "-3", "l", "-17", "-1", "+2" } },
        { "seek in the middle of a batch", { "f", "+4", "s13", "+3", "s4", "-1", "+9" } },
        { "seek back, then on past the batch", { "l", "-6", "s5", "+12" } },
    };
    for (const auto &[name, steps] : walks) {
        QTest::addRow("A, B: %s", name) << "ndxAB"
                                        << "\"A\", \"B\"" << steps;
        QTest::addRow("C, B: %s", name) << "ndxCB"
                                        << "\"C\", \"B\"" << steps;
    }
}

void tst_DbTableCursor::movesAmidBatchesFollowTheIndex()
{
    QFETCH(QString, index);
    QFETCH(QString, fields);
    QFETCH(QStringList, steps);
    const QVector<Row> order = indexOrder(fields);
    const int rows = int(order.size());
    const bool byC = index == QLatin1String("ndxCB");

    Recordset rs = m_db->openTable(u"tblIdx"_s);
    rs.setIndex(index);
    int position = 0;
    for (const QString &step : std::as_const(steps)) {
        if (step == QLatin1String("f")) {
            rs.moveFirst();
            position = 0;
        } else if (step == QLatin1String("l")) {
            rs.moveLast();
            position = rows - 1;
        } else if (step.startsWith(QLatin1Char('s'))) {
            const Row &target = order.at(step.mid(1).toInt());
            const QVariantList key = byC ? QVariantList { m_c.value(target.id), target.b }
                                         : QVariantList { target.a, target.b };
            rs.seek(u">="_s, key);
            // The key was taken from a row in this list, so the loop stops there at the latest.
            // For "s13" along ndxAB, rows 12 and 13 share a key and the position becomes 12.
            position = 0;
            while (compare(order.at(position), key, byC) != 0)
                ++position;
        } else {
            const bool forward = step.startsWith(QLatin1Char('+'));
            for (int n = step.mid(1).toInt(); n > 0; --n) {
                forward ? rs.moveNext() : rs.movePrevious();
                position += forward ? 1 : -1;
                // Checked after every single move, so a wrong row in the middle of a step is
                // caught and not just its end. Past either end there is no row to read, only eof()
                // or bof().
                QCOMPARE(rs.eof(), position >= rows);
                QCOMPARE(rs.bof(), position < 0);
                if (position >= 0 && position < rows)
                    QVERIFY2(rs.value(u"ID"_s).toInt() == order.at(position).id,
                        qPrintable(u"step %1: row %2 of the index"_s.arg(step).arg(position)));
            }
            // A move step may end off the table, where the comparison below would have no row. Its
            // rows were already compared one by one.
            continue;
        }
        QCOMPARE(rs.value(u"ID"_s).toInt(), order.at(position).id);
    }
}

// Starts with a move, so the current row is left out, and leaves the recordset past the last row.
// C is included because a stale value in a row read ahead would not show in the IDs.
QStringList tst_DbTableCursor::restOfWalk(Recordset &rs)
{
    QStringList rest;
    for (rs.moveNext(); !rs.eof(); rs.moveNext())
        rest.append(rs.value(u"ID"_s).toString() + QLatin1Char(':') + rs.value(u"C"_s).toString());
    return rest;
}

QStringList tst_DbTableCursor::restByQuery(int currentId)
{
    Recordset rs = m_db->openRecordset(
        u"SELECT \"ID\", \"C\" FROM \"tblIdx\" ORDER BY \"A\", \"B\", \"ID\""_s,
        RecordsetType::Snapshot);
    QStringList rest;
    bool after = false;
    for (; !rs.eof(); rs.moveNext()) {
        if (after)
            rest.append(rs.value(0).toString() + QLatin1Char(':') + rs.value(1).toString());
        // Set after the append, so the current row itself is not listed. If no row has currentId,
        // the list stays empty; the writes used here leave the current row in the table.
        after = after || rs.value(0).toInt() == currentId;
    }
    return rest;
}

void tst_DbTableCursor::writesDuringAWalkShow_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<bool>("otherWorkstation");
    const QString insert = u"INSERT INTO \"tblIdx\" VALUES (?, ?, ?, ?)"_s;
    const QString update = u"UPDATE \"tblIdx\" SET \"C\" = ? WHERE \"B\" = 2"_s;
    // The walk stands on the eleventh row, the rest of the table read ahead:
    // "a", 2 on SQLite, "b", Null on PostgreSQL. Each write changes rows in
    // that batch on one engine at least.
    for (bool other : { false, true }) {
        const char *who
            = other ? "another workstation, rows read again at once" : "this workstation";
        QTest::addRow("%s inserts a row ahead", who)
            << insert << QVariantList { 100, u"b"_s, 1, u"n"_s } << other;
        // The Null, Null key lies at the front on SQLite, behind the walk, and at the end on
        // PostgreSQL, ahead of it. The insert of "b", 1 above is the other way round.
        QTest::addRow("%s inserts a row with Nulls ahead", who)
            << insert << QVariantList { 101, QVariant(), QVariant(), u"n"_s } << other;
        QTest::addRow("%s deletes rows ahead", who)
            << u"DELETE FROM \"tblIdx\" WHERE \"B\" = ?"_s << QVariantList { 1 } << other;
        QTest::addRow("%s moves rows within the index", who)
            << u"UPDATE \"tblIdx\" SET \"B\" = NULL WHERE \"B\" = ?"_s << QVariantList { 1 }
            << other;
        // C is in no part of ndxAB, so the order stays and only the values read ahead grow old.
        QTest::addRow("%s changes values ahead", who) << update << QVariantList { u"z"_s } << other;
    }
}

void tst_DbTableCursor::writesDuringAWalkShow()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(bool, otherWorkstation);
    OpenOptions options;
    // With an hour between refreshes, rows cannot be read again because of their age, so our own
    // write has to show by itself. With 0, a write through the other connection, m_db, must show
    // at the next move.
    options.rowRefreshMs = otherWorkstation ? 0 : 3600 * 1000;
    auto ours = m_test->open(options);
    Recordset rs = ours->openTable(u"tblIdx"_s);
    rs.setIndex(u"ndxAB"_s);
    // Far enough for the rest of the rows to be read ahead.
    for (int n = 0; n < 10; ++n)
        rs.moveNext();
    // Ten moves from the first row reach the eleventh. The ID is kept because the write may shift
    // the row's position in the index.
    const int current = rs.value(u"ID"_s).toInt();

    (otherWorkstation ? *m_db : *ours).execute(sql, values);
    QCOMPARE(restOfWalk(rs), restByQuery(current));
}

void tst_DbTableCursor::editingTheCurrentRowMovesTheWalk()
{
    Recordset rs = m_db->openTable(u"tblIdx"_s);
    rs.setIndex(u"ndxAB"_s);
    for (int n = 0; n < 10; ++n)
        rs.moveNext();
    const int current = rs.value(u"ID"_s).toInt();
    // To the other end of the index: the walk goes on from the row's new place.
    const bool nullsFirst = m_test->engine() == Engine::Sqlite;
    rs.edit();
    // "b", 2 is the last key on SQLite and Null, Null on PostgreSQL. On SQLite row 9 leaves "a", 2
    // and lands between rows 3 and 12, so only 12 is left to walk. On PostgreSQL row 7 lands
    // between 1 and 10, which leaves 10.
    rs.setValue(u"A"_s, nullsFirst ? QVariant(u"b"_s) : QVariant());
    rs.setValue(u"B"_s, nullsFirst ? QVariant(2) : QVariant());
    rs.update();
    QCOMPARE(rs.value(u"ID"_s).toInt(), current);
    const QStringList rest = restByQuery(current);
    QCOMPARE(restOfWalk(rs), rest);

    // Back from the end, the edited row comes where the index has it.
    QStringList backward;
    // restOfWalk() ended past the last row, so the first movePrevious() lands on the last one and
    // the loop covers the whole table.
    for (rs.movePrevious(); !rs.bof(); rs.movePrevious())
        backward.prepend(rs.value(u"ID"_s).toString());
    Recordset all = m_db->openRecordset(
        u"SELECT \"ID\" FROM \"tblIdx\" ORDER BY \"A\", \"B\", \"ID\""_s, RecordsetType::Snapshot);
    QStringList expected;
    for (; !all.eof(); all.moveNext())
        expected.append(all.value(0).toString());
    QCOMPARE(backward, expected);
}

QTEST_GUILESS_MAIN(tst_DbTableCursor)
#include "tst_db_tablecursor.moc"
