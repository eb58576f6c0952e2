// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancetest.h"

#include "insurance/nyc4reports.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The C-4 reports of a chart without the page: which reports are listed and
// in which order, what a stored row reads as, and what a save writes.
class tst_NYC4Reports : public QObject
{
    Q_OBJECT

private slots:
    void listsTheChartNewestFirst();
    // Qt Test pairs this with readsStoredValues() by the _data suffix and runs that test once for
    // each row added here, so renaming one means renaming both.
    void readsStoredValues_data();
    void readsStoredValues();
    void aSaveWritesEveryColumnButAnUnchosenOption();
    void aNewRowWithoutAnOptionTakesTheDefault();
    void aTakenStampTakesTheNextSecond();
};

namespace {

// Days of May 2025 at 09:30, with the second free because creation stamps are told apart by whole
// seconds: at(6, 11) is 6 May 2025 09:30:11.
QDateTime at(int day, int second = 0)
{
    return QDateTime(QDate(2025, 5, day), QTime(9, 30, second));
}

// Inserts one report and returns its RecordID. Values are bound to placeholders, but the column
// names go into the SQL text as they are, so the keys of the map must be real column names.
qint32 addReport(Db::Database &db, const QString &chart, const QDateTime &created,
    const QVariantMap &columns = {})
{
    QStringList names { u"\"Chart\""_s, u"\"NYC4Created\""_s };
    QStringList marks { u"?"_s, u"?"_s };
    QVariantList values { chart, created };
    // Names, marks and values grow in step, so the nth placeholder receives the value of the nth
    // column. One extra column gives three of each.
    for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
        names.append(u'"' + column.key() + u'"');
        marks.append(u"?"_s);
        values.append(column.value());
    }
    db.execute(u"INSERT INTO \"tblThirdPartyNYC4\" (%1) VALUES (%2)"_s.arg(
                   names.join(u','), marks.join(u',')),
        values);
    // The new row is taken to be the one with the highest RecordID, which holds as long as ids
    // ascend and nothing else inserts between the two statements.
    Db::Recordset last = db.openRecordset(
        u"SELECT MAX(\"RecordID\") FROM \"tblThirdPartyNYC4\""_s, Db::RecordsetType::Snapshot);
    return last.value(0).toInt();
}

} // namespace

void tst_NYC4Reports::listsTheChartNewestFirst()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    Db::Database &db = test.db();
    // A chart with a quote is a value like any other; charts beside it stay out.
    const QString chart = u"O'Hara-1"_s;
    // The rows go in as days 3, 9, 5 and 5, so neither insertion order nor its reverse yields the
    // expected list; the creation stamp has to decide.
    const qint32 older = addReport(db, chart, at(3));
    const qint32 newest = addReport(db, chart, at(9));
    // Two reports with the same stamp settle the tie: the higher RecordID comes first.
    const qint32 sameSecondFirst = addReport(db, chart, at(5));
    const qint32 sameSecondLater = addReport(db, chart, at(5));
    // Both neighbours are dated after the reports of the chart, so a match by prefix would put one
    // of them at the head of the list.
    addReport(db, u"O'Hara-10"_s, at(12));
    addReport(db, u"O'Hara"_s, at(12));
    const QList<NYC4Reports::Entry> entries = NYC4Reports::OpenNC4Set(db, chart);
    QList<qint32> order;
    for (const NYC4Reports::Entry &entry : entries)
        order.append(entry.recordId);
    QCOMPARE(order, (QList<qint32> { newest, sameSecondLater, sameSecondFirst, older }));
    QCOMPARE(entries.first().created, at(9));
    QVERIFY(NYC4Reports::OpenNC4Set(db, u"nobody"_s).isEmpty());
}

void tst_NYC4Reports::readsStoredValues_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("read");
    const QVariant null;
    // Code 3 reads as -1, the value for no option chosen, while 2 below passes unchanged. A Null
    // option reads as -1 as well.
    QTest::newRow("interval code no option has")
        << u"NYC4IntervalType"_s << QVariant(3) << QVariant(-1);
    QTest::newRow("interval code") << u"NYC4IntervalType"_s << QVariant(2) << QVariant(2);
    QTest::newRow("Null option") << u"NYC4ProviderType"_s << null << QVariant(-1);
    QTest::newRow("disability beyond its two")
        << u"NYC4DisabilityType"_s << QVariant(2) << QVariant(-1);
    // A ticked check stored as -1 reads as 1, so the two stored forms of true become one.
    QTest::newRow("MMI -1 is ticked") << u"NYC4MMI"_s << QVariant(-1) << QVariant(1);
    QTest::newRow("Null check is clear") << u"NYC4MMI"_s << null << QVariant(0);
    QTest::newRow("percent 25") << u"NYC4PercentLoss"_s << QVariant(25) << QVariant(25);
    QTest::newRow("Null case number is empty") << u"NYC4WCBCaseNo"_s << null << QVariant(u""_s);
    QTest::newRow("Null date is no date") << u"NYC4ExamDate"_s << null << null;
    // A time of day is stored as a date-time on 30 December 1899, day zero of OLE dates, and is
    // read back with that day still on it.
    QTest::newRow("a time") << u"NYC4InjuryTime"_s
                            << QVariant(QDateTime(QDate(1899, 12, 30), QTime(14, 30)))
                            << QVariant(QDateTime(QDate(1899, 12, 30), QTime(14, 30)));
}

void tst_NYC4Reports::readsStoredValues()
{
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, read);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    const qint32 id = addReport(test.db(), u"C4"_s, at(1), { { column, stored } });
    const QVariantMap report = NYC4Reports::ReadNYC4Record(NYC4Reports::reportRow(test.db(), id));
    // Every column is read, whatever the one under test holds.
    QCOMPARE(report.size(), NYC4Reports::columns().size());
    const QVariant value = report.value(column);
    // Null is compared first because a Null variant and an empty text both convert to an empty
    // string; without this line the case number row could not tell them apart.
    QCOMPARE(value.isNull(), read.isNull());
    // Date-times are compared as such. The rest is compared as text, so an integer 25 matches
    // whatever integer type the reader returns.
    if (read.typeId() == QMetaType::QDateTime)
        QCOMPARE(value.toDateTime(), read.toDateTime());
    else if (!read.isNull())
        QCOMPARE(value.toString(), read.toString());
}

void tst_NYC4Reports::aSaveWritesEveryColumnButAnUnchosenOption()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    Db::Database &db = test.db();
    // The row starts with an interval code that reads as -1, so saving the report just read must
    // not put that -1 over the stored 3.
    const qint32 id = addReport(db, u"C4"_s, at(1),
        { { u"NYC4IntervalType"_s, 3 }, { u"NYC4MMI"_s, -1 }, { u"NYC4WCBCaseNo"_s, u"old"_s },
            { u"NYC4ExamDate"_s, at(2) } });
    QVariantMap report = NYC4Reports::ReadNYC4Record(NYC4Reports::reportRow(db, id));
    // The two cleared values differ on purpose: a cleared text is stored as an empty string, a
    // cleared date as Null.
    report.insert(u"NYC4WCBCaseNo"_s, QString());
    report.insert(u"NYC4ExamDate"_s, QVariant());
    report.insert(u"NYC4PercentLoss"_s, 25);
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 15, 30));
    // SaveNYC4Data() fills a row that is already in edit mode, and update() writes it. The row is
    // then fetched again, so the checks see the table and not the edit buffer.
    Db::Recordset row = NYC4Reports::reportRow(db, id);
    row.edit();
    NYC4Reports::SaveNYC4Data(row, u"C4"_s, at(1), report, now);
    row.update();
    const Db::Recordset stored = NYC4Reports::reportRow(db, id);
    // No interval chosen: the stored code stays.
    QCOMPARE(stored.value(u"NYC4IntervalType"_s).toInt(), 3);
    // The -1 stored at the start was read as 1 and goes back as 1.
    QCOMPARE(stored.value(u"NYC4MMI"_s).toInt(), 1);
    QVERIFY(!stored.isNull(u"NYC4WCBCaseNo"_s));
    QCOMPARE(stored.value(u"NYC4WCBCaseNo"_s).toString(), QString());
    QVERIFY(stored.isNull(u"NYC4ExamDate"_s));
    QCOMPARE(stored.value(u"NYC4PercentLoss"_s).toInt(), 25);
    QCOMPARE(stored.value(u"ReplicationModified"_s).toDateTime(), now);
    QCOMPARE(stored.value(u"NYC4Created"_s).toDateTime(), at(1));
}

void tst_NYC4Reports::aNewRowWithoutAnOptionTakesTheDefault()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    Db::Database &db = test.db();
    QVariantMap report;
    // The report of a blank page: each option is -1 and the remaining columns are Null. One option
    // is then chosen, to show that a chosen code is not replaced by the default.
    for (const NYC4Reports::Column &column : NYC4Reports::columns())
        report.insert(
            column.name, column.kind == NYC4Reports::Kind::Option ? QVariant(-1) : QVariant());
    report.insert(u"NYC4DisabilityType"_s, 1);
    // The id -1 stands for no stored report; the recordset is wanted for addNew().
    Db::Recordset row = NYC4Reports::reportRow(db, -1);
    row.addNew();
    NYC4Reports::SaveNYC4Data(row, u"C4"_s, at(4), report, at(4));
    row.update();
    // After update() the new row has to be made current through its bookmark before its RecordID
    // can be read.
    row.setBookmark(row.lastModified());
    const Db::Recordset stored = NYC4Reports::reportRow(db, row.value(u"RecordID"_s).toInt());
    QCOMPARE(stored.value(u"NYC4IntervalType"_s).toInt(), 0);
    QCOMPARE(stored.value(u"NYC4DisabilityType"_s).toInt(), 1);
    QCOMPARE(stored.value(u"Chart"_s).toString(), u"C4"_s);
    QCOMPARE(stored.value(u"NYC4InjuryHistory"_s).toString(), QString());
    QVERIFY(!stored.isNull(u"NYC4InjuryHistory"_s));
}

void tst_NYC4Reports::aTakenStampTakesTheNextSecond()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    Db::Database &db = test.db();
    // Seconds 10 and 11 are taken in chart C4, and second 12 in the other chart alone.
    addReport(db, u"C4"_s, at(6, 10));
    addReport(db, u"C4"_s, at(6, 11));
    addReport(db, u"other"_s, at(6, 12));
    QDateTime wanted = at(6, 10);
    // The wanted stamp is 09:30:10.400. Without its milliseconds it is second 10, which is taken,
    // as is 11, so the result is second 12; the other chart's report at 12 does not count.
    wanted.setTime(wanted.time().addMSecs(400));
    QCOMPARE(NYC4Reports::uniqueStamp(db, u"C4"_s, wanted), at(6, 12));
    QCOMPARE(NYC4Reports::uniqueStamp(db, u"other"_s, at(6, 10)), at(6, 10));
}

QTEST_MAIN(tst_NYC4Reports)
#include "tst_nyc4reports.moc"
