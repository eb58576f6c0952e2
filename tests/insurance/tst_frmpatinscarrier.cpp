// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"
#include "policywindowtest.h"

#include "controls/latchingtoolbutton.h"
#include "core/msgbox.h"
#include "insurance/frmpatinscarrier.h"
#include "insurance/insurancewindows.h"
#include "insurance/wc2page.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/currency.h"
#include "support/testdatabase.h"
#include "support/testdatafolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

// The insurance policy window on the demo clinic's patients and on charts
// of the test's own making: what it lists and shows first, the save
// question, what a save writes, and its keys.
class tst_frmPatInsCarrier : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test, and for a test with data around each
    // of its rows, so rows share neither a session nor a window.
    void init();
    void cleanup();

    void opensOnTheFirstPrimaryUnchanged();
    void aChartWithoutPolicies();
    void leavingAnEditedPolicyAsks_data();
    void leavingAnEditedPolicyAsks();
    void orderChosenAndSavedWithCtrlS();
    void escapeClosesToTheFrontDesk();
    void lookingAtEveryPageChangesNothing();
    void escapeOnAnOpenListClosesTheList();
    void everyColumnGoesBackAsShown();
    void valueRules_data();
    void valueRules();
    void savesOnlyTheEditedColumns();
    void aNewPolicyIsPrimaryToTheSecond();
    void aPolicyDeletedElsewhere();
    void aPolicyLockedElsewhere();
    void yesWhoseSaveFailsStaysOnThePolicy();
    void aFailedReadLeavesTheListsAsTheyWere();
    void typedInput_data();
    void typedInput();
    void theAdjustersTitleCompletesAsAnEditableList_data();
    void theAdjustersTitleCompletesAsAnEditableList();
    void theAdjustersTitleCompletesGeneratedTyping();
    void referenceLists();
    void storedOrderOutOfRange_data();
    void storedOrderOutOfRange();
    void nullsShowBlankAndNothingStale();
    void nullsShowTheBlankPolicysValues_data();
    void nullsShowTheBlankPolicysValues();
    void keys_data();
    void keys();
    void ctrlSWithCtrlLetGoFirst();
    void enterMovesOnWhenTheWorkstationSaysSo_data();
    void enterMovesOnWhenTheWorkstationSaysSo();
    void pointAndClickColours_data();
    void pointAndClickColours();
    void pagesAndTheStrip();
    void printingNotesAndTips_data();
    void printingNotesAndTips();
    void theBannerIsPainted();
    void everyBoxHoldsWhatItsColumnHolds();
    void textsTheColumnsCannotKeep_data();
    void textsTheColumnsCannotKeep();
    void everyEditMarksThePolicy();

private:
    // The window stays owned by m_window. The pointer returned holds good until the next call of
    // open or until cleanup, whichever comes first.
    frmPatInsCarrier *open(const QString &chart);
    qint32 addPolicy(const QString &chart, const QDateTime &created, const QString &carrier,
        const QVariantMap &columns = {});
    QVariant stored(qint32 recordId, const QString &column);
    Db::Database &db() { return m_test->db(); }

    // The session is declared before the window, so that destroying this object takes the window
    // down first. cleanup keeps the same order.
    std::unique_ptr<PatientTestSession> m_test;
    std::unique_ptr<frmPatInsCarrier> m_window;
};

using namespace PolicyWindowTest;

namespace {

const QString Harada = u"2024-00006"_s; // BSM primary, CRW secondary
// The demo data must hold no policy for this chart. One test opens it bare, and others count
// policies and list positions from zero on it.
const QString Chart = u"P-700"_s;

// Gives a moment in March 2025. Policies refer to one another by their Created time, so a test
// uses the same at(3) both as the stamp of one policy and as the ResubmitTo of another.
QDateTime at(int day, int hour = 9, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute, second));
}

// Press and release both carry the modifier, as when Ctrl is held through the whole stroke. The
// other order, with Ctrl let go first, has a test that sends its own events.
void ctrlKey(QWidget *control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QTest::keyPress(control, key, modifiers);
    QTest::keyRelease(control, key, modifiers);
}

// A stored number: amounts read back as Currency.
double number(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Currency>() ? value.value<Currency>().toDouble()
                                                               : value.toDouble();
}

} // namespace

void tst_frmPatInsCarrier::init()
{
    m_test = std::make_unique<PatientTestSession>();
    PATIENT_REQUIRE_SESSION(*m_test);
    // The clock stands still at a time with 250 milliseconds. The stamps that tests expect end at
    // 10:15:30, which shows that a save cuts the fraction off.
    Clock::setNow(QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30, 250)));
}

void tst_frmPatInsCarrier::cleanup()
{
    if (m_window)
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window.reset();
    Clock::reset();
    m_test.reset();
}

frmPatInsCarrier *tst_frmPatInsCarrier::open(const QString &chart)
{
    // The new window is complete before the assignment deletes the one held so far. Thus for a
    // moment both exist, and pointers to controls of the earlier one are dead afterwards.
    m_window = openPolicyWindow(chart, u"Kenji Harada"_s);
    return m_window.get();
}

qint32 tst_frmPatInsCarrier::addPolicy(const QString &chart, const QDateTime &created,
    const QString &carrier, const QVariantMap &columns)
{
    // The three keys are inserted after the copy, so the arguments win over entries of the same
    // name in columns. An invalid created is stored as Null.
    QVariantMap row = columns;
    row.insert(u"Chart"_s, chart);
    row.insert(u"Created"_s, created.isValid() ? QVariant(created) : QVariant());
    row.insert(u"id"_s, carrier);
    return insertRow(db(), u"tblThirdParty"_s, row);
}

// Reads the table directly and not through the window, so a test sees what was really written,
// whatever the boxes show.
QVariant tst_frmPatInsCarrier::stored(qint32 recordId, const QString &column)
{
    return storedValue(db(), u"tblThirdParty"_s, recordId, column);
}

void tst_frmPatInsCarrier::opensOnTheFirstPrimaryUnchanged()
{
    frmPatInsCarrier *window = open(Harada);
    QCOMPARE(window->windowTitle(),
        u"Insurance Policies: Kenji Harada 2024-00006:  Kenji Harada 2024-00006"_s);
    QCOMPARE(field<QLabel>(window, u"cPatient"_s)->text(), u"Kenji Harada 2024-00006"_s);
    QComboBox *carriers = list(window, u"cCarriers"_s);
    QCOMPARE(carriers->count(), 2);
    QCOMPARE(carriers->itemText(0), u"Bluestem Mutual Health (BSM)"_s);
    QCOMPARE(carriers->itemText(1), u"Crestway Insurance Company (CRW)"_s);
    QCOMPARE(carriers->currentIndex(), 0);
    QCOMPARE(list(window, u"cOrder"_s)->currentText(), u"Primary"_s);
    QCOMPARE(box(window, u"cReferenceNumber"_s)->text(), QString());
    QCOMPARE(box(window, u"cID"_s)->text(), u"BSM448130877"_s);
    QCOMPARE(list(window, u"cCoverage"_s)->currentText(), u"HMO Select"_s);
    QVERIFY(!window->isDirty());
    // Button 2 is Update and button 3 is Undo. Both stay disabled as long as the policy has no
    // edit.
    QVERIFY(!button(window, 2)->isEnabled());
    QVERIFY(!button(window, 3)->isEnabled());
    auto *tabs = field<QTabWidget>(window, u"cTab"_s);
    // The pages from the first to the C4 page can be reached for this policy; just the WC-2 page,
    // the last one, is closed to it.
    for (int page = 0; page <= frmPatInsCarrier::NewYorkC4; ++page)
        QVERIFY2(tabs->isTabEnabled(page), qPrintable(tabs->tabText(page)));
    QVERIFY(!tabs->isTabEnabled(frmPatInsCarrier::WC2));
    QVERIFY(m_test->prompts().isEmpty());

    // The first edit enables Update and Undo; Undo shows the policy as stored.
    type(box(window, u"cReferenceNumber"_s), u"77"_s);
    QVERIFY(window->isDirty());
    QVERIFY(button(window, 2)->isEnabled());
    QVERIFY(button(window, 3)->isEnabled());
    button(window, 3)->press();
    QCOMPARE(box(window, u"cReferenceNumber"_s)->text(), QString());
    QVERIFY(!window->isDirty());
    QVERIFY(!button(window, 3)->isEnabled());
}

void tst_frmPatInsCarrier::aChartWithoutPolicies()
{
    frmPatInsCarrier *window = open(Chart);
    // With no policy there is no current position and no record behind the controls. A caller must
    // check for NoPolicy before using currentPolicy as an index into policies.
    QCOMPARE(window->currentPolicy(), frmPatInsCarrier::NoPolicy);
    QVERIFY(!window->hasRecord());
    QVERIFY(!list(window, u"cCarriers"_s)->isEnabled());
    QVERIFY(!list(window, u"cOrder"_s)->isEnabled());
    QVERIFY(!field<QWidget>(window, u"Frame_10"_s)->isEnabled());
    auto *tabs = field<QTabWidget>(window, u"cTab"_s);
    for (int page = frmPatInsCarrier::Subscriber; page <= frmPatInsCarrier::WC2; ++page)
        QVERIFY(!tabs->isTabEnabled(page));
    // Button 0, which adds a policy, has to stay enabled, as it is the way out of the empty state.
    // Those that work on an existing policy are off.
    QVERIFY(button(window, 0)->isEnabled());
    for (int index : { 1, 4 })
        QVERIFY(!button(window, index)->isEnabled());
    QVERIFY(!field<QWidget>(window, u"cCommand_1"_s)->isEnabled());
    QVERIFY(!field<QWidget>(window, u"cCommand_2"_s)->isEnabled());
    // Ctrl+S has nothing to save.
    ctrlKey(window, Qt::Key_S);
    // The shell chimes when a save succeeds, so the count tells how many saves went through. Here
    // the key must pass without one.
    QCOMPARE(fakeShell().chimes, 0);
}

void tst_frmPatInsCarrier::leavingAnEditedPolicyAsks_data()
{
    QTest::addColumn<int>("answer");
    // Position 0 means that the window stayed on the edited policy, 1 that it went on to the one
    // asked for.
    QTest::addColumn<int>("shown"); // the carrier list's position afterwards
    QTest::addColumn<QString>("claimOnScreen");
    QTest::addColumn<QString>("claimStored");
    QTest::newRow("Cancel keeps the edit")
        << int(MsgBoxAnswer::Cancel) << 0 << u"C-1"_s << QString();
    QTest::newRow("No drops it") << int(MsgBoxAnswer::No) << 1 << QString() << QString();
    QTest::newRow("Yes stores it") << int(MsgBoxAnswer::Yes) << 1 << QString() << u"C-1"_s;
}

void tst_frmPatInsCarrier::leavingAnEditedPolicyAsks()
{
    QFETCH(int, answer);
    QFETCH(int, shown);
    QFETCH(QString, claimOnScreen);
    QFETCH(QString, claimStored);
    frmPatInsCarrier *window = open(Harada);
    // The RecordID is taken before the move. Afterwards the window may show the other policy, yet
    // the row to check is still that of the first.
    const qint32 bsm = window->policies().at(0).RecordID;
    type(box(window, u"cReferenceNumber"_s), u"C-1"_s);
    // selectPolicy asks its question before it returns, so the answer must be laid ready first.
    m_test->boxes().answer(answer);
    window->selectPolicy(1);
    QCOMPARE(m_test->prompts(),
        QStringList { u"Would you like to save your changes to:\r\nBluestem Mutual Health"_s });
    QCOMPARE(list(window, u"cCarriers"_s)->currentIndex(), shown);
    // The drop-down list and the current policy have to agree. After Cancel the list must
    // therefore go back to 0, although position 1 was asked for.
    QCOMPARE(window->currentPolicy(), shown);
    // After a move the box belongs to the second policy, so the text is compared just when the
    // window stayed.
    if (shown == 0)
        QCOMPARE(box(window, u"cReferenceNumber"_s)->text(), claimOnScreen);
    QCOMPARE(window->isDirty(), shown == 0);
    QCOMPARE(stored(bsm, u"ClmNum"_s).toString(), claimStored);
}

void tst_frmPatInsCarrier::orderChosenAndSavedWithCtrlS()
{
    frmPatInsCarrier *window = open(Harada);
    window->selectPolicy(1);
    const qint32 crw = window->policies().at(1).RecordID;
    QComboBox *order = list(window, u"cOrder"_s);
    QCOMPARE(order->currentText(), u"Secondary"_s);
    // ZOrder is stored as the position in this list: 0 is Primary and 1 is Secondary. Choosing
    // entry 0 must therefore write 0 for this policy.
    order->setCurrentIndex(0);
    QVERIFY(window->isDirty());
    QLineEdit *claim = box(window, u"cReferenceNumber"_s);
    // The key is sent to the box and not to the window, as it is when a user is typing. The window
    // has to catch it on its way.
    claim->setFocus();
    ctrlKey(claim, Qt::Key_S);
    QVERIFY(!window->isDirty());
    QCOMPARE(stored(crw, u"ZOrder"_s).toInt(), 0);
    QCOMPARE(fakeShell().chimes, 1);
    // The clock stands at 10:15:30.250, and the stored stamp is the whole second.
    QCOMPARE(
        stored(crw, u"ModDate"_s).toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30)));
    // Ctrl+S saves an unchanged policy too, with its stamps anew.
    Clock::setNow(QDateTime(QDate(2026, 3, 2), QTime(11, 0)));
    ctrlKey(claim, Qt::Key_S);
    QCOMPARE(fakeShell().chimes, 2);
    QCOMPARE(stored(crw, u"ReplicationModified"_s).toDateTime(),
        QDateTime(QDate(2026, 3, 2), QTime(11, 0)));
    // Ctrl with Shift or Alt is no save key.
    Clock::setNow(QDateTime(QDate(2026, 3, 2), QTime(12, 0)));
    ctrlKey(claim, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ctrlKey(claim, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(fakeShell().chimes, 2);
}

void tst_frmPatInsCarrier::escapeClosesToTheFrontDesk()
{
    frmPatInsCarrier *window = open(Harada);
    // Without this the window could be deleted as it closes, and the checks of isVisible below
    // would use a dead pointer.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QLineEdit *claim = box(window, u"cReferenceNumber"_s);
    type(claim, u"9"_s);
    // The first Escape is answered with Cancel and must leave the window open with its edit; the
    // second is answered with No and closes it. That makes the two prompts counted at the end.
    m_test->boxes().answer(MsgBoxAnswer::Cancel);
    QTest::keyClick(claim, Qt::Key_Escape);
    QVERIFY(window->isVisible());
    QCOMPARE(fakeShell().frontDeskShown, 0);
    QCOMPARE(claim->text(), u"9"_s);
    m_test->boxes().answer(MsgBoxAnswer::No);
    QTest::keyClick(claim, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    // The front desk comes up once, after the close that went through, and not after the one that
    // was cancelled.
    QCOMPARE(fakeShell().frontDeskShown, 1);
    QCOMPARE(m_test->prompts().size(), 2);
}

void tst_frmPatInsCarrier::lookingAtEveryPageChangesNothing()
{
    frmPatInsCarrier *window = open(Harada);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *tabs = field<QTabWidget>(window, u"cTab"_s);
    // Every page that can be shown, made and filled as it is first shown;
    // nothing typed.
    for (int page = 0; page < tabs->count(); ++page) {
        // A disabled page cannot be reached by a user, so it is passed over.
        if (!tabs->isTabEnabled(page))
            continue;
        tabs->setCurrentIndex(page);
        // Checked page by page, so that a failure names the page whose filling was taken for an
        // edit.
        QVERIFY2(!window->isDirty(), qPrintable(tabs->tabText(page)));
    }
    // Closed without a question.
    QVERIFY(window->close());
    QVERIFY2(m_test->prompts().isEmpty(), qPrintable(m_test->prompts().join(u'|')));
    QVERIFY(!window->isVisible());
}

void tst_frmPatInsCarrier::escapeOnAnOpenListClosesTheList()
{
    frmPatInsCarrier *window = open(Harada);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QComboBox *cycle = list(window, u"cCycle"_s);
    // The list has the focus before it opens, so that focus goes back to it afterwards and the
    // second Escape can be sent there.
    cycle->setFocus();
    cycle->showPopup();
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup)
        QSKIP("the platform shows no pop-up list");
    // Sent to the pop-up, which receives the keys while it is open. It must use the key up, so
    // that the window behind it neither closes nor asks.
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(window->isVisible());
    QCOMPARE(fakeShell().frontDeskShown, 0);
    // The next Escape closes the window.
    QTest::keyClick(cycle, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void tst_frmPatInsCarrier::everyColumnGoesBackAsShown()
{
    // A policy with every column the window shows filled, and an older
    // policy it refers to: showing it and storing what the pages show as a
    // new policy gives back every column but the policy's identity and stamps.
    const QDateTime older = at(1);
    // Created a day before the full policy, this one takes position 0 and the full one position 1.
    // Its time is also the value that ResubmitTo and OtherPlan hold below.
    addPolicy(Chart, older, u"CRW"_s);
    // The number of the plan is given out by the database, so it is looked up by carrier and
    // description instead of being written into the test.
    Db::Recordset plan = db().openRecordset(
        u"SELECT \"RecordID\" FROM \"tblCoverage\" WHERE \"CarrierID\" = 'BSM' "
        u"AND \"Description\" = 'HMO Select'"_s,
        Db::RecordsetType::Snapshot);
    // The date columns below are set to this day plus a different number of days each, save for
    // the far end date. A date that came back in its neighbour's column would therefore show as a
    // difference.
    const QDateTime day(QDate(2024, 5, 6), QTime(0, 0));
    // Some ticks are held as -1, such as Employed, and others as 1, such as AccEmp. Each must come
    // back with the same number, so a save may not bring them to one common form.
    const QVariantMap columns {
        { u"CoverageID"_s, plan.value(0) },
        { u"ZOrder"_s, 0 },
        { u"Status"_s, 2 },
        { u"Deductible"_s, 250.5 },
        { u"DeductMet"_s, 75.25 },
        { u"DeductibleDate"_s, day },
        { u"CoPay"_s, 15 },
        { u"CoPayType"_s, 1 },
        { u"Moonbarrow"_s, -1 },
        { u"Cycle"_s, 3 },
        { u"ClmNum"_s, u"CLM-4471"_s },
        { u"SGNotes"_s, 1 },
        { u"TracePat"_s, 1 },
        { u"ResubmitTo"_s, older },
        { u"PatSplit"_s, 30 },
        { u"InsSplit"_s, 70 },
        { u"FormType"_s, 4 },
        { u"PatSig"_s, 3 },
        { u"InfoRelease"_s, day.addDays(1) },
        { u"GovAsn"_s, 1 },
        { u"BenAsn"_s, 0 },
        { u"MailNonAssignTo"_s, u"SUB"_s },
        { u"AdjusterTitle"_s, u"Dr."_s },
        { u"AdjusterFirst"_s, u"Ada"_s },
        { u"AdjusterMI"_s, u"Q"_s },
        { u"AdjusterLast"_s, u"Moreau"_s },
        { u"AdjusterPhone"_s, u"503555012112345"_s },
        { u"AdjusterFax"_s, u"5035550122"_s },
        { u"Verification"_s, u"Verified by phone"_s },
        { u"Notes"_s, u"Two lines\nof notes"_s },
        { u"SubID"_s, u"ID-1"_s },
        { u"SubPolicy"_s, u"GRP-2"_s },
        { u"SubEmp"_s, u"Mill & Co"_s },
        { u"SubPlan"_s, u"Gold"_s },
        { u"OtherPlan"_s, older },
        { u"InsEffDate"_s, day.addDays(2) },
        { u"InsTerDate"_s, QDateTime(QDate(9999, 12, 31), QTime(0, 0)) },
        { u"SubReltoPat"_s, 1 },
        { u"SubName"_s, u"Harada, Hana"_s },
        { u"SubFirst"_s, u"Hana"_s },
        { u"SubMI"_s, u"K"_s },
        { u"SubLast"_s, u"Harada"_s },
        { u"SubAddr"_s, u"640 Sawmill Lane"_s },
        { u"SubCity"_s, u"Brookhaven Falls"_s },
        { u"SubST"_s, u"OR"_s },
        { u"SubZip"_s, u"973991234"_s },
        { u"SubPhone"_s, u"5035551006"_s },
        { u"SubDOB"_s, day.addDays(3) },
        { u"SubSex"_s, u"F"_s },
        { u"SubEmpInd"_s, 2 },
        { u"UsePatInfo"_s, -1 },
        { u"AccEmp"_s, 1 },
        { u"AccAuto"_s, 1 },
        { u"AccST"_s, u"WA"_s },
        { u"AccOther"_s, 1 },
        { u"Onset"_s, day.addDays(4) },
        { u"Similar"_s, day.addDays(5) },
        { u"Consult"_s, day.addDays(6) },
        { u"SymptomIndicator"_s, 2 },
        { u"TotDisable"_s, day.addDays(7) },
        { u"TotDisableThru"_s, day.addDays(8) },
        { u"PartDisable"_s, day.addDays(9) },
        { u"PartDisableThru"_s, day.addDays(10) },
        { u"RetToWork"_s, day.addDays(11) },
        { u"RefPhyFirst"_s, u"Lena"_s },
        { u"RefPhyMI"_s, u"R"_s },
        { u"RefPhyLast"_s, u"Osei"_s },
        { u"RefPhyState"_s, u"OR"_s },
        { u"RefPhyID"_s, u"NPI-99"_s },
        { u"HospAdmission"_s, day.addDays(12) },
        { u"HospDischarge"_s, day.addDays(13) },
        { u"Emerg"_s, 1 },
        { u"MCExamCode"_s, u"EX1"_s },
        { u"MCNOI"_s, 5 },
        { u"MCXRayDate"_s, day.addDays(14) },
        { u"MCSubLevel"_s, u"C5 L4"_s },
        { u"MCPriorAuth"_s, u"PA-7"_s },
        { u"MCOrgRef"_s, u"OR-8"_s },
        { u"MCResub"_s, u"7"_s },
        { u"Employed"_s, -1 },
        { u"EmpID"_s, u"E-42"_s },
        { u"OCNA"_s, u"OC-1"_s },
        { u"OCNAExtension"_s, u"X2"_s },
        { u"ChampusBranch"_s, 8 },
        { u"ChampusStatus"_s, 16 },
        { u"CHAMPUSGrade"_s, u"E-5"_s },
        { u"ChampusSpecailProgInd"_s, 12 },
        { u"ChampusNonAvailInd"_s, 3 },
        { u"HospName"_s, u"Valley General"_s },
        { u"HospAddress"_s, u"1 Valley Road"_s },
    };
    const qint32 full = addPolicy(Chart, at(2), u"BSM"_s, columns);
    frmPatInsCarrier *window = open(Chart);
    window->selectPolicy(1);
    QCOMPARE(window->policies().at(1).RecordID, full);
    QVERIFY(!window->isDirty());
    QVERIFY(m_test->prompts().isEmpty());

    // Stores what the pages hold as a new row. A column that the window fails to show, or fails to
    // read back, would therefore differ in the copy.
    QVERIFY(window->storeNewPolicy(u"BSM"_s));
    const qint32 copy = window->newPolicyRecordID();
    // A higher RecordID shows that a row was added and that the full policy was not written over.
    QVERIFY(copy > full);
    QCOMPARE(window->policies().at(window->currentPolicy()).RecordID, copy);
    // Differences are gathered over the whole loop, so that one run names every column that fails
    // and not just the first.
    QStringList differing;
    for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
        const QVariant expected = column.value();
        const QVariant got = stored(copy, column.key());
        // Dates compare as dates. Other values compare as text first and then as numbers, so that
        // 15 matches an amount stored as 15.00. Null is shut out of the second way because it
        // would read as 0 and pass for columns such as BenAsn, where 0 is expected.
        const bool same = expected.typeId() == QMetaType::QDateTime
            ? got.toDateTime() == expected.toDateTime()
            : got.toString() == expected.toString()
                || (!got.isNull() && number(got) == expected.toDouble());
        if (!same)
            differing.append(
                column.key() + u": "_s + got.toString() + u" for "_s + expected.toString());
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u"; "_s)));
    QCOMPARE(stored(copy, u"Chart"_s).toString(), Chart);
    QCOMPARE(stored(copy, u"id"_s).toString(), u"BSM"_s);
}

void tst_frmPatInsCarrier::valueRules_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text"); // what the box holds; "-1" for a list: no choice
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("expected");
    // An invalid variant, which the test takes to mean that the column must be Null after the
    // save.
    const QVariant null;
    // A date of zeros is stored as the last day of 9999, so it can be told from an empty box,
    // which stores Null.
    QTest::newRow("zero date") << u"cOnset"_s << u"00-00-0000"_s << u"Onset"_s
                               << QVariant(QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
    // A refused date is no value: the onset held stays.
    QTest::newRow("impossible date: the held date stays")
        << u"cOnset"_s << u"02-30-2024"_s << u"Onset"_s << QVariant(at(1));
    QTest::newRow("empty date") << u"cOnset"_s << QString() << u"Onset"_s << null;
    // Text that is no number is saved as 0 and takes the place of the 100 held before.
    QTest::newRow("deductible not a number")
        << u"cDeductible"_s << u"abc"_s << u"Deductible"_s << QVariant(0);
    // The punctuation is for show: "(503) 555-0199" goes to the table as the ten digits
    // 5035550199.
    QTest::newRow("phone digits") << u"cInsPhone"_s << u"(503) 555-0199"_s << u"SubPhone"_s
                                  << QVariant(u"5035550199"_s);
    QTest::newRow("empty phone") << u"cInsPhone"_s << QString() << u"SubPhone"_s << QVariant(u""_s);
    QTest::newRow("mail-to not chosen")
        << u"cMailNonAssignTo"_s << u"-1"_s << u"MailNonAssignTo"_s << QVariant(u""_s);
    QTest::newRow("sex not chosen")
        << u"cInsuredSex"_s << u"-1"_s << u"SubSex"_s << QVariant(u""_s);
    // This name has exactly 20 characters, the length the column keeps, so it must be stored
    // whole.
    QTest::newRow("city of 20") << u"cInsCity"_s << u"Brookhaven Falls Eas"_s << u"SubCity"_s
                                << QVariant(u"Brookhaven Falls Eas"_s);
}

void tst_frmPatInsCarrier::valueRules()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, column);
    QFETCH(QVariant, expected);
    // The policy starts with other values in the columns under test, so a rule that wrote nothing
    // would be caught. The row for the impossible date is the one that expects its starting value,
    // at(1), to stay.
    const qint32 policy = addPolicy(Chart, at(3), u"BSM"_s,
        { { u"Onset"_s, at(1) }, { u"Deductible"_s, 100 }, { u"SubPhone"_s, u"5035551000"_s },
            { u"MailNonAssignTo"_s, u"PAT"_s }, { u"SubSex"_s, u"M"_s },
            { u"SubCity"_s, u"Salem"_s } });
    frmPatInsCarrier *window = open(Chart);
    QWidget *shown = field<QWidget>(window, control);
    // A list takes the text as a position, so "-1" clears its choice. A text box is set directly,
    // which lets the save meet values that typing would have stopped.
    if (auto *choices = qobject_cast<QComboBox *>(shown))
        choices->setCurrentIndex(text.toInt());
    else
        static_cast<QLineEdit *>(shown)->setText(text);
    QVERIFY(window->UpdatePolicy());
    const QVariant got = stored(policy, column);
    // The type of the expected value picks the comparison. Numbers go through number() because
    // amounts are read back as Currency.
    if (expected.isNull())
        QVERIFY2(got.isNull(), qPrintable(got.toString()));
    else if (expected.typeId() == QMetaType::QDateTime)
        QCOMPARE(got.toDateTime(), expected.toDateTime());
    else if (expected.typeId() == QMetaType::Int)
        QCOMPARE(number(got), expected.toDouble());
    else
        QCOMPARE(got.toString(), expected.toString());
}

void tst_frmPatInsCarrier::savesOnlyTheEditedColumns()
{
    const qint32 policy = addPolicy(Chart, at(3), u"BSM"_s,
        { { u"ClmNum"_s, u"A"_s }, { u"SubFirst"_s, u"Ann"_s }, { u"ZOrder"_s, 0 } });
    frmPatInsCarrier *window = open(Chart);
    // Another workstation saves the subscriber's name meanwhile.
    db().execute(u"UPDATE \"tblThirdParty\" SET \"SubFirst\" = 'Anna', \"ZOrder\" = 1 "
                 u"WHERE \"RecordID\" = ?"_s,
        { policy });
    box(window, u"cReferenceNumber"_s)->setText(u"B"_s);
    // The window still holds "Ann" and order 0 from when it was opened. Had it written all its
    // values, the "Anna" and the 1 stored meanwhile would be lost; writing the claim number alone
    // keeps them.
    QVERIFY(window->UpdatePolicy());
    QCOMPARE(stored(policy, u"ClmNum"_s).toString(), u"B"_s);
    QCOMPARE(stored(policy, u"SubFirst"_s).toString(), u"Anna"_s);
    QCOMPARE(stored(policy, u"ZOrder"_s).toInt(), 1);
    // After the merged save the window shows what is stored, the other
    // workstation's values too, and holds no edit.
    QCOMPARE(box(window, u"cInsuredFirst"_s)->text(), u"Anna"_s);
    QCOMPARE(box(window, u"cReferenceNumber"_s)->text(), u"B"_s);
    QVERIFY(!window->isDirty());
    // The window's own save counts as shown, its own reference again is no conflict.
    box(window, u"cReferenceNumber"_s)->setText(u"C"_s);
    QVERIFY(window->UpdatePolicy());
    QCOMPARE(stored(policy, u"ClmNum"_s).toString(), u"C"_s);
    // A name changed again there is not written over: the same field
    // changed on both workstations is refused, and the edit stays.
    db().execute(u"UPDATE \"tblThirdParty\" SET \"SubFirst\" = 'Annabel' "
                 u"WHERE \"RecordID\" = ?"_s,
        { policy });
    // Messages collected so far are dropped, so that the text looked for below can come just from
    // the save that is refused.
    m_test->boxes().clear();
    box(window, u"cInsuredFirst"_s)->setText(u"Annie"_s);
    // Three values meet here: the window last showed "Anna", the table now holds "Annabel" and the
    // box "Annie". A save is refused when the stored value is no longer the one shown and the same
    // field was edited.
    QVERIFY(!window->UpdatePolicy());
    QCOMPARE(stored(policy, u"SubFirst"_s).toString(), u"Annabel"_s);
    QCOMPARE(stored(policy, u"ClmNum"_s).toString(), u"C"_s);
    QVERIFY2(m_test->prompts().join(u'|').contains(
                 u"The policy was changed on another workstation since you opened it."_s),
        qPrintable(m_test->prompts().join(u'|')));
    QCOMPARE(box(window, u"cInsuredFirst"_s)->text(), u"Annie"_s);
    QVERIFY(window->isDirty());
}

void tst_frmPatInsCarrier::aNewPolicyIsPrimaryToTheSecond()
{
    // This policy comes first and is the one shown. It holds order 0 already, yet the new policy
    // must take 0 as well and leave this row alone.
    const qint32 old = addPolicy(Chart, at(3), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    // A policy of the chart already holds this second: the new one takes the next.
    addPolicy(
        Chart, QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30)), u"CRW"_s, { { u"ZOrder"_s, 1 } });
    frmPatInsCarrier *window = open(Chart);
    // An edit left open on purpose: storing a new policy asks about it first, and the No laid
    // ready below drops it. That is why the old row still has order 0 at the end.
    list(window, u"cOrder"_s)->setCurrentIndex(1);
    m_test->boxes().answer(MsgBoxAnswer::No);
    QVERIFY(window->storeNewPolicy(u"HRB"_s));
    const qint32 added = window->newPolicyRecordID();
    QCOMPARE(stored(added, u"ZOrder"_s).toInt(), 0);
    // The clock gives 10:15:30, which the second policy of the chart already has, so the new one
    // is stamped 10:15:31. Policies refer to one another by this time, so it has to differ within
    // a chart.
    QCOMPARE(
        stored(added, u"Created"_s).toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 15, 31)));
    QCOMPARE(stored(old, u"ZOrder"_s).toInt(), 0);
    QCOMPARE(window->policies().count(), 3);
    QCOMPARE(window->policies().at(window->currentPolicy()).RecordID, added);
    QVERIFY(!window->isDirty());
}

void tst_frmPatInsCarrier::aPolicyDeletedElsewhere()
{
    const qint32 first = addPolicy(Chart, at(3), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    const qint32 second = addPolicy(Chart, at(4), u"CRW"_s, { { u"ZOrder"_s, 1 } });
    frmPatInsCarrier *window = open(Chart);
    QLineEdit *claim = box(window, u"cReferenceNumber"_s);
    claim->setText(u"kept"_s);
    // The row goes from the table while the window still shows it with an edit.
    db().execute(u"DELETE FROM \"tblThirdParty\" WHERE \"RecordID\" = ?"_s, { first });
    // The save fails with a message; the edits stay, no other row is written.
    QVERIFY(!window->UpdatePolicy());
    QVERIFY(window->isDirty());
    QCOMPARE(claim->text(), u"kept"_s);
    QVERIFY2(m_test->prompts().join(u'|').contains(u"deleted on another workstation"_s),
        qPrintable(m_test->prompts().join(u'|')));
    // The failed save must not fall on the row that is left: the claim number typed for the first
    // policy may not turn up in the second.
    QCOMPARE(stored(second, u"ClmNum"_s).toString(), QString());
    QCOMPARE(fakeShell().chimes, 0);

    // Showing a policy gone meanwhile: a message, the list as stored now.
    m_test->boxes().clear();
    // Takes the edit back by hand, so that neither loading the list nor choosing another policy
    // stops at the save question.
    window->record().setModified(false);
    db().execute(u"INSERT INTO \"tblThirdParty\" (\"Chart\", \"Created\", \"id\", \"ZOrder\") "
                 u"VALUES (?, ?, 'HRB', 0)"_s,
        { Chart, at(5) });
    window->LoadCarriers();
    // The first policy is gone, the second is left and one for HRB was added, which makes two.
    QCOMPARE(window->policies().count(), 2);
    db().execute(u"DELETE FROM \"tblThirdParty\" WHERE \"RecordID\" = ?"_s, { second });
    // Position 0 is the policy created at(4), which was just deleted. It stands before the HRB
    // policy created at(5) even though that one has the lower order, so positions follow the time
    // of creation here.
    window->selectPolicy(0);
    QVERIFY(m_test->prompts().join(u'|').contains(u"deleted on another workstation"_s));
    QCOMPARE(window->policies().count(), 1);
    QCOMPARE(list(window, u"cCarriers"_s)->count(), 1);
    // After the reload the policy that is left moves up from position 1 to 0 and is the one shown.
    QCOMPARE(window->currentPolicy(), 0);
    QCOMPARE(list(window, u"cCarriers"_s)->currentText(), u"Harborline Casualty (HRB)"_s);
    QVERIFY(!window->isDirty());
}

void tst_frmPatInsCarrier::aPolicyLockedElsewhere()
{
    const qint32 policy = addPolicy(Chart, at(3), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    frmPatInsCarrier *window = open(Chart);
    QLineEdit *claim = box(window, u"cReferenceNumber"_s);
    claim->setText(u"mine"_s);
    {
        // Another workstation holds the policy's row for an edit.
        Db::OpenOptions options;
        // The second connection waits no more than 100 milliseconds for a lock of its own. This
        // does not set how long the window waits.
        options.lockTimeoutMs = 100;
        const TestDatabase *server = m_test->folder().publicServer();
        // The lock has to come from another connection to the same data. That is a second login
        // when the tests run on a server, and otherwise the same SQLite file opened once more by
        // its name.
        std::unique_ptr<Db::Database> other
            = server ? server->open(options) : Db::Database::openSqlite(db().name(), options);
        Db::Recordset held
            = other->openRecordset(u"SELECT * FROM \"tblThirdParty\" WHERE \"RecordID\" = ?"_s,
                Db::RecordsetType::Dynaset, { policy });
        // edit() takes the lock and cancelUpdate() gives it back without a change. The save in
        // between has to fail, and the end of the block closes the second connection before the
        // save is tried again.
        held.edit();
        QVERIFY(!window->UpdatePolicy());
        held.cancelUpdate();
    }
    QVERIFY2(
        m_test->prompts().join(u'|').contains(u"Information is in use by another workstation."_s),
        qPrintable(m_test->prompts().join(u'|')));
    QVERIFY(window->isDirty());
    QCOMPARE(claim->text(), u"mine"_s);
    QCOMPARE(fakeShell().chimes, 0);
    // Once it lets go, the same edits save.
    QVERIFY(window->UpdatePolicy());
    QCOMPARE(stored(policy, u"ClmNum"_s).toString(), u"mine"_s);
    QVERIFY(!window->isDirty());
}

void tst_frmPatInsCarrier::yesWhoseSaveFailsStaysOnThePolicy()
{
    const qint32 first = addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    addPolicy(Chart, at(2), u"CRW"_s, { { u"ZOrder"_s, 1 } });
    frmPatInsCarrier *window = open(Chart);
    QLineEdit *claim = box(window, u"cReferenceNumber"_s);
    // Put in before the row is deleted, so that the window has an edit to ask about and a Yes
    // leads to a save that cannot succeed.
    claim->setText(u"kept"_s);
    db().execute(u"DELETE FROM \"tblThirdParty\" WHERE \"RecordID\" = ?"_s, { first });
    // Yes, and the save fails: the window stays on the policy with its edits,
    // as after Cancel.
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    window->selectPolicy(1);
    // The position and the list are checked together, because a move half done would leave the
    // list on the second policy over the pages of the first.
    QCOMPARE(window->currentPolicy(), 0);
    QCOMPARE(list(window, u"cCarriers"_s)->currentIndex(), 0);
    QCOMPARE(claim->text(), u"kept"_s);
    QVERIFY(window->isDirty());
    QCOMPARE(fakeShell().chimes, 0);
}

void tst_frmPatInsCarrier::aFailedReadLeavesTheListsAsTheyWere()
{
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    addPolicy(Chart, at(2), u"CRW"_s, { { u"ZOrder"_s, 1 } });
    frmPatInsCarrier *window = open(Chart);
    // Added after the window opened, so a reload that works would list three policies. The counts
    // of two below thus show that the failed one changed nothing.
    addPolicy(Chart, at(3), u"HRB"_s);
    // The carrier catalogue cannot be read: the list, both drop-down lists
    // and the shown policy stay as they were, in step.
    db().execute(u"ALTER TABLE \"tblCarrier\" RENAME TO \"tblCarrierAway\""_s);
    QVERIFY(!window->LoadCarriers());
    QVERIFY(!m_test->prompts().isEmpty());
    QCOMPARE(window->policies().count(), 2);
    QCOMPARE(list(window, u"cCarriers"_s)->count(), 2);
    QCOMPARE(list(window, u"cOrder"_s)->count(), 2);
    QCOMPARE(window->currentPolicy(), 0);
    QCOMPARE(list(window, u"cCarriers"_s)->currentIndex(), 0);
    db().execute(u"ALTER TABLE \"tblCarrierAway\" RENAME TO \"tblCarrier\""_s);
    QVERIFY(window->LoadCarriers());
    // With the third policy loaded the order list has grown to match: Primary, Secondary, then
    // "Secondary: 2" at position 2.
    QCOMPARE(list(window, u"cOrder"_s)->itemText(2), u"Secondary: 2"_s);
}

void tst_frmPatInsCarrier::typedInput_data()
{
    // The columns shown and changed are checked after the focus has left the box, told against all
    // messages joined by a bar. An empty told means that no message may appear.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the box's text once the focus has left it
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("buddy"); // the write-off box's text, when it matters
    // The refused text stays shown as typed, for the user to mend.
    QTest::newRow("impossible date") << u"cOnset"_s << u"02302024"_s << u"02-30-2024"_s
                                     << u"Please enter a valid date."_s << true << QString();
    // The letters are refused one by one and the amount stays 0.00, so the policy does not count
    // as edited.
    QTest::newRow("letters in a money box")
        << u"cDeductible"_s << u"ab"_s << u"0.00"_s << QString() << false << QString();
    // The two shares make up 100: with 3 left to the patient the write-off box turns to 97.00.
    QTest::newRow("transfer share")
        << u"cClaimSplitPatient"_s << u"3"_s << u"3.00"_s << QString() << true << u"97.00"_s;
    // 150 is brought down to 100 with a message, and the write-off becomes 100 less 100, which is
    // 0.00.
    QTest::newRow("transfer over 100") << u"cClaimSplitPatient"_s << u"150"_s << u"100.00"_s
                                       << u"Value cannot exceed 100"_s << true << u"0.00"_s;
}

void tst_frmPatInsCarrier::typedInput()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, told);
    QFETCH(bool, changed);
    QFETCH(QString, buddy);
    // The shares start at 100 and 0, so a write-off of 97.00 can be there just because the typing
    // moved it.
    addPolicy(Chart, at(3), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"PatSplit"_s, 100 }, { u"InsSplit"_s, 0 } });
    frmPatInsCarrier *window = open(Chart);
    QLineEdit *edited = box(window, control);
    auto *tabs = field<QTabWidget>(window, u"cTab"_s);
    // A box on a page that is not shown cannot take the focus, so the page that holds it is
    // brought up first.
    for (int page = 0; page < tabs->count(); ++page) {
        if (tabs->widget(page)->isAncestorOf(edited))
            tabs->setCurrentIndex(page);
    }
    edited->setFocus();
    // With the old text selected the keys replace it. Otherwise they would land inside a text such
    // as 100.00.
    edited->selectAll();
    QTest::keyClicks(edited, typed);
    // Leaving the box is what finishes the input: "3" is written out as "3.00" then.
    box(window, u"cReferenceNumber"_s)->setFocus();
    // The date box checks its date once the focus has moved.
    QCoreApplication::processEvents();
    QCOMPARE(edited->text(), shown);
    QCOMPARE(m_test->prompts().join(u'|'), told);
    QCOMPARE(window->isDirty(), changed);
    if (!buddy.isEmpty())
        QCOMPARE(box(window, u"cClaimSplitWriteOff"_s)->text(), buddy);
}

namespace {

// Qt's own editable list of the title box's entries, in the same window (a
// box completes only what is typed with the focus in it): the reading of
// what typing into it shows.
struct ReferenceTitleBox
{
    // The box is a member here and also a child of the window, so this object must be gone before
    // the window is deleted. As a local of a test it is, since cleanup runs after the test
    // returns.
    explicit ReferenceTitleBox(const QComboBox &shown)
        : box(shown.window())
    {
        box.setEditable(true);
        // The entries go in with their order unchanged, because the completion offers the first
        // one that fits.
        for (int entry = 0; entry < shown.count(); ++entry)
            box.addItem(shown.itemText(entry));
        // The same length limit makes both boxes cut a long text at the same place, so a
        // difference can come just from the completion.
        box.lineEdit()->setMaxLength(shown.lineEdit()->maxLength());
        box.setEditText(shown.currentText());
        box.show();
    }
    QComboBox box;
};

// What an editable list shows once the keys are typed into it, the focus in
// it: its text and the part the completion selected.
QString typedInto(QComboBox &box, const QString &typed)
{
    box.setFocus();
    // Selecting the old text makes the first key replace it, so a run does not build on what the
    // last one left in the box.
    box.lineEdit()->selectAll();
    QTest::keyClicks(&box, typed);
    return box.currentText() + u'|' + box.lineEdit()->selectedText();
}

} // namespace

void tst_frmPatInsCarrier::theAdjustersTitleCompletesAsAnEditableList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the text | the part completed
    // Of the entries that begin with m, "Mr." comes first. Its last two characters are filled in
    // and selected, so that the next key replaces them.
    QTest::newRow("first of several") << u"m"_s << u"mr.|r."_s;
    // The letters typed keep their case and the rest comes from the entry, so "MI" grows to
    // "MIss".
    QTest::newRow("any case") << u"MI"_s << u"MIss|ss"_s;
    QTest::newRow("whole entry") << u"dr."_s << u"dr.|"_s;
    // After "mr" the offer is "mr.", but the s rules that entry out and "mrs." takes its place.
    QTest::newRow("the longer one") << u"mrs"_s << u"mrs.|."_s;
    QTest::newRow("no entry") << u"Prof"_s << u"Prof|"_s;
    // The m brings up "mr." with "r." selected. The backspace removes that selection and offers
    // nothing anew, so the m is left alone.
    QTest::newRow("completion taken back") << u"m\b"_s << u"m|"_s;
}

void tst_frmPatInsCarrier::theAdjustersTitleCompletesAsAnEditableList()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    addPolicy(Chart, at(3), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    frmPatInsCarrier *window = open(Chart);
    QComboBox *title = list(window, u"cAdjTitle"_s);
    QVERIFY(title->isEditable());
    ReferenceTitleBox reference(*title);
    // The program's box and Qt's own are both held to the same text. The second check guards the
    // table itself, in case a row expects what an editable list does not do.
    QCOMPARE(typedInto(*title, typed), shown);
    QCOMPARE(typedInto(reference.box, typed), shown);
    QVERIFY(window->isDirty());
    // Its list still drops down with every entry.
    title->showPopup();
    // The list may take some turns of the event loop to come up, so the check is repeated until it
    // is visible or the time runs out.
    QTRY_VERIFY(title->view()->isVisible());
    QCOMPARE(title->view()->model()->rowCount(), reference.box.count());
    title->hidePopup();
}

void tst_frmPatInsCarrier::theAdjustersTitleCompletesGeneratedTyping()
{
    addPolicy(Chart, at(3), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    frmPatInsCarrier *window = open(Chart);
    QComboBox *title = list(window, u"cAdjTitle"_s);
    ReferenceTitleBox reference(*title);
    // Letters of the entries in either case, a stop, a space and a
    // backspace, up to six keys at a time.
    const QString keys = u"mMrRsSiIdD. \b"_s;
    // The fixed seed gives the same sixty inputs on every run, so a failure can be repeated.
    QRandomGenerator generator(74);
    for (int run = 0; run < 60; ++run) {
        QString typed;
        // The upper bound is not included: 1 to 7 gives one to six keys.
        for (int key = generator.bounded(1, 7); key > 0; --key)
            typed.append(keys.at(generator.bounded(qsizetype(keys.size()))));
        // No expected text is written down here; whatever Qt's own list shows for the same keys is
        // the right answer.
        QCOMPARE(typedInto(*title, typed), typedInto(reference.box, typed));
    }
}

void tst_frmPatInsCarrier::referenceLists()
{
    // Three other policies, one of them named by the shown one's
    // ResubmitTo; a row without a carrier in the catalogue lists as " (ID)".
    const qint32 shown = addPolicy(Chart, at(1), u"BSM"_s, { { u"ResubmitTo"_s, at(3) } });
    addPolicy(Chart, at(2), u"CRW"_s);
    addPolicy(Chart, at(3), u"HRB"_s);
    addPolicy(Chart, at(4), u"ZZZ"_s);
    frmPatInsCarrier *window = open(Chart);
    QCOMPARE(window->policies().at(window->currentPolicy()).RecordID, shown);
    QCOMPARE(list(window, u"cCarriers"_s)->itemText(3), u" (ZZZ)"_s);
    QComboBox *resubmit = list(window, u"cResubmitTo"_s);
    QStringList entries;
    for (int i = 0; i < resubmit->count(); ++i)
        entries.append(resubmit->itemText(i));
    // The list begins with an empty entry, goes on by name, so that the nameless " (ZZZ)" comes
    // before the others, and leaves out the policy shown.
    QCOMPARE(entries,
        (QStringList { QString(), u" (ZZZ)"_s, u"Crestway Insurance Company (CRW)"_s,
            u"Harborline Casualty (HRB)"_s }));
    QCOMPARE(resubmit->currentText(), u"Harborline Casualty (HRB)"_s);
    // The data of an entry is the position in policies(), not the row in this list: the HRB policy
    // is entry 3 here but policy 2. Code that turns a choice into a policy has to go through the
    // data.
    QCOMPARE(resubmit->currentData().toInt(), 2);
    QComboBox *other = list(window, u"cOtherPlan"_s);
    // The empty entry and three other policies. OtherPlan was not given, so the empty one is
    // chosen.
    QCOMPARE(other->count(), 4);
    QCOMPARE(other->currentIndex(), 0);
    // The empty entry stores Null; the carrier-less row wrote nothing.
    resubmit->setCurrentIndex(0);
    QVERIFY(window->UpdatePolicy());
    QVERIFY(stored(shown, u"ResubmitTo"_s).isNull());
    m_test->boxes().clear();
    window->selectPolicy(3);
    QVERIFY2(m_test->prompts().isEmpty(), qPrintable(m_test->boxes().shown().value(0).detail));
    // A carrier missing from the catalogue has no plans to offer. Showing its policy must not
    // bring up a message, and must not add a plan to the table either, as the count below checks.
    QCOMPARE(list(window, u"cCoverage"_s)->count(), 0);
    Db::Recordset plans
        = db().openRecordset(u"SELECT COUNT(*) FROM \"tblCoverage\" WHERE \"CarrierID\" = 'ZZZ'"_s,
            Db::RecordsetType::Snapshot);
    QCOMPARE(plans.value(0).toInt(), 0);

    // A policy that names itself lists itself, chosen.
    db().execute(u"UPDATE \"tblThirdParty\" SET \"OtherPlan\" = ? WHERE \"RecordID\" = ?"_s,
        { at(1), shown });
    // Going back to the policy reads it anew, so the reference written behind the window's back
    // takes effect. Its value is the policy's own time, and the list then includes the policy
    // itself.
    window->selectPolicy(0);
    QCOMPARE(other->currentText(), u"Bluestem Mutual Health (BSM)"_s);
}

void tst_frmPatInsCarrier::storedOrderOutOfRange_data()
{
    QTest::addColumn<QVariant>("order");
    QTest::addColumn<bool>("told");
    // With two policies the orders run from 0 to 1, so a stored 2 is the first value past the end.
    QTest::newRow("the number of policies") << QVariant(2) << true;
    QTest::newRow("Null") << QVariant() << true;
    // -1 stands for nothing chosen, so the list is left empty without a message, while Null and 2
    // bring one.
    QTest::newRow("-1") << QVariant(-1) << false;
}

void tst_frmPatInsCarrier::storedOrderOutOfRange()
{
    QFETCH(QVariant, order);
    QFETCH(bool, told);
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, order }, { u"ClmNum"_s, u"X"_s } });
    addPolicy(Chart, at(2), u"CRW"_s, { { u"ZOrder"_s, 1 } });
    frmPatInsCarrier *window = open(Chart);
    QCOMPARE(window->currentPolicy(), 0);
    QCOMPARE(list(window, u"cOrder"_s)->currentIndex(), -1);
    QCOMPARE(m_test->prompts(),
        told ? QStringList { u"Please review your Primary/Secondary setting for this carrier."_s }
             : QStringList());
    // The rest of the policy is shown.
    QCOMPARE(box(window, u"cReferenceNumber"_s)->text(), u"X"_s);
    // An order that cannot be shown must not count as an edit. Otherwise the window would ask to
    // save a policy that nobody has touched.
    QVERIFY(!window->isDirty());
}

void tst_frmPatInsCarrier::nullsShowBlankAndNothingStale()
{
    // The first policy fills what the blank state of old kept; the second
    // holds Null there, and none of the first's values may stay.
    addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"CoPay"_s, 40 }, { u"UsePatInfo"_s, -1 },
            { u"MCExamCode"_s, u"EX"_s }, { u"CHAMPUSGrade"_s, u"O-3"_s }, { u"SubEmpInd"_s, 1 },
            { u"SGNotes"_s, -1 }, { u"ChampusBranch"_s, 2 }, { u"MailNonAssignTo"_s, u"PAT"_s },
            { u"HospName"_s, u"Mercy"_s } });
    const qint32 bare = addPolicy(Chart, at(2), u"BSM"_s, { { u"ZOrder"_s, 1 } });
    // Set to Null after the insert, so that these columns are Null whatever the insert gave them.
    db().execute(u"UPDATE \"tblThirdParty\" SET \"CoverageID\" = NULL, \"CoPay\" = NULL, "
                 u"\"UsePatInfo\" = NULL, \"SubEmpInd\" = NULL, \"ChampusBranch\" = NULL, "
                 u"\"Deductible\" = NULL WHERE \"RecordID\" = ?"_s,
        { bare });
    frmPatInsCarrier *window = open(Chart);
    // The first policy must really show its values. If it did not, the blanks checked after the
    // move would prove nothing.
    QCOMPARE(list(window, u"cSubEmpInd"_s)->currentText(), u"Full Time"_s);
    QVERIFY(field<QCheckBox>(window, u"cSpinologNotes"_s)->isChecked());
    QCOMPARE(list(window, u"cCHMPBranch"_s)->currentText(), u"Air Force"_s);
    window->selectPolicy(1);
    // Null shows in a way that suits the control: a list has no choice, an amount reads 0.00, a
    // box is unticked and a text is empty.
    QCOMPARE(list(window, u"cCoverage"_s)->currentIndex(), -1);
    QCOMPARE(box(window, u"cCoPay"_s)->text(), u"0.00"_s);
    QCOMPARE(box(window, u"cDeductible"_s)->text(), u"0.00"_s);
    QVERIFY(!field<QCheckBox>(window, u"cUsePatInfo"_s)->isChecked());
    QCOMPARE(box(window, u"cExamCode"_s)->text(), QString());
    QCOMPARE(box(window, u"cCHMPGrade"_s)->text(), QString());
    QCOMPARE(box(window, u"ctxtHospName"_s)->text(), QString());
    QCOMPARE(list(window, u"cSubEmpInd"_s)->currentIndex(), -1);
    QCOMPARE(list(window, u"cMailNonAssignTo"_s)->currentIndex(), -1);
    // A CHAMPUS code held as Null shows code 0, the blank entry.
    QCOMPARE(list(window, u"cCHMPBranch"_s)->currentIndex(), 0);
    // An empty date box still shows the dashes of its mask, so its text is never empty; the blanks
    // around them are trimmed before comparing.
    QCOMPARE(box(window, u"cOnset"_s)->text().trimmed(), u"-  -"_s);
    // The 0.00 shown for a Null amount is for the screen alone. If it counted as an edit, Update
    // would be enabled and a save would write zeros over the Nulls.
    QVERIFY(!window->isDirty());
    QVERIFY(!button(window, 2)->isEnabled());
}

void tst_frmPatInsCarrier::nullsShowTheBlankPolicysValues_data()
{
    QTest::addColumn<QString>("column");
    // This is a value that shows otherwise than the expected one, such as 0 before "ticked". If
    // the control were left as it was, the test would fail.
    QTest::addColumn<QVariant>("other"); // what the policy shown before holds
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown"); // a check box: "ticked"
    QTest::newRow("signature type")
        << u"PatSig"_s << QVariant(1) << u"cPatientSignature"_s << u"On File"_s;
    QTest::newRow("patient assignment")
        << u"BenAsn"_s << QVariant(0) << u"cBenifitsAssigned"_s << u"ticked"_s;
    QTest::newRow("government assignment")
        << u"GovAsn"_s << QVariant(0) << u"cGovernmentAssignment"_s << u"ticked"_s;
    QTest::newRow("patient tracers") << u"TracePat"_s << QVariant(0) << u"cTracer"_s << u"ticked"_s;
    QTest::newRow("notes") << u"SGNotes"_s << QVariant(0) << u"cSpinologNotes"_s << u"ticked"_s;
    QTest::newRow("faxing") << u"Moonbarrow"_s << QVariant(0) << u"cMoonbarrow"_s << u"ticked"_s;
    QTest::newRow("transfer %") << u"PatSplit"_s << QVariant(0) << u"cClaimSplitPatient"_s
                                << u"100.00"_s;
}

void tst_frmPatInsCarrier::nullsShowTheBlankPolicysValues()
{
    // A column the office program left Null shows what a blank policy
    // shows, whatever the policy shown before held; saving other edits
    // leaves it Null.
    QFETCH(QString, column);
    QFETCH(QVariant, other);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 }, { column, other } });
    const qint32 bare = addPolicy(Chart, at(2), u"BSM"_s, { { u"ZOrder"_s, 1 } });
    // The column name is put into the statement as text, since a placeholder can stand for a value
    // but not for a name. It comes from the table of rows above.
    db().execute(u"UPDATE \"tblThirdParty\" SET \"%1\" = NULL WHERE \"RecordID\" = ?"_s.arg(column),
        { bare });
    frmPatInsCarrier *window = open(Chart);
    window->selectPolicy(1);
    QWidget *widget = field<QWidget>(window, control);
    // The kind of control decides what is read: the tick of a check box, the chosen entry of a
    // list or the text of a box.
    if (auto *check = qobject_cast<QCheckBox *>(widget))
        QVERIFY(check->isChecked() == (shown == u"ticked"_s));
    else if (auto *choice = qobject_cast<QComboBox *>(widget))
        QCOMPARE(choice->currentText(), shown);
    else
        QCOMPARE(static_cast<QLineEdit *>(widget)->text(), shown);
    QVERIFY(!window->isDirty());
    type(box(window, u"cReferenceNumber"_s), u"C-1"_s);
    // The claim number is the single edit. The column under test shows a value that the table does
    // not hold, and the save must not take it for something to write.
    QVERIFY(window->UpdatePolicy());
    QCOMPARE(stored(bare, u"ClmNum"_s).toString(), u"C-1"_s);
    QVERIFY(stored(bare, column).isNull());
}

void tst_frmPatInsCarrier::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // True just for the plain Ctrl+Z. With Shift added, the same key has to leave the edit alone.
    QTest::addColumn<bool>("undone"); // the edit was undone
    QTest::addColumn<int>("chimes");
    QTest::newRow("Ctrl+Z undoes") << int(Qt::Key_Z) << int(Qt::ControlModifier) << true << 0;
    QTest::newRow("Ctrl+Shift+Z does not")
        << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier) << false << 0;
    QTest::newRow("Ctrl+S saves") << int(Qt::Key_S) << int(Qt::ControlModifier) << false << 1;
    QTest::newRow("Ctrl+Alt+S does not")
        << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::AltModifier) << false << 0;
    QTest::newRow("Ctrl+Insert: Add")
        << int(Qt::Key_Insert) << int(Qt::ControlModifier) << false << 0;
}

void tst_frmPatInsCarrier::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, undone);
    QFETCH(int, chimes);
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    frmPatInsCarrier *window = open(Chart);
    int added = 0;
    // Counts how often the Add button is set off, so that the key can be seen to go through the
    // button like a click.
    connect(button(window, 0), &LatchingToolButton::latched, this, [&added] { ++added; });
    QLineEdit *claim = box(window, u"cReferenceNumber"_s);
    type(claim, u"5"_s);
    // Add asks about the edit first; Cancel ends it before the carrier browser.
    if (key == Qt::Key_Insert)
        m_test->boxes().answer(MsgBoxAnswer::Cancel);
    ctrlKey(claim, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The edit is gone after an undo or a save and stays in the other rows. For Ctrl+Insert it
    // stays because the question is answered with Cancel.
    QCOMPARE(window->isDirty(), !undone && chimes == 0);
    if (undone)
        QCOMPARE(claim->text(), QString());
    QCOMPARE(fakeShell().chimes, chimes);
    QCOMPARE(added, key == Qt::Key_Insert ? 1 : 0);
}

void tst_frmPatInsCarrier::ctrlSWithCtrlLetGoFirst()
{
    // Ctrl goes up before the S, as it often does when typed quickly.
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    frmPatInsCarrier *window = open(Chart);
    QLineEdit *claim = box(window, u"cReferenceNumber"_s);
    type(claim, u"5"_s);
    claim->setFocus();
    // The release of S comes without Ctrl, because Ctrl was let go just before. So a save that
    // looked for Ctrl at the release alone would miss this stroke; that Ctrl was down when S was
    // pressed has to be enough.
    QTest::keyPress(claim, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(claim, Qt::Key_S, Qt::ControlModifier);
    QTest::keyRelease(claim, Qt::Key_Control, Qt::NoModifier);
    QTest::keyRelease(claim, Qt::Key_S, Qt::NoModifier);
    QCOMPARE(fakeShell().chimes, 1);
    // One chime and no edit left: the save ran once, and the S did not end up as a letter in the
    // claim number.
    QVERIFY(!window->isDirty());
    QCOMPARE(claim->text(), u"5"_s);
    // A plain S afterwards is only a letter.
    QTest::keyClick(claim, Qt::Key_S);
    QCOMPARE(fakeShell().chimes, 1);
}

void tst_frmPatInsCarrier::enterMovesOnWhenTheWorkstationSaysSo_data()
{
    QTest::addColumn<int>("enterTab");
    QTest::newRow("EnterTab 0: Enter reaches the field") << 0;
    QTest::newRow("EnterTab 1: Enter moves on") << 1;
}

void tst_frmPatInsCarrier::enterMovesOnWhenTheWorkstationSaysSo()
{
    QFETCH(int, enterTab);
    // Set before the window is opened, so that the window has the preference from its start.
    fakeShell().enterTabPreference = qint16(enterTab);
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    frmPatInsCarrier *window = open(Chart);
    QLineEdit *claim = box(window, u"cReferenceNumber"_s);
    claim->setFocus();
    int entered = 0;
    // returnPressed comes when Enter arrives in the box itself. The window must let the key
    // through with preference 0 and keep it for itself with 1.
    connect(claim, &QLineEdit::returnPressed, this, [&entered] { ++entered; });
    QTest::keyClick(claim, Qt::Key_Return);
    QCOMPARE(entered, enterTab == 0 ? 1 : 0);
    // The focus is the other half of the rule: it stays in the box with 0 and leaves it with 1.
    QCOMPARE(window->focusWidget() == claim, enterTab == 0);
}

void tst_frmPatInsCarrier::pointAndClickColours_data()
{
    QTest::addColumn<int>("preference");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("0: cyan") << 0 << QColor(0, 255, 255);
    QTest::newRow("1: white") << 1 << QColor(255, 255, 255);
}

void tst_frmPatInsCarrier::pointAndClickColours()
{
    QFETCH(int, preference);
    QFETCH(QColor, colour);
    fakeShell().pointAndClickPreference = qint16(preference);
    frmPatInsCarrier *window = open(Chart);
    // These controls take the colour behind their text, which is the palette's Base. The check box
    // further down has its colour behind the whole widget instead, so its Window role is read.
    for (const QString &name : { u"cCoverage"_s, u"cAdjTitle"_s, u"cAdjFirstName"_s, u"cAdjMI"_s,
             u"cAdjLastName"_s, u"cAdjPhone"_s, u"cAdjFax"_s, u"cMailNonAssignTo"_s, u"cFormType"_s,
             u"cClaimSplitPatient"_s, u"cClaimSplitWriteOff"_s })
        QCOMPARE(field<QWidget>(window, name)->palette().color(QPalette::Base), colour);
    auto *assigned = field<QCheckBox>(window, u"cBenifitsAssigned"_s);
    // With preference 1 the test asks just that the box is not cyan; it does not fix which other
    // colour it has.
    QCOMPARE(assigned->palette().color(QPalette::Window) == QColor(0, 255, 255), preference == 0);
    // Its whole area shows that colour, beside its text too.
    const QImage shown = assigned->grab().toImage();
    QCOMPARE(shown.pixelColor(shown.width() - 1, shown.height() / 2),
        assigned->palette().color(QPalette::Window));
    // The next window shows the same palettes (the style's drawings of the
    // first are drawn again from its cache, not kept once more).
    const qint64 plan = field<QWidget>(window, u"cCoverage"_s)->palette().cacheKey();
    const qint64 box = assigned->palette().cacheKey();
    window = open(Chart);
    QCOMPARE(field<QWidget>(window, u"cCoverage"_s)->palette().cacheKey(), plan);
    // The fax box and the plan list share one palette, so the fax box is compared with the key
    // noted for the plan.
    QCOMPARE(field<QWidget>(window, u"cAdjFax"_s)->palette().cacheKey(), plan);
    QCOMPARE(field<QCheckBox>(window, u"cBenifitsAssigned"_s)->palette().cacheKey(), box);
}

void tst_frmPatInsCarrier::pagesAndTheStrip()
{
    frmPatInsCarrier *window = open(Harada);
    auto *tabs = field<QTabWidget>(window, u"cTab"_s);
    QWidget *strip = field<QWidget>(window, u"cPicture"_s);
    // The names stand in the order of the page constants, which other tests use as tab positions.
    // Moving a tab means changing both.
    const QStringList pages { u"Billing"_s, u"Subscriber"_s, u"HCFA"_s, u"Other"_s,
        u"New York State C4"_s, u"WC-2"_s };
    for (int page = 0; page < pages.size(); ++page)
        QCOMPARE(tabs->tabText(page), pages.at(page));
    // The strip is hidden on the C4 page and back on the page before it, so the visibility has to
    // be set anew on a change of page in either direction.
    tabs->setCurrentIndex(frmPatInsCarrier::NewYorkC4);
    QVERIFY(!strip->isVisible());
    tabs->setCurrentIndex(frmPatInsCarrier::Other);
    QVERIFY(strip->isVisible());
    // Every page fits the maximised window of a 1366x768 screen.
    window->resize(1366 - 10, 768 - 150);
    // The loop ends before the C4 page, so the four pages ahead of it are measured.
    for (int page = 0; page < frmPatInsCarrier::NewYorkC4; ++page) {
        tabs->setCurrentIndex(page);
        QWidget *shown = tabs->currentWidget();
        // The size is measured with the page current, when it has been laid out. A layout that
        // needs more than it got would squeeze or cut its controls.
        const QSize needed = shown->minimumSizeHint();
        QVERIFY2(needed.width() <= shown->width() && needed.height() <= shown->height(),
            qPrintable(u"%1: %2x%3 in %4x%5"_s.arg(pages.at(page))
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(shown->width())
                           .arg(shown->height())));
        // When the variable is set, it names the folder that takes a picture of each page
        // measured, page0.png to page3.png. Without it nothing is written.
        if (qEnvironmentVariableIsSet("POLICY_WINDOW_SHOTS"))
            window->grab().save(qEnvironmentVariable("POLICY_WINDOW_SHOTS") + u"/page"_s
                + QString::number(page) + u".png"_s);
    }
}

void tst_frmPatInsCarrier::printingNotesAndTips_data()
{
    QTest::addColumn<QString>("control");
    // The name of the Qt property to read, either the text of a label or the tool tip of a button,
    // so that one test serves both.
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text"); // the text holds it
    const int billing = frmPatInsCarrier::Billing;
    const int subscriber = frmPatInsCarrier::Subscriber;
    QTest::newRow("box 9A") << u"lblPolicyNote9A"_s << u"text"_s << subscriber
                            << u"If secondary box 9A"_s;
    QTest::newRow("box 9C") << u"lblEmployerNote9C"_s << u"text"_s << subscriber
                            << u"If secondary box 9C.  If Medicare or Medicaid use \"n/a\" for "
                               "blank printing.*"_s;
    QTest::newRow("box 9D") << u"lblPlanNote9D"_s << u"text"_s << subscriber
                            << u"If secondary box 9D.  If Medicare of Medicaid use \"n/a\" for "
                               "blank printing.*"_s;
    QTest::newRow("N/A as text") << u"lblPolicyNote"_s << u"text"_s << subscriber
                                 << u"\"N/A\" prints as the text N/A"_s;
    QTest::newRow("n/a as a blank box")
        << u"lblPolicyNote"_s << u"text"_s << subscriber << u"\"n/a\" prints a blank box"_s;
    QTest::newRow("box 19") << u"lblBox19Note"_s << u"text"_s << int(frmPatInsCarrier::Hcfa)
                            << u"For optional information to print in box 19 see catalog entry "
                               "for selected carrier."_s;
    QTest::newRow("transfer") << u"lblTransferNote"_s << u"text"_s << billing
                              << u"100% if patient is responsible for everything rejected by the "
                                 "carrier; otherwise 0%; This is the most common setting."_s;
    QTest::newRow("write-off")
        << u"lblWriteOffNote"_s << u"text"_s << billing
        << u"100% for the doctor to absorb everything rejected by the "
           "carrier; otherwise 0%; Commonly referred to patients as \"no out "
           "of pocket expense\"."_s;
    QTest::newRow("change") << u"cButton_1"_s << u"toolTip"_s << billing
                            << u"Change this carrier to a different one"_s;
    QTest::newRow("delete") << u"cButton_4"_s << u"toolTip"_s << billing
                            << u"Delete this carrier"_s;
}

void tst_frmPatInsCarrier::printingNotesAndTips()
{
    // Shown on their page whatever the claim form type (the demo policy's
    // is "HCFA 1500", which hides the MediGap frame).
    QFETCH(QString, control);
    QFETCH(QString, property);
    QFETCH(int, page);
    QFETCH(QString, text);
    frmPatInsCarrier *window = open(Harada);
    // Makes sure of the starting point: the test is about notes that stay visible with this form
    // type, so another one in the demo data would make it pass for the wrong reason.
    QCOMPARE(list(window, u"cFormType"_s)->currentText(), u"HCFA 1500"_s);
    field<QTabWidget>(window, u"cTab"_s)->setCurrentIndex(page);
    QWidget *widget = field<QWidget>(window, control);
    const QString shown = widget->property(property.toLatin1().constData()).toString();
    // The text has to be part of what the control holds and need not be the whole of it. Two rows
    // look for different sentences in the same label.
    QVERIFY2(shown.contains(text), qPrintable(shown));
    QVERIFY(widget->isVisible());
}

void tst_frmPatInsCarrier::theBannerIsPainted()
{
    // "Insurance Policies" in the program's raised grey and white, left of
    // the patient's name.
    frmPatInsCarrier *window = open(Harada);
    auto *line = field<QLabel>(window, u"cPatient"_s);
    const QImage image = line->grab().toImage();
    int grey = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Looks at no more than the first 140 columns, where the banner is drawn, and counts the
        // pixels of exactly this grey.
        for (int x = 0; x < std::min(image.width(), 140); ++x)
            grey += image.pixelColor(x, y) == QColor(0x80, 0x80, 0x80) ? 1 : 0;
    }
    // More than 20 are asked for, so that a few stray pixels do not pass as a painted line of
    // text.
    QVERIFY2(grey > 20, qPrintable(QString::number(grey)));
    // The label still holds the patient's name as its text; the banner is painted beside it and
    // does not become part of it.
    QVERIFY(line->text().endsWith(u"Kenji Harada 2024-00006"_s));
}

void tst_frmPatInsCarrier::everyBoxHoldsWhatItsColumnHolds()
{
    // Nothing typed is cut on the way to the table: no text box takes more
    // characters than its column keeps (the masked boxes hold exactly their
    // digits).
    // A spouse's policy: the insured's boxes are usable.
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 }, { u"SubReltoPat"_s, 1 } });
    frmPatInsCarrier *window = open(Chart);
    // Every page, as the user reaches each.
    window->makePages();
    // The lengths come from the table itself, so a column made wider or narrower changes what this
    // test asks of its box.
    const Db::TableInfo table = db().tableInfo(u"tblThirdParty"_s);
    const QStringList masked { u"cInsPhone"_s, u"cInsZip"_s, u"cAdjPhone"_s, u"cAdjFax"_s };
    int checked = 0;
    const QList<QWidget *> controls = window->policyBindings().controls();
    for (QWidget *control : controls) {
        // A control bound to a name that the table does not have gives null here and fails with
        // the name of the control.
        const Db::ColumnInfo *column = table.column(window->policyBindings().columnOf(control));
        QVERIFY2(column, qPrintable(control->objectName()));
        auto *text = qobject_cast<QLineEdit *>(control);
        // An editable list takes text as well, so the length of its inner line edit is checked. A
        // list that cannot be typed into is passed over below.
        if (auto *list = qobject_cast<QComboBox *>(control); list && list->isEditable())
            text = list->lineEdit();
        // Left out are controls without text, columns without a length, the masked boxes and
        // columns that are not text, such as amounts and dates.
        if (!text || column->size == 0 || masked.contains(control->objectName())
            || column->kind != Db::ColumnKind::Text)
            continue;
        text->clear();
        // Five characters more than fit are typed: for the city, with its 20, that makes 25 keys,
        // of which 20 must stay.
        QTest::keyClicks(text, QString(column->size + 5, u'x'));
        // The sizes must be equal, so a box that stops too early fails as well as one that takes
        // too much.
        QVERIFY2(text->text().size() == column->size,
            qPrintable(u"%1: %2 typed for %3"_s.arg(control->objectName())
                           .arg(text->text().size())
                           .arg(column->size)));
        ++checked;
    }
    // Guards the test against its own filter: if nearly every control were skipped, the loop would
    // pass without having checked much.
    QVERIFY2(checked > 20, qPrintable(QString::number(checked)));
}

void tst_frmPatInsCarrier::textsTheColumnsCannotKeep_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text"); // put into the box by the program
    QTest::addColumn<QString>("kept"); // what a save stores; empty: refused
    QTest::addColumn<QString>("told"); // a part of the message
    // 25 characters go in and the first 20 are stored, without a message.
    QTest::newRow("a city is cut to its 20 characters")
        << u"cInsCity"_s << u"SubCity"_s << u"Brookhaven Falls Township"_s
        << u"Brookhaven Falls Tow"_s << QString();
    // This group has 36 characters for a column of 30. Unlike the city it is not cut: the save is
    // refused, and the message names the limit.
    QTest::newRow("a policy group past its 30")
        << u"cPolicy"_s << u"SubPolicy"_s << u"GRP-33018 / SD-7700 / TF-2210 / AUTO"_s << QString()
        << u"more than its 30 characters"_s;
    // The text is a Q, the character with code 0 and a 7. It is short enough, so the refusal comes
    // from the character and not from the length.
    QTest::newRow("a claim number holding a NUL")
        << u"cReferenceNumber"_s << u"ClmNum"_s << u"Q\u00007"_s << QString() << u"NUL (code 0)"_s;
}

void tst_frmPatInsCarrier::textsTheColumnsCannotKeep()
{
    // Text that typing cannot give (the program put it there): a column that
    // the save cuts takes its start; any other is named before anything is
    // written, and the edits stay.
    QFETCH(QString, control);
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(QString, told);
    const qint32 policy
        = addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 }, { u"SubReltoPat"_s, 1 } });
    frmPatInsCarrier *window = open(Chart);
    box(window, control)->setText(text);
    // A second edit that could be saved by itself. If the save is refused, this one must not reach
    // the table either, which the check of SubID below makes sure of.
    type(box(window, u"cID"_s), u"7"_s);
    const bool saved = window->UpdatePolicy();
    QCOMPARE(saved, !kept.isEmpty());
    if (saved) {
        QCOMPARE(stored(policy, column).toString(), kept);
        QVERIFY(m_test->prompts().isEmpty());
        return;
    }
    // One message and not one for each edit: the box that cannot be stored is named and the save
    // ends there.
    QCOMPARE(m_test->prompts().size(), 1);
    QVERIFY2(m_test->prompts().at(0).contains(told), qPrintable(m_test->prompts().at(0)));
    QVERIFY(stored(policy, column).toString().isEmpty());
    QVERIFY(stored(policy, u"SubID"_s).toString().isEmpty());
    QVERIFY(window->isDirty());
    QCOMPARE(box(window, control)->text(), text);
    // The focus is put into the box that was refused, so that the user can mend it at once.
    QCOMPARE(QApplication::focusWidget(), box(window, control));
}

void tst_frmPatInsCarrier::everyEditMarksThePolicy()
{
    // Each bound control, edited as a user would, marks the policy changed;
    // Undo shows it as stored again.
    // A spouse's policy: the insured's boxes are usable.
    addPolicy(Chart, at(1), u"CRW"_s, { { u"ZOrder"_s, 0 }, { u"SubReltoPat"_s, 1 } });
    // A second policy on the chart gives the order list and the lists of other policies a second
    // entry, without which they would be skipped below.
    addPolicy(Chart, at(2), u"BSM"_s, { { u"ZOrder"_s, 1 } });
    frmPatInsCarrier *window = open(Chart);
    auto *tabs = field<QTabWidget>(window, u"cTab"_s);
    const QStringList masked { u"cInsPhone"_s, u"cInsZip"_s, u"cAdjPhone"_s, u"cAdjFax"_s };
    QStringList unmarked;
    const QList<QWidget *> controls = window->policyBindings().controls();
    for (QWidget *bound : controls) {
        // The WC-2 report type is bound on its tab, edited in the page's list.
        QWidget *control = bound == window->wc2Page() ? window->wc2()->reportType() : bound;
        // The control must be on the page shown, since it can take neither focus nor typing
        // otherwise.
        for (int page = 0; page < tabs->count(); ++page) {
            if (tabs->widget(page)->isAncestorOf(control))
                tabs->setCurrentIndex(page);
        }
        // Checked before each edit, so that a change left by the control before it is not credited
        // to this one.
        QVERIFY(!window->isDirty());
        if (auto *choices = qobject_cast<QComboBox *>(control)) {
            // A list with fewer than two entries offers nothing else to choose. Nothing has been
            // changed at this point, so leaving out the Undo does no harm.
            if (choices->count() < 2)
                continue;
            // Picks an entry that differs from the present one: 1 goes to 0, and anything else, no
            // choice included, goes to 1.
            choices->setCurrentIndex(choices->currentIndex() == 1 ? 0 : 1);
        } else if (auto *tick = qobject_cast<QCheckBox *>(control)) {
            tick->click();
        } else {
            // A masked box takes the digit at its first free place; any
            // other box has its text replaced (a money box's "0.00" takes
            // no third decimal at its end).
            control->setFocus();
            // Ctrl+A selects the old text so that the 7 replaces it. A masked box is left out of
            // this and gets the digit at its first free place.
            if (!masked.contains(control->objectName()))
                QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(control, u"7"_s);
        }
        if (!window->isDirty())
            unmarked.append(control->objectName());
        // Undo puts the stored values back, so the next control starts from an unchanged policy.
        // It comes after the check because it clears the mark being tested.
        button(window, 3)->press();
    }
    // The names of the controls that failed to mark the policy are gathered and reported together,
    // so one run shows them all.
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(u", "_s)));
}

// Supplies main for this test program. The moc file has to follow the class, because it holds the
// code for the signals and slots of a Q_OBJECT class defined in this source file.
QTEST_MAIN(tst_frmPatInsCarrier)
#include "tst_frmpatinscarrier.moc"
