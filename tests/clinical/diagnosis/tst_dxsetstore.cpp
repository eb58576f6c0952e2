// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosistest.h"

#include "clinical/diagnosis/dxsetlist.h"
#include "clinical/diagnosis/dxsetshown.h"
#include "clinical/diagnosis/dxsetstore.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QTest>

#include <functional>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;
using namespace DiagnosisTest;

// The stored diagnosis sets: the set row, its counter row and the handheld's
// queues, written together or not at all.
class tst_DxSetStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newSetStoresItsSlotsWhereTheyStand();
    void savingAgainRewritesTheSameRows();
    void firstCounterOfAChartStartsAtTheStamp();
    void expiryAndVisits_data();
    void expiryAndVisits();
    void stampsStayUniqueWithinAChart();
    void anotherSetsStampIsNeverOverwritten();
    void deletingKeepsTheCounterAndQueuesTheSet();
    void setWithoutCounterIdGetsItsStamp();
    void listedDatesAndOneSetReadAlone();
    void listedDatesGoOnOverMicroseconds();
    void setReadWithItsCounter_data();
    void setReadWithItsCounter();
    void listedDateText_data();
    void listedDateText();
    void failedSaveLeavesTheStoredSet();
    void visitsAllowedText_data();
    void visitsAllowedText();
    void twoWorkstationsSaveOneSet_data();
    void twoWorkstationsSaveOneSet();
    void counterSavedElsewhereIsKept();

private:
    std::unique_ptr<PatientTestSession> m_test;
};

namespace {

// The base moment of the tests. Other stamps are written as offsets from it, so an expected value
// such as one second later can be read straight from the test.
const QDateTime Stamp(QDate(2026, 3, 2), QTime(9, 30));

// An unsaved set whose stamp, counter key and diagnosis date are one moment. Tests that need these
// to differ change them afterwards, before the save.
DxSetRecord newSet(const QDateTime &stamp = Stamp)
{
    DxSetRecord set;
    set.dateStamp = stamp;
    set.counterId = stamp;
    set.dxDate = stamp;
    return set;
}

// Counts the rows a query returns, not a value it computes: a SELECT COUNT(*) passed here would
// give 1.
int count(Db::Database &db, const QString &sql, const QVariantList &values = {})
{
    return int(column(db, sql, values).size());
}

} // namespace

void tst_DxSetStore::init()
{
    // Each test starts on a session of its own. Several tests count or read whole tables without
    // naming the chart, which holds only while no rows of another test are there.
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
    addCatalogue(m_test->db());
}

void tst_DxSetStore::cleanup()
{
    m_test.reset();
}

void tst_DxSetStore::newSetStoresItsSlotsWhereTheyStand()
{
    Db::Database &db = m_test->db();
    DxSetRecord set = newSet();
    // The slots count from 0 and the columns from 1: ids[1] goes to DX2 and ids[3] to DX4. The
    // gaps at 0 and 2 must survive the save, not be closed up.
    set.ids[1] = u"TST1"_s;
    set.modifiers[1] = u"Acute"_s;
    set.ids[3] = u"TST2"_s;
    // Save takes the record by reference and writes the new key back into it, which is why the
    // same record reports itself stored afterwards and can be compared with the queue below.
    DxSetStore::Save(db, Chart, set, { QVariant(), 12 });
    QVERIFY(set.isStored());

    Db::Recordset row = db.openRecordset(u"SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ?"_s,
        Db::RecordsetType::Snapshot, { Chart });
    QVERIFY(!row.eof());
    QCOMPARE(row.value(u"DX2"_s).toString(), u"TST1"_s);
    QCOMPARE(row.value(u"Mod2"_s).toString(), u"Acute"_s);
    QCOMPARE(row.value(u"DX4"_s).toString(), u"TST2"_s);
    for (const char *empty : { "DX1", "DX3", "DX5", "DX8", "Mod1", "Narrative" }) {
        // Unused slots, modifiers and the narrative are stored as empty text, not as Null. Both
        // halves are checked because a Null would also turn into an empty string.
        const QVariant value = row.value(QLatin1StringView(empty));
        QVERIFY2(!value.isNull() && value.toString().isEmpty(), empty);
    }
    QCOMPARE(row.value(u"DateStamp"_s).toDateTime(), Stamp);
    QCOMPARE(row.value(u"CounterID"_s).toDateTime(), Stamp);
    // One counter row and one queue entry, both of this set.
    QCOMPARE(column(db,
                 u"SELECT \"VisitsAllowed\" FROM \"tblVisitCounter\" WHERE \"Chart\" = ? "
                 "AND \"Type\" = 2 AND \"RecordCreated\" = ?"_s,
                 { Chart, Stamp }),
        QVariantList { 12 });
    // The size is checked before the first element is read, since first() on an empty list is not
    // allowed.
    QCOMPARE(column(db, u"SELECT \"UID\" FROM \"tblQZPatDXChanges\""_s).size(), 1);
    QCOMPARE(
        column(db, u"SELECT \"UID\" FROM \"tblQZPatDXChanges\""_s).first().toLongLong(), set.uid);
}

void tst_DxSetStore::savingAgainRewritesTheSameRows()
{
    Db::Database &db = m_test->db();
    DxSetRecord set = newSet();
    set.narrative = u"Neck pain after a fall."_s;
    DxSetStore::Save(db, Chart, set, { QVariant(), 6 });
    // Remembered before the second save, because Save may write to the record. An unchanged key
    // shows that the row was updated and not added again.
    const qint64 uid = set.uid;
    set.ids[0] = u"TST2"_s;
    set.dxDate = Stamp.addDays(1);
    DxSetStore::Save(db, Chart, set, { QVariant(), 8 });

    QCOMPARE(set.uid, uid);
    QCOMPARE(count(db, u"SELECT \"UID\" FROM \"tblDXSet\""_s), 1);
    // The queue holds a set once however often it is saved, so two saves leave one entry.
    QCOMPARE(count(db, u"SELECT \"UID\" FROM \"tblQZPatDXChanges\""_s), 1);
    // The counter row follows the set's new date.
    QCOMPARE(column(db, u"SELECT \"EnteredOn\" FROM \"tblVisitCounter\" WHERE \"Chart\" = ?"_s,
                 { Chart }),
        QVariantList { Stamp.addDays(1) });
    QCOMPARE(
        column(db, u"SELECT \"VisitsAllowed\" FROM \"tblVisitCounter\""_s), QVariantList { 8 });
}

void tst_DxSetStore::firstCounterOfAChartStartsAtTheStamp()
{
    // A chart's first counter is dated by the set's stamp, not by its diagnosis date. The two are
    // set three days apart here so that the test can tell them apart.
    Db::Database &db = m_test->db();
    DxSetRecord set = newSet();
    set.narrative = u"x"_s;
    set.dxDate = Stamp.addDays(-3);
    // The empty braces are a counter with neither an expiry nor visits. The save still makes a
    // counter row for the set.
    DxSetStore::Save(db, Chart, set, {});
    QCOMPARE(
        column(db, u"SELECT \"EnteredOn\" FROM \"tblVisitCounter\""_s), QVariantList { Stamp });
    // From then on the counter counts from the set's diagnosis date.
    DxSetStore::Save(db, Chart, set, {});
    QCOMPARE(column(db, u"SELECT \"EnteredOn\" FROM \"tblVisitCounter\""_s),
        QVariantList { Stamp.addDays(-3) });
}

void tst_DxSetStore::expiryAndVisits_data()
{
    QTest::addColumn<QVariant>("expires");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("a date") << QVariant(QDateTime(QDate(2026, 6, 30), QTime(0, 0)))
                            << QVariant(QDateTime(QDate(2026, 6, 30), QTime(0, 0)));
    // The year 9999 date is a real value that means no date was given. It must come back as
    // stored, and not as Null, which is the separate empty case below.
    QTest::newRow("no date (00-00-0000)") << QVariant(QDateTime(QDate(9999, 12, 31), QTime(0, 0)))
                                          << QVariant(QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
    QTest::newRow("empty") << QVariant() << QVariant();
}

void tst_DxSetStore::expiryAndVisits()
{
    QFETCH(QVariant, expires);
    QFETCH(QVariant, stored);
    Db::Database &db = m_test->db();
    DxSetRecord set = newSet();
    set.ids[0] = u"TST1"_s;
    DxSetStore::Save(db, Chart, set, { expires, QVariant() });
    // Read back by the set's counterId and not by its key, since that stamp is what ties a counter
    // row to its set.
    const std::optional<DxCounter> counter = DxSetStore::ReadCounter(db, Chart, set.counterId);
    QVERIFY(counter);
    // Whether a value is there is compared first. The dates are compared only when one is
    // expected, because a Null has no moment to compare.
    QCOMPARE(counter->expiresOn.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(counter->expiresOn.toDateTime(), stored.toDateTime());
    QVERIFY(counter->visitsAllowed.isNull());
}

void tst_DxSetStore::stampsStayUniqueWithinAChart()
{
    // The front desk works on an overridden date: every new set of that day
    // asks for the same moment.
    Db::Database &db = m_test->db();
    const QDateTime overridden(QDate(2026, 3, 2), QTime(0, 0));
    QList<QDateTime> stamps;
    for (int set = 0; set < 3; ++set) {
        // The stamp is asked for anew in each round, after the set before it was saved. FreeStamp
        // goes by what is stored, so three stamps fetched ahead would all be midnight.
        DxSetRecord record = newSet(DxSetStore::FreeStamp(db, Chart, overridden));
        record.narrative = u"Set %1"_s.arg(set);
        DxSetStore::Save(db, Chart, record, {});
        stamps.append(record.dateStamp);
    }
    // The first set takes midnight itself, and each later one the next free second: 00:00:00,
    // 00:00:01, 00:00:02.
    QCOMPARE(
        stamps, (QList<QDateTime> { overridden, overridden.addSecs(1), overridden.addSecs(2) }));
    QCOMPARE(count(db, u"SELECT \"RecordID\" FROM \"tblVisitCounter\""_s), 3);
    // Another chart's sets do not take its stamps.
    QCOMPARE(DxSetStore::FreeStamp(db, u"D-200"_s, overridden), overridden);
}

void tst_DxSetStore::anotherSetsStampIsNeverOverwritten()
{
    // Two windows made a new set under the same stamp; the second save
    // stores its own set, with its own counter.
    Db::Database &db = m_test->db();
    // Both records are made before either is saved, so both carry 09:30:00 and neither has a key.
    // Only the save can discover the clash.
    DxSetRecord first = newSet();
    first.ids[0] = u"TST1"_s;
    DxSetRecord second = newSet();
    second.ids[0] = u"TST2"_s;
    DxSetStore::Save(db, Chart, first, { QVariant(), 5 });
    DxSetStore::Save(db, Chart, second, { QVariant(), 9 });

    QVERIFY(first.uid != second.uid);
    // Save moved the second set to 09:30:01 and wrote that into the record, for the stamp and the
    // counter key alike. A caller must use the record as it is after the save, not the stamp it
    // asked for.
    QCOMPARE(second.dateStamp, Stamp.addSecs(1));
    QCOMPARE(second.counterId, Stamp.addSecs(1));
    QCOMPARE(column(db, u"SELECT \"DX1\" FROM \"tblDXSet\" ORDER BY \"DateStamp\""_s),
        (QVariantList { u"TST1"_s, u"TST2"_s }));
    // Sorted by stamp, 5 belongs to the first set and 9 to the second. Had they shared a counter,
    // one row with 9 would be left.
    QCOMPARE(column(db,
                 u"SELECT \"VisitsAllowed\" FROM \"tblVisitCounter\" "
                 "ORDER BY \"RecordCreated\""_s),
        (QVariantList { 5, 9 }));
}

void tst_DxSetStore::deletingKeepsTheCounterAndQueuesTheSet()
{
    Db::Database &db = m_test->db();
    DxSetRecord gone = newSet();
    gone.ids[0] = u"TST1"_s;
    DxSetStore::Save(db, Chart, gone, { QVariant(), 4 });
    DxSetRecord kept = newSet(Stamp.addDays(1));
    kept.ids[0] = u"TST2"_s;
    DxSetStore::Save(db, Chart, kept, { QVariant(), 7 });

    // Removing a set that is already gone is no error, so the second call passes quietly and the
    // deletion queue still has one entry.
    DxSetStore::Remove(db, Chart, gone);
    DxSetStore::Remove(db, Chart, gone); // queued once only

    const QList<DxSetRecord> sets = DxSetStore::ChartSets(db, Chart);
    QCOMPARE(sets.size(), 1);
    QCOMPARE(sets.first().uid, kept.uid);
    QCOMPARE(column(db, u"SELECT \"UID\" FROM \"tblQZPatDXDeletions\""_s),
        QVariantList { QVariant(gone.uid) });
    // The deleted set's counter stays for the visit counters.
    const QString counters = u"SELECT \"VisitsAllowed\" FROM \"tblVisitCounter\" "
                             "ORDER BY \"RecordCreated\""_s;
    QCOMPARE(column(db, counters), (QVariantList { 4, 7 }));

    // A new set of the same moment does not take the kept counter over.
    DxSetRecord again = newSet();
    again.ids[0] = u"TST3"_s;
    DxSetStore::Save(db, Chart, again, { QVariant(), 2 });
    // The set at 09:30:00 is deleted, but its counter still holds that moment, so a free stamp
    // must be free among the counters too. The new set moves on by one second.
    QCOMPARE(again.counterId, Stamp.addSecs(1));
    // By moment the counters are 4 at 09:30:00, 2 at 09:30:01 and 7 a day later, so the new one
    // sorts between the two older ones.
    QCOMPARE(column(db, counters), (QVariantList { 4, 2, 7 }));
}

void tst_DxSetStore::setWithoutCounterIdGetsItsStamp()
{
    Db::Database &db = m_test->db();
    // CounterID is not named in the insert and stays Null, as in a row that was not written by
    // Save.
    db.execute(u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"DxDate\", \"DX1\") "
               "VALUES (?, ?, ?, 'TST1')"_s,
        { Chart, Stamp, Stamp });
    const QList<DxSetRecord> sets = DxSetStore::ChartSets(db, Chart);
    QCOMPARE(sets.size(), 1);
    QCOMPARE(sets.first().counterId, Stamp);
    // Reading the sets has also written the missing CounterID to the table, so ChartSets is not a
    // pure read.
    QCOMPARE(column(db, u"SELECT \"CounterID\" FROM \"tblDXSet\""_s), QVariantList { Stamp });
    // Filling in the CounterID makes no counter row: the set now has a key for a counter, but
    // there is still none to find.
    QVERIFY2(!DxSetStore::ReadCounter(db, Chart, Stamp), "a set without a counter row has none");
}

// Sets that tie on a diagnosis date another program stored with
// microseconds (read to the millisecond) are each listed once, in pages of
// every size.
void tst_DxSetStore::listedDatesGoOnOverMicroseconds()
{
    Db::Database &db = m_test->db();
    // The date is bound as text to keep its six decimals, which a QDateTime would cut to
    // milliseconds. An engine other than SQLite is given a cast to turn that text into a
    // timestamp.
    const QString insert = db.engine() == Db::Engine::Sqlite
        ? u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"DxDate\") VALUES (?, ?, ?)"_s
        : u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"DxDate\") "
          "VALUES (?, ?, CAST(? AS TIMESTAMP))"_s;
    // Ten sets tie on one date. Read back it ends in .123 while .123456 is stored, so a page that
    // went on from the date as read could skip the rest of the tie or list it again.
    for (int i = 0; i < 10; ++i)
        db.execute(insert, { Chart, Stamp.addSecs(i), u"2026-03-02 09:30:00.123456"_s });
    // One newer and one older set stand around the tie, so the pages also have to cross into it
    // and out of it.
    db.execute(insert, { Chart, Stamp.addSecs(20), u"2026-03-03 09:30:00.000"_s });
    db.execute(insert, { Chart, Stamp.addSecs(21), u"2026-03-01 09:30:00.000"_s });
    // A null position starts at the top, and a limit of 100 takes all twelve sets at once. This
    // single page is the reference for the paged reads.
    const QList<DxSetStore::DxSetDate> all = DxSetStore::ChartSetDates(db, Chart, nullptr, 100);
    QCOMPARE(all.size(), 12);
    for (int limit = 1; limit <= 5; ++limit) {
        QList<qint64> listed;
        std::optional<DxSetStore::DxSetDate> last;
        // Twelve sets at one a page take twelve full pages and an empty one, thirteen in all. The
        // bound also ends the loop if a page fails to move on.
        for (int pages = 0; pages <= 12; ++pages) {
            const QList<DxSetStore::DxSetDate> page
                = DxSetStore::ChartSetDates(db, Chart, last ? &*last : nullptr, limit);
            for (const DxSetStore::DxSetDate &date : page)
                listed.append(date.uid);
            // A page shorter than the limit is the last. With a limit of 5 the pages hold 5, 5 and
            // 2; with 4 they hold 4, 4, 4 and then none, so an exact fit costs one more read.
            if (page.size() < limit)
                break;
            // The next page goes on after the last set of this one. The whole entry is kept, since
            // the date alone cannot say where within a tie to resume.
            last = page.constLast();
        }
        QList<qint64> expected;
        for (const DxSetStore::DxSetDate &date : all)
            expected.append(date.uid);
        QCOMPARE(listed, expected);
    }
}

void tst_DxSetStore::listedDatesAndOneSetReadAlone()
{
    // The list's keys and dates come in the order of the full sets and write
    // nothing; a set read alone gets its CounterID as the full read gives it.
    Db::Database &db = m_test->db();
    const QString insert = u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"DxDate\", "
                           "\"Narrative\", \"DX1\", \"Mod8\") VALUES (?, ?, ?, ?, ?, ?)"_s;
    // Two of the three sets share a date. The one added later has the higher key and is listed
    // first among them, so the order is "same date", "newest", "older".
    db.execute(insert, { Chart, Stamp, Stamp.addDays(-3), u"older"_s, u"TST1"_s, QVariant() });
    db.execute(insert, { Chart, Stamp.addSecs(60), Stamp, u"newest"_s, u"TST2"_s, u"Mild"_s });
    db.execute(
        insert, { Chart, Stamp.addSecs(120), Stamp, u"same date"_s, QVariant(), QVariant() });
    const QList<DxSetStore::DxSetDate> dates = DxSetStore::ChartSetDates(db, Chart, nullptr, 100);
    const QString counterIds = u"SELECT \"CounterID\" FROM \"tblDXSet\" ORDER BY \"UID\""_s;
    // This has to be checked before any full read, because ReadSet and ChartSets both fill in the
    // CounterID and would hide a write made by the date list.
    QCOMPARE(column(db, counterIds), (QVariantList { QVariant(), QVariant(), QVariant() }));
    // The set shown first, the newest, alone.
    QVERIFY(DxSetStore::ReadSet(db, dates.at(0).uid));
    // Only the row that was read has changed. It gets its own DateStamp, two minutes past the base
    // moment, and the other two are still Null.
    QCOMPARE(column(db, counterIds), (QVariantList { QVariant(), QVariant(), Stamp.addSecs(120) }));
    // This full read fills the two keys left over, so it must come after the check above. From
    // here on both ways of reading find the same stored CounterIDs.
    const QList<DxSetRecord> sets = DxSetStore::ChartSets(db, Chart);
    QCOMPARE(dates.size(), sets.size());
    for (qsizetype i = 0; i < sets.size(); ++i) {
        QCOMPARE(dates.at(i).uid, sets.at(i).uid);
        QCOMPARE(dates.at(i).dxDate, sets.at(i).dxDate);
        const std::optional<DxSetRecord> alone = DxSetStore::ReadSet(db, sets.at(i).uid);
        QVERIFY(alone);
        QCOMPARE(alone->narrative, sets.at(i).narrative);
        QCOMPARE(alone->counterId, sets.at(i).counterId);
        QCOMPARE(alone->dateStamp, sets.at(i).dateStamp);
        QCOMPARE(alone->ids, sets.at(i).ids);
        QCOMPARE(alone->modifiers, sets.at(i).modifiers);
    }
    QCOMPARE(sets.at(0).narrative, u"same date"_s);
    // The column Mod8 is index 7, the last slot written here. It shows that the modifiers are read
    // to their end.
    QCOMPARE(sets.at(1).modifiers[7], u"Mild"_s);
    QCOMPARE(sets.at(2).ids[0], u"TST1"_s);
    // A key beyond those stored gives an empty optional and not a blank set, so callers have to
    // test the result before using it.
    QVERIFY(!DxSetStore::ReadSet(db, sets.at(0).uid + 1000));
}

namespace {

// A counter row of tblVisitCounter, by what finds it.
struct CounterRow
{
    QString chart;
    int type;
    // Null stands for a row without a stamp, which no set may find.
    QVariant recordCreated;
    QVariant visitsAllowed;
};

// A set as stored (with or without its stamps) and the counter rows beside it.
struct SetWithCounters
{
    // Either stamp may be Null, and the cases differ mainly in which one is left to find the
    // counter by.
    QVariant dateStamp;
    QVariant counterId;
    QList<CounterRow> counters;
    // Without a value no counter may be found at all. That differs from 0, where a row is found
    // but holds no visits.
    std::optional<int> visitsShown; // the counter shown; 0 for one without a value
};

} // namespace

// The test table keeps its values in QVariant, which needs the type declared to Qt. The macro
// specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SetWithCounters)

void tst_DxSetStore::setReadWithItsCounter_data()
{
    const QVariant none;
    const QDateTime other = Stamp.addSecs(5);
    QTest::addColumn<SetWithCounters>("test");
    // Both stamps have a counter, 3 at the DateStamp and 8 at the CounterID. The CounterID
    // decides, so 8 is expected.
    QTest::newRow("its counter") << SetWithCounters { Stamp, other,
        { { Chart, 2, Stamp, 3 }, { Chart, 2, other, 8 } }, 8 };
    // A CounterID that finds nothing does not fall back to the DateStamp: the 3 stored there
    // belongs to another key and must not be shown.
    QTest::newRow("no counter row")
        << SetWithCounters { Stamp, other, { { Chart, 2, Stamp, 3 } }, std::nullopt };
    QTest::newRow("a counter without values")
        << SetWithCounters { Stamp, Stamp, { { Chart, 2, Stamp, none } }, 0 };
    QTest::newRow("no CounterID: the stamp's counter")
        << SetWithCounters { Stamp, none, { { Chart, 2, Stamp, 6 } }, 6 };
    QTest::newRow("no CounterID, no counter")
        << SetWithCounters { Stamp, none, { { Chart, 2, other, 6 } }, std::nullopt };
    // The set and the counter both have a Null stamp, yet they must not be matched: two Nulls are
    // not equal.
    QTest::newRow("no stamps at all")
        << SetWithCounters { none, none, { { Chart, 2, none, 6 } }, std::nullopt };
    // The stamp alone is not enough to find a counter. The 6 differs in the chart and the 7 in the
    // type, so neither is this set's.
    QTest::newRow("another chart's or type's counter") << SetWithCounters { Stamp, Stamp,
        { { u"D-200"_s, 2, Stamp, 6 }, { Chart, 1, Stamp, 7 } }, std::nullopt };
}

// The set with its counter read in one statement is what the set and then
// its counter read alone give, and its CounterID is written back alike.
void tst_DxSetStore::setReadWithItsCounter()
{
    QFETCH(SetWithCounters, test);
    Db::Database &db = m_test->db();
    const QString insertSet = u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", "
                              "\"CounterID\", \"DxDate\", \"DX1\") VALUES (?, ?, ?, ?, 'TST1')"_s;
    db.execute(insertSet, { Chart, test.dateStamp, test.counterId, Stamp });
    // The same set a second time, to be read as before.
    db.execute(insertSet, { Chart, test.dateStamp, test.counterId, Stamp });
    // The expiry is filled only where there are visits, so the case without values has a row with
    // both left Null.
    for (const CounterRow &counter : std::as_const(test.counters))
        db.execute(u"INSERT INTO \"tblVisitCounter\" (\"Chart\", \"Type\", \"RecordCreated\", "
                   "\"VisitsAllowed\", \"ExpiresOn\") VALUES (?, ?, ?, ?, ?)"_s,
            { counter.chart, counter.type, counter.recordCreated, counter.visitsAllowed,
                counter.visitsAllowed.isNull() ? QVariant() : QVariant(Stamp.addDays(30)) });
    const QVariantList uids = column(db, u"SELECT \"UID\" FROM \"tblDXSet\" ORDER BY \"UID\""_s);

    const std::optional<DxSetWithCounter> read
        = DxSetStore::ReadSetWithCounter(db, Chart, uids.at(0).toLongLong());
    QVERIFY(read);
    // The two-step way: the set first, then its counter. The order matters, as the counter is
    // looked up by the counterId that ReadSet may just have filled in from the DateStamp.
    const std::optional<DxSetRecord> alone = DxSetStore::ReadSet(db, uids.at(1).toLongLong());
    QVERIFY(alone);
    const std::optional<DxCounter> counterAlone
        = DxSetStore::ReadCounter(db, Chart, alone->counterId);

    QCOMPARE(read->set.uid, uids.at(0).toLongLong());
    QCOMPARE(read->set.ids[0], u"TST1"_s);
    QCOMPARE(read->set.dateStamp, alone->dateStamp);
    QCOMPARE(read->set.counterId, alone->counterId);
    // Both optionals are checked against the expected one before they are dereferenced below,
    // where an empty one must not be read.
    QCOMPARE(read->counter.has_value(), test.visitsShown.has_value());
    QCOMPARE(counterAlone.has_value(), test.visitsShown.has_value());
    if (test.visitsShown) {
        // toInt turns a Null into 0, which is how a counter without a value matches the expected
        // 0. The next check compares the raw values, so a Null and a stored 0 are still told
        // apart.
        QCOMPARE(read->counter->visitsAllowed.toInt(), *test.visitsShown);
        QCOMPARE(read->counter->visitsAllowed, counterAlone->visitsAllowed);
        QCOMPARE(read->counter->expiresOn, counterAlone->expiresOn);
    }
    // A set without a CounterID has its DateStamp written as one.
    const QVariant written = test.counterId.isNull() ? test.dateStamp : test.counterId;
    QCOMPARE(column(db, u"SELECT \"CounterID\" FROM \"tblDXSet\" ORDER BY \"UID\""_s),
        (QVariantList { written, written }));
    QVERIFY(!DxSetStore::ReadSetWithCounter(db, Chart, uids.at(1).toLongLong() + 1000));
}

void tst_DxSetStore::listedDateText_data()
{
    QTest::addColumn<QDateTime>("dxDate");
    QTest::addColumn<QString>("text");
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 3, 2), QTime(15, 4, 5))
                               << u"3/2/2026 3:04:05 PM"_s;
    // An hour of 0 is written as 12 AM. The day and month have no leading zeros, but the minutes
    // and seconds do.
    QTest::newRow("a second past midnight")
        << QDateTime(QDate(2026, 12, 14), QTime(0, 0, 1)) << u"12/14/2026 12:00:01 AM"_s;
    QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 14), QTime(0, 0))
                              << u"12/14/2026 12:00:00 AM"_s;
    // Day zero of the serial dates used by Office and OLE. It is kept as a case because formatting
    // by those rules often drops that day and leaves only the time.
    QTest::newRow("zero day") << QDateTime(QDate(1899, 12, 30), QTime(9, 30))
                              << u"12/30/1899 9:30:00 AM"_s;
    // A set without a date has an invalid QDateTime, and its entry in the list is blank.
    QTest::newRow("none") << QDateTime() << QString();
}

void tst_DxSetStore::listedDateText()
{
    // The list shows the date and the time, also at midnight and on the zero day.
    QFETCH(QDateTime, dxDate);
    QFETCH(QString, text);
    QCOMPARE(DxSetList::text(dxDate), text);
}

void tst_DxSetStore::failedSaveLeavesTheStoredSet()
{
    Db::Database &db = m_test->db();
    DxSetRecord set = newSet();
    set.ids[0] = u"TST1"_s;
    DxSetStore::Save(db, Chart, set, { QVariant(), 3 });

    // The handheld's queue cannot be written: nothing of the save stays.
    db.execute(u"DROP TABLE \"tblQZPatDXChanges\""_s);
    db.refreshSchema();
    // The edit is made on a copy that already has its key, so the failing save is one over a
    // stored row and would change it in place.
    DxSetRecord edited = set;
    edited.ids[0] = u"TST2"_s;
    // The error must reach the caller. The two checks after it show that the set row still has
    // TST1 and the counter 3, so neither half of the failed save was kept.
    QVERIFY_THROWS_EXCEPTION(SpinologError, DxSetStore::Save(db, Chart, edited, { QVariant(), 5 }));
    QCOMPARE(column(db, u"SELECT \"DX1\" FROM \"tblDXSet\""_s), QVariantList { u"TST1"_s });
    QCOMPARE(
        column(db, u"SELECT \"VisitsAllowed\" FROM \"tblVisitCounter\""_s), QVariantList { 3 });
}

void tst_DxSetStore::visitsAllowedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    // Whether the text was accepted. The value alone cannot tell, because empty text is accepted
    // as Null and refused text gives Null as well.
    QTest::addColumn<bool>("numeric");
    QTest::newRow("12") << u"12"_s << QVariant(12) << true;
    QTest::newRow("-3 stored by another program is kept") << u"-3"_s << QVariant(-3) << true;
    QTest::newRow("1.5 is no whole number") << u"1.5"_s << QVariant() << false;
    // A fraction is refused outright and not rounded, so a slip in typing cannot turn into a
    // different number of visits.
    QTest::newRow("12.5 is never 13") << u"12.5"_s << QVariant() << false;
    QTest::newRow("1e2 is no whole number") << u"1e2"_s << QVariant() << false;
    QTest::newRow("empty is Null") << u""_s << QVariant() << true;
    QTest::newRow("abc") << u"abc"_s << QVariant() << false;
    QTest::newRow("too large") << u"1e12"_s << QVariant() << false;
}

void tst_DxSetStore::visitsAllowedText()
{
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QFETCH(bool, numeric);
    // Starts as false, so an accepted text passes only if the call really sets it.
    bool ok = false;
    QCOMPARE(DxSetStore::VisitsAllowedValue(text, &ok), value);
    QCOMPARE(ok, numeric);
}

namespace {

// One set saved on two workstations. Both showed it with the code TST1, the
// narrative "Shown" and a counter of `shownVisits` visits (Null: none, the
// box showing "0") expiring 6/30/2005; the other saves `theirs` first, then
// this one saves `mine` over what it showed.
struct TwoSaves
{
    using Edit = std::function<void(DxSetRecord &, DxCounter &)>;
    // An edit changes a set and its counter in place. Each side's edit is applied to its own copy,
    // so one side does not see what the other did.
    QVariant shownVisits;
    Edit theirs;
    Edit mine;
    // Whether this side's save has to throw. If it does, not even the values that could have been
    // merged may be written.
    bool refused;
};

const QDateTime ShownExpiry(QDate(2005, 6, 30), QTime(0, 0));

void narrative(DxSetRecord &set, const QString &text)
{
    set.narrative = text;
}

} // namespace

Q_DECLARE_METATYPE(TwoSaves)

void tst_DxSetStore::twoWorkstationsSaveOneSet_data()
{
    using Set = DxSetRecord;
    using Counter = DxCounter;
    // These helpers build the edits used in the rows below. The edits capture by value because
    // they run later, when the arguments they were made from are gone.
    const auto code = [](int slot, const QString &id) {
        return [=](Set &set, Counter &) { set.ids[slot] = id; };
    };
    const auto text
        = [](const QString &what) { return [=](Set &set, Counter &) { narrative(set, what); }; };
    const auto visits
        = [](int count) { return [=](Set &, Counter &counter) { counter.visitsAllowed = count; }; };
    // Joins two edits into one, run one after the other on the same set and counter, for the cases
    // where a workstation changes more than one thing.
    const auto both = [](const TwoSaves::Edit &one, const TwoSaves::Edit &other) {
        return [=](Set &set, Counter &counter) {
            one(set, counter);
            other(set, counter);
        };
    };
    const QVariant none;
    QTest::addColumn<TwoSaves>("test");
    // Each row gives the visits shown, the other workstation's edit, this one's edit and whether
    // this save is refused.
    QTest::newRow("my narrative, their code: both")
        << TwoSaves { 12, code(1, u"THEIR"_s), text(u"Mine"_s), false };
    QTest::newRow("my code, their date: both")
        << TwoSaves { 12, [](Set &set, Counter &) { set.dxDate = set.dxDate.addDays(1); },
               code(1, u"MINE"_s), false };
    QTest::newRow("both the narrative: refused")
        << TwoSaves { 12, text(u"Theirs"_s), text(u"Mine"_s), true };
    // The slots 2 and 1 do not collide, but merging them would make a list of codes that neither
    // user saw, so the save is refused.
    QTest::newRow("codes in different slots: refused, one list")
        << TwoSaves { 12, code(2, u"THEIR"_s), code(1, u"MINE"_s), true };
    QTest::newRow("a modifier here, a code there: refused, one list") << TwoSaves { 12,
        code(1, u"THEIR"_s), [](Set &set, Counter &) { set.modifiers[0] = u"Mild"_s; }, true };
    QTest::newRow("their visits beside my narrative: both")
        << TwoSaves { 12, visits(20), text(u"Mine"_s), false };
    QTest::newRow("their expiry beside my visits: both") << TwoSaves { 12,
        [](Set &, Counter &counter) { counter.expiresOn = QDate(2027, 1, 31).startOfDay(); },
        visits(15), false };
    QTest::newRow("both the visits: refused") << TwoSaves { 12, visits(20), visits(15), true };
    // The box shows 0 where Null is stored. Compared with the stored value that would look like an
    // edit and clash with the 20; compared with the box it is no change, and 20 stands.
    QTest::newRow("no visits shown as 0, theirs set: the 0 is no change of mine")
        << TwoSaves { none, visits(20), text(u"Mine"_s), false };
    // Here 15 differs from the 0 shown and so is a real edit, while the other side went from Null
    // to 20. Both changed the visits, and the save is refused.
    QTest::newRow("no visits shown as 0, theirs set and mine typed: refused")
        << TwoSaves { none, visits(20), visits(15), true };
    // The narrative was changed on one side and the code on the other, so the set alone would
    // merge. The visits, 20 against 15, do not, and that must hold back the set as well.
    QTest::newRow("the set merges, its counter overlaps: nothing written") << TwoSaves { 12,
        both(text(u"Theirs"_s), visits(20)), both(code(1, u"MINE"_s), visits(15)), true };
}

// Each value only one side changed keeps that change; one both changed to
// different values refuses the whole save, which writes nothing and leaves
// the user's edits as they were. The codes are one list; the user's change
// of the counter is measured from what the boxes showed.
void tst_DxSetStore::twoWorkstationsSaveOneSet()
{
    QFETCH(TwoSaves, test);
    Db::Database &db = m_test->db();
    DxSetRecord shownSet = newSet();
    shownSet.ids[0] = u"TST1"_s;
    narrative(shownSet, u"Shown"_s);
    // This save gives the shown set its key and settles its counterId. The later reads of the
    // stored set and counter go by these.
    DxSetStore::Save(db, Chart, shownSet, { ShownExpiry, test.shownVisits });
    const std::optional<DxCounter> storedCounter
        = DxSetStore::ReadCounter(db, Chart, shownSet.counterId);
    QVERIFY(storedCounter);
    // The box shows no visits as "0".
    const DxCounter onScreen { storedCounter->expiresOn,
        storedCounter->visitsAllowed.isNull() ? QVariant(0) : storedCounter->visitsAllowed };
    DxSetShown shown;
    // Both forms of the counter are remembered. The stored one tells whether another workstation
    // changed it, the one on screen whether this user did.
    shown.remember(shownSet, storedCounter, onScreen);

    DxSetRecord theirSet = shownSet;
    DxCounter theirCounter = *storedCounter;
    test.theirs(theirSet, theirCounter);
    // Saved through a copy, since Save may write to its record. The set with only the other user's
    // edits is kept for comparison.
    DxSetRecord written = theirSet;
    DxSetStore::Save(db, Chart, written, theirCounter);

    DxSetRecord mySet = shownSet;
    // Starts from the boxes and not from the stored counter, as a window would: visits left
    // untouched are handed over as 0 even when Null is stored.
    DxCounter myCounter = onScreen;
    test.mine(mySet, myCounter);
    // SaveOverShown works on this copy. The edits as made stay in mySet, so it can be checked
    // whether a refusal left them alone and what a merge changed.
    DxSetRecord saved = mySet;
    // These read the database anew at each call, so they give what is stored after the save. They
    // dereference without a check, relying on the rows saved above.
    const auto storedSet = [&] { return *DxSetStore::ReadSet(db, shownSet.uid); };
    const auto counterNow = [&] { return *DxSetStore::ReadCounter(db, Chart, shownSet.counterId); };
    try {
        DxSetStore::SaveOverShown(db, Chart, saved, myCounter, shown);
        // Reached only when the save did not throw, which is wrong for a case that must be
        // refused.
        QVERIFY2(!test.refused, "saved over a value both changed");
    } catch (const SpinologError &error) {
        QVERIFY2(test.refused, qPrintable(error.description()));
        QCOMPARE(error.number(), int(ErrorNumber::ChangedByOther));
        // Checked before the stored values are read: inside an open transaction the same
        // connection would see its own unfinished writes.
        QVERIFY(!db.inTransaction());
        // Nothing written: the other workstation's set and counter stand,
        // and the user's edits are as they were.
        QCOMPARE(storedSet().narrative, theirSet.narrative);
        QCOMPARE(storedSet().ids, theirSet.ids);
        QCOMPARE(storedSet().modifiers, theirSet.modifiers);
        QCOMPARE(counterNow().visitsAllowed, theirCounter.visitsAllowed);
        QCOMPARE(saved.narrative, mySet.narrative);
        QCOMPARE(saved.ids, mySet.ids);
        // A refused case ends here. What follows describes a merge and does not apply when nothing
        // was written.
        return;
    }
    // The reference: a value the user changed from what was shown is the
    // user's, any other is the other workstation's; the codes as one list,
    // the counter's values from what the boxes showed.
    const auto pick = [](const auto &mine, const auto &shownValue, const auto &theirs) {
        // With 12 shown and 20 saved by the other side, an untouched 12 gives 20. With 12 shown
        // and 15 typed it gives 15. A clash of both has already left the test above.
        return mine != shownValue ? mine : theirs;
    };
    // A change to any code or any modifier makes the whole list this user's, so both arrays are
    // taken from the same side and a modifier stays with its code.
    const bool myCodes = mySet.ids != shownSet.ids || mySet.modifiers != shownSet.modifiers;
    const DxSetRecord now = storedSet();
    QCOMPARE(now.narrative, pick(mySet.narrative, shownSet.narrative, theirSet.narrative));
    QCOMPARE(now.dxDate, pick(mySet.dxDate, shownSet.dxDate, theirSet.dxDate));
    QCOMPARE(now.ids, myCodes ? mySet.ids : theirSet.ids);
    QCOMPARE(now.modifiers, myCodes ? mySet.modifiers : theirSet.modifiers);
    // The record handed in now holds the merged set, including what the other side changed, so the
    // caller can go on from what is stored.
    QCOMPARE(saved.narrative, now.narrative);
    QCOMPARE(saved.ids, now.ids);
    const DxCounter counter = counterNow();
    // Compared as numbers because an unset count is Null on one side and 0 on the other. For Null
    // shown as 0, then 20 saved elsewhere, the pick is 20.
    QCOMPARE(counter.visitsAllowed.toInt(),
        pick(myCounter.visitsAllowed.toInt(), onScreen.visitsAllowed.toInt(),
            theirCounter.visitsAllowed.toInt()));
    QCOMPARE(counter.expiresOn.toDateTime().date(),
        pick(myCounter.expiresOn.toDateTime().date(), onScreen.expiresOn.toDateTime().date(),
            theirCounter.expiresOn.toDateTime().date()));
}

// Another workstation raises the visits allowed of a set shown here; this
// one saves its narrative: the visits allowed stay as that workstation
// saved them, also at this one's next save, and a later edit of them here
// is a change over one not seen.
void tst_DxSetStore::counterSavedElsewhereIsKept()
{
    Db::Database &db = m_test->db();
    DxSetRecord set = newSet();
    set.ids[0] = u"TST1"_s;
    DxSetStore::Save(db, Chart, set, { QVariant(), 12 });
    const std::optional<DxCounter> read = DxSetStore::ReadCounter(db, Chart, set.counterId);
    QVERIFY(read);
    DxSetShown shown;
    // The visits are 12 and not Null, so the stored counter and the one on screen are the same
    // here.
    shown.remember(set, read, *read);
    const auto storedVisits
        = [&] { return DxSetStore::ReadCounter(db, Chart, set.counterId)->visitsAllowed.toInt(); };

    DxSetRecord theirs = set;
    DxSetStore::Save(db, Chart, theirs, { read->expiresOn, 20 });

    DxSetRecord mine = set;
    mine.narrative = u"Mine"_s;
    // The counter handed over still says 12, the number in the boxes. That equals what was shown,
    // so it counts as untouched and the stored 20 is kept.
    DxSetStore::SaveOverShown(db, Chart, mine, *read, shown);
    QCOMPARE(storedVisits(), 20);
    // Saved again with the boxes as they were: still theirs.
    mine.narrative = u"Mine again"_s;
    // The boxes still say 12. Had the first save taken the 20 as shown, this 12 would now look
    // like an edit and overwrite it, so the measure must stay what the boxes held.
    DxSetStore::SaveOverShown(db, Chart, mine, *read, shown);
    QCOMPARE(storedVisits(), 20);

    try {
        // Now 15 differs from the 12 in the boxes, and the stored 20 differs from it too. This
        // user has not seen the 20, so the save is refused even though the two before it went
        // through.
        DxSetStore::SaveOverShown(db, Chart, mine, { read->expiresOn, 15 }, shown);
        QFAIL("saved over a change not seen here");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), int(ErrorNumber::ChangedByOther));
    }
    // Read after the refusal to show that the 15 was not written on the way to the error.
    QCOMPARE(storedVisits(), 20);
}

QTEST_MAIN(tst_DxSetStore)
#include "tst_dxsetstore.moc"
