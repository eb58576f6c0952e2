// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancetest.h"

#include "insurance/frmpatinslatebill.h"
#include "insurance/policytransactions.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/currency.h"
#include "platform/widgets/unboundgrid.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// The late-billing dialog over a chart's charges: what it lists and how,
// selecting, billing, and what happens when nothing may be written.
class tst_frmPatInsLateBill : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and before each data row, so every row of
    // selectAllAndClear gets its own database and dialog.
    void init();
    void cleanup();

    void listsTheChargesOfPatientResponsibility();
    void aChartWithoutChargesOffersNothing();
    void selectAllAndClear_data();
    void selectAllAndClear();
    void changeBillsTheSelectionAndCloses();
    void escapeWritesNothing();
    void aRowBilledElsewhereKeepsTheDialogOpen();

private:
    void addCharge(
        const QString &chart, int day, const QString &amount, const QString &id = u"98940"_s);
    std::unique_ptr<frmPatInsLateBill> open(const QString &chart);
    UnboundGrid *grid() const;
    QStringList cells(int row) const;
    QStringList dump();
    // Valid only between init() and cleanup(), while m_test holds the fixture.
    Db::Database &db() { return m_test->db(); }

    std::unique_ptr<InsuranceTest> m_test;
    frmPatInsLateBill *m_dialog = nullptr; // owned by the test function
};

namespace {

const QString Chart = u"C-1"_s;
// Handed to the dialog as the carrier's creation time and used again in unclaimedCount(), which
// finds the billed rows by chart and this value.
const QDateTime Created(QDate(2025, 3, 4), QTime(9, 30, 15));

} // namespace

void tst_frmPatInsLateBill::init()
{
    m_test = std::make_unique<InsuranceTest>();
    INSURANCE_REQUIRE(*m_test);
    // Today is fixed to a date after all the charges, which lie in May 2025, so the results don't
    // depend on the day the tests run.
    Clock::setNow(QDateTime(QDate(2026, 3, 15), QTime(11, 0)));
    // The starting balances, 100 for the patient and 20 for insurance, are the base of the sums
    // checked after billing.
    db().execute(
        u"INSERT INTO \"tblFinancial\" (\"Chart\", \"PatBal\", \"InsBal\") VALUES (?, 100, 20)"_s,
        { Chart });
}

void tst_frmPatInsLateBill::cleanup()
{
    // The test function's dialog is already destroyed here, so the pointer dangles and is dropped.
    // The fixture goes last, as the dialog was given a pointer to its database.
    m_dialog = nullptr;
    Clock::reset();
    m_test.reset();
}

// Adds an unassigned charge dated midnight of the given day in May 2025. The day is repeated in
// the description, so a listed row can be told from its text; the amount is parsed from text and
// never passes through a double.
void tst_frmPatInsLateBill::addCharge(
    const QString &chart, int day, const QString &amount, const QString &id)
{
    db().execute(u"INSERT INTO \"tblTransaction\" (\"Chart\", \"DOS\", \"ID\", \"Description\", "
                 "\"Amount\", \"Assigned\") VALUES (?, ?, ?, ?, ?, 0)"_s,
        { chart, QDateTime(QDate(2025, 5, day), QTime(0, 0)), id,
            QString(u"Charge of day "_s + QString::number(day)),
            QVariant::fromValue(Currency::fromString(amount)) });
}

// Sets chart and carrier before show(), as the dialog is to be seen with its data. The caller must
// keep the returned pointer: m_dialog only borrows it, and grid() and cells() work through
// m_dialog.
std::unique_ptr<frmPatInsLateBill> tst_frmPatInsLateBill::open(const QString &chart)
{
    auto dialog = std::make_unique<frmPatInsLateBill>(nullptr, &db());
    dialog->setChart(chart);
    dialog->setCarrier(u"Bluestem Mutual Health"_s);
    dialog->setCarrierID(u"BSM"_s);
    dialog->setCarrierCreated(Created);
    dialog->resize(620, 400);
    dialog->show();
    m_dialog = dialog.get();
    return dialog;
}

// Call only after open(), since it looks the grid up by object name below m_dialog.
UnboundGrid *tst_frmPatInsLateBill::grid() const
{
    return m_dialog->findChild<UnboundGrid *>(u"cTransactions"_s);
}

// Reads the display text of each column from the model, so the tests compare what the user sees,
// formatting included.
QStringList tst_frmPatInsLateBill::cells(int row) const
{
    QStringList texts;
    for (int column = 0; column < grid()->model()->columnCount(); ++column)
        texts.append(grid()->model()->index(row, column).data().toString());
    return texts;
}

// Writes every row of both tables as one text line, so that comparing two dumps shows a change in
// any column of the charges or the balances.
QStringList tst_frmPatInsLateBill::dump()
{
    QStringList lines;
    for (const QString &table : { u"tblTransaction"_s, u"tblFinancial"_s }) {
        Db::Recordset rows = db().openRecordset(
            u"SELECT * FROM \"%1\" ORDER BY \"Chart\""_s.arg(table), Db::RecordsetType::Snapshot);
        for (; !rows.eof(); rows.moveNext()) {
            QStringList row;
            for (int column = 0; column < rows.fieldCount(); ++column)
                row.append(rows.value(column).toString());
            lines.append(row.join(u'|'));
        }
    }
    // The query orders by chart only, which leaves the order of one chart's rows open; sorting
    // makes two dumps of the same data equal.
    lines.sort();
    return lines;
}

void tst_frmPatInsLateBill::listsTheChargesOfPatientResponsibility()
{
    // Day 2 goes in before day 1, yet day 1 is expected first, so the list follows the date of
    // service and not the order of entry.
    addCharge(Chart, 2, u"1234.5"_s);
    addCharge(Chart, 1, u"-12.25"_s, u"ADJ"_s);
    // A charge of another chart whose name begins with the tested one's, marked as assigned just
    // below; the row count of 2 shows it stays out.
    addCharge(u"C-12"_s, 3, u"9"_s);
    db().execute(u"UPDATE \"tblTransaction\" SET \"Assigned\" = -1 WHERE \"Chart\" = 'C-12'"_s);
    const auto dialog = open(Chart);
    QCOMPARE(dialog->windowTitle(), u"Late Billing To: Bluestem Mutual Health (BSM)"_s);
    QCOMPARE(dialog->findChild<QLabel *>(u"Label"_s)->text(),
        u"Select the transactions to be changed from patient responsibility and billed to this "
        "carrier."_s);
    QStringList captions;
    for (int column = 0; column < grid()->model()->columnCount(); ++column)
        captions.append(grid()->model()->headerData(column, Qt::Horizontal).toString());
    QCOMPARE(captions, (QStringList { u"DOS"_s, u"ID"_s, u"Description"_s, u"Charge"_s }));
    QCOMPARE(grid()->model()->rowCount(), 2);
    // Dates show as month-day-year, and a negative amount stands in parentheses: -12.25 becomes
    // (12.25).
    QCOMPARE(
        cells(0), (QStringList { u"05-01-2025"_s, u"ADJ"_s, u"Charge of day 1"_s, u"(12.25)"_s }));
    // Amounts get a thousands separator and two decimals: 1234.5 becomes 1,234.50.
    QCOMPARE(cells(1),
        (QStringList { u"05-02-2025"_s, u"98940"_s, u"Charge of day 2"_s, u"1,234.50"_s }));
    // With rows listed, selecting is possible, but the button stays disabled until something is
    // selected.
    QVERIFY(dialog->findChild<QCheckBox *>(u"cSelect"_s)->isEnabled());
    QVERIFY(!dialog->findChild<QPushButton *>(u"Command_0"_s)->isEnabled());
}

void tst_frmPatInsLateBill::aChartWithoutChargesOffersNothing()
{
    const auto dialog = open(Chart);
    QCOMPARE(grid()->model()->rowCount(), 0);
    QVERIFY(!dialog->findChild<QCheckBox *>(u"cSelect"_s)->isEnabled());
    QVERIFY(!dialog->findChild<QPushButton *>(u"Command_0"_s)->isEnabled());
}

void tst_frmPatInsLateBill::selectAllAndClear_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("one row") << 1;
    QTest::newRow("three rows") << 3;
}

void tst_frmPatInsLateBill::selectAllAndClear()
{
    QFETCH(int, rows);
    for (int day = 1; day <= rows; ++day)
        addCharge(Chart, day, u"10"_s);
    const auto dialog = open(Chart);
    auto *all = dialog->findChild<QCheckBox *>(u"cSelect"_s);
    auto *change = dialog->findChild<QPushButton *>(u"Command_0"_s);
    all->click();
    QCOMPARE(grid()->selectedBookmarks().size(), rows);
    QVERIFY(change->isEnabled());
    // The second click unchecks the box, which must clear the selection and disable the button
    // again.
    all->click();
    QVERIFY(grid()->selectedBookmarks().isEmpty());
    QVERIFY(!change->isEnabled());
    // A row chosen in the grid enables "Change" too.
    grid()->selectRow(0);
    QVERIFY(change->isEnabled());
}

void tst_frmPatInsLateBill::changeBillsTheSelectionAndCloses()
{
    addCharge(Chart, 1, u"40"_s);
    addCharge(Chart, 2, u"99"_s);
    addCharge(Chart, 3, u"25.5"_s);
    const auto dialog = open(Chart);
    // Rows 0 and 2 are the charges of 40 and 25.5; the 99 between them stays unselected, so
    // billing must follow the selection and not a range.
    grid()->addSelectedBookmark(0);
    grid()->addSelectedBookmark(2);
    dialog->findChild<QPushButton *>(u"Command_0"_s)->click();

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_test->chimes, 1);
    QVERIFY(m_test->traps.isEmpty());
    Db::Recordset balances = db().openRecordset(
        u"SELECT \"PatBal\", \"InsBal\" FROM \"tblFinancial\" WHERE \"Chart\" = ?"_s,
        Db::RecordsetType::Snapshot, { Chart });
    // The selected 40 + 25.5 = 65.5 moves from one balance to the other: 100 - 65.5 = 34.5 for the
    // patient, 20 + 65.5 = 85.5 for insurance.
    QCOMPARE(balances.value(0).value<Currency>(), Currency::fromString(u"34.5"_s));
    QCOMPARE(balances.value(1).value<Currency>(), Currency::fromString(u"85.5"_s));
    Db::Recordset billed = db().openRecordset(
        u"SELECT \"Amount\" FROM \"tblTransaction\" WHERE \"BillTo\" = 'BSM' ORDER BY \"DOS\""_s,
        Db::RecordsetType::Snapshot);
    QCOMPARE(billed.recordCount(), 2);
    QCOMPARE(PolicyTransactions::unclaimedCount(db(), Chart, Created), 2);
    // Only the unselected charge of 99 can still be billed late.
    QCOMPARE(PolicyTransactions::lateBillRows(db(), Chart).size(), 1);
}

void tst_frmPatInsLateBill::escapeWritesNothing()
{
    addCharge(Chart, 1, u"40"_s);
    const auto dialog = open(Chart);
    const QStringList before = dump();
    // A row is selected first, so there would be something to write if Escape were taken as
    // consent.
    dialog->findChild<QCheckBox *>(u"cSelect"_s)->click();
    // The key goes to the grid and not to the dialog, so the grid must not keep it for itself.
    QTest::keyClick(grid(), Qt::Key_Escape);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dump(), before);
}

void tst_frmPatInsLateBill::aRowBilledElsewhereKeepsTheDialogOpen()
{
    addCharge(Chart, 1, u"40"_s);
    addCharge(Chart, 2, u"25"_s);
    const auto dialog = open(Chart);
    // Both rows are selected before the second connection changes one of them, which leaves the
    // dialog with an outdated selection.
    dialog->findChild<QCheckBox *>(u"cSelect"_s)->click();
    std::unique_ptr<Db::Database> other = m_test->secondConnection();
    other->execute(u"UPDATE \"tblTransaction\" SET \"BillTo\" = 'ELSE', \"Assigned\" = -1 "
                   "WHERE \"DOS\" = ?"_s,
        { QDateTime(QDate(2025, 5, 2), QTime(0, 0)) });
    // Taken after the other connection's update, so any later difference could come only from the
    // dialog.
    const QStringList before = dump();
    dialog->findChild<QPushButton *>(u"Command_0"_s)->click();

    // The charge of day 1 was still free, yet it isn't billed either: one conflicting row stops
    // the whole selection, balances included.
    QCOMPARE(dump(), before);
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_test->traps.size(), 1);
    QCOMPARE(m_test->traps.first().error.number(), ErrorNumber::LockedByOther);
    QCOMPARE(m_test->traps.first().objectName, u"frmPatInsLateBill"_s);
    QCOMPARE(m_test->chimes, 0);
    // The rows as they are now: the one billed elsewhere is gone.
    QCOMPARE(grid()->model()->rowCount(), 1);
    QVERIFY(!dialog->findChild<QPushButton *>(u"Command_0"_s)->isEnabled());
}

// Supplies a main() with the application object that widgets need. The moc output is included
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_frmPatInsLateBill)
#include "tst_frmpatinslatebill.moc"
