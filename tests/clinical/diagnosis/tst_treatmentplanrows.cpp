// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosistest.h"

#include "clinical/diagnosis/treatmentplanrows.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace DiagnosisTest;

// The treatment plan's visit records: the newest read alone, the window's
// saves adding a record once and rewriting it after, and the version a
// save compares.
class tst_TreatmentPlanRows : public QObject
{
    Q_OBJECT

private slots:
    // Every test function gets its own session, made here and dropped in cleanup(), so the rows
    // one of them adds are not passed on in the session object.
    void init();
    void cleanup();

    void newestPlanOfTheChartIsRead();
    void firstWriteAddsLaterWritesRewrite();
    void planDeletedElsewhereIsAddedAgain();
    void versionMovesWithEveryStoredChange();

private:
    Db::Database &db() { return m_test->db(); }
    QVariant addPlan(
        const QString &chart, const QString &type, const QDateTime &created, const QVariant &data);
    // Chart, Type, Created, Data, EnteredBy and DesktopUsed of the row; none when gone.
    QVariantList planRow(const QVariant &key);
    // The chart's plans, oldest added first, and its handheld mirror.
    QVariantList plans();
    QVariantList mirror();

    std::unique_ptr<PatientTestSession> m_test;
};

namespace {

// A time on a whole second, so a test can add milliseconds to the clock and see whether they reach
// the stored Created.
const QDateTime Monday(QDate(2026, 3, 2), QTime(9, 30));

} // namespace

void tst_TreatmentPlanRows::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
}

void tst_TreatmentPlanRows::cleanup()
{
    // The clock is set through static calls and would outlive the session, so a time set by one
    // test is taken back before the next one starts.
    Clock::reset();
    m_test.reset();
}

// Inserts the row by plain SQL, not through TreatmentPlanRows::write, so a test can choose Created
// and Type freely and put rows there as another workstation would.
QVariant tst_TreatmentPlanRows::addPlan(
    const QString &chart, const QString &type, const QDateTime &created, const QVariant &data)
{
    db().execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
                 "VALUES (?, ?, ?, ?)"_s,
        { chart, type, created, data });
    // The new row's key is taken as the highest RecordID, which holds as long as keys grow and
    // nothing else inserts between the two statements.
    return column(db(), u"SELECT MAX(\"RecordID\") FROM \"SG_DSD\""_s).value(0);
}

void tst_TreatmentPlanRows::newestPlanOfTheChartIsRead()
{
    // A chart without plans gives an invalid version. Data alone could not tell this from a plan
    // whose data is null, as the end of this test shows.
    TreatmentPlanRows::Stored none = TreatmentPlanRows::newest(db(), Chart);
    QVERIFY(none.data.isEmpty());
    QVERIFY(!none.version.isValid());

    addPlan(Chart, u"P"_s, Monday, u"< ><V1><><older>"_s);
    // The newest plan is added second of three, so neither the first nor the last key finds it:
    // Created, seven days on against zero and three, has to decide.
    addPlan(Chart, u"P"_s, Monday.addDays(7), u"< ><V2><><newest>"_s);
    addPlan(Chart, u"P"_s, Monday.addDays(3), u"< ><V1><><between>"_s);
    // Newer rows of another type and of another chart are no plan of it.
    addPlan(Chart, u"PC"_s, Monday.addDays(9), u"<complaint>"_s);
    // Nine days on is later than the seven of the expected plan, so a query that left out the
    // chart or the type would return one of these two rows.
    addPlan(u"D-101"_s, u"P"_s, Monday.addDays(9), u"< ><V1><><theirs>"_s);
    const TreatmentPlanRows::Stored stored = TreatmentPlanRows::newest(db(), Chart);
    QCOMPARE(stored.data, u"< ><V2><><newest>"_s);
    QVERIFY(stored.version.isValid());

    // A newest plan without data is a plan all the same, shown empty.
    addPlan(Chart, u"P"_s, Monday.addDays(8), QVariant(QMetaType(QMetaType::QString)));
    // Eight days on makes the row without data the newest. The reader must not fall back to the
    // older plan that has text, and the version must differ from that plan's.
    const TreatmentPlanRows::Stored empty = TreatmentPlanRows::newest(db(), Chart);
    QVERIFY(empty.data.isEmpty());
    QVERIFY(empty.version.isValid());
    QVERIFY(empty.version != stored.version);
}

QVariantList tst_TreatmentPlanRows::planRow(const QVariant &key)
{
    Db::Recordset rs = db().openRecordset(
        u"SELECT \"Chart\", \"Type\", \"Created\", \"Data\", \"EnteredBy\", \"DesktopUsed\" "
        "FROM \"SG_DSD\" WHERE \"RecordID\" = ?"_s,
        Db::RecordsetType::Snapshot, { key });
    if (rs.eof())
        return {};
    QVariantList values;
    // Field 2 is Created. It is turned into a QDateTime so that it compares equal to the expected
    // time whatever type the recordset hands over.
    for (int field = 0; field < 6; ++field)
        values.append(field == 2 ? QVariant(rs.value(field).toDateTime()) : rs.value(field));
    return values;
}

QVariantList tst_TreatmentPlanRows::plans()
{
    return column(db(),
        u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = 'P' "
        "ORDER BY \"RecordID\""_s,
        { Chart });
}

QVariantList tst_TreatmentPlanRows::mirror()
{
    // The mirror row is found by chart and type joined with a tilde in its Type column, not by the
    // key of the plan's record.
    return column(db(), u"SELECT \"Data\" FROM \"tblQZFindings\" WHERE \"Type\" = ?"_s,
        { QString(Chart + u"~P"_s) });
}

void tst_TreatmentPlanRows::firstWriteAddsLaterWritesRewrite()
{
    // An older plan is already there. A write with a null key must add a second record beside it
    // and not rewrite the newest one it finds.
    addPlan(Chart, u"P"_s, Monday.addDays(-7), u"< ><V1><><last week>"_s);
    // The clock stands 400 milliseconds past 9:30:00, yet the row is expected with exactly
    // 9:30:00.
    Clock::setNow(Monday.addMSecs(400));
    const QVariant key
        = TreatmentPlanRows::write(db(), Chart, QVariant(), u"< ><V2><M1:R1~><first>"_s, u"DOC"_s);
    QVERIFY(!key.isNull());
    // Created to the second, as the note lists it.
    QCOMPARE(planRow(key),
        (QVariantList {
            Chart, u"P"_s, Monday, u"< ><V2><M1:R1~><first>"_s, u"DOC"_s, u"*PUBLIC"_s }));
    QCOMPARE(mirror(), QVariantList { u"< ><V2><M1:R1~><first>"_s });

    // Ten minutes later the same key is written again. Data and EnteredBy must change, while
    // Created keeps the time of the first write.
    Clock::setNow(Monday.addSecs(600));
    const QVariant again
        = TreatmentPlanRows::write(db(), Chart, key, u"< ><V2><M1:R1, R2~><second>"_s, u"PLD"_s);
    QCOMPARE(again, key);
    QCOMPARE(planRow(key),
        (QVariantList {
            Chart, u"P"_s, Monday, u"< ><V2><M1:R1, R2~><second>"_s, u"PLD"_s, u"*PUBLIC"_s }));
    // Two plans, not three, show that the second write added nothing, and last week's text shows
    // that it touched no other record.
    QCOMPARE(
        plans(), (QVariantList { u"< ><V1><><last week>"_s, u"< ><V2><M1:R1, R2~><second>"_s }));
    QCOMPARE(mirror(), QVariantList { u"< ><V2><M1:R1, R2~><second>"_s });
    // The handheld is told of the mirror row once.
    QCOMPARE(column(db(), u"SELECT \"UID\" FROM \"tblQZFindingChanges\""_s).size(), 1);
}

void tst_TreatmentPlanRows::planDeletedElsewhereIsAddedAgain()
{
    const QVariant key
        = TreatmentPlanRows::write(db(), Chart, QVariant(), u"< ><V1><><first>"_s, u"DOC"_s);
    // Only the record goes, and the caller still holds its key, as a window would when the plan is
    // deleted from elsewhere.
    db().execute(u"DELETE FROM \"SG_DSD\" WHERE \"RecordID\" = ?"_s, { key });
    const QVariant added
        = TreatmentPlanRows::write(db(), Chart, key, u"< ><V1><><kept>"_s, u"DOC"_s);
    QVERIFY(!added.isNull());
    // The text is stored under a new key, so a caller has to go on with the key that write()
    // returns and not with the one it passed in.
    QVERIFY(added != key);
    QCOMPARE(plans(), QVariantList { u"< ><V1><><kept>"_s });
    QCOMPARE(TreatmentPlanRows::newest(db(), Chart).data, u"< ><V1><><kept>"_s);
}

void tst_TreatmentPlanRows::versionMovesWithEveryStoredChange()
{
    // Without a plan the version is invalid here as well, in agreement with newest().
    QVERIFY(!TreatmentPlanRows::newestVersion(db(), Chart).isValid());
    const QVariant key = addPlan(Chart, u"P"_s, Monday, u"< ><V1><><shown>"_s);
    const QVariant shown = TreatmentPlanRows::newest(db(), Chart).version;
    // Both ways of asking must give the same version for the same row, or a save would take an
    // untouched plan for a changed one.
    QCOMPARE(TreatmentPlanRows::newestVersion(db(), Chart), shown);
    // Another chart's plan or another type of this chart moves nothing.
    addPlan(u"D-101"_s, u"P"_s, Monday.addDays(1), u"< ><V2><><theirs>"_s);
    addPlan(Chart, u"OP"_s, Monday.addDays(1), u"<plan of the office>"_s);
    QCOMPARE(TreatmentPlanRows::newestVersion(db(), Chart), shown);

    // Written over on another workstation.
    db().execute(u"UPDATE \"SG_DSD\" SET \"Data\" = ? WHERE \"RecordID\" = ?"_s,
        { u"< ><V2><><changed>"_s, key });
    const QVariant changed = TreatmentPlanRows::newestVersion(db(), Chart);
    QVERIFY(changed.isValid());
    QVERIFY(changed != shown);
    // A newer plan added there, alike in data.
    addPlan(Chart, u"P"_s, Monday.addDays(2), u"< ><V2><><changed>"_s);
    // The data equals that of the plan before it, so a version made of the data alone would not
    // move. Which record is the newest has to count too.
    QVERIFY(TreatmentPlanRows::newestVersion(db(), Chart) != changed);
}

QTEST_MAIN(tst_TreatmentPlanRows)
#include "tst_treatmentplanrows.moc"
