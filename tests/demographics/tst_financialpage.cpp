// SPDX-License-Identifier: GPL-2.0-or-later
#include "pagestest.h"

#include "demographics/financialpage.h"
#include "platform/db/database.h"
#include "platform/vb/currency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Key of the rows most tests here insert and open again. The new-row test sets a chart of its own
// on the window.
const QString Chart = u"2026-00001"_s;

// Returns the text a user would read in the named control. The name is tried as a label, then a
// list, then a line box, and the first hit wins. A name that fits none of the three ends the run
// through qFatal, so a mistyped name cannot pass as an empty text. Plain-text boxes are not looked
// for.
QString shown(FinancialPage &page, const QString &name)
{
    if (auto *label = page.findChild<QLabel *>(name))
        return label->text();
    if (auto *combo = page.findChild<QComboBox *>(name))
        return combo->currentText();
    if (auto *line = page.findChild<QLineEdit *>(name))
        return line->text();
    qFatal("no control %s", qPrintable(name));
}

// Wraps the amount as a Currency rather than as text or a double, so "250.25" reaches the database
// layer as an exact amount.
QVariant money(const char *amount)
{
    return QVariant::fromValue(Currency::fromString(QString::fromLatin1(amount)));
}

// Brings a stored amount back to Currency whichever type the recordset returns, so comparisons do
// not depend on the column type. Columns that may be Null need an isNull check first, because the
// type of a Null does not show here.
Currency amountOf(const QVariant &value)
{
    // The type is compared exactly. Anything but a Currency, such as a double or a string, goes
    // through its text form.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    return Currency::fromString(value.toString());
}

} // namespace

// Each test builds its own session and page, so no row or edit carries over. Controls are found by
// object name, which makes those names part of what the tests hold fixed. Stored results are read
// through a newly opened recordset, not from the page that wrote them.
class tst_FinancialPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip();
    // Qt Test pairs this with collectionAmounts by the _data suffix and runs that test once for
    // each row added here. Renaming one means renaming the other.
    void collectionAmounts_data();
    void collectionAmounts();
    void refreshKeepsUnsavedEdits();
    void nullNumbersReadAsZero();
    void noChoiceSaves();
    void newRowGetsChartAndZeros();
    void accountTypeDefaults();
    void percentCap_data();
    void percentCap();
};

void tst_FinancialPage::roundTrip()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    // The list columns hold entry numbers counted from 0: Statement 2 must show as "Minimum Due",
    // MinPymtType 1 as "$" and LateCharge 0 as "%". The payment arrangement has a line break to
    // prove that several lines survive the save.
    session.insert(u"tblFinancial"_s,
        { { u"Chart"_s, Chart }, { u"PatBal"_s, money("1234.5") }, { u"InsBal"_s, money("-12") },
            { u"CurrentPatientCollect"_s, -1 }, { u"PatCreditLimit"_s, money("1500") },
            { u"InsCreditLimit"_s, money("250.25") }, { u"Statement"_s, 2 },
            { u"MinPymtType"_s, 1 }, { u"MinPymtAmt"_s, money("40") }, { u"LateNotice"_s, 2 },
            { u"LateCharge"_s, 0 }, { u"LateChargeAmt"_s, money("18") }, { u"Receipt"_s, 2 },
            { u"PaymentArrangement"_s, u"$50 a month\nfrom May"_s }, { u"Discount"_s, 1 },
            { u"DiscountAmt"_s, money("5") }, { u"DiscountType"_s, 2 } });
    FinancialPage page(session.window);
    Db::Recordset row = session.openRow(u"qryPatientFinancial"_s, Chart);
    page.load(row, false);

    // Balances are shown with a dollar sign, thousands separators and parentheses for a negative
    // amount. The third is the sum of the other two: 1234.50 - 12.00 = 1222.50.
    QCOMPARE(shown(page, u"cBalance_0"_s), u"$1,234.50"_s);
    QCOMPARE(shown(page, u"cBalance_1"_s), u"($12.00)"_s);
    QCOMPARE(shown(page, u"cBalance_2"_s), u"$1,222.50"_s);
    // The edit boxes use a plainer form than the balance labels: two decimals, but neither dollar
    // sign nor separator.
    QCOMPARE(shown(page, u"cPatCreditLimit"_s), u"1500.00"_s);
    QCOMPARE(shown(page, u"cStatement"_s), u"Minimum Due"_s);
    QCOMPARE(shown(page, u"cMinPaymentType"_s), u"$"_s);
    QCOMPARE(shown(page, u"cLateNotice"_s), u"Persistent"_s);
    QCOMPARE(shown(page, u"cLateChargeType"_s), u"%"_s);
    QCOMPARE(shown(page, u"cLateCharge"_s), u"18.00"_s);
    QCOMPARE(shown(page, u"cReceipt"_s), u"Payment"_s);
    QCOMPARE(shown(page, u"cDiscountTrans"_s), u"Both"_s);
    QVERIFY(page.findChild<QCheckBox *>(u"cCollectCurrentPatient"_s)->isChecked());

    // The page was loaded from this same row, so every field is saved without having been touched.
    // A difference below would mean that loading and saving disagree.
    PagesTestSession::saveRow(row, [&](Db::Recordset &r) { page.save(r); });
    Db::Recordset again = session.openRow(u"qryPatientFinancial"_s, Chart);
    // The row was inserted with -1 and comes back as 1: a nonzero value reads as checked, and the
    // page writes its own form of true.
    QCOMPARE(again.value(u"CurrentPatientCollect"_s).toInt(), 1);
    QCOMPARE(amountOf(again.value(u"PatCreditLimit"_s)), Currency::fromUnits(1500));
    QCOMPARE(amountOf(again.value(u"InsCreditLimit"_s)), Currency::fromString(u"250.25"));
    QCOMPARE(again.value(u"Statement"_s).toInt(), 2);
    QCOMPARE(again.value(u"MinPymtType"_s).toInt(), 1);
    QCOMPARE(amountOf(again.value(u"MinPymtAmt"_s)), Currency::fromUnits(40));
    QCOMPARE(again.value(u"LateNotice"_s).toInt(), 2);
    QCOMPARE(again.value(u"LateCharge"_s).toInt(), 0);
    QCOMPARE(amountOf(again.value(u"LateChargeAmt"_s)), Currency::fromUnits(18));
    QCOMPARE(again.value(u"Receipt"_s).toInt(), 2);
    QCOMPARE(again.value(u"PaymentArrangement"_s).toString(), u"$50 a month\nfrom May"_s);
    QCOMPARE(again.value(u"Discount"_s).toInt(), 1);
    QCOMPARE(amountOf(again.value(u"DiscountAmt"_s)), Currency::fromUnits(5));
    QCOMPARE(again.value(u"DiscountType"_s).toInt(), 2);
    // The balances are never written by the page.
    QCOMPARE(amountOf(again.value(u"PatBal"_s)), Currency::fromString(u"1234.5"));
}

void tst_FinancialPage::collectionAmounts_data()
{
    // The amounts are QVariant columns so that a row can pass an empty variant for a balance that
    // is not there.
    QTest::addColumn<QVariant>("patBal");
    QTest::addColumn<QVariant>("currentPatient");
    QTest::addColumn<QString>("patient");
    QTest::addColumn<QString>("totalChecked");
    QTest::addColumn<QString>("totalUnchecked");
    // Due 100 and co-pay 20 throughout; the past-due amount is never added.
    QTest::newRow("balance below the patient amount")
        << money("50") << money("80") << u"50.00"_s << u"$170.00"_s << u"$120.00"_s;
    // The patient's share is the smaller of balance and patient amount, here 30. Checked, the
    // total is 100 + 20 + 30 = 150; unchecked, it is 100 + 20 = 120.
    QTest::newRow("patient amount below the balance")
        << money("50") << money("30") << u"30.00"_s << u"$150.00"_s << u"$120.00"_s;
    // The smaller amount may be negative: -10 is less than 30, so the total is 100 + 20 - 10 =
    // 110. The unchecked total leaves the credit out and stays at 120.
    QTest::newRow("negative balance lowers the total")
        << money("-10") << money("30") << u"(10.00)"_s << u"$110.00"_s << u"$120.00"_s;
    // A missing balance sets no limit. Were it read as zero, the smaller amount would be 0.00 and
    // the total 120.00 instead of 150.00.
    QTest::newRow("no balance: the patient amount")
        << QVariant() << money("30") << u"30.00"_s << u"$150.00"_s << u"$120.00"_s;
    // An amount of 0.004 is shown as 0.00, so the checked total equals the unchecked one.
    QTest::newRow("amounts add as shown, to the cent")
        << money("50") << money("0.004") << u"0.00"_s << u"$120.00"_s << u"$120.00"_s;
}

void tst_FinancialPage::collectionAmounts()
{
    QFETCH(QVariant, patBal);
    QFETCH(QVariant, currentPatient);
    QFETCH(QString, patient);
    QFETCH(QString, totalChecked);
    QFETCH(QString, totalUnchecked);
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    // The past-due 75 has to appear in its own label and stay out of the total. The date is given
    // an invalid time, which QDateTime turns into midnight.
    session.insert(u"tblFinancial"_s,
        { { u"Chart"_s, Chart }, { u"StmtDue"_s, money("100") }, { u"StmtPastDue"_s, money("75") },
            { u"CurrentCoPay"_s, money("20") }, { u"PatBal"_s, patBal },
            { u"CurrentPatient"_s, currentPatient }, { u"CurrentPatientCollect"_s, 1 },
            { u"PastDueDate"_s, QDateTime(QDate(2026, 3, 5), QTime()) } });
    FinancialPage page(session.window);
    Db::Recordset row = session.openRow(u"qryPatientFinancial"_s, Chart);
    page.load(row, false);
    QCOMPARE(shown(page, u"cCollect_100"_s), u"100.00"_s);
    QCOMPARE(shown(page, u"cCollect_101"_s), u"75.00"_s);
    // Month comes before day: 5 March would read 05-03-2026 if the two were swapped.
    QCOMPARE(shown(page, u"cCollect_102"_s), u"03-05-2026"_s);
    QCOMPARE(shown(page, u"cCollect_103"_s), u"20.00"_s);
    QCOMPARE(shown(page, u"cCollect_104"_s), patient);
    QCOMPARE(shown(page, u"cCollect_105"_s), totalChecked);

    // Unchecking shows the other total at once and marks the window changed.
    const int marks = session.window.dirtyMarks;
    // The row was stored as checked, so one click unchecks the box. click() also emits clicked, as
    // the mouse does, which setChecked would not.
    page.findChild<QCheckBox *>(u"cCollectCurrentPatient"_s)->click();
    QCOMPARE(shown(page, u"cCollect_105"_s), totalUnchecked);
    // Compared with the count taken just before the click, so marks made while loading do not
    // count.
    QVERIFY(session.window.dirtyMarks > marks);
}

// The second argument of load tells a first fill (false) from a refresh (true). A refresh must
// take over new balances and leave alone what the user has changed but not saved.
void tst_FinancialPage::refreshKeepsUnsavedEdits()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    session.insert(u"tblFinancial"_s,
        { { u"Chart"_s, Chart }, { u"PatBal"_s, money("50") }, { u"CurrentPatient"_s, money("30") },
            { u"CurrentPatientCollect"_s, 1 }, { u"PatCreditLimit"_s, money("100") } });
    FinancialPage page(session.window);
    Db::Recordset row = session.openRow(u"qryPatientFinancial"_s, Chart);
    page.load(row, false);
    // Both edits differ from the stored row, which has the box checked and a limit of 100, so a
    // refresh that overwrote them would show below.
    page.findChild<QCheckBox *>(u"cCollectCurrentPatient"_s)->setChecked(false);
    page.findChild<QLineEdit *>(u"cPatCreditLimit"_s)->setText(u"250.00"_s);

    // Another window posts a charge; this window is activated again.
    session.db().execute(u"UPDATE \"tblFinancial\" SET \"PatBal\" = ?"_s, { money("80") });
    // The row is queried again because the balance changed after the first recordset was opened.
    Db::Recordset refreshed = session.openRow(u"qryPatientFinancial"_s, Chart);
    page.load(refreshed, true);
    QCOMPARE(shown(page, u"cBalance_0"_s), u"$80.00"_s);
    QVERIFY(!page.findChild<QCheckBox *>(u"cCollectCurrentPatient"_s)->isChecked());
    QCOMPARE(shown(page, u"cPatCreditLimit"_s), u"250.00"_s);
}

void tst_FinancialPage::nullNumbersReadAsZero()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    // The insert names just the chart. The UPDATE then sets the tested columns to NULL explicitly,
    // so the test does not depend on the defaults the table gives them.
    session.insert(u"tblFinancial"_s, { { u"Chart"_s, Chart } });
    session.db().execute(u"UPDATE \"tblFinancial\" SET \"PatBal\" = NULL, \"InsBal\" = NULL, "
                         "\"PatCreditLimit\" = NULL, \"Statement\" = NULL, \"LateNotice\" = NULL, "
                         "\"MinPymtAmt\" = NULL, \"DiscountType\" = NULL"_s);
    FinancialPage page(session.window);
    Db::Recordset row = session.openRow(u"qryPatientFinancial"_s, Chart);
    page.load(row, false);
    QCOMPARE(shown(page, u"cBalance_2"_s), u"$0.00"_s);
    QCOMPARE(shown(page, u"cPatCreditLimit"_s), u"0.00"_s);
    // "Never", "Normal" and "Patient" are the entries numbered 0 in their lists. A Null selects
    // them instead of leaving the list without a choice.
    QCOMPARE(shown(page, u"cStatement"_s), u"Never"_s);
    QCOMPARE(shown(page, u"cLateNotice"_s), u"Normal"_s);
    QCOMPARE(shown(page, u"cMinPayment"_s), u"0.00"_s);
    QCOMPARE(shown(page, u"cDiscountTrans"_s), u"Patient"_s);
    // A missing date is the exception: it empties the label rather than showing a zero value.
    QCOMPARE(shown(page, u"cCollect_102"_s), QString());
}

// Neither load nor clearFields runs here, so the lists are saved in the state the constructor
// leaves them in.
void tst_FinancialPage::noChoiceSaves()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    session.insert(u"tblFinancial"_s, { { u"Chart"_s, Chart } });
    FinancialPage page(session.window);
    Db::Recordset row = session.openRow(u"qryPatientFinancial"_s, Chart);
    // A fresh page: nothing chosen in any list.
    PagesTestSession::saveRow(row, [&](Db::Recordset &r) { page.save(r); });
    Db::Recordset again = session.openRow(u"qryPatientFinancial"_s, Chart);
    // Statement and Receipt store 0 when nothing is chosen. The other lists below store -1, the
    // index QComboBox gives for no selection.
    QCOMPARE(again.value(u"Statement"_s).toInt(), 0);
    QCOMPARE(again.value(u"Receipt"_s).toInt(), 0);
    QCOMPARE(again.value(u"LateNotice"_s).toInt(), -1);
    QCOMPARE(again.value(u"DiscountType"_s).toInt(), -1);
    QCOMPARE(again.value(u"Discount"_s).toInt(), -1);
    QCOMPARE(again.value(u"LateCharge"_s).toInt(), -1);
    QCOMPARE(again.value(u"MinPymtType"_s).toInt(), -1);
    QCOMPARE(again.value(u"PaymentArrangement"_s).toString(), QString());
    // Needed beside the line above, because a Null also converts to an empty string. An empty
    // arrangement must be stored as text.
    QVERIFY(!again.isNull(u"PaymentArrangement"_s));
}

void tst_FinancialPage::newRowGetsChartAndZeros()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    // The window is described as a new patient's before the page is built. The chart number set
    // here is the only place from which save can learn the new row's key.
    session.window.existing = false;
    session.window.chart = u"2026-00042"_s;
    FinancialPage page(session.window);
    // Takes the place of load for a patient who has no row yet.
    page.clearFields();
    Db::Recordset row = session.openRow(u"qryPatientFinancial"_s, QString());
    PagesTestSession::saveRow(row, [&](Db::Recordset &r) { page.save(r); });
    Db::Recordset saved = session.openRow(u"qryPatientFinancial"_s, u"2026-00042"_s);
    // Finding the row under the window's chart proves that save filled in the key itself.
    QVERIFY(!saved.eof());
    for (const QString &column : { u"CurrentCoPay"_s, u"CurrentPatient"_s, u"InsBal"_s, u"PatBal"_s,
             u"StmtDue"_s, u"StmtPastDue"_s }) {
        // Checked before the amount, so that a Null cannot be taken for a zero. The column name is
        // the failure message, since the loop covers six columns.
        QVERIFY2(!saved.isNull(column), qPrintable(column));
        QCOMPARE(amountOf(saved.value(column)), Currency());
    }
    // Unlike the amounts, the date has no zero to store and stays Null.
    QVERIFY(saved.isNull(u"PastDueDate"_s));
    QCOMPARE(saved.value(u"CurrentPatientCollect"_s).toInt(), 1);
    // A new patient's collection labels keep their design captions.
    QCOMPARE(shown(page, u"cCollect_105"_s), u"0.00"_s);
    QCOMPARE(shown(page, u"cCollect_102"_s), u"#"_s);
}

void tst_FinancialPage::accountTypeDefaults()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    // The account type says nothing of a late-charge amount or a discount. The test is about how
    // those two gaps are treated differently: the late charge stays, the discount is reset.
    session.insert(u"tblAccountType"_s,
        { { u"ID"_s, u"CASH"_s }, { u"Receipt"_s, 1 }, { u"PatCreditLimit"_s, money("300") },
            { u"InsCreditLimit"_s, money("900") }, { u"Statement"_s, 1 }, { u"LateNotice"_s, 1 },
            { u"LateChargeType"_s, 0 }, { u"MinPymtType"_s, 0 },
            { u"MinPymtAmt"_s, money("10") } });
    FinancialPage page(session.window);
    // These values must be on the page before the defaults are applied. The 7.00 has to survive.
    // The discount of 150.00 is above the 100 percent cap, so switching its kind to "%" before
    // clearing the amount would raise a prompt.
    page.findChild<QLineEdit *>(u"cLateCharge"_s)->setText(u"7.00"_s);
    page.findChild<QLineEdit *>(u"cDiscount"_s)->setText(u"150.00"_s);
    page.findChild<QComboBox *>(u"cDiscountTrans"_s)->setCurrentIndex(2);
    QCOMPARE(shown(page, u"cDiscountTrans"_s), u"Both"_s);
    Db::Recordset type
        = session.db().openRecordset(u"SELECT * FROM \"tblAccountType\" WHERE \"ID\" = ?"_s,
            Db::RecordsetType::Snapshot, { u"CASH"_s });
    page.applyAccountTypeDefaults(type);
    QCOMPARE(shown(page, u"cReceipt"_s), u"Yes"_s);
    QCOMPARE(shown(page, u"cPatCreditLimit"_s), u"300.00"_s);
    QCOMPARE(shown(page, u"cInsCreditLimit"_s), u"900.00"_s);
    QCOMPARE(shown(page, u"cStatement"_s), u"Always"_s);
    QCOMPARE(shown(page, u"cLateNotice"_s), u"Gentle"_s);
    // No discount: percent and nothing off, without a complaint about the old amount.
    QCOMPARE(shown(page, u"cDiscountType"_s), u"%"_s);
    QCOMPARE(shown(page, u"cDiscount"_s), u"0.00"_s);
    QCOMPARE(shown(page, u"cDiscountTrans"_s), u"Patient"_s);
    // A Null late-charge amount leaves the amount; its kind and the minimum
    // payment are copied all the same.
    QCOMPARE(shown(page, u"cLateChargeType"_s), u"%"_s);
    QCOMPARE(shown(page, u"cLateCharge"_s), u"7.00"_s);
    QCOMPARE(shown(page, u"cMinPaymentType"_s), u"%"_s);
    QCOMPARE(shown(page, u"cMinPayment"_s), u"10.00"_s);
    // The prompts are joined into the failure message, so a failing run shows which question or
    // warning came up.
    QVERIFY2(session.prompts().isEmpty(), qPrintable(session.prompts().join(u'|')));
}

// Kind 0 is percent and kind 1 an amount in dollars. The late charge is capped at 21 percent, the
// discount and the minimum payment at 100. An empty message stands for no prompt.
void tst_FinancialPage::percentCap_data()
{
    QTest::addColumn<QString>("kindList");
    QTest::addColumn<QString>("amountBox");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");
    QTest::newRow("late charge percent")
        << u"cLateChargeType"_s << u"cLateCharge"_s << 0 << u"21"_s << u"Value cannot exceed 21"_s;
    // The same 135.00 stays as it is when it means dollars, because the cap belongs to the percent
    // kind.
    QTest::newRow("late charge amount")
        << u"cLateChargeType"_s << u"cLateCharge"_s << 1 << u"135.00"_s << QString();
    QTest::newRow("discount percent")
        << u"cDiscountType"_s << u"cDiscount"_s << 0 << u"100"_s << u"Value cannot exceed 100"_s;
    QTest::newRow("minimum payment percent") << u"cMinPaymentType"_s << u"cMinPayment"_s << 0
                                             << u"100"_s << u"Value cannot exceed 100"_s;
}

void tst_FinancialPage::percentCap()
{
    QFETCH(QString, kindList);
    QFETCH(QString, amountBox);
    QFETCH(int, kind);
    QFETCH(QString, after);
    QFETCH(QString, message);
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    FinancialPage page(session.window);
    // Set before the kind is chosen, and above both caps, so it is the choice of "%" that has to
    // bring the amount down.
    page.findChild<QLineEdit *>(amountBox)->setText(u"135.00"_s);
    auto *list = page.findChild<QComboBox *>(kindList);
    list->setCurrentIndex(kind);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it to reach the page's check.
    emit list->activated(kind);
    QCOMPARE(shown(page, amountBox), after);
    // Comparing the whole list also rules out a second prompt for the same amount.
    QCOMPARE(session.prompts(), message.isEmpty() ? QStringList() : QStringList { message });
}

// The class is declared in this source file, so its moc output has to be included below for
// Q_OBJECT to link.
QTEST_MAIN(tst_FinancialPage)
#include "tst_financialpage.moc"
