// SPDX-License-Identifier: GPL-2.0-or-later
// Table-type walks and Seek along an index whose fields hold Nulls: the rows
// come in the engine's own index order, compared here with ORDER BY.
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/testdatabase.h"

#include <QTest>

using namespace Db;

namespace {

struct Row
{
    int id;
    QVariant a; // text or Null
    QVariant b; // number or Null
};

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

private:
    QVector<Row> indexOrder(const QString &fields);
    // -1, 0 or 1: the row's leading fields against the key, Null sorting as
    // the engine's index sorts it.
    int compare(const Row &row, const QVariantList &key, bool byC) const;

    std::unique_ptr<TestDatabase> m_test;
    std::unique_ptr<Database> m_db;
    QHash<int, QString> m_c;
};

void tst_DbTableCursor::init()
{
    m_test = std::make_unique<TestDatabase>();
    SPINOLOG_REQUIRE_DATABASE(*m_test);
    m_db = m_test->open();
    m_db->executeScript(QString::fromUtf8(Schema));
    // Every combination twice, the keys not in index order.
    const QVariantList as { QVariant(), QStringLiteral("a"), QStringLiteral("b") };
    const QVariantList bs { QVariant(), 1, 2 };
    int id = 0;
    for (int copy = 0; copy < 2; ++copy) {
        for (const QVariant &a : as) {
            for (const QVariant &b : bs) {
                const int key = (id * 7) % 18 + 1;
                ++id;
                const QString c = id % 3 == 0 ? QStringLiteral("x") : QStringLiteral("y");
                m_c.insert(key, c);
                m_db->execute(QStringLiteral("INSERT INTO \"tblIdx\" VALUES (?, ?, ?, ?)"),
                              { key, a, b, c });
            }
        }
    }
}

void tst_DbTableCursor::cleanup()
{
    m_db.reset();
    m_test.reset();
    m_c.clear();
}

QVector<Row> tst_DbTableCursor::indexOrder(const QString &fields)
{
    Recordset rs = m_db->openRecordset(QStringLiteral("SELECT \"ID\", \"A\", \"B\" FROM \"tblIdx\" ORDER BY ")
                                           + fields + QStringLiteral(", \"ID\""),
                                       RecordsetType::Snapshot);
    QVector<Row> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.append({ rs.value(0).toInt(), rs.value(1), rs.value(2) });
    return rows;
}

int tst_DbTableCursor::compare(const Row &row, const QVariantList &key, bool byC) const
{
    const bool nullsFirst = m_test->engine() == Engine::Sqlite;
    const QVariantList fields = byC ? QVariantList { m_c.value(row.id), row.b } : QVariantList { row.a, row.b };
    for (int i = 0; i < key.size(); ++i) {
        const QVariant &value = fields.at(i);
        const QVariant &wanted = key.at(i);
        if (value.isNull() && wanted.isNull())
            continue;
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
    QTest::newRow("Nulls in both fields") << "ndxAB" << "\"A\", \"B\"";
    QTest::newRow("NOT NULL field, then Nulls") << "ndxCB" << "\"C\", \"B\"";
    QTest::newRow("primary key") << "PrimaryKey" << "\"ID\"";
}

void tst_DbTableCursor::walksFollowTheIndex()
{
    QFETCH(QString, index);
    QFETCH(QString, fields);
    QVector<int> expected;
    for (const Row &row : indexOrder(fields))
        expected.append(row.id);

    Recordset rs = m_db->openTable(QStringLiteral("tblIdx"));
    rs.setIndex(index);
    QVector<int> forward;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        forward.append(rs.value(QStringLiteral("ID")).toInt());
    QCOMPARE(forward, expected);
    QVector<int> backward;
    for (rs.moveLast(); !rs.bof(); rs.movePrevious())
        backward.prepend(rs.value(QStringLiteral("ID")).toInt());
    QCOMPARE(backward, expected);

    // The position counts the rows before the current one, Nulls included.
    for (int position : { 0, 5, 11, 17 }) {
        rs.setAbsolutePosition(position);
        QCOMPARE(rs.value(QStringLiteral("ID")).toInt(), expected.at(position));
        QCOMPARE(rs.absolutePosition(), position);
    }
}

void tst_DbTableCursor::seekFindsTheNearestRow_data()
{
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<QVariantList>("key");
    QTest::addColumn<bool>("byC");
    const QVariant null;
    const QList<QPair<const char *, QVariantList>> keys {
        { "Null", { null } },
        { "a", { QStringLiteral("a") } },
        { "before every text", { QStringLiteral("0") } },
        { "after every text", { QStringLiteral("c") } },
        { "Null, Null", { null, null } },
        { "Null, 1", { null, 1 } },
        { "a, Null", { QStringLiteral("a"), null } },
        { "a, 1", { QStringLiteral("a"), 1 } },
        { "a, 3", { QStringLiteral("a"), 3 } },
        { "b, 2", { QStringLiteral("b"), 2 } },
    };
    for (const char *comparison : { "=", ">=", ">", "<=", "<" }) {
        for (const auto &[name, key] : keys)
            QTest::addRow("%s %s", comparison, name) << QString::fromLatin1(comparison) << key << false;
        QTest::addRow("%s x, Null on a NOT NULL field", comparison)
            << QString::fromLatin1(comparison) << QVariantList { QStringLiteral("x"), null } << true;
        QTest::addRow("%s y, 1 on a NOT NULL field", comparison)
            << QString::fromLatin1(comparison) << QVariantList { QStringLiteral("y"), 1 } << true;
    }
}

void tst_DbTableCursor::seekFindsTheNearestRow()
{
    QFETCH(QString, comparison);
    QFETCH(QVariantList, key);
    QFETCH(bool, byC);

    const QVector<Row> order = indexOrder(byC ? QStringLiteral("\"C\", \"B\"") : QStringLiteral("\"A\", \"B\""));
    int expected = -1;
    const bool down = comparison.startsWith(QLatin1Char('<'));
    for (int i = 0; i < order.size(); ++i) {
        const Row &row = order.at(down ? order.size() - 1 - i : i);
        const int c = compare(row, key, byC);
        const bool match = comparison == QLatin1String("=") ? c == 0
            : comparison == QLatin1String(">=")              ? c >= 0
            : comparison == QLatin1String(">")               ? c > 0
            : comparison == QLatin1String("<=")              ? c <= 0
                                                             : c < 0;
        if (match) {
            expected = row.id;
            break;
        }
    }

    Recordset rs = m_db->openTable(QStringLiteral("tblIdx"));
    rs.setIndex(byC ? QStringLiteral("ndxCB") : QStringLiteral("ndxAB"));
    rs.seek(comparison, key);
    QCOMPARE(rs.noMatch(), expected < 0);
    if (expected >= 0)
        QCOMPARE(rs.value(QStringLiteral("ID")).toInt(), expected);
}

QTEST_GUILESS_MAIN(tst_DbTableCursor)
#include "tst_db_tablecursor.moc"
