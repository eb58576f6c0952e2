// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancetest.h"
#include "patienttestsession.h"
#include "policywindowtest.h"

#include "controls/latchingtoolbutton.h"
#include "core/msgbox.h"
#include "insurance/frmbrowsecarrier.h"
#include "insurance/frmclaimnumbers.h"
#include "insurance/frmpatinscarrier.h"
#include "insurance/frmpatinslatebill.h"
#include "insurance/insurancewindows.h"
#include "insurance/policycommands.h"
#include "insurance/policytransactions.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/currency.h"
#include "platform/widgets/unboundgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace PolicyWindowTest;

namespace {

// The shell with a scripted catalogue server.
class CatalogueShell : public FakeShell
{
public:
    // One line per catalogue call in the order made, such as "plans BSM Bluestem Mutual Health",
    // so a test can check both the call and its arguments.
    QStringList calls;
    // What EditCoverages() reports back to the window: whether plans were edited.
    bool plansChanged = false;
    // Runs inside EditCoverages() before it returns, so a test can alter the tables while the plan
    // editor counts as open. Left empty, nothing happens.
    std::function<void()> whilePlansEdited;

    void EditCarriers(QWidget *, const QString &CarrierKey) override
    {
        calls.append(u"carriers "_s + CarrierKey);
    }
    bool EditCoverages(QWidget *, const QString &CarrierKey, const QString &Company) override
    {
        calls.append(u"plans "_s + CarrierKey + u' ' + Company);
        if (whilePlansEdited)
            whilePlansEdited();
        return plansChanged;
    }
};

const QString Chart = u"P-700"_s;
// The fixed time that init() gives the clock. Expected values follow from it, such as a deductible
// date of 1 January 2027 and the modified stamp of a changed row.
const QDateTime Now(QDate(2026, 3, 15), QTime(10, 15, 30));

// Days of March 2025, a year before Now, so policies made with it are older than one added during
// a test.
QDateTime at(int day, int hour = 9)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, 0));
}

// The next carrier browser picks the carrier whose name holds the text;
// an empty text closes it without a choice.
void pickCarrier(const QString &text)
{
    // The handler has to be set before the command is pressed, because the press does not return
    // while the modal dialog is open. It runs after pickCarrier() has returned, hence the capture
    // of the text by value.
    whenModal([text](QWidget *dialog) {
        auto *browser = qobject_cast<frmBrowseCarrier *>(dialog);
        // Some other dialog is closed at once, so that the test goes on to fail at its checks
        // instead of waiting in a modal loop.
        if (!browser) {
            dialog->close();
            return;
        }
        if (text.isEmpty()) {
            browser->close();
            return;
        }
        auto *find = browser->findChild<QLineEdit *>(u"cFind"_s);
        // The order counts: the text must stand in the find field before cCommand_2 is clicked,
        // and cCommand_0 comes last to take the carrier found.
        find->setText(text);
        browser->findChild<QPushButton *>(u"cCommand_2"_s)->click();
        browser->findChild<QPushButton *>(u"cCommand_0"_s)->click();
    });
}

// Money columns may arrive as Currency, a type of the program's own, which is unpacked before the
// conversion; other numbers convert directly. Tests can then compare with a plain 25.0.
double number(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Currency>() ? value.value<Currency>().toDouble()
                                                               : value.toDouble();
}

} // namespace

// The policy window's commands on charts of the test's own making: adding
// a policy through the carrier browser, changing its carrier with its
// transactions, deleting it, the plan list and the plan's defaults, and the
// small buttons of the Billing page.
class tst_PolicyCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each data row, not just each function, so a
    // row starts with its own session, shell and clock.
    void init();
    void cleanup();

    void cancelOrNoChoiceWritesNothing_data();
    void cancelOrNoChoiceWritesNothing();
    void addStoresTheCarriersFirstPlanAndShowsIt();
    void addForACarrierWithoutPlans();
    void aNewPolicyStartsBlank();
    void changeMovesTheUnclaimedAndTakesTheFirstPlan();
    void changeOfAPolicyDeletedElsewhere();
    void failedWritesLeaveTheWindowOnWhatIsStored_data();
    void failedWritesLeaveTheWindowOnWhatIsStored();
    void deleteAsksAndRefuses_data();
    void deleteAsksAndRefuses();
    void deletingTheLastPolicyLeavesTheEmptyWindow();
    void renewalDates_data();
    void renewalDates();
    void resetMarksChangedOnlyWhenAValueDiffers();
    void choosingAPlanKeepsTheValues();
    void resetTakesTheShownCarriersPlan_data();
    void resetTakesTheShownCarriersPlan();
    void coPayTypeLiftsTheCap();
    void thePlanEditor_data();
    void thePlanEditor();
    void theCarrierCatalogue();
    void aDemoPatientFromEndToEnd();

private:
    // The pointer returned is borrowed: m_window keeps the window until cleanup() or the next
    // open().
    frmPatInsCarrier *open(const QString &chart);
    qint32 addPolicy(const QString &chart, const QDateTime &created, const QString &carrier,
        const QVariantMap &columns = {});
    qint32 addTransaction(const QVariantMap &columns);
    // Reads one column of a policy straight from the table, so a check does not depend on what the
    // window shows.
    QVariant stored(qint32 recordId, const QString &column);
    int policyCount(const QString &chart);
    QStringList dump();
    Db::Database &db() { return m_test->db(); }

    // Declared first and so destroyed last: the shell and the window below are used together with
    // this session.
    std::unique_ptr<PatientTestSession> m_test;
    std::unique_ptr<CatalogueShell> m_shell;
    std::unique_ptr<frmPatInsCarrier> m_window;
};

void tst_PolicyCommands::init()
{
    m_test = std::make_unique<PatientTestSession>();
    PATIENT_REQUIRE_SESSION(*m_test);
    m_shell = std::make_unique<CatalogueShell>();
    // The session is handed a plain pointer to the shell, which m_shell still owns; cleanup()
    // therefore restores the session's own shell before this one goes.
    m_test->patients().setHost(m_shell.get());
    // The clock is set before a test opens its window, so new policies and renewal dates are
    // computed from 15 March 2026.
    Clock::setNow(Now);
}

// Takes things down in reverse order of use: the window, the clock, the host pointer, the shell it
// pointed to, and last the session.
void tst_PolicyCommands::cleanup()
{
    // The window belongs to a unique_ptr. If closing it also deleted it, it would be freed twice.
    if (m_window)
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window.reset();
    Clock::reset();
    // init() may have ended before a session was usable, so the pointer is tested. The host goes
    // back to the session's own shell while both shells are still alive.
    if (m_test)
        m_test->patients().setHost(&m_test->shell());
    m_shell.reset();
    m_test.reset();
}

frmPatInsCarrier *tst_PolicyCommands::open(const QString &chart)
{
    m_window = openPolicyWindow(chart, u"Kenji Harada"_s);
    return m_window.get();
}

// Chart, creation time and carrier overrule the same keys in the map, so a caller cannot set them
// through the extra columns. The result is the RecordID of the new policy.
qint32 tst_PolicyCommands::addPolicy(const QString &chart, const QDateTime &created,
    const QString &carrier, const QVariantMap &columns)
{
    QVariantMap row = columns;
    row.insert(u"Chart"_s, chart);
    row.insert(u"Created"_s, created);
    row.insert(u"id"_s, carrier);
    // Without a ZOrder the policy is a primary one, 0. Tests that need a fixed second position
    // pass 1.
    if (!row.contains(u"ZOrder"_s))
        row.insert(u"ZOrder"_s, 0);
    return insertRow(db(), u"tblThirdParty"_s, row);
}

// The transaction goes on the test chart. It is tied to a policy by carrier and creation time
// together, so BillTo and BillToCreated must repeat what addPolicy() was given, such as BSM and
// at(2).
qint32 tst_PolicyCommands::addTransaction(const QVariantMap &columns)
{
    QVariantMap row = columns;
    row.insert(u"Chart"_s, Chart);
    return insertRow(db(), u"tblTransaction"_s, row);
}

QVariant tst_PolicyCommands::stored(qint32 recordId, const QString &column)
{
    // A deleted policy gives the text "(no row)", which keeps it apart from a policy whose column
    // is Null.
    return storedValue(db(), u"tblThirdParty"_s, recordId, column, u"(no row)"_s);
}

int tst_PolicyCommands::policyCount(const QString &chart)
{
    return db()
        .openRecordset(u"SELECT COUNT(*) FROM \"tblThirdParty\" WHERE \"Chart\" = ?"_s,
            Db::RecordsetType::Snapshot, { chart })
        .value(0)
        .toInt();
}

// A text picture of the three tables a policy command may write. Equal dumps before and after show
// that no row was added, removed or altered, down to its stamps. Null and an empty text look the
// same here.
QStringList tst_PolicyCommands::dump()
{
    QStringList lines;
    for (const QString &table : { u"tblThirdParty"_s, u"tblTransaction"_s, u"tblCoverage"_s }) {
        // A table name cannot be bound as a parameter, so it is put into the SQL. The order by
        // RecordID keeps two dumps of the same rows comparable.
        Db::Recordset rows
            = db().openRecordset(u"SELECT * FROM \"%1\" ORDER BY \"RecordID\""_s.arg(table),
                Db::RecordsetType::Snapshot);
        for (; !rows.eof(); rows.moveNext()) {
            QStringList cells;
            for (int column = 0; column < rows.fieldCount(); ++column)
                cells.append(rows.value(column).toString());
            lines.append(table + u'|' + cells.join(u'|'));
        }
    }
    return lines;
}

void tst_PolicyCommands::cancelOrNoChoiceWritesNothing_data()
{
    // The number of the toolbar button as button() takes it: 0 is Add, 1 is Change, and further
    // down 4 is Delete.
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("cancel"); // Cancel at the save question, else no carrier chosen
    QTest::newRow("Add, Cancel") << 0 << true;
    QTest::newRow("Change, Cancel") << 1 << true;
    QTest::newRow("Add, browser closed") << 0 << false;
    QTest::newRow("Change, browser closed") << 1 << false;
}

void tst_PolicyCommands::cancelOrNoChoiceWritesNothing()
{
    QFETCH(int, command);
    QFETCH(bool, cancel);
    addPolicy(Chart, at(1), u"BSM"_s);
    // An unclaimed charge of the policy, which a Change that went ahead would move to another
    // carrier and so show up in the dump.
    addTransaction({ { u"BillTo"_s, u"BSM"_s }, { u"BillToCreated"_s, at(1) },
        { u"OnClaim"_s, PolicyTransactions::unclaimedMark() } });
    frmPatInsCarrier *window = open(Chart);
    auto *claim = field<QLineEdit>(window, u"cReferenceNumber"_s);
    // The edit makes the window dirty, which is what brings up the save question before the
    // command goes on.
    claim->setText(u"edited"_s);
    QVERIFY(window->isDirty());
    const QStringList before = dump();
    if (cancel)
        m_test->boxes().answer(MsgBoxAnswer::Cancel);
    else {
        // Two steps are prepared for one press: No to the save question, then a carrier browser
        // that is closed without a choice.
        m_test->boxes().answer(MsgBoxAnswer::No);
        pickCarrier(QString());
    }
    button(window, command)->press();

    QCOMPARE(dump(), before);
    // The status "Opening window..." shows how far the command came: it is logged on the way to
    // the browser, so Cancel must leave no trace of it. Where it was logged, "Ready" has to follow
    // even though no carrier was chosen.
    QCOMPARE(m_shell->log.contains(u"status Opening window..."_s), !cancel);
    if (!cancel)
        QCOMPARE(m_shell->log.last(), u"status Ready"_s);
    QCOMPARE(window->currentPolicy(), 0);
    // Cancel keeps the edit; No dropped it, and the window still shows the policy.
    QCOMPARE(window->isDirty(), cancel);
    QCOMPARE(claim->text(), u"edited"_s);
}

void tst_PolicyCommands::addStoresTheCarriersFirstPlanAndShowsIt()
{
    // The new policy lands before the one shown: it is found wherever it is.
    addPolicy(Chart, Now.addDays(10), u"CRW"_s);
    // The policy already there is dated 25 March 2026, ten days after the clock. The added one
    // comes before it and takes position 0, so a window that went to the last position would show
    // the wrong policy.
    frmPatInsCarrier *window = open(Chart);
    pickCarrier(u"Bluestem"_s);
    button(window, 0)->press();

    QCOMPARE(policyCount(Chart), 2);
    const qint32 added = window->newPolicyRecordID();
    QVERIFY(added > 0);
    // The position is looked up from the RecordID of the new policy, and the next check pins it to
    // 0.
    QCOMPARE(window->currentPolicy(), window->policies().positionOf(added));
    QCOMPARE(window->currentPolicy(), 0);
    QCOMPARE(
        field<QComboBox>(window, u"cCarriers"_s)->currentText(), u"Bluestem Mutual Health (BSM)"_s);
    // The plan's defaults are already stored with the policy, so showing them must not count as an
    // edit.
    QVERIFY(!window->isDirty());
    // The first plan, "PPO Standard", with its defaults.
    QCOMPARE(field<QComboBox>(window, u"cCoverage"_s)->currentText(), u"PPO Standard"_s);
    // The first plan of a carrier is the one with the lowest RecordID, whatever its description.
    const int firstPlan = db().openRecordset(u"SELECT MIN(\"RecordID\") FROM \"tblCoverage\" "
                                             "WHERE \"CarrierID\" = 'BSM'"_s,
                                  Db::RecordsetType::Snapshot)
                              .value(0)
                              .toInt();
    QCOMPARE(stored(added, u"CoverageID"_s).toInt(), firstPlan);
    QCOMPARE(number(stored(added, u"CoPay"_s)), 25.0);
    QCOMPARE(stored(added, u"CoPayType"_s).toInt(), 1);
    QCOMPARE(number(stored(added, u"Deductible"_s)), 500.0);
    // The renewal falls in the year after the clock's: from 15 March 2026 the first of January is
    // that of 2027.
    QCOMPARE(stored(added, u"DeductibleDate"_s).toDateTime().date(), QDate(2027, 1, 1));
    QCOMPARE(number(stored(added, u"PatSplit"_s)), 100.0);
    QCOMPARE(stored(added, u"Cycle"_s).toInt(), 1);
    QCOMPARE(stored(added, u"Status"_s).toInt(), 1);
    // A flag may be stored as 1 or -1, so any value but 0 passes as set.
    QVERIFY(stored(added, u"SGNotes"_s).toInt() != 0);
    QCOMPARE(stored(added, u"Chart"_s).toString(), Chart);
    QCOMPARE(stored(added, u"id"_s).toString(), u"BSM"_s);
    QCOMPARE(m_shell->log.last(), u"status Ready"_s);
}

void tst_PolicyCommands::addForACarrierWithoutPlans()
{
    // The carrier is given no row in tblCoverage, so Add has to make a plan before it can store a
    // policy that names one.
    db().execute(u"INSERT INTO \"tblCarrier\" (\"ID\", \"Status\", \"Company\") "
                 "VALUES ('NOP', 'Active', 'Nopeline Assurance')"_s);
    frmPatInsCarrier *window = open(Chart);
    // The chart has no policy yet, and -1 is the position for none. The test thus also covers the
    // step from an empty window to a filled one.
    QCOMPARE(window->currentPolicy(), -1);
    pickCarrier(u"Nopeline"_s);
    button(window, 0)->press();

    const qint32 added = window->newPolicyRecordID();
    QCOMPARE(field<QComboBox>(window, u"cCoverage"_s)->currentText(), u"Basic"_s);
    Db::Recordset plan = db().openRecordset(
        u"SELECT \"RecordID\", \"Description\" FROM \"tblCoverage\" WHERE \"CarrierID\" = 'NOP'"_s,
        Db::RecordsetType::Snapshot);
    // Exactly one plan was made, and the policy refers to it by its RecordID.
    QCOMPARE(plan.recordCount(), 1);
    QCOMPARE(stored(added, u"CoverageID"_s).toInt(), plan.value(0).toInt());
    // The defaults of a plan just made.
    QCOMPARE(number(stored(added, u"Deductible"_s)), 500.0);
    QCOMPARE(stored(added, u"DeductibleDate"_s).toDateTime().date(), QDate(2027, 1, 1));
    QVERIFY(window->isEnabled());
    // Change is disabled while there is no policy, as deletingTheLastPolicyLeavesTheEmptyWindow()
    // shows, so Add has to enable it again.
    QVERIFY(button(window, 1)->isEnabled());
}

void tst_PolicyCommands::aNewPolicyStartsBlank()
{
    // The policy on display is filled in across several pages. If Add built the new row from what
    // the window holds, these values would turn up in it.
    addPolicy(Chart, at(1), u"BSM"_s,
        { { u"HospName"_s, u"Mercy General"_s }, { u"EmpID"_s, u"E100"_s }, { u"Employed"_s, -1 },
            { u"CHAMPUSGrade"_s, u"E4"_s }, { u"MCExamCode"_s, u"X9"_s },
            { u"ClmNum"_s, u"CLM-1"_s } });
    frmPatInsCarrier *window = open(Chart);
    pickCarrier(u"Crestway"_s);
    button(window, 0)->press();
    const qint32 added = window->newPolicyRecordID();
    // Read as text, a Null and an empty string both pass; what counts is that nothing of the older
    // policy came along.
    for (const QString &column :
        { u"HospName"_s, u"EmpID"_s, u"CHAMPUSGrade"_s, u"MCExamCode"_s, u"ClmNum"_s })
        QVERIFY2(stored(added, column).toString().isEmpty(), qPrintable(column));
    QCOMPARE(field<QLineEdit>(window, u"ctxtHospName"_s)->text(), QString());
}

void tst_PolicyCommands::changeMovesTheUnclaimedAndTakesTheFirstPlan()
{
    // A policy of another carrier takes position 0, so the one to change sits at 1 and a window
    // that fell back to the first policy would be noticed.
    addPolicy(Chart, at(1), u"CRW"_s);
    const qint32 policy = addPolicy(Chart, at(2), u"BSM"_s, { { u"ZOrder"_s, 1 } });
    // Three charges of 10, 11 and 12 carry the unclaimed mark; two of 20 and 21 have a date in
    // OnClaim and so are on a claim. Both groups name the same policy, and OnClaim alone separates
    // them.
    QList<qint32> unclaimed, claimed;
    for (int i = 0; i < 3; ++i)
        unclaimed.append(addTransaction({ { u"BillTo"_s, u"BSM"_s }, { u"BillToCreated"_s, at(2) },
            { u"OnClaim"_s, PolicyTransactions::unclaimedMark() }, { u"Amount"_s, 10 + i } }));
    for (int i = 0; i < 2; ++i)
        claimed.append(addTransaction({ { u"BillTo"_s, u"BSM"_s }, { u"BillToCreated"_s, at(2) },
            { u"OnClaim"_s, at(20) }, { u"Amount"_s, 20 + i } }));
    frmPatInsCarrier *window = open(Chart);
    field<QComboBox>(window, u"cCarriers"_s)->setCurrentIndex(1);
    QCOMPARE(window->currentPolicy(), 1);

    // Nothing is edited, so the command goes to the browser without a save question and no answer
    // is prepared.
    pickCarrier(u"Harborline"_s);
    button(window, 1)->press();

    QCOMPARE(stored(policy, u"id"_s).toString(), u"HRB"_s);
    // The old plan belongs to BSM. After the change the policy must name the first plan of the new
    // carrier, or it would point at a plan its carrier does not have.
    const int hrbPlan = db().openRecordset(u"SELECT MIN(\"RecordID\") FROM \"tblCoverage\" "
                                           "WHERE \"CarrierID\" = 'HRB'"_s,
                                Db::RecordsetType::Snapshot)
                            .value(0)
                            .toInt();
    QCOMPARE(stored(policy, u"CoverageID"_s).toInt(), hrbPlan);
    // Reads a charge afresh from the table. Charges already on a claim keep the old carrier,
    // because that is whom the claim was made out to.
    const auto billTo = [this](qint32 row) {
        return db()
            .openRecordset(u"SELECT \"BillTo\" FROM \"tblTransaction\" WHERE \"RecordID\" = ?"_s,
                Db::RecordsetType::Snapshot, { row })
            .value(0)
            .toString();
    };
    for (qint32 row : std::as_const(unclaimed))
        QCOMPARE(billTo(row), u"HRB"_s);
    for (qint32 row : std::as_const(claimed))
        QCOMPARE(billTo(row), u"BSM"_s);
    // The same position, the new carrier and plan, nothing unsaved.
    QCOMPARE(window->currentPolicy(), 1);
    QCOMPARE(
        field<QComboBox>(window, u"cCarriers"_s)->currentText(), u"Harborline Casualty (HRB)"_s);
    QCOMPARE(
        field<QComboBox>(window, u"cCoverage"_s)->currentText(), u"Personal Injury Protection"_s);
    QVERIFY(!window->isDirty());
}

void tst_PolicyCommands::changeOfAPolicyDeletedElsewhere()
{
    addPolicy(Chart, at(1), u"CRW"_s);
    const qint32 gone = addPolicy(Chart, at(2), u"BSM"_s, { { u"ZOrder"_s, 1 } });
    frmPatInsCarrier *window = open(Chart);
    field<QComboBox>(window, u"cCarriers"_s)->setCurrentIndex(1);
    // The row is removed behind the window's back, as another workstation would do it; the window
    // still lists two policies and shows the one that is gone.
    db().execute(u"DELETE FROM \"tblThirdParty\" WHERE \"RecordID\" = ?"_s, { gone });
    // Taken after the deletion, so an equal dump means that Change did not bring the row back or
    // touch the policy left.
    const QStringList before = dump();
    pickCarrier(u"Harborline"_s);
    button(window, 1)->press();

    QCOMPARE(dump(), before);
    QVERIFY(m_test->prompts().last().contains(u"deleted on another workstation"_s));
    // The window has read the list again: one policy is left, and position 1 no longer exists, so
    // it shows position 0.
    QCOMPARE(window->policies().count(), 1);
    QCOMPARE(window->currentPolicy(), 0);
    QVERIFY(!window->isDirty());
}

void tst_PolicyCommands::failedWritesLeaveTheWindowOnWhatIsStored_data()
{
    // Each row names a command and the write that is made to fail under it, given as an SQL event
    // and a table.
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("table");
    QTest::newRow("Add: the new row refused") << 0 << u"INSERT"_s << u"tblThirdParty"_s;
    QTest::newRow("Change: the charges refused") << 1 << u"UPDATE"_s << u"tblTransaction"_s;
    QTest::newRow("Delete: the references refused") << 4 << u"UPDATE"_s << u"tblThirdParty"_s;
}

void tst_PolicyCommands::failedWritesLeaveTheWindowOnWhatIsStored()
{
    QFETCH(int, command);
    QFETCH(QString, event);
    QFETCH(QString, table);
    addPolicy(Chart, at(1), u"CRW"_s);
    const qint32 shown = addPolicy(Chart, at(2), u"BSM"_s, { { u"ZOrder"_s, 1 } });
    // Delete needs a charge already on a claim, since an unclaimed one would stop it before it
    // wrote anything. For Change the charge must be unclaimed, so that there is one to move and
    // the refused UPDATE is reached.
    addTransaction({ { u"BillTo"_s, u"BSM"_s }, { u"BillToCreated"_s, at(2) },
        { u"OnClaim"_s, command == 4 ? at(20) : PolicyTransactions::unclaimedMark() } });
    frmPatInsCarrier *window = open(Chart);
    field<QComboBox>(window, u"cCarriers"_s)->setCurrentIndex(1);
    // The condition holds for any row, so such a write fails whatever it touches. It is set after
    // the test's own rows are in and the window is open, which the refusal would otherwise
    // disturb.
    refuseWrites(db(), event, table, u"1 = 1"_s);
    const QStringList before = dump();
    // Delete asks a question, while Add and Change open the carrier browser; a step left
    // unprepared would keep the command from reaching its write.
    if (command == 4)
        m_test->boxes().answer(MsgBoxAnswer::Yes);
    else
        pickCarrier(u"Harborline"_s);
    button(window, command)->press();

    // What the command wrote before the failure has been rolled back, and no transaction stays
    // open to swallow later writes.
    QCOMPARE(dump(), before);
    QVERIFY(!db().inTransaction());
    // Told, and back on the policy shown before, as stored.
    QVERIFY(!m_test->prompts().isEmpty());
    QCOMPARE(window->policies().count(), 2);
    // The policy is recognised by its RecordID rather than its position, so a reread list in
    // another order would be noticed.
    QCOMPARE(window->policies().at(window->currentPolicy()).RecordID, shown);
    QCOMPARE(
        field<QComboBox>(window, u"cCarriers"_s)->currentText(), u"Bluestem Mutual Health (BSM)"_s);
    QVERIFY(!window->isDirty());
}

void tst_PolicyCommands::deleteAsksAndRefuses_data()
{
    QTest::addColumn<bool>("unclaimed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("prompt");

    // An unclaimed charge forbids the deletion, so Yes only dismisses the message. The question
    // itself is never asked in this row, as the single expected prompt shows.
    QTest::newRow("an unclaimed transaction: 510")
        << true << int(MsgBoxAnswer::Yes) << false
        << u"You may not delete Bluestem Mutual Health.\r\nThere are transactions which need "
           "claims created."_s;
    QTest::newRow("No to the question") << false << int(MsgBoxAnswer::No) << false
                                        << u"Are you sure you want to delete:\r\nBluestem "
                                           "Mutual Health"_s;
    QTest::newRow("Yes to the question") << false << int(MsgBoxAnswer::Yes) << true
                                         << u"Are you sure you want to delete:\r\nBluestem "
                                            "Mutual Health"_s;
}

void tst_PolicyCommands::deleteAsksAndRefuses()
{
    QFETCH(bool, unclaimed);
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    QFETCH(QString, prompt);
    const qint32 policy = addPolicy(Chart, at(1), u"BSM"_s);
    // Both primary: the one left shows without a word about its order.
    const qint32 naming = addPolicy(Chart, at(2), u"CRW"_s, { { u"ResubmitTo"_s, at(1) } });
    addTransaction({ { u"BillTo"_s, u"BSM"_s }, { u"BillToCreated"_s, at(1) },
        { u"OnClaim"_s, unclaimed ? PolicyTransactions::unclaimedMark() : at(20) } });
    frmPatInsCarrier *window = open(Chart);
    QCOMPARE(window->currentPolicy(), 0);
    // Another page is brought to the front, so that the return to the first page after a deletion
    // can be seen.
    window->findChild<QTabWidget *>(u"cTab"_s)->setCurrentIndex(2);
    const QStringList before = dump();
    m_test->boxes().answer(answer);
    button(window, 4)->press();

    // One prompt in each case, either the refusal or the question, never one after the other.
    QCOMPARE(m_test->prompts().size(), 1);
    QCOMPARE(m_test->prompts().first(), prompt);
    if (!deleted) {
        QCOMPARE(dump(), before);
        QCOMPARE(window->currentPolicy(), 0);
        return;
    }
    QCOMPARE(stored(policy, u"id"_s).toString(), u"(no row)"_s);
    // The reference to the deleted policy becomes Null, and the row that held it is stamped as
    // modified at the clock's time.
    QVERIFY(stored(naming, u"ResubmitTo"_s).isNull());
    QCOMPARE(stored(naming, u"ReplicationModified"_s).toDateTime(), Now);
    QCOMPARE(window->findChild<QTabWidget *>(u"cTab"_s)->currentIndex(), 0);
    QCOMPARE(window->currentPolicy(), 0);
    QCOMPARE(window->policies().at(0).RecordID, naming);
    QVERIFY(!window->isDirty());
}

void tst_PolicyCommands::deletingTheLastPolicyLeavesTheEmptyWindow()
{
    addPolicy(Chart, at(1), u"BSM"_s);
    frmPatInsCarrier *window = open(Chart);
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    // Delete is called on the command object itself, which lets the test repeat the call below
    // when the button is disabled.
    window->commands()->Delete();
    QCOMPARE(policyCount(Chart), 0);
    QCOMPARE(window->currentPolicy(), -1);
    QVERIFY(window->policies().isEmpty());
    // The buttons that need a policy go grey. Button 0, Add, is left out of the list.
    for (int index : { 1, 2, 3, 4 })
        QVERIFY2(!button(window, index)->isEnabled(), qPrintable(QString::number(index)));
    QVERIFY(!field<QPushButton>(window, u"cCommand_2"_s)->isEnabled());
    // Either the plan list itself or Frame_10 may be the disabled one; the user cannot choose a
    // plan in both cases.
    QVERIFY(!field<QWidget>(window, u"cCoverage"_s)->isEnabled()
        || !field<QWidget>(window, u"Frame_10"_s)->isEnabled());
    QVERIFY(!window->isDirty());
    // With none selected, Delete does nothing.
    window->commands()->Delete();
    // The single prompt is the question of the first Delete; the second call ended without asking.
    QCOMPARE(m_test->prompts().size(), 1);
}

// The text is month and day as four digits. An invalid expected date stands for a Null result.
void tst_PolicyCommands::renewalDates_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("renew");
    QTest::addColumn<QDate>("renews");

    QTest::newRow("0101 on 15 March 2026") << QDate(2026, 3, 15) << u"0101"_s << QDate(2027, 1, 1);
    // 15 July 2026 is still ahead on 15 March 2026, yet the result is 15 July 2027: the year is
    // the next one, not that of the next such day.
    QTest::newRow("July is next July, not this one")
        << QDate(2026, 3, 15) << u"0715"_s << QDate(2027, 7, 15);
    QTest::newRow("1231") << QDate(2026, 12, 31) << u"1231"_s << QDate(2027, 12, 31);
    // 2027 has no 29 February, so the day drops to the 28th. In the row below the next year is
    // 2028, a leap year, and the 29th stays.
    QTest::newRow("0229 into a common year")
        << QDate(2026, 3, 15) << u"0229"_s << QDate(2027, 2, 28);
    QTest::newRow("0229 into a leap year") << QDate(2027, 6, 1) << u"0229"_s << QDate(2028, 2, 29);
    QTest::newRow("empty") << QDate(2026, 3, 15) << QString() << QDate();
    // Three digits are not padded: "101" is no date, although "0101" is.
    QTest::newRow("three digits") << QDate(2026, 3, 15) << u"101"_s << QDate();
    QTest::newRow("not a day") << QDate(2026, 3, 15) << u"1340"_s << QDate();
    QTest::newRow("letters") << QDate(2026, 3, 15) << u"01a1"_s << QDate();
}

void tst_PolicyCommands::renewalDates()
{
    QFETCH(QDate, today);
    QFETCH(QString, renew);
    QFETCH(QDate, renews);
    // Today is passed in, so these rows do not depend on the clock that init() sets.
    const QVariant date = PolicyCommands::renewalDate(renew, today);
    QCOMPARE(date.isNull(), !renews.isValid());
    if (renews.isValid())
        QCOMPARE(date.toDateTime().date(), renews);
}

void tst_PolicyCommands::resetMarksChangedOnlyWhenAValueDiffers()
{
    // Stored with the plan's own values ("HMO Select" of BSM).
    const int plan
        = db().openRecordset(u"SELECT \"RecordID\" FROM \"tblCoverage\" WHERE "
                             "\"CarrierID\" = 'BSM' AND \"Description\" = 'HMO Select'"_s,
                  Db::RecordsetType::Snapshot)
              .value(0)
              .toInt();
    // Each value that Reset copies must already equal the plan's. That includes the date: from the
    // clock's 15 March 2026 the renewal comes to 1 January 2027, and any other stored day would
    // count as a difference.
    addPolicy(Chart, at(1), u"BSM"_s,
        { { u"CoverageID"_s, plan }, { u"CoPay"_s, 20 }, { u"CoPayType"_s, 0 },
            { u"Deductible"_s, 250 },
            { u"DeductibleDate"_s, QDateTime(QDate(2027, 1, 1), QTime()) }, { u"PatSplit"_s, 100 },
            { u"InsSplit"_s, 0 }, { u"SGNotes"_s, -1 }, { u"TracePat"_s, -1 },
            { u"Moonbarrow"_s, -1 } });
    frmPatInsCarrier *window = open(Chart);
    QVERIFY(!window->isDirty());
    auto *reset = field<QPushButton>(window, u"cCommand_3"_s);
    // The values are compared before the policy is marked; pressing Reset alone is no change.
    reset->click();
    QVERIFY2(!window->isDirty(), "nothing differed from the plan");

    // A value that differs is put back and marks the policy.
    field<QCheckBox>(window, u"cTracer"_s)->setChecked(false);
    // The cleared tick is stored first, so the window is not dirty and the mark seen after the
    // next click can only come from Reset.
    window->UpdatePolicy();
    QVERIFY(!window->isDirty());
    reset->click();
    QVERIFY(window->isDirty());
    QVERIFY(field<QCheckBox>(window, u"cTracer"_s)->isChecked());
}

void tst_PolicyCommands::choosingAPlanKeepsTheValues()
{
    // Amounts that neither plan of BSM has, so a value copied from a plan would show at once.
    addPolicy(Chart, at(1), u"BSM"_s, { { u"CoPay"_s, 33 }, { u"Deductible"_s, 111 } });
    frmPatInsCarrier *window = open(Chart);
    auto *plans = field<QComboBox>(window, u"cCoverage"_s);
    QCOMPARE(plans->count(), 2);
    // The second plan is "HMO Select", whose co-pay is 20 percent. Choosing it marks the policy as
    // changed, but co-pay and deductible keep what was stored.
    plans->setCurrentIndex(1);
    QVERIFY(window->isDirty());
    QCOMPARE(field<QLineEdit>(window, u"cCoPay"_s)->text(), u"33.00"_s);
    QCOMPARE(field<QLineEdit>(window, u"cDeductible"_s)->text(), u"111.00"_s);
    // "Reset" takes the chosen plan's defaults.
    field<QPushButton>(window, u"cCommand_3"_s)->click();
    // Reset shows the co-pay as "20", while a co-pay loaded from the table has two decimals, such
    // as "33.00".
    QCOMPARE(field<QLineEdit>(window, u"cCoPay"_s)->text(), u"20"_s);
    QCOMPARE(field<QComboBox>(window, u"cCoPayType"_s)->currentText(), u"%"_s);
    // Until this call the copied values exist in the window alone.
    window->UpdatePolicy();
    QCOMPARE(number(stored(window->policies().at(0).RecordID, u"CoPay"_s)), 20.0);
}

void tst_PolicyCommands::resetTakesTheShownCarriersPlan_data()
{
    QTest::addColumn<QString>("carrier");
    QTest::addColumn<QVariant>("coverage"); // the stored CoverageID; an int: a plan of HRB
    QTest::addColumn<int>("shown"); // the plan list's choice once shown
    QTest::addColumn<bool>("copied"); // Reset copied the carrier's first plan
    // A stored plan that the carrier does not have shows as the first in the list, 0, and no
    // stored plan as no choice, -1. In both cases Reset must copy from the shown carrier's first
    // plan.
    QTest::newRow("no plan stored") << u"CRW"_s << QVariant() << -1 << true;
    QTest::newRow("a plan of another carrier") << u"CRW"_s << QVariant(1) << 0 << true;
    QTest::newRow("a plan no longer there") << u"CRW"_s << QVariant(999999) << 0 << true;
    QTest::newRow("a carrier without plans") << u"GONE"_s << QVariant() << -1 << false;
}

void tst_PolicyCommands::resetTakesTheShownCarriersPlan()
{
    // The policy shown first has the plan of another carrier in the plan
    // object; the second one's "Reset" may never copy that plan.
    QFETCH(QString, carrier);
    QFETCH(QVariant, coverage);
    QFETCH(int, shown);
    QFETCH(bool, copied);
    // Gives the lowest plan RecordID of a carrier, the same rule by which the first plan is
    // chosen. For a carrier without plans the result is 0.
    const auto planOf = [this](const QString &carrierId) {
        return db()
            .openRecordset(
                u"SELECT MIN(\"RecordID\") FROM \"tblCoverage\" WHERE \"CarrierID\" = ?"_s,
                Db::RecordsetType::Snapshot, { carrierId })
            .value(0)
            .toInt();
    };
    const int injury = planOf(u"HRB"_s);
    // Opening the window shows this policy first and so loads its plan, which is the one that must
    // not leak into the second policy.
    addPolicy(Chart, at(1), u"HRB"_s,
        { { u"CoverageID"_s, injury }, { u"CoPay"_s, 5 }, { u"CoPayType"_s, 0 },
            { u"Deductible"_s, 0 }, { u"PatSplit"_s, 0 }, { u"InsSplit"_s, 100 } });
    // The data rows are built without knowing RecordIDs, so 1 is a marker there and is replaced by
    // the real plan of HRB here.
    if (coverage.isValid() && coverage.toInt() == 1)
        coverage = injury;
    // The second policy starts with values unlike those of the CRW plan, so each copied one is
    // visible: co-pay 5 becomes 30, its type % becomes $, the deductible 0 becomes 750 and the
    // patient's share 0 becomes 100.
    const qint32 second = addPolicy(Chart, at(2), carrier,
        { { u"ZOrder"_s, 1 }, { u"CoverageID"_s, coverage }, { u"CoPay"_s, 5 },
            { u"CoPayType"_s, 0 }, { u"Deductible"_s, 0 }, { u"PatSplit"_s, 0 },
            { u"InsSplit"_s, 100 } });
    frmPatInsCarrier *window = open(Chart);
    window->selectPolicy(1);
    auto *plans = field<QComboBox>(window, u"cCoverage"_s);
    QCOMPARE(plans->currentIndex(), shown);
    // Falling back to the first plan is a matter of display; as long as the user does nothing, the
    // policy does not count as changed.
    QVERIFY(!window->isDirty());

    field<QPushButton>(window, u"cCommand_3"_s)->click();
    // Without a plan to copy, Reset tells the user so once and leaves the values and the dirty
    // mark alone.
    if (!copied) {
        QCOMPARE(m_test->prompts().size(), 1);
        QVERIFY2(m_test->prompts().at(0).contains(u"no coverage plan"_s),
            qPrintable(m_test->prompts().at(0)));
        QCOMPARE(field<QLineEdit>(window, u"cCoPay"_s)->text(), u"5.00"_s);
        QVERIFY(!window->isDirty());
        return;
    }
    QVERIFY(m_test->prompts().isEmpty());
    QVERIFY(window->isDirty());
    // Reset also settles the choice in the list, so the plan named there is the one the values
    // came from.
    QCOMPARE(plans->currentText(), u"Basic"_s);
    QCOMPARE(field<QLineEdit>(window, u"cCoPay"_s)->text(), u"30"_s);
    QCOMPARE(field<QComboBox>(window, u"cCoPayType"_s)->currentText(), u"$"_s);
    QCOMPARE(field<QLineEdit>(window, u"cDeductible"_s)->text(), u"750.00"_s);
    QCOMPARE(field<QLineEdit>(window, u"cClaimSplitPatient"_s)->text(), u"100.00"_s);
    QVERIFY(window->UpdatePolicy());
    // The values and the plan they came from are stored together.
    QCOMPARE(stored(second, u"CoverageID"_s).toInt(), planOf(u"CRW"_s));
    QCOMPARE(number(stored(second, u"CoPay"_s)), 30.0);
    QCOMPARE(stored(second, u"CoPayType"_s).toInt(), 1);
    QCOMPARE(number(stored(second, u"Deductible"_s)), 750.0);
    QCOMPARE(number(stored(second, u"PatSplit"_s)), 100.0);
}

void tst_PolicyCommands::coPayTypeLiftsTheCap()
{
    // The policy starts as a percentage, type 0, for which 150 would be too much.
    addPolicy(Chart, at(1), u"BSM"_s, { { u"CoPay"_s, 20 }, { u"CoPayType"_s, 0 } });
    frmPatInsCarrier *window = open(Chart);
    auto *type = field<QComboBox>(window, u"cCoPayType"_s);
    auto *amount = field<QLineEdit>(window, u"cCoPay"_s);
    // Index 1 is the amount in dollars. The type has to change before the typing starts, since the
    // limit in force depends on it.
    type->setCurrentIndex(1);
    QVERIFY(window->isDirty());
    amount->setFocus();
    // With the old amount selected the first key replaces it; otherwise the digits would be added
    // to the text already there.
    amount->selectAll();
    // The keys arrive one by one, as from a user, so a check made while typing would run on 1, 15
    // and 150.
    QTest::keyClicks(amount, u"150"_s);
    QCOMPARE(m_test->prompts(), QStringList());
    window->UpdatePolicy();
    QCOMPARE(number(stored(window->policies().at(0).RecordID, u"CoPay"_s)), 150.0);
    QCOMPARE(stored(window->policies().at(0).RecordID, u"CoPayType"_s).toInt(), 1);
}

void tst_PolicyCommands::thePlanEditor_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("storedPlanGone");
    QTest::addColumn<QString>("shown");
    // Without a change the list keeps the unsaved choice. After one it is read again and goes to
    // the plan stored with the policy, or to the first if that plan is gone.
    QTest::newRow("no change") << false << false << u"PPO Standard"_s;
    QTest::newRow("changed: the stored plan") << true << false << u"HMO Select"_s;
    QTest::newRow("changed, the stored plan gone: the first") << true << true << u"PPO Standard"_s;
}

void tst_PolicyCommands::thePlanEditor()
{
    QFETCH(bool, changed);
    QFETCH(bool, storedPlanGone);
    QFETCH(QString, shown);
    const int hmo = db().openRecordset(u"SELECT \"RecordID\" FROM \"tblCoverage\" WHERE "
                                       "\"CarrierID\" = 'BSM' AND \"Description\" = 'HMO Select'"_s,
                            Db::RecordsetType::Snapshot)
                        .value(0)
                        .toInt();
    addPolicy(Chart, at(1), u"BSM"_s, { { u"CoverageID"_s, hmo } });
    frmPatInsCarrier *window = open(Chart);
    auto *plans = field<QComboBox>(window, u"cCoverage"_s);
    QCOMPARE(plans->currentText(), u"HMO Select"_s);
    {
        // An unsaved choice; "no change" keeps it.
        plans->setCurrentIndex(0);
        // The unsaved choice has marked the policy as changed. The mark is taken off here, so the
        // dirty state checked at the end comes from the plan editor alone.
        window->record().setModified(false);
    }
    m_shell->plansChanged = changed;
    // The stored plan disappears while the editor is open, so the window learns of it when it
    // reads the list after the call.
    if (storedPlanGone)
        m_shell->whilePlansEdited = [this, hmo] {
            db().execute(u"DELETE FROM \"tblCoverage\" WHERE \"RecordID\" = ?"_s, { hmo });
        };
    field<QPushButton>(window, u"cCommand_0"_s)->click();
    QCOMPARE(m_shell->calls, QStringList { u"plans BSM Bluestem Mutual Health"_s });
    QCOMPARE(plans->currentText(), shown);
    // A reported change marks the policy even where the list returns to the plan already stored.
    QCOMPARE(window->isDirty(), changed);
}

void tst_PolicyCommands::theCarrierCatalogue()
{
    addPolicy(Chart, at(1), u"BSM"_s);
    frmPatInsCarrier *window = open(Chart);
    // EditCarriers() returns nothing, so the window has no change to react to and the policy stays
    // unmarked.
    field<QPushButton>(window, u"cCommand_1"_s)->click();
    QCOMPARE(m_shell->calls, QStringList { u"carriers BSM"_s });
    QVERIFY(!window->isDirty());
}

void tst_PolicyCommands::aDemoPatientFromEndToEnd()
{
    // Ambrose Kettering: a Crestway policy with two charges on a claim and
    // two not yet on one, and three charges of his own.
    const QString kettering = u"2024-00008"_s;
    // The creation time that ties charges to the policy. It is used again after the carrier has
    // changed, because a change of carrier leaves it as it is.
    const QDateTime crestwayCreated(QDate(2024, 5, 6), QTime(9, 58, 14));
    frmPatInsCarrier *window = open(kettering);
    QCOMPARE(window->policies().count(), 1);
    const qint32 crestway = window->policies().at(0).RecordID;
    // Lists the chart's charges as amount and carrier, such as "85 CRW". The condition is put into
    // the SQL as it stands, and a charge without a carrier ends in a blank, as in "15 ".
    const auto transactions = [this](const QString &where) {
        QStringList rows;
        Db::Recordset read = db().openRecordset(
            u"SELECT \"Amount\", \"BillTo\" FROM \"tblTransaction\" WHERE \"Chart\" = "
            "'2024-00008' AND "_s
                + where + u" ORDER BY \"RecordID\""_s,
            Db::RecordsetType::Snapshot);
        for (; !read.eof(); read.moveNext())
            rows.append(QString::number(number(read.value(0))) + u' ' + read.value(1).toString());
        return rows;
    };
    // Presses Delete and expects the refusal naming the given company, with the tables unchanged.
    // It runs at both ends of the test, with the policy under its old and its new carrier.
    const auto refusedWith510 = [&](const QString &company) {
        const QStringList before = dump();
        // Prompts of earlier steps are dropped, so the list compared below holds those of this
        // press alone.
        m_test->boxes().clear();
        button(window, 4)->press();
        QCOMPARE(m_test->prompts(),
            QStringList { u"You may not delete "_s + company
                + u".\r\nThere are transactions which need claims created."_s });
        QCOMPARE(dump(), before);
    };
    refusedWith510(u"Crestway Insurance Company"_s);

    // Add: the browser's pick, stored with its plan's defaults and shown unchanged.
    pickCarrier(u"Bluestem"_s);
    button(window, 0)->press();
    QCOMPARE(window->policies().count(), 2);
    const qint32 bluestem = window->newPolicyRecordID();
    QCOMPARE(window->policies().at(window->currentPolicy()).RecordID, bluestem);
    QCOMPARE(number(stored(bluestem, u"CoPay"_s)), 25.0);
    QVERIFY(!window->isDirty());

    // Change the Crestway policy to Harborline: the two charges not yet on a
    // claim go with it.
    field<QComboBox>(window, u"cCarriers"_s)
        ->setCurrentIndex(window->policies().positionOf(crestway));
    // Add left the Bluestem policy on display, so the Crestway policy was brought back by its
    // RecordID; Change acts on the policy shown.
    pickCarrier(u"Harborline"_s);
    button(window, 1)->press();
    QCOMPARE(stored(crestway, u"id"_s).toString(), u"HRB"_s);
    // In order of RecordID: the charges of 85 and 45 on a claim stay with CRW, and those of 45 and
    // 35 waiting for one now name HRB.
    QCOMPARE(transactions(u"\"BillTo\" IS NOT NULL"_s),
        (QStringList { u"85 CRW"_s, u"45 CRW"_s, u"45 HRB"_s, u"35 HRB"_s }));

    // "Retroactive...": two of his own charges billed to the policy.
    whenModal([](QWidget *dialog) {
        auto *lateBill = qobject_cast<frmPatInsLateBill *>(dialog);
        QVERIFY(lateBill);
        QCOMPARE(lateBill->windowTitle(), u"Late Billing To: Harborline Casualty (HRB)"_s);
        // The dialog offers the three charges that have no carrier yet, not those already billed
        // to one.
        QCOMPARE(lateBill->rows().size(), 3);
        auto *grid = lateBill->findChild<UnboundGrid *>(u"cTransactions"_s);
        // Two of the three charges are selected before Command_0 bills them.
        grid->addSelectedBookmark(1);
        grid->addSelectedBookmark(2);
        lateBill->findChild<QPushButton *>(u"Command_0"_s)->click();
    });
    // The click returns when the dialog has closed, so the tables can be read straight after it.
    field<QPushButton>(window, u"cCommand_2"_s)->click();
    // Of the three charges of his own, the one of 15 was not selected and still has no carrier.
    QCOMPARE(transactions(u"\"BillTo\" IS NULL"_s), QStringList { u"15 "_s });
    // Two charges moved by Change and two billed just now make four. They are counted by chart and
    // creation time, not by carrier.
    QCOMPARE(PolicyTransactions::unclaimedCount(db(), kettering, crestwayCreated), 4);
    Db::Recordset balances = db().openRecordset(
        u"SELECT \"PatBal\", \"InsBal\" FROM \"tblFinancial\" WHERE \"Chart\" = ?"_s,
        Db::RecordsetType::Snapshot, { kettering });
    // The expected balances are built from decimal text and compared as Currency, so no rounding
    // of a double can blur the half.
    QCOMPARE(balances.value(0).value<Currency>(), Currency::fromString(u"-55.5"_s));
    QCOMPARE(balances.value(1).value<Currency>(), Currency::fromString(u"205.5"_s));

    // "Match...": the patients whose policies carry the typed claim number.
    field<QLineEdit>(window, u"cReferenceNumber"_s)->setText(u"HRB-24-00417"_s);
    QStringList matched;
    whenModal([&matched](QWidget *dialog) {
        auto *lookUp = qobject_cast<frmClaimNumbers *>(dialog);
        QVERIFY(lookUp);
        // The matches are copied out as text while the dialog is open, since the check comes after
        // it has closed.
        for (const frmClaimNumbers::Match &match : lookUp->matches())
            matched.append(match.Chart + u' ' + match.Name);
        dialog->close();
    });
    field<QPushButton>(window, u"cCommand_4"_s)->click();
    // One match, on another patient's chart; this patient is not listed.
    QCOMPARE(matched, QStringList { u"2024-00003 Quintanar, Marisol"_s });

    // Still four charges waiting for a claim: the policy stays.
    refusedWith510(u"Harborline Casualty"_s);
}

QTEST_MAIN(tst_PolicyCommands)
#include "tst_policycommands.moc"
