// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancetest.h"

#include "insurance/policylist.h"
#include "platform/db/database.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The policy list of a chart: which rows, in which order, the lines and
// order texts of the two drop-down lists, and the look-ups.
class tst_PolicyList : public QObject
{
    Q_OBJECT

private slots:
    void listsTheChartOldestFirst();
    void carrierlessRows();
    void firstPrimary_data();
    void firstPrimary();
    void orderTexts();
};

namespace {

// Only the day varies. The time of day is fixed and carries no milliseconds, so a value read back
// from the database can be compared for equality.
QDateTime at(int day)
{
    return QDateTime(QDate(2025, 4, day), QTime(8, 30, 15));
}

// A null QVariant for created or order is stored as NULL, while leaving order out stores 0, which
// FirstPrimary counts as primary.
void addPolicy(Db::Database &db, const QString &chart, const QVariant &created,
    const QString &carrier, const QVariant &order = 0)
{
    db.execute(u"INSERT INTO \"tblThirdParty\" (\"Chart\", \"Created\", \"id\", \"ZOrder\") "
               u"VALUES (?, ?, ?, ?)"_s,
        { chart, created, carrier, order });
}

} // namespace

void tst_PolicyList::listsTheChartOldestFirst()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"A1"_s, u"Alder"_s);
    test.addCarrier(u"B1"_s, u"Birch"_s);
    test.addCarrier(u"C1"_s, u"Cedar"_s);
    // Stored out of order, between rows of charts that sort beside "12".
    addPolicy(test.db(), u"12"_s, at(3), u"C1"_s);
    addPolicy(test.db(), u"123"_s, at(1), u"A1"_s);
    addPolicy(test.db(), u"12"_s, at(1), u"A1"_s);
    addPolicy(test.db(), u"11"_s, at(2), u"B1"_s);
    addPolicy(test.db(), u"12"_s, at(2), u"B1"_s);
    addPolicy(test.db(), u"12 "_s, at(2), u"B1"_s);

    PolicyList list;
    list.LoadCarriers(test.db(), u"12"_s);
    // Six rows are stored and three belong to the chart: "11", "123" and "12 " with its trailing
    // blank must not match, so the chart is compared whole.
    QCOMPARE(list.count(), 3);
    QStringList lines;
    for (int position = 0; position < list.count(); ++position)
        lines.append(list.lineText(position));
    QCOMPARE(lines, (QStringList { u"Alder (A1)"_s, u"Birch (B1)"_s, u"Cedar (C1)"_s }));
    QCOMPARE(list.at(0).Created.toDateTime(), at(1));
    QCOMPARE(list.at(2).Created.toDateTime(), at(3));
    QCOMPARE(list.FindArrayItem(at(2)), 1);
    // A date that no policy has gives the count, here 3, one past the last valid position; a
    // caller has to compare with count() before using the result as an index.
    QCOMPARE(list.FindArrayItem(at(4)), 3);
    QCOMPARE(list.FindArrayItem(QVariant()), 3);
    QCOMPARE(list.positionOf(list.at(2).RecordID), 2);

    // A chart without policies.
    list.LoadCarriers(test.db(), u"99"_s);
    QVERIFY(list.isEmpty());
}

void tst_PolicyList::carrierlessRows()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"A1"_s, u"Alder"_s);
    // The General window's row without Created or carrier, a carrier gone
    // from the catalogue, and a policy.
    addPolicy(test.db(), u"7"_s, at(2), u"A1"_s);
    addPolicy(test.db(), u"7"_s, at(1), u"GONE"_s);
    test.db().execute(u"INSERT INTO \"tblThirdParty\" (\"Chart\") VALUES ('7')"_s);
    PolicyList list;
    list.LoadCarriers(test.db(), u"7"_s);
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.lineText(0), u" ()"_s);
    QVERIFY(list.at(0).Created.isNull());
    // No order was given for this row, yet it reads as 0, the same number a primary policy has.
    QCOMPARE(list.at(0).ZOrder, qint16(0));
    QCOMPARE(list.lineText(1), u" (GONE)"_s);
    QCOMPARE(list.lineText(2), u"Alder (A1)"_s);
    // The row without Created is no policy that others refer to.
    QCOMPARE(list.FindArrayItem(QVariant()), 3);
}

void tst_PolicyList::firstPrimary_data()
{
    QTest::addColumn<QVariantList>("orders"); // oldest first
    QTest::addColumn<int>("first");
    QTest::newRow("two primaries: the older") << QVariantList { 1, 0, 0 } << 1;
    // Position 0 is also the answer when nothing is primary, so a result of 0 does not prove that
    // the first policy is.
    QTest::newRow("none primary") << QVariantList { 1, 2, QVariant() } << 0;
    QTest::newRow("no order stored is not primary") << QVariantList { QVariant(), 0 } << 1;
}

void tst_PolicyList::firstPrimary()
{
    QFETCH(QVariantList, orders);
    QFETCH(int, first);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    // Day i + 1 makes the age follow the position in orders: { 1, 0, 0 } becomes 1, 2 and 3 April,
    // and the first 0 is found at position 1.
    for (int i = 0; i < orders.size(); ++i)
        addPolicy(test.db(), u"5"_s, at(i + 1), u"X"_s, orders.at(i));
    PolicyList list;
    list.LoadCarriers(test.db(), u"5"_s);
    QCOMPARE(list.FirstPrimary(), first);
}

void tst_PolicyList::orderTexts()
{
    QStringList texts;
    // The number starts at the third text: position 1 is plain "Secondary", position 2 is
    // "Secondary: 2".
    for (int position = 0; position < 4; ++position)
        texts.append(PolicyList::orderText(position));
    QCOMPARE(texts,
        (QStringList { u"Primary"_s, u"Secondary"_s, u"Secondary: 2"_s, u"Secondary: 3"_s }));
}

QTEST_MAIN(tst_PolicyList)
#include "tst_policylist.moc"
