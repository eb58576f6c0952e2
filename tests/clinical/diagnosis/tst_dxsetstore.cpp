// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosistest.h"

#include "clinical/diagnosis/dxsetlist.h"
#include "clinical/diagnosis/dxsetstore.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QTest>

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
    void listedDateText_data();
    void listedDateText();
    void failedSaveLeavesTheStoredSet();
    void visitsAllowedText_data();
    void visitsAllowedText();
    void mergeWithAnotherWorkstationsSave_data();
    void mergeWithAnotherWorkstationsSave();
    void counterSavedElsewhereIsKept();
    void saveOverShownWritesAllOrNothing();

private:
    std::unique_ptr<PatientTestSession> m_test;
};

namespace {

const QDateTime Stamp(QDate(2026, 3, 2), QTime(9, 30));

DxSetRecord newSet(const QDateTime &stamp = Stamp)
{
    DxSetRecord set;
    set.dateStamp = stamp;
    set.counterId = stamp;
    set.dxDate = stamp;
    return set;
}

int count(Db::Database &db, const QString &sql, const QVariantList &values = {})
{
    return int(column(db, sql, values).size());
}

} // namespace

void tst_DxSetStore::init()
{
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
    set.ids[1] = u"TST1"_s;
    set.modifiers[1] = u"Acute"_s;
    set.ids[3] = u"TST2"_s;
    DxSetStore::Save(db, Chart, set, { QVariant(), 12 });
    QVERIFY(set.isStored());

    Db::Recordset row = db.openRecordset(u"SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ?"_s,
        Db::RecordsetType::Snapshot, { Chart });
    QVERIFY(!row.eof());
    QCOMPARE(row.value(u"DX2"_s).toString(), u"TST1"_s);
    QCOMPARE(row.value(u"Mod2"_s).toString(), u"Acute"_s);
    QCOMPARE(row.value(u"DX4"_s).toString(), u"TST2"_s);
    for (const char *empty : { "DX1", "DX3", "DX5", "DX8", "Mod1", "Narrative" }) {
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
    const qint64 uid = set.uid;
    set.ids[0] = u"TST2"_s;
    set.dxDate = Stamp.addDays(1);
    DxSetStore::Save(db, Chart, set, { QVariant(), 8 });

    QCOMPARE(set.uid, uid);
    QCOMPARE(count(db, u"SELECT \"UID\" FROM \"tblDXSet\""_s), 1);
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
    Db::Database &db = m_test->db();
    DxSetRecord set = newSet();
    set.narrative = u"x"_s;
    set.dxDate = Stamp.addDays(-3);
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
    const std::optional<DxCounter> counter = DxSetStore::ReadCounter(db, Chart, set.counterId);
    QVERIFY(counter);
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
        DxSetRecord record = newSet(DxSetStore::FreeStamp(db, Chart, overridden));
        record.narrative = u"Set %1"_s.arg(set);
        DxSetStore::Save(db, Chart, record, {});
        stamps.append(record.dateStamp);
    }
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
    DxSetRecord first = newSet();
    first.ids[0] = u"TST1"_s;
    DxSetRecord second = newSet();
    second.ids[0] = u"TST2"_s;
    DxSetStore::Save(db, Chart, first, { QVariant(), 5 });
    DxSetStore::Save(db, Chart, second, { QVariant(), 9 });

    QVERIFY(first.uid != second.uid);
    QCOMPARE(second.dateStamp, Stamp.addSecs(1));
    QCOMPARE(second.counterId, Stamp.addSecs(1));
    QCOMPARE(column(db, u"SELECT \"DX1\" FROM \"tblDXSet\" ORDER BY \"DateStamp\""_s),
        (QVariantList { u"TST1"_s, u"TST2"_s }));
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
    QCOMPARE(again.counterId, Stamp.addSecs(1));
    QCOMPARE(column(db, counters), (QVariantList { 4, 2, 7 }));
}

void tst_DxSetStore::setWithoutCounterIdGetsItsStamp()
{
    Db::Database &db = m_test->db();
    db.execute(u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"DxDate\", \"DX1\") "
               "VALUES (?, ?, ?, 'TST1')"_s,
        { Chart, Stamp, Stamp });
    const QList<DxSetRecord> sets = DxSetStore::ChartSets(db, Chart);
    QCOMPARE(sets.size(), 1);
    QCOMPARE(sets.first().counterId, Stamp);
    QCOMPARE(column(db, u"SELECT \"CounterID\" FROM \"tblDXSet\""_s), QVariantList { Stamp });
    QVERIFY2(!DxSetStore::ReadCounter(db, Chart, Stamp), "a set without a counter row has none");
}

void tst_DxSetStore::listedDatesAndOneSetReadAlone()
{
    // The list's keys and dates come in the order of the full sets and write
    // nothing; a set read alone gets its CounterID as the full read gives it.
    Db::Database &db = m_test->db();
    const QString insert = u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"DxDate\", "
                           "\"Narrative\", \"DX1\", \"Mod8\") VALUES (?, ?, ?, ?, ?, ?)"_s;
    db.execute(insert, { Chart, Stamp, Stamp.addDays(-3), u"older"_s, u"TST1"_s, QVariant() });
    db.execute(insert, { Chart, Stamp.addSecs(60), Stamp, u"newest"_s, u"TST2"_s, u"Mild"_s });
    db.execute(
        insert, { Chart, Stamp.addSecs(120), Stamp, u"same date"_s, QVariant(), QVariant() });
    const QList<DxSetStore::DxSetDate> dates = DxSetStore::ChartSetDates(db, Chart);
    const QString counterIds = u"SELECT \"CounterID\" FROM \"tblDXSet\" ORDER BY \"UID\""_s;
    QCOMPARE(column(db, counterIds), (QVariantList { QVariant(), QVariant(), QVariant() }));
    // The set shown first, the newest, alone.
    QVERIFY(DxSetStore::ReadSet(db, dates.at(0).uid));
    QCOMPARE(column(db, counterIds), (QVariantList { QVariant(), QVariant(), Stamp.addSecs(120) }));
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
    QCOMPARE(sets.at(1).modifiers[7], u"Mild"_s);
    QCOMPARE(sets.at(2).ids[0], u"TST1"_s);
    QVERIFY(!DxSetStore::ReadSet(db, sets.at(0).uid + 1000));
}

void tst_DxSetStore::listedDateText_data()
{
    QTest::addColumn<QDateTime>("dxDate");
    QTest::addColumn<QString>("text");
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 3, 2), QTime(15, 4, 5))
                               << u"3/2/2026 3:04:05 PM"_s;
    QTest::newRow("a second past midnight")
        << QDateTime(QDate(2026, 12, 14), QTime(0, 0, 1)) << u"12/14/2026 12:00:01 AM"_s;
    QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 14), QTime(0, 0))
                              << u"12/14/2026 12:00:00 AM"_s;
    QTest::newRow("zero day") << QDateTime(QDate(1899, 12, 30), QTime(9, 30))
                              << u"12/30/1899 9:30:00 AM"_s;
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
    DxSetRecord edited = set;
    edited.ids[0] = u"TST2"_s;
    QVERIFY_THROWS_EXCEPTION(SpinologError, DxSetStore::Save(db, Chart, edited, { QVariant(), 5 }));
    QCOMPARE(column(db, u"SELECT \"DX1\" FROM \"tblDXSet\""_s), QVariantList { u"TST1"_s });
    QCOMPARE(
        column(db, u"SELECT \"VisitsAllowed\" FROM \"tblVisitCounter\""_s), QVariantList { 3 });
}

void tst_DxSetStore::visitsAllowedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("numeric");
    QTest::newRow("12") << u"12"_s << QVariant(12) << true;
    QTest::newRow("-3") << u"-3"_s << QVariant(-3) << true;
    QTest::newRow("1.5 rounds") << u"1.5"_s << QVariant(2) << true;
    QTest::newRow("empty is Null") << u""_s << QVariant() << true;
    QTest::newRow("abc") << u"abc"_s << QVariant() << false;
    QTest::newRow("too large") << u"1e12"_s << QVariant() << false;
}

void tst_DxSetStore::visitsAllowedText()
{
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QFETCH(bool, numeric);
    bool ok = false;
    QCOMPARE(DxSetStore::VisitsAllowedValue(text, &ok), value);
    QCOMPARE(ok, numeric);
}

// Two workstations saving one set: a field only one of them changed keeps
// that change; one both changed differently is refused and nothing is taken.
// The codes are one list, not merged slot by slot.
void tst_DxSetStore::mergeWithAnotherWorkstationsSave_data()
{
    QTest::addColumn<QString>("mine"); // what this user changed: narrative, code, date or nothing
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<bool>("refused");
    QTest::newRow("my narrative, their code") << u"narrative"_s << u"code"_s << false;
    QTest::newRow("my code, their date") << u"code"_s << u"date"_s << false;
    QTest::newRow("nothing of mine, their narrative") << QString() << u"narrative"_s << false;
    QTest::newRow("both the narrative") << u"narrative"_s << u"narrative"_s << true;
    QTest::newRow("codes in different slots") << u"code"_s << u"other slot"_s << true;
}

void tst_DxSetStore::mergeWithAnotherWorkstationsSave()
{
    QFETCH(QString, mine);
    QFETCH(QString, theirs);
    QFETCH(bool, refused);
    DxSetRecord shown;
    shown.uid = 4;
    shown.dxDate = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    shown.narrative = u"Low back pain"_s;
    shown.ids[0] = u"724.2"_s;
    const auto change = [&](DxSetRecord set, const QString &what, const QString &by) {
        if (what == u"narrative"_s)
            set.narrative = by;
        else if (what == u"code"_s)
            set.ids[1] = by;
        else if (what == u"other slot"_s)
            set.ids[2] = by;
        else if (what == u"date"_s)
            set.dxDate = set.dxDate.addDays(1);
        return set;
    };
    DxSetRecord edited = change(shown, mine, u"847.2"_s);
    const DxSetRecord stored = change(shown, theirs, u"739.3"_s);
    const DxSetRecord before = edited;
    try {
        DxSetStore::mergeSavedElsewhere(edited, shown, stored);
        QVERIFY2(!refused, "merged over a field both changed");
    } catch (const SpinologError &error) {
        QVERIFY2(refused, qPrintable(error.description()));
        QCOMPARE(error.number(), int(ErrorNumber::ChangedByOther));
        QCOMPARE(edited.narrative, before.narrative);
        QCOMPARE(edited.ids, before.ids);
        return;
    }
    // Each side's change is in the merged set.
    QCOMPARE(edited.narrative, (mine == u"narrative"_s ? before : stored).narrative);
    QCOMPARE(edited.ids[1], mine == u"code"_s ? u"847.2"_s : stored.ids[1]);
    QCOMPARE(edited.dxDate, stored.dxDate);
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
    const DxCounterShown shown { read, *read };
    const auto storedVisits
        = [&] { return DxSetStore::ReadCounter(db, Chart, set.counterId)->visitsAllowed.toInt(); };

    DxSetRecord theirs = set;
    DxSetStore::Save(db, Chart, theirs, { read->expiresOn, 20 });

    DxCounter mine = shown.onScreen;
    const DxCounterShown next = DxSetStore::mergeCounterSavedElsewhere(
        mine, shown, DxSetStore::ReadCounter(db, Chart, set.counterId));
    set.narrative = u"Mine"_s;
    DxSetStore::Save(db, Chart, set, mine);
    QCOMPARE(storedVisits(), 20);

    DxCounter again = shown.onScreen;
    DxSetStore::mergeCounterSavedElsewhere(
        again, next, DxSetStore::ReadCounter(db, Chart, set.counterId));
    QCOMPARE(again.visitsAllowed.toInt(), 20);

    DxCounter typed { read->expiresOn, 15 };
    try {
        DxSetStore::mergeCounterSavedElsewhere(
            typed, next, DxSetStore::ReadCounter(db, Chart, set.counterId));
        QFAIL("merged over a change not seen here");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), int(ErrorNumber::ChangedByOther));
        QCOMPARE(typed.visitsAllowed.toInt(), 15);
    }
}

void tst_DxSetStore::saveOverShownWritesAllOrNothing()
{
    Db::Database &db = m_test->db();
    DxSetRecord set = newSet();
    set.ids[0] = u"TST1"_s;
    set.narrative = u"Shown"_s;
    DxSetStore::Save(db, Chart, set, { QVariant(), 12 });
    const DxSetRecord shown = set;
    const std::optional<DxCounter> read = DxSetStore::ReadCounter(db, Chart, set.counterId);
    QVERIFY(read);
    const DxCounterShown counterShown { read, *read };

    // Another workstation changes the narrative and the visits allowed.
    DxSetRecord theirs = set;
    theirs.narrative = u"Theirs"_s;
    DxSetStore::Save(db, Chart, theirs, { read->expiresOn, 20 });
    const auto stored = [&] { return *DxSetStore::ReadSet(db, set.uid); };
    const auto storedVisits
        = [&] { return DxSetStore::ReadCounter(db, Chart, set.counterId)->visitsAllowed.toInt(); };

    // The set alone would merge, the counter overlaps: nothing is written.
    DxSetRecord mine = shown;
    mine.ids[1] = u"TST2"_s;
    DxCounter typed { read->expiresOn, 15 };
    try {
        DxSetStore::SaveOverShown(db, Chart, mine, typed, shown, counterShown);
        QFAIL("saved over a change not seen here");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), int(ErrorNumber::ChangedByOther));
    }
    QCOMPARE(stored().ids[1], QString());
    QCOMPARE(stored().narrative, u"Theirs"_s);
    QCOMPARE(storedVisits(), 20);
    QCOMPARE(mine.ids[1], u"TST2"_s);
    QCOMPARE(typed.visitsAllowed.toInt(), 15);

    // Without the overlap both merge in one save.
    DxCounter untouched = counterShown.onScreen;
    DxSetStore::SaveOverShown(db, Chart, mine, untouched, shown, counterShown);
    QCOMPARE(stored().ids[1], u"TST2"_s);
    QCOMPARE(stored().narrative, u"Theirs"_s);
    QCOMPARE(mine.narrative, u"Theirs"_s);
    QCOMPARE(storedVisits(), 20);
}

QTEST_MAIN(tst_DxSetStore)
#include "tst_dxsetstore.moc"
