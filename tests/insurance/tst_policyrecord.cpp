// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancetest.h"

#include "insurance/policyrecord.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QTest>

using namespace Qt::StringLiterals;

// A policy without its window: added under a Created of its own, saved by
// RecordID with only what was edited, merged with another workstation's
// save, refused where both changed one field, and gone.
class tst_PolicyRecord : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void anInsertTakesTheNextFreeSecond();
    void anUpdateWritesWhatWasEditedAndTheStamps();
    void anotherWorkstationsSave_data();
    void anotherWorkstationsSave();
    void aPolicyGoneIsToldByItsName();
};

namespace {

const QString Chart = u"P-12"_s;
// The 250 milliseconds are there to be dropped: the stamps the tests expect are whole seconds,
// 10:15:30 and not 10:15:30.250.
const QDateTime Now(QDate(2026, 3, 2), QTime(10, 15, 30, 250));

// Reads the row afresh on each call, so a test sees what the table holds and not what a
// PolicyRecord remembers. A missing row gives an invalid QVariant, which converts to an empty text
// or 0 rather than failing by itself.
QVariant stored(Db::Database &db, qint32 recordId, const QString &column)
{
    const Db::Recordset row = PolicyRecord::read(db, recordId);
    return row.hasCurrent() ? row.value(column) : QVariant();
}

// Writes the claim number, as a window writes the box the user edited.
PolicyRecord::Writer claimNumber(const QString &number)
{
    // The number is captured by value, because the writer runs later, inside insert() or update(),
    // when the caller's reference need not hold any more.
    return [number](Db::Recordset &row) { row.setValue(u"ClmNum"_s, number); };
}

} // namespace

void tst_PolicyRecord::init()
{
    // With the clock standing still, stamps can be compared exactly, and two inserts in one test
    // meet in the same second.
    Clock::setNow(Now);
}

void tst_PolicyRecord::cleanup()
{
    // Tests move the clock on by a minute or more; the reset keeps that from reaching whatever
    // runs next.
    Clock::reset();
}

void tst_PolicyRecord::anInsertTakesTheNextFreeSecond()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    Db::Database &db = test.db();
    // Both inserts run at the same frozen time on the same chart. The first takes 10:15:30 as its
    // Created; the second finds that taken and gets 10:15:31.
    const qint32 first = PolicyRecord::insert(db, nullptr, Chart, u"BSM"_s, claimNumber(u"A"_s));
    const qint32 second = PolicyRecord::insert(db, nullptr, Chart, u"HRB"_s, claimNumber(u"B"_s));
    // Another chart's policy does not take the second from this one.
    const qint32 other = PolicyRecord::insert(db, nullptr, u"P-13"_s, u"HRB"_s, {});
    const QDateTime second0 = QDateTime(Now.date(), QTime(10, 15, 30));
    QCOMPARE(stored(db, first, u"Created"_s).toDateTime(), second0);
    QCOMPARE(stored(db, second, u"Created"_s).toDateTime(), second0.addSecs(1));
    QCOMPARE(stored(db, other, u"Created"_s).toDateTime(), second0);
    QCOMPARE(stored(db, second, u"id"_s).toString(), u"HRB"_s);
    QCOMPARE(stored(db, second, u"ZOrder"_s).toInt(), 0);
    QCOMPARE(stored(db, second, u"ClmNum"_s).toString(), u"B"_s);
    // Only Created moves on to a free second. The stamps keep the clock's own second, so this row
    // has Created 10:15:31 but ModDate 10:15:30.
    QCOMPARE(stored(db, second, u"ModDate"_s).toDateTime(), second0);
    QCOMPARE(stored(db, second, u"ReplicationModified"_s).toDateTime(), second0);
}

void tst_PolicyRecord::anUpdateWritesWhatWasEditedAndTheStamps()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    Db::Database &db = test.db();
    // Two fields are filled so that the update below can change ClmNum alone and SubFirst can show
    // that an unedited field is left as it was.
    const qint32 id = PolicyRecord::insert(db, nullptr, Chart, u"BSM"_s, [](Db::Recordset &row) {
        row.setValue(u"ClmNum"_s, u"A"_s);
        row.setValue(u"SubFirst"_s, u"Ann"_s);
    });
    PolicyRecord policy;
    // remember() takes the row as loaded; update() needs it as the base that tells another
    // workstation's changes from the user's own.
    policy.remember(PolicyRecord::read(db, id));
    Clock::setNow(Now.addSecs(60));
    policy.update(db, id, u"Birch (BSM)"_s, claimNumber(u"B"_s));
    // Makes the values just written the new base. Had the base stayed at claim number A while the
    // row holds B, the next update would take its own earlier save for someone else's.
    policy.savedAsWritten();
    QCOMPARE(stored(db, id, u"ClmNum"_s).toString(), u"B"_s);
    QCOMPARE(stored(db, id, u"SubFirst"_s).toString(), u"Ann"_s);
    QCOMPARE(stored(db, id, u"ModDate"_s).toDateTime(), QDateTime(Now.date(), QTime(10, 16, 30)));
    // The next save compares with what this one wrote: no conflict with itself.
    Clock::setNow(Now.addSecs(120));
    policy.update(db, id, u"Birch (BSM)"_s, claimNumber(u"C"_s));
    QCOMPARE(stored(db, id, u"ClmNum"_s).toString(), u"C"_s);
}

void tst_PolicyRecord::anotherWorkstationsSave_data()
{
    QTest::addColumn<QString>("theirColumn");
    QTest::addColumn<bool>("refused");
    // The user's edit is to ClmNum in both cases, so the column the other workstation writes
    // decides whether the two saves collide.
    QTest::newRow("another field: both kept") << u"SubFirst"_s << false;
    QTest::newRow("the same field: refused, theirs kept") << u"ClmNum"_s << true;
}

void tst_PolicyRecord::anotherWorkstationsSave()
{
    QFETCH(QString, theirColumn);
    QFETCH(bool, refused);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    Db::Database &db = test.db();
    const qint32 id = PolicyRecord::insert(db, nullptr, Chart, u"BSM"_s, claimNumber(u"A"_s));
    PolicyRecord policy;
    policy.remember(PolicyRecord::read(db, id));
    const std::unique_ptr<Db::Database> other = test.secondConnection();
    // The column name has to be put into the text, since a placeholder can stand only for a value.
    // The stamp is moved to five seconds past the insert's, so the row also looks saved since it
    // was remembered.
    other->execute(u"UPDATE \"tblThirdParty\" SET \"%1\" = 'THEIRS', \"ReplicationModified\" = ? "
                   u"WHERE \"RecordID\" = ?"_s.arg(theirColumn),
        { Now.addSecs(5), id });
    // Refused as changed by another workstation, nothing else: the refusal
    // the policy window turns into its message.
    int raised = 0;
    try {
        policy.update(db, id, u"Birch (BSM)"_s, claimNumber(u"MINE"_s));
    } catch (const SpinologError &error) {
        raised = error.number();
    }
    // The value 0 stands for no error thrown, so one comparison covers both the merged and the
    // refused save.
    QCOMPARE(raised, refused ? int(ErrorNumber::ChangedByOther) : 0);
    // Holds in both cases: a merged save must not write the remembered SubFirst back over theirs,
    // and a refused one must leave their ClmNum alone.
    QCOMPARE(stored(db, id, theirColumn).toString(), u"THEIRS"_s);
    if (!refused)
        QCOMPARE(stored(db, id, u"ClmNum"_s).toString(), u"MINE"_s);
}

void tst_PolicyRecord::aPolicyGoneIsToldByItsName()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    Db::Database &db = test.db();
    const qint32 id = PolicyRecord::insert(db, nullptr, Chart, u"BSM"_s, {});
    PolicyRecord policy;
    policy.remember(PolicyRecord::read(db, id));
    // The policy object still remembers the row, so update() has to find out for itself that there
    // is nothing left to save to.
    db.execute(u"DELETE FROM \"tblThirdParty\" WHERE \"RecordID\" = ?"_s, { id });
    QVERIFY(!PolicyRecord::read(db, id).hasCurrent());
    try {
        policy.update(db, id, u"Birch (BSM)"_s, claimNumber(u"B"_s));
        // QFAIL records the failure and returns from the test; it is reached only if update()
        // throws nothing.
        QFAIL("saved a policy that is gone");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::NoCurrentRecord);
        QCOMPARE(error.description(),
            u"The policy of Birch (BSM) was deleted on another workstation: your changes were "
            u"not saved."_s);
    }
    // A save of a deleted policy must not bring it back as a new row. This test added just the one
    // policy, so the whole table has to be empty.
    QCOMPARE(
        db.openRecordset(u"SELECT COUNT(*) FROM \"tblThirdParty\""_s, Db::RecordsetType::Snapshot)
            .value(0)
            .toInt(),
        0);
}

QTEST_MAIN(tst_PolicyRecord)
#include "tst_policyrecord.moc"
