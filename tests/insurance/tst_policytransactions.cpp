// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancetest.h"
#include "policywindowtest.h"

#include "insurance/policytransactions.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/vb/currency.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace PolicyTransactions;

// The policy's billing transactions without a window: which rows belong to
// a policy and are not yet on a claim, the carrier change, the deletion and
// late billing, each whole or not at all.
class tst_PolicyTransactions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and, for a data-driven one,
    // around each data row. Every row therefore starts on a fixture of its own, which the fixed
    // row numbers in the failure test depend on.
    void init();
    void cleanup();

    void unclaimedSelection_data();
    void unclaimedSelection();
    void changeMovesTheUnclaimedOnly();
    void changeOfAPolicyGoneElsewhere();
    void deleteClearsReferencesAndStampsTheChart();
    void deleteRefusedWhileUnclaimed();
    void lateBillingMovesTheTotal_data();
    void lateBillingMovesTheTotal();
    void lateBillingGivesAChartItsFinancialRow();
    void lateBillingOfARowBilledElsewhere();
    void lateBillingOfARowLockedElsewhere();
    void failuresLeaveEveryRowAsItWas_data();
    void failuresLeaveEveryRowAsItWas();

private:
    qint32 addPolicy(const QString &chart, const QDateTime &created, const QString &carrier,
        const QVariantMap &columns = {});
    qint32 addTransaction(const QString &chart, const QVariantMap &columns);
    void addFinancial(const QString &chart, const Currency &patBal, const Currency &insBal);
    QVariant value(
        const QString &table, const QString &column, const QString &key, const QVariant &keyValue);
    // Every row of the tables, as text, in key order.
    QStringList dump();
    // Dereferences m_test, so it may be used only between init() and cleanup().
    Db::Database &db() { return m_test->db(); }

    std::unique_ptr<InsuranceTest> m_test;
};

namespace {

const QString Chart = u"C-1"_s;
// A policy is found by its chart and this second: a transaction's BillToCreated, and another
// policy's ResubmitTo or OtherPlan, hold the Created of the policy they mean.
const QDateTime Created(QDate(2025, 3, 4), QTime(9, 30, 15));
// Has no milliseconds, so a stamp cut to the second still equals it and can be compared with Now
// directly.
const QDateTime Now(QDate(2026, 3, 15), QTime(11, 0, 5));

Currency money(const QString &text)
{
    return Currency::fromString(text);
}

// A money column may come back as a Currency or as a plain number; both are brought to Currency so
// that amounts compare exactly. A Null becomes 0.
Currency moneyOf(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Currency>()
        ? value.value<Currency>()
        : Currency::fromDouble(value.toDouble());
}

// A transaction billed to a policy but on no claim yet. BillToCreated ties it to the policy and
// the mark in OnClaim says it is unclaimed; a caller can pass another second to make it a
// different policy's row.
QVariantMap unclaimed(const QString &amount, const QDateTime &billToCreated = Created)
{
    return { { u"Amount"_s, QVariant::fromValue(money(amount)) }, { u"BillTo"_s, u"OLD"_s },
        { u"BillToCreated"_s, billToCreated }, { u"OnClaim"_s, unclaimedMark() },
        { u"Assigned"_s, -1 } };
}

// Differs from unclaimed() in OnClaim alone, so when the two are treated differently, the claim
// date is the reason.
QVariantMap claimed(const QString &amount)
{
    QVariantMap row = unclaimed(amount);
    row.insert(u"OnClaim"_s, QDateTime(QDate(2025, 4, 1), QTime(0, 0)));
    return row;
}

// A transaction billed to nobody: Assigned is 0 and the BillTo columns are left out. The amount is
// a QVariant so that a test can pass a Null; the day must be a valid day of May, as it becomes the
// date of service.
QVariantMap unbilled(const QVariant &amount, int day)
{
    return { { u"Amount"_s, amount }, { u"DOS"_s, QDateTime(QDate(2025, 5, day), QTime(0, 0)) },
        { u"ID"_s, u"98940"_s }, { u"Description"_s, u"Adjustment"_s }, { u"Assigned"_s, 0 } };
}

} // namespace

void tst_PolicyTransactions::init()
{
    m_test = std::make_unique<InsuranceTest>();
    INSURANCE_REQUIRE(*m_test);
    // The clock is fixed so that every ReplicationModified written by the code under test can be
    // expected to equal Now.
    Clock::setNow(Now);
}

void tst_PolicyTransactions::cleanup()
{
    Clock::reset();
    m_test.reset();
}

qint32 tst_PolicyTransactions::addPolicy(const QString &chart, const QDateTime &created,
    const QString &carrier, const QVariantMap &columns)
{
    // The copy starts from the caller's columns and the three arguments go in last, so they win
    // over a column of the same name. The result serves as the new row's RecordID.
    QVariantMap row = columns;
    row.insert(u"Chart"_s, chart);
    row.insert(u"Created"_s, created);
    row.insert(u"id"_s, carrier);
    return PolicyWindowTest::insertRow(db(), u"tblThirdParty"_s, row);
}

qint32 tst_PolicyTransactions::addTransaction(const QString &chart, const QVariantMap &columns)
{
    QVariantMap row = columns;
    row.insert(u"Chart"_s, chart);
    return PolicyWindowTest::insertRow(db(), u"tblTransaction"_s, row);
}

void tst_PolicyTransactions::addFinancial(
    const QString &chart, const Currency &patBal, const Currency &insBal)
{
    db().execute(
        u"INSERT INTO \"tblFinancial\" (\"Chart\", \"PatBal\", \"InsBal\") VALUES (?, ?, ?)"_s,
        { chart, QVariant::fromValue(patBal), QVariant::fromValue(insBal) });
}

QVariant tst_PolicyTransactions::value(
    const QString &table, const QString &column, const QString &key, const QVariant &keyValue)
{
    // Table and column names cannot be bound, so they are put into the text; only the key value
    // goes in as a parameter. The names come from the tests themselves.
    Db::Recordset row = db().openRecordset(
        u"SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?"_s.arg(column, table, key),
        Db::RecordsetType::Snapshot, { keyValue });
    // A missing row gives a text and not a Null. Otherwise a check that a column was cleared to
    // Null would also pass when the whole row had vanished.
    return row.hasCurrent() ? row.value(0) : QVariant(u"(no row)"_s);
}

// Serves the tests that expect nothing to change: taken before and after an operation, the two
// lists must be equal. Reading every column also catches a stray stamp that a check of single
// columns would miss.
QStringList tst_PolicyTransactions::dump()
{
    QStringList lines;
    // Each table is paired with the column it is sorted by. Without a fixed order, the same rows
    // could come back in another sequence and look like a change.
    const std::pair<QString, QString> tables[] = { { u"tblThirdParty"_s, u"RecordID"_s },
        { u"tblTransaction"_s, u"RecordID"_s }, { u"tblFinancial"_s, u"Chart"_s } };
    for (const auto &[table, key] : tables) {
        Db::Recordset rows = db().openRecordset(
            u"SELECT * FROM \"%1\" ORDER BY \"%2\""_s.arg(table, key), Db::RecordsetType::Snapshot);
        for (; !rows.eof(); rows.moveNext()) {
            QStringList cells { table };
            for (int column = 0; column < rows.fieldCount(); ++column) {
                const QVariant cell = rows.value(column);
                // Currency is the program's own type, so its own toString() is used to turn the
                // amount into text.
                cells.append(cell.metaType() == QMetaType::fromType<Currency>()
                        ? cell.value<Currency>().toString()
                        : cell.toString());
            }
            lines.append(cells.join(u'|'));
        }
    }
    return lines;
}

void tst_PolicyTransactions::unclaimedSelection_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QDateTime>("billToCreated");
    QTest::addColumn<QDateTime>("onClaim");
    QTest::addColumn<int>("counted");

    const QDateTime mark = unclaimedMark();
    QTest::newRow("the policy's second, not on a claim") << Chart << Created << mark << 1;
    // The match is on the whole second: 09:30:15.400 belongs to the policy created at 09:30:15,
    // while 09:30:16 in the next row does not.
    QTest::newRow("within the same second") << Chart << Created.addMSecs(400) << mark << 1;
    QTest::newRow("one second later is another policy's")
        << Chart << Created.addSecs(1) << mark << 0;
    QTest::newRow("one second earlier is another policy's")
        << Chart << Created.addSecs(-1) << mark << 0;
    QTest::newRow("on a claim") << Chart << Created << QDateTime(QDate(2025, 4, 1), QTime(0, 0))
                                << 0;
    // Only the exact mark means unclaimed. The same date at 08:00 differs from it and counts as a
    // real claim date, so comparing the date part alone would be wrong.
    QTest::newRow("1 January 1901 with a time of day is a claim date")
        << Chart << Created << mark.addSecs(8 * 3600) << 0;
    // The chart has to match as a whole; a search by prefix would find C-12 when asked for C-1.
    QTest::newRow("chart C-12 is not chart C-1") << u"C-12"_s << Created << mark << 0;
}

void tst_PolicyTransactions::unclaimedSelection()
{
    QFETCH(QString, chart);
    QFETCH(QDateTime, billToCreated);
    QFETCH(QDateTime, onClaim);
    QFETCH(int, counted);
    // The row is added under the chart from the data, while the count below always asks for C-1.
    addTransaction(chart,
        { { u"BillToCreated"_s, billToCreated }, { u"OnClaim"_s, onClaim }, { u"Amount"_s, 10 } });
    QCOMPARE(unclaimedCount(db(), Chart, Created), counted);
    // A policy without a Created owns no transactions, so the count is 0 even for the data rows
    // that match above.
    QCOMPARE(unclaimedCount(db(), Chart, QVariant()), 0);
}

void tst_PolicyTransactions::changeMovesTheUnclaimedOnly()
{
    const qint32 policy = addPolicy(Chart, Created, u"OLD"_s, { { u"CoverageID"_s, 7 } });
    QList<qint32> moving, staying;
    for (const QString &amount : { u"10"_s, u"20"_s, u"30"_s })
        moving.append(addTransaction(Chart, unclaimed(amount)));
    for (const QString &amount : { u"40"_s, u"50"_s })
        staying.append(addTransaction(Chart, claimed(amount)));
    // Unclaimed like the moving rows, but billed to a policy one second later, so the change must
    // pass it by.
    staying.append(addTransaction(Chart, unclaimed(u"60"_s, Created.addSecs(1))));

    // The result is the number of transactions moved: the 10, 20 and 30. The claimed 40 and 50 and
    // the other policy's 60 are not counted.
    QCOMPARE(changeCarrier(db(), { Chart, policy, Created }, u"NEW"_s, 42), 3);
    QCOMPARE(value(u"tblThirdParty"_s, u"id"_s, u"RecordID"_s, policy).toString(), u"NEW"_s);
    QCOMPARE(value(u"tblThirdParty"_s, u"CoverageID"_s, u"RecordID"_s, policy).toInt(), 42);
    QCOMPARE(
        value(u"tblThirdParty"_s, u"ReplicationModified"_s, u"RecordID"_s, policy).toDateTime(),
        Now);
    for (qint32 row : std::as_const(moving)) {
        QCOMPARE(value(u"tblTransaction"_s, u"BillTo"_s, u"RecordID"_s, row).toString(), u"NEW"_s);
        QCOMPARE(
            value(u"tblTransaction"_s, u"ReplicationModified"_s, u"RecordID"_s, row).toDateTime(),
            Now);
    }
    for (qint32 row : std::as_const(staying)) {
        QCOMPARE(value(u"tblTransaction"_s, u"BillTo"_s, u"RecordID"_s, row).toString(), u"OLD"_s);
        // A stamp that is still Null shows that the row was not written at all, not even with the
        // values it already had.
        QVERIFY(value(u"tblTransaction"_s, u"ReplicationModified"_s, u"RecordID"_s, row).isNull());
    }
}

void tst_PolicyTransactions::changeOfAPolicyGoneElsewhere()
{
    const qint32 policy = addPolicy(Chart, Created, u"OLD"_s);
    addTransaction(Chart, unclaimed(u"10"_s));
    // The transaction stays behind when its policy goes. The change must find the policy missing
    // and leave the transaction's BillTo at OLD, which the comparison of the dumps checks.
    db().execute(u"DELETE FROM \"tblThirdParty\" WHERE \"RecordID\" = ?"_s, { policy });
    const QStringList before = dump();
    try {
        changeCarrier(db(), { Chart, policy, Created }, u"NEW"_s, 42);
        QFAIL("a policy gone elsewhere was changed");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::NoCurrentRecord);
    }
    QCOMPARE(dump(), before);
}

void tst_PolicyTransactions::deleteClearsReferencesAndStampsTheChart()
{
    const QDateTime otherCreated = Created.addDays(1);
    const qint32 gone = addPolicy(Chart, Created, u"A"_s);
    // Names the policy to be deleted in both columns, so both must become Null.
    const qint32 naming = addPolicy(
        Chart, otherCreated, u"B"_s, { { u"ResubmitTo"_s, Created }, { u"OtherPlan"_s, Created } });
    // Here the columns point at different policies: ResubmitTo at the one above and OtherPlan at
    // the deleted one. Each column has to be judged by itself; clearing both because one matched
    // would lose a good reference.
    const qint32 namingAnother = addPolicy(Chart, otherCreated.addDays(1), u"C"_s,
        { { u"ResubmitTo"_s, otherCreated }, { u"OtherPlan"_s, Created } });
    // Another chart's policy may hold the same second as a reference. It means a policy of chart
    // C-12, so it must keep its value and get no stamp.
    const qint32 elsewhere
        = addPolicy(u"C-12"_s, otherCreated, u"D"_s, { { u"ResubmitTo"_s, Created } });
    // A claimed transaction does not block the deletion, and stays.
    const qint32 onClaim = addTransaction(Chart, claimed(u"10"_s));

    QVERIFY(deletePolicy(db(), { Chart, gone, Created }));
    // The text is what value() returns for a missing row, so this checks that the policy itself is
    // gone.
    QCOMPARE(value(u"tblThirdParty"_s, u"id"_s, u"RecordID"_s, gone).toString(), u"(no row)"_s);
    QVERIFY(value(u"tblThirdParty"_s, u"ResubmitTo"_s, u"RecordID"_s, naming).isNull());
    QVERIFY(value(u"tblThirdParty"_s, u"OtherPlan"_s, u"RecordID"_s, naming).isNull());
    QCOMPARE(value(u"tblThirdParty"_s, u"ResubmitTo"_s, u"RecordID"_s, namingAnother).toDateTime(),
        otherCreated);
    QVERIFY(value(u"tblThirdParty"_s, u"OtherPlan"_s, u"RecordID"_s, namingAnother).isNull());
    // Both policies are stamped, including the one in which only a single column was cleared.
    for (qint32 row : { naming, namingAnother })
        QCOMPARE(
            value(u"tblThirdParty"_s, u"ReplicationModified"_s, u"RecordID"_s, row).toDateTime(),
            Now);
    QCOMPARE(
        value(u"tblThirdParty"_s, u"ResubmitTo"_s, u"RecordID"_s, elsewhere).toDateTime(), Created);
    QVERIFY(value(u"tblThirdParty"_s, u"ReplicationModified"_s, u"RecordID"_s, elsewhere).isNull());
    QCOMPARE(value(u"tblTransaction"_s, u"BillTo"_s, u"RecordID"_s, onClaim).toString(), u"OLD"_s);
}

void tst_PolicyTransactions::deleteRefusedWhileUnclaimed()
{
    const qint32 policy = addPolicy(Chart, Created, u"A"_s);
    addPolicy(Chart, Created.addDays(1), u"B"_s, { { u"ResubmitTo"_s, Created } });
    addTransaction(Chart, unclaimed(u"10"_s));
    const QStringList before = dump();
    // An unclaimed transaction makes deletePolicy() return false instead of throwing. The equal
    // dumps show that the check comes to nothing being written: the second policy still has its
    // ResubmitTo.
    QVERIFY(!deletePolicy(db(), { Chart, policy, Created }));
    QCOMPARE(dump(), before);
}

void tst_PolicyTransactions::lateBillingMovesTheTotal_data()
{
    QTest::addColumn<QVariantList>("amounts");
    QTest::addColumn<QString>("total");

    // The total is 65.50, so the patient balance goes from 100 to 34.50 and the insurance balance
    // from 20 to 85.50.
    QTest::newRow("40.00 and 25.50") << QVariantList { QVariant::fromValue(money(u"40"_s)),
        QVariant::fromValue(money(u"25.5"_s)) }
                                     << u"65.5"_s;
    // With -12.25 the patient balance rises to 112.25 and the insurance balance falls to 7.75.
    QTest::newRow("a negative amount moves the other way")
        << QVariantList { QVariant::fromValue(money(u"-12.25"_s)) } << u"-12.25"_s;
    // The row without an amount is still offered and billed; it just adds nothing, so the total is
    // 5.
    QTest::newRow("a Null amount counts as 0.00")
        << QVariantList { QVariant(), QVariant::fromValue(money(u"5"_s)) } << u"5"_s;
}

void tst_PolicyTransactions::lateBillingMovesTheTotal()
{
    QFETCH(QVariantList, amounts);
    QFETCH(QString, total);
    addFinancial(Chart, money(u"100"_s), money(u"20"_s));
    QList<qint32> rows;
    for (int day = 0; day < amounts.size(); ++day)
        rows.append(addTransaction(Chart, unbilled(amounts.at(day), day + 1)));
    // Billed before, or another chart's: not offered.
    addTransaction(Chart, unclaimed(u"99"_s));
    // Unbilled, but on chart C-12, so it must neither be offered nor add its 7 to the total.
    addTransaction(u"C-12"_s, unbilled(QVariant::fromValue(money(u"7"_s)), 9));

    const QList<LateBillRow> offered = lateBillRows(db(), Chart);
    // The count shows that the two extra rows were left out of the offer.
    QCOMPARE(offered.size(), amounts.size());
    const QDateTime policyCreated = Created;
    QCOMPARE(billLate(db(), { Chart, u"NEW"_s, policyCreated }, offered), money(total));

    // What leaves the patient's balance arrives in the insurance balance, so their sum stays at
    // 120 whatever the total.
    QCOMPARE(moneyOf(value(u"tblFinancial"_s, u"PatBal"_s, u"Chart"_s, Chart)),
        money(u"100"_s) - money(total));
    QCOMPARE(moneyOf(value(u"tblFinancial"_s, u"InsBal"_s, u"Chart"_s, Chart)),
        money(u"20"_s) + money(total));
    QCOMPARE(
        value(u"tblFinancial"_s, u"ReplicationModified"_s, u"Chart"_s, Chart).toDateTime(), Now);
    for (qint32 row : std::as_const(rows)) {
        // Any value other than 0 counts as assigned, so the test does not insist on -1.
        QVERIFY(value(u"tblTransaction"_s, u"Assigned"_s, u"RecordID"_s, row).toInt() != 0);
        QCOMPARE(value(u"tblTransaction"_s, u"BillTo"_s, u"RecordID"_s, row).toString(), u"NEW"_s);
        QCOMPARE(value(u"tblTransaction"_s, u"BillToCreated"_s, u"RecordID"_s, row).toDateTime(),
            policyCreated);
        QCOMPARE(value(u"tblTransaction"_s, u"OnClaim"_s, u"RecordID"_s, row).toDateTime(),
            unclaimedMark());
    }
    // Billed, they are the policy's unclaimed transactions (with the one
    // billed before) and no longer offered.
    QCOMPARE(unclaimedCount(db(), Chart, policyCreated), amounts.size() + 1);
    QVERIFY(lateBillRows(db(), Chart).isEmpty());
}

void tst_PolicyTransactions::lateBillingGivesAChartItsFinancialRow()
{
    // No financial row is added here on purpose: billLate() has to create it. The balances then
    // start from zero, so billing 30 gives -30 for the patient and 30 for the insurance.
    addTransaction(Chart, unbilled(QVariant::fromValue(money(u"30"_s)), 1));
    QCOMPARE(
        billLate(db(), { Chart, u"NEW"_s, Created }, lateBillRows(db(), Chart)), money(u"30"_s));
    QCOMPARE(moneyOf(value(u"tblFinancial"_s, u"PatBal"_s, u"Chart"_s, Chart)), money(u"-30"_s));
    QCOMPARE(moneyOf(value(u"tblFinancial"_s, u"InsBal"_s, u"Chart"_s, Chart)), money(u"30"_s));
    // moneyOf() reads a Null as 0 too, so this asks for nothing due, however the column holds it.
    QCOMPARE(moneyOf(value(u"tblFinancial"_s, u"StmtDue"_s, u"Chart"_s, Chart)), Currency());
}

void tst_PolicyTransactions::lateBillingOfARowBilledElsewhere()
{
    addFinancial(Chart, money(u"100"_s), money(u"0"_s));
    addTransaction(Chart, unbilled(QVariant::fromValue(money(u"40"_s)), 1));
    const qint32 second = addTransaction(Chart, unbilled(QVariant::fromValue(money(u"25"_s)), 2));
    // The offer is read before the other workstation writes, so it still lists the second row as
    // unbilled when billLate() gets it.
    const QList<LateBillRow> offered = lateBillRows(db(), Chart);
    // Another workstation bills the second row to another policy meanwhile.
    std::unique_ptr<Db::Database> other = m_test->secondConnection();
    other->execute(u"UPDATE \"tblTransaction\" SET \"BillTo\" = 'ELSE', \"Assigned\" = -1 "
                   "WHERE \"RecordID\" = ?"_s,
        { second });
    // Taken after the other workstation's write. Equality at the end therefore means that its
    // BillTo of ELSE survives, that the first row, still free to bill, was not billed either, and
    // that the patient balance is still 100.
    const QStringList before = dump();
    try {
        billLate(db(), { Chart, u"NEW"_s, Created }, offered);
        QFAIL("a row billed elsewhere was billed again");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::LockedByOther);
    }
    QCOMPARE(dump(), before);
}

void tst_PolicyTransactions::lateBillingOfARowLockedElsewhere()
{
    addFinancial(Chart, money(u"100"_s), money(u"0"_s));
    const qint32 row = addTransaction(Chart, unbilled(QVariant::fromValue(money(u"40"_s)), 1));
    const QList<LateBillRow> offered = lateBillRows(db(), Chart);
    // Taken before the other connection touches the row, so it holds the Description as committed.
    const QStringList before = dump();
    // Another workstation is writing the row and has not committed.
    std::unique_ptr<Db::Database> other = m_test->secondConnection();
    // The transaction stays open across the call to billLate(), which keeps the row locked. It is
    // declared after the connection it uses and so is destroyed before it.
    Db::Transaction holding(*other);
    other->execute(
        u"UPDATE \"tblTransaction\" SET \"Description\" = 'held' WHERE \"RecordID\" = ?"_s,
        { row });
    try {
        billLate(db(), { Chart, u"NEW"_s, Created }, offered);
        QFAIL("a row locked elsewhere was billed");
    } catch (const SpinologError &error) {
        // Any of the four lock errors will do, since the test is about the refusal and not about
        // which of them reports it. Another error fails with its number and text shown.
        QVERIFY2(error.number() == ErrorNumber::LockedSave
                || error.number() == ErrorNumber::LockedByOther
                || error.number() == ErrorNumber::LockedBySession
                || error.number() == ErrorNumber::LockedRead,
            qPrintable(QString::number(error.number()) + u' ' + error.description()));
    }
    // The held Description is undone first; if it were committed, the dumps would differ by the
    // other workstation's own change.
    holding.rollback();
    QCOMPARE(dump(), before);
}

void tst_PolicyTransactions::failuresLeaveEveryRowAsItWas_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("condition");

    // Row numbers are those the fixture gives (the policies 1 to 3, the
    // transactions 1 to 5).
    QTest::newRow("change: the transactions after the policy")
        << u"change"_s << u"UPDATE"_s << u"tblTransaction"_s << u"NEW.\"RecordID\" = 2"_s;
    // Policy 2 holds the deleted policy's second in ResubmitTo, so the deletion has to update it
    // and meets the refusal there.
    QTest::newRow("delete: the second policy of the walk")
        << u"delete"_s << u"UPDATE"_s << u"tblThirdParty"_s << u"NEW.\"RecordID\" = 2"_s;
    // Policies 2 and 3 have had their references cleared by the time this fails, and both must get
    // them back.
    QTest::newRow("delete: the deletion after the references")
        << u"delete"_s << u"DELETE"_s << u"tblThirdParty"_s << u"OLD.\"RecordID\" = 1"_s;
    // Transaction 5 is the later of the two unbilled rows, the 25.5 of 2 May. Whatever was written
    // for the 40 in row 4 must be undone with it.
    QTest::newRow("late billing: the second charge")
        << u"bill"_s << u"UPDATE"_s << u"tblTransaction"_s << u"NEW.\"RecordID\" = 5"_s;
    // Fails on the chart's balances, so neither charge may stay billed without its amount having
    // been moved.
    QTest::newRow("late billing: the balances")
        << u"bill"_s << u"UPDATE"_s << u"tblFinancial"_s << u"NEW.\"Chart\" = 'C-1'"_s;
}

void tst_PolicyTransactions::failuresLeaveEveryRowAsItWas()
{
    QFETCH(QString, operation);
    QFETCH(QString, event);
    QFETCH(QString, table);
    QFETCH(QString, condition);
    // The order of these inserts sets the row numbers that the conditions name. A policy or
    // transaction added ahead of the others would shift them, and the refusal would hit the wrong
    // row or none.
    const qint32 policy = addPolicy(Chart, Created, u"OLD"_s);
    addPolicy(Chart, Created.addDays(1), u"B"_s, { { u"ResubmitTo"_s, Created } });
    addPolicy(Chart, Created.addDays(2), u"C"_s, { { u"OtherPlan"_s, Created } });
    addTransaction(Chart, unclaimed(u"10"_s));
    addTransaction(Chart, unclaimed(u"20"_s));
    addTransaction(Chart, claimed(u"30"_s));
    addTransaction(Chart, unbilled(QVariant::fromValue(money(u"40"_s)), 1));
    addTransaction(Chart, unbilled(QVariant::fromValue(money(u"25.5"_s)), 2));
    addFinancial(Chart, money(u"100"_s), money(u"20"_s));
    // While the 10 and 20 are unclaimed, deletePolicy() would return false and never reach the
    // refused write. Putting every transaction of the chart on a claim clears the way.
    if (operation == u"delete"_s)
        db().execute(u"UPDATE \"tblTransaction\" SET \"OnClaim\" = ? WHERE \"Chart\" = ?"_s,
            { QDateTime(QDate(2025, 4, 1), QTime(0, 0)), Chart });
    const QList<LateBillRow> offered = lateBillRows(db(), Chart);
    // Holds for the delete case too, where the unbilled rows have just been given a claim date:
    // the offer does not depend on OnClaim.
    QCOMPARE(offered.size(), 2);
    // Set up last, so that the fixture's own writes are not refused and only the operation under
    // test runs into it.
    refuseWrites(db(), event, table, condition);
    const QStringList before = dump();

    try {
        if (operation == u"change"_s)
            changeCarrier(db(), { Chart, policy, Created }, u"NEW"_s, 42);
        else if (operation == u"delete"_s)
            deletePolicy(db(), { Chart, policy, Created });
        else
            billLate(db(), { Chart, u"NEW"_s, Created }, offered);
        // Reached when the operation returns normally, either because it swallowed the error or
        // because it never made the refused write.
        QFAIL("the injected failure did not reach the caller");
    } catch (const SpinologError &) { }
    QCOMPARE(dump(), before);
    // An operation that fails must also close its transaction; one left open would take in
    // whatever this connection writes next.
    QVERIFY(!db().inTransaction());
}

QTEST_MAIN(tst_PolicyTransactions)
#include "tst_policytransactions.moc"
