// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancetest.h"
#include "patienttestsession.h"
#include "policywindowtest.h"

#include "controls/latchingtoolbutton.h"
#include "core/msgbox.h"
#include "insurance/claimformreactions.h"
#include "insurance/frmpatinscarrier.h"
#include "insurance/insurancewindows.h"
#include "insurance/nyc4page.h"
#include "insurance/policyemployer.h"
#include "insurance/visitcounterbox.h"
#include "insurance/wc2page.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/nullabledatetimeedit.h"
#include "support/unansweredmsgbox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QWheelEvent>

#include <optional>

using namespace Qt::StringLiterals;

// The policy window's pages beyond a policy's plain fields: the five
// claim-form reactions, the work-compensation employer, the WC-2 page and
// the New York C-4 reports with their own commands and closing question.
class tst_PolicyPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every test function and around every data row of it, so
    // a row never starts with the window or session of the row before.
    void init();
    void cleanup();

    // Claim-form reactions.
    void formTypeShowsTheExtendedBoxes_data();
    void formTypeShowsTheExtendedBoxes();
    void aValueTypedWhileShownSurvivesHiding();
    void relationToInsured_data();
    void relationToInsured();
    void clearingTheAutoAccidentEmptiesItsState();
    void acceptedAssignmentAndMailClaimsTo();
    void resubmitPolicyZeroesAndGreysTheSplit();
    void aStoredPolicyShowsItsOwnDependentValues();

    // The employer.
    void employerShown_data();
    void employerShown();
    void anUnknownEmployerKeepsItsIdThroughASave();
    void aClearedEmployedKeepsTheStoredId();
    void aPickedEmployerStoresItsOwnId();
    void picksThatChangeNothing();
    void aFailedCatalogueIsTriedAgain();

    // WC-2.
    void reportTypeShownAndSaved();
    void wc2IsNeverUsable();
    void disabilityPercentRange_data();
    void disabilityPercentRange();

    // C-4.
    void aChartWithoutReports();
    void reportsNewestFirstAndTheNewestShown();
    void aTypedFractionOfThePercentIsRefused();
    void newReportDefaultsAndStates();
    void newThenSaveTwiceIsOneRow();
    void aTypedInjuryTime_data();
    void aTypedInjuryTime();
    void cloneLeavesTheSource();
    void deleteAsksFirst();
    void mmiAndTheDependentFields();
    void percentLoss_data();
    void percentLoss();
    void percentLossReadBeforeTheSave_data();
    void percentLossReadBeforeTheSave();
    void saveWithoutAnEntry();
    void openingTheListWithChangesAsks();
    void stayingKeepsTheListClosed_data();
    void stayingKeepsTheListClosed();
    void closingWithChangesAsks_data();
    void closingWithChangesAsks();
    void aDateOrTimeBeingTypedIsAChange_data();
    void aDateOrTimeBeingTypedIsAChange();
    void closingWithAnEditedCounterAsks_data();
    void closingWithAnEditedCounterAsks();
    void theCounterListShowsAndOffersThePolicysCounters_data();
    void theCounterListShowsAndOffersThePolicysCounters();
    void anotherWorkstationsSaveIsNotOverwritten();
    void theC4PageFitsAndShowsNoStrip();
    void theC4PageIsMadeWhenFirstShown();
    void thePagesBehindBillingAreMadeWhenFirstShown();
    void aPageNeverShownWritesNothing_data();
    void aPageNeverShownWritesNothing();
    void aPageMadeWithoutAPolicyStartsEmpty();
    void theBillingPageIsMadeWhenFirstShown();
    void aSaveBeforeTheBillingPageIsShownKeepsItsValues();
    void theNotesAreMadeWhenTheirTabIsFirstShown();
    void aLongerStoredTextIsShownWhole();

    void endToEndOnTheDemoPatient();

private:
    // The window stays owned by m_window. The pointer returned is good until the next open, load
    // or dropWindow, which destroy the window behind it.
    frmPatInsCarrier *open(const QString &chart);
    // Loaded, not shown yet.
    frmPatInsCarrier *load(const QString &chart);
    // The window opened before, gone.
    void dropWindow();
    // Opened, and the C-4 page shown as the user shows it.
    frmPatInsCarrier *openOnTheC4Page(const QString &chart);
    // Gives the RecordID of the new row, which stored() takes to read the row back. Columns not
    // named here or in the map are left to the table.
    qint32 addPolicy(const QString &chart, const QDateTime &created, const QString &carrier,
        const QVariantMap &columns = {});
    qint32 addReport(
        const QString &chart, const QDateTime &created, const QVariantMap &columns = {});
    QVariant stored(const QString &table, qint32 recordId, const QString &column);
    int reportCount(const QString &chart);
    Db::Database &db() { return m_test->db(); }

    // The shell with a scripted employer catalogue.
    class CatalogueShell : public FakeShell
    {
    public:
        // The kind of each call in order, noted before a failure is thrown, so a failed call is
        // counted too.
        QList<int> kinds;
        // The answers still to be given, taken from the front. Once it is empty the catalogue
        // answers with an empty map, which the window treats as nothing picked.
        QList<QVariantMap> picks;
        // Thrown by the next call and then gone, so the call after it works again without the test
        // doing anything.
        std::optional<SpinologError> failure;
        QVariantMap BrowseCatalog(QWidget *, int kind) override
        {
            kinds.append(kind);
            if (failure) {
                // Copied out first: reset() destroys the error held in the optional, and nothing
                // after the throw would run to clear it.
                const SpinologError error = *failure;
                failure.reset();
                throw error;
            }
            return picks.isEmpty() ? QVariantMap() : picks.takeFirst();
        }
    };

    // Members are destroyed in reverse order, so the window, declared last, goes before the shell
    // and the session that it uses. Keep this order when adding members.
    std::unique_ptr<PatientTestSession> m_test;
    CatalogueShell m_shell;
    std::unique_ptr<frmPatInsCarrier> m_window;
};

using namespace PolicyWindowTest;

namespace {

const QString Chart = u"P-800"_s;
const QString Hollowell = u"2024-00004"_s; // workers' compensation, two C-4 reports
// The 250 milliseconds are there on purpose: stamps are stored and shown in whole seconds, and a
// test compares the stored one with this time less 250 ms.
const QDateTime Now(QDate(2026, 3, 2), QTime(10, 15, 30, 250));

QCheckBox *check(QWidget *window, const QString &name)
{
    return field<QCheckBox>(window, name);
}

LatchingToolButton *tool(QWidget *window, const QString &name)
{
    return field<LatchingToolButton>(window, name);
}

// Whole hours in March 2025, so the texts expected in the tests can be written down directly:
// at(4) is shown as "3/4/2025 9:00:00 AM".
QDateTime at(int day, int hour = 9)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, 0));
}

// The C-4 commands' states: New, Clone, Delete, Save, the list.
QString commands(QWidget *window)
{
    // One digit for each command, 1 when enabled. "11101" is a saved report without changes: New,
    // Clone, Delete and the list are usable and Save is not. "00110" is a report not yet saved:
    // just Delete and Save.
    QString states;
    for (const QString &name :
        { u"ssNYC4New"_s, u"ssNYC4Clone"_s, u"ssNYC4Delete"_s, u"ssNYC4Save"_s })
        states += tool(window, name)->isEnabled() ? u'1' : u'0';
    return states + (list(window, u"cRecordHistory"_s)->isEnabled() ? u'1' : u'0');
}

} // namespace

// The host and the fixed clock are set before a test opens a window. New reports take their stamp
// from this clock, so the expected stamps depend on it.
void tst_PolicyPages::init()
{
    m_test = std::make_unique<PatientTestSession>();
    PATIENT_REQUIRE_SESSION(*m_test);
    m_test->patients().setHost(&m_shell);
    Clock::setNow(Now);
}

// The window goes first because it still uses the session. The shell is a member that outlives the
// single test, so its script is emptied here; a pick left over would otherwise answer a press in
// the next test.
void tst_PolicyPages::cleanup()
{
    if (m_window)
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window.reset();
    Clock::reset();
    m_shell.kinds.clear();
    m_shell.picks.clear();
    m_shell.failure.reset();
    m_test.reset();
}

// The unique_ptr owns the window. With WA_DeleteOnClose still set, a window that is closed would
// be deleted by Qt as well, so the attribute is taken off before the reset. Without a window this
// does nothing.
void tst_PolicyPages::dropWindow()
{
    if (m_window)
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window.reset();
}

// The old window is destroyed before the new one is made, so two policy windows never exist side
// by side, and a second open in one test reads the database afresh.
frmPatInsCarrier *tst_PolicyPages::open(const QString &chart)
{
    dropWindow();
    m_window = openPolicyWindow(chart, u"Dwayne Hollowell"_s);
    return m_window.get();
}

// Like open(), but the window is not shown. Pages that are made on showing do not exist yet, which
// is what the billing page tests look at.
frmPatInsCarrier *tst_PolicyPages::load(const QString &chart)
{
    dropWindow();
    m_window = loadPolicyWindow(chart, u"Dwayne Hollowell"_s);
    return m_window.get();
}

// The C-4 page is made when its tab is first shown, so its boxes and commands cannot be found
// before this switch. Reports have to be added before the call if the page is to list them at
// once.
frmPatInsCarrier *tst_PolicyPages::openOnTheC4Page(const QString &chart)
{
    frmPatInsCarrier *window = open(chart);
    field<QTabWidget>(window, u"cTab"_s)->setCurrentIndex(frmPatInsCarrier::NewYorkC4);
    return window;
}

// The three key columns are put in last and so win over the same names in columns. Created is also
// what other rows refer to: ResubmitTo and CounterId hold such date stamps, not record numbers.
qint32 tst_PolicyPages::addPolicy(const QString &chart, const QDateTime &created,
    const QString &carrier, const QVariantMap &columns)
{
    QVariantMap row = columns;
    row.insert(u"Chart"_s, chart);
    row.insert(u"Created"_s, created);
    row.insert(u"id"_s, carrier);
    return insertRow(db(), u"tblThirdParty"_s, row);
}

// ReplicationModified starts equal to the creation stamp. The test of a save from another
// workstation moves it on to make the report count as changed elsewhere.
qint32 tst_PolicyPages::addReport(
    const QString &chart, const QDateTime &created, const QVariantMap &columns)
{
    QVariantMap row = columns;
    row.insert(u"Chart"_s, chart);
    row.insert(u"NYC4Created"_s, created);
    row.insert(u"ReplicationModified"_s, created);
    return insertRow(db(), u"tblThirdPartyNYC4"_s, row);
}

// Reads the database, not the window, so it shows what a save really wrote. For a row that has
// been deleted the result is an invalid QVariant, which deleteAsksFirst relies on.
QVariant tst_PolicyPages::stored(const QString &table, qint32 recordId, const QString &column)
{
    return storedValue(db(), table, recordId, column);
}

// Counts in the table rather than in the list on the page, because a new report is listed before
// it has been saved.
int tst_PolicyPages::reportCount(const QString &chart)
{
    Db::Recordset rows
        = db().openRecordset(u"SELECT COUNT(*) FROM \"tblThirdPartyNYC4\" WHERE \"Chart\" = ?"_s,
            Db::RecordsetType::Snapshot, { chart });
    return rows.value(0).toInt();
}

// --- Claim-form reactions ------------------------------------------------------------

void tst_PolicyPages::formTypeShowsTheExtendedBoxes_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<bool>("extended");
    QTest::newRow("HCFA 1500") << 0 << false;
    QTest::newRow("NSF") << 1 << true;
    QTest::newRow("New York C4") << 3 << false;
    QTest::newRow("Claim Services") << 6 << true;
    // Index -1 takes the choice away from the combo box; the extended boxes must go then as well.
    QTest::newRow("no type") << -1 << false;
}

void tst_PolicyPages::formTypeShowsTheExtendedBoxes()
{
    QFETCH(int, formType);
    QFETCH(bool, extended);
    // The stored type 2 is in none of the data rows, so every row really changes the choice. A row
    // with the stored type would fire no reaction and leave the window unchanged.
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 }, { u"FormType"_s, 2 } });
    frmPatInsCarrier *window = open(Chart);
    list(window, u"cFormType"_s)->setCurrentIndex(formType);
    // isHidden() asks about the box itself. isVisible() would be false for any box on a tab that
    // is not in front and could not tell the two cases apart.
    for (const QString &name : { u"cInsuredFirst"_s, u"cInsuredMI"_s, u"cInsuredLast"_s, u"lbl40"_s,
             u"lbl41"_s, u"lbl42"_s, u"cSymptomIndicator"_s, u"lbl56"_s, u"cMediGapFrame"_s })
        QVERIFY2(!field<QWidget>(window, name)->isHidden() == extended, qPrintable(name));
    // The undivided name box stays whatever the type is; the type governs the separate first,
    // middle and last name boxes.
    QVERIFY(!box(window, u"cInsuredName"_s)->isHidden());
    QVERIFY(window->isDirty());
}

void tst_PolicyPages::aValueTypedWhileShownSurvivesHiding()
{
    // Relation 1 leaves the frame around the subscriber's boxes enabled, see relationToInsured, so
    // that the name can be typed. Form type 1 starts with the extended boxes shown.
    addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"FormType"_s, 1 }, { u"SubReltoPat"_s, 1 } });
    frmPatInsCarrier *window = open(Chart);
    window->findChild<QTabWidget *>(u"cTab"_s)->setCurrentIndex(frmPatInsCarrier::Subscriber);
    type(box(window, u"cInsuredFirst"_s), u"Ada"_s);
    // Type 0 hides the box and type 6 shows it again. Hiding must not clear it, or trying another
    // form type would lose what was typed.
    list(window, u"cFormType"_s)->setCurrentIndex(0);
    QVERIFY(box(window, u"cInsuredFirst"_s)->isHidden());
    list(window, u"cFormType"_s)->setCurrentIndex(6);
    QVERIFY(!box(window, u"cInsuredFirst"_s)->isHidden());
    QCOMPARE(box(window, u"cInsuredFirst"_s)->text(), u"Ada"_s);
}

void tst_PolicyPages::relationToInsured_data()
{
    QTest::addColumn<int>("relation");
    QTest::addColumn<bool>("frameEnabled");
    QTest::addColumn<bool>("usePatInfo");
    // Self is the one relation that disables the frame. Spouse and Child tick the patient's
    // information, Other leaves the frame usable with the tick off.
    QTest::newRow("Self") << 0 << false << false;
    QTest::newRow("Spouse") << 1 << true << true;
    QTest::newRow("Child") << 2 << true << true;
    QTest::newRow("Other") << 3 << true << false;
}

void tst_PolicyPages::relationToInsured()
{
    QFETCH(int, relation);
    QFETCH(bool, frameEnabled);
    QFETCH(bool, usePatInfo);
    // Shown from a relation other than the one chosen, the box the other way.
    const int from = relation == 3 ? 1 : 3;
    // For Child the policy is stored with relation 3 and the tick off; choosing 2 has to tick it.
    // For Other it is stored with relation 1 and the tick on; choosing 3 has to take it off. A
    // reaction that did nothing would fail either way.
    addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"SubReltoPat"_s, from }, { u"UsePatInfo"_s, usePatInfo ? 0 : -1 },
            { u"SubLast"_s, u"Kept"_s } });
    frmPatInsCarrier *window = open(Chart);
    list(window, u"cRelationToInsured"_s)->setCurrentIndex(relation);
    QCOMPARE(field<QWidget>(window, u"cRelToInsFrame"_s)->isEnabled(), frameEnabled);
    // The list that makes the choice must stay usable when Self disables the frame, or the user
    // could not choose another relation again.
    QVERIFY(list(window, u"cRelationToInsured"_s)->isEnabled());
    QCOMPARE(check(window, u"cUsePatInfo"_s)->isChecked(), usePatInfo);
    // Ticking the patient's information must not write over the subscriber's name held in the
    // policy.
    QCOMPARE(box(window, u"cInsuredLast"_s)->text(), u"Kept"_s);
    QVERIFY(window->isDirty());
}

void tst_PolicyPages::clearingTheAutoAccidentEmptiesItsState()
{
    addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"AccAuto"_s, 1 }, { u"AccST"_s, u"OR"_s } });
    frmPatInsCarrier *window = open(Chart);
    QComboBox *state = list(window, u"cAccidentState"_s);
    QCOMPARE(state->currentText(), u"OR"_s);
    QVERIFY(state->isEnabled());
    // Taking the tick off both empties and disables the state. Ticking it again gives back an
    // enabled but empty list: "OR" is gone, not just hidden, so the user has to choose again.
    check(window, u"cAutoAccident"_s)->setChecked(false);
    QCOMPARE(state->currentIndex(), -1);
    QVERIFY(!state->isEnabled());
    check(window, u"cAutoAccident"_s)->setChecked(true);
    QVERIFY(state->isEnabled());
    QCOMPARE(state->currentIndex(), -1);
    QVERIFY(window->isDirty());
}

void tst_PolicyPages::acceptedAssignmentAndMailClaimsTo()
{
    addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"BenAsn"_s, 0 }, { u"MailNonAssignTo"_s, u"SUB"_s } });
    frmPatInsCarrier *window = open(Chart);
    QComboBox *mailTo = list(window, u"cMailNonAssignTo"_s);
    QCOMPARE(mailTo->currentText(), u"Subscriber"_s);
    // An accepted assignment leaves no one to mail to, so the list is emptied and disabled
    // together.
    check(window, u"cBenifitsAssigned"_s)->setChecked(true);
    QCOMPARE(mailTo->currentIndex(), -1);
    QVERIFY(!mailTo->isEnabled());
    check(window, u"cBenifitsAssigned"_s)->setChecked(false);
    // Coming back chooses "Patient", not the "Subscriber" that was stored: the choice emptied
    // before is not remembered.
    QCOMPARE(mailTo->currentText(), u"Patient"_s);
    QVERIFY(mailTo->isEnabled());
}

void tst_PolicyPages::resubmitPolicyZeroesAndGreysTheSplit()
{
    addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"PatSplit"_s, 70 }, { u"InsSplit"_s, 30 } });
    // A second policy on the chart gives the resubmit list an entry to choose besides the one at
    // index 0.
    addPolicy(Chart, at(2), u"CRW"_s, { { u"ZOrder"_s, 1 } });
    frmPatInsCarrier *window = open(Chart);
    QComboBox *resubmit = list(window, u"cResubmitTo"_s);
    QLineEdit *patient = box(window, u"cClaimSplitPatient"_s);
    QLineEdit *writeOff = box(window, u"cClaimSplitWriteOff"_s);
    QCOMPARE(patient->text(), u"70.00"_s);
    // Choosing a policy to resubmit to sets both parts of the split to zero and disables them, so
    // 70.00 and 30.00 become 0.00 and 0.00.
    resubmit->setCurrentIndex(1);
    QCOMPARE(patient->text(), u"0.00"_s);
    QCOMPARE(writeOff->text(), u"0.00"_s);
    QVERIFY(!patient->isEnabled());
    QVERIFY(!writeOff->isEnabled());
    // Entry 0 makes the boxes usable again, but the zeroes stay: the old 70 is not brought back.
    resubmit->setCurrentIndex(0);
    QVERIFY(patient->isEnabled());
    QVERIFY(writeOff->isEnabled());
    QCOMPARE(patient->text(), u"0.00"_s);
    QVERIFY(window->isDirty());
}

// Loading a policy must set the enabled and hidden states without running the reactions that
// change values. The row is stored so that a reaction would show: relation 1 would tick the
// patient's information, and the resubmit policy would zero the split of 40 and 60.
void tst_PolicyPages::aStoredPolicyShowsItsOwnDependentValues()
{
    const QDateTime other = at(2);
    addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"FormType"_s, 6 }, { u"AccAuto"_s, 1 }, { u"AccST"_s, u"OR"_s },
            { u"BenAsn"_s, 0 }, { u"MailNonAssignTo"_s, u"SUB"_s }, { u"SubReltoPat"_s, 1 },
            { u"UsePatInfo"_s, 0 }, { u"ResubmitTo"_s, other }, { u"PatSplit"_s, 40 },
            { u"InsSplit"_s, 60 } });
    // This row's Created is the stamp that ResubmitTo of the first policy holds; that is how the
    // one policy refers to the other.
    addPolicy(Chart, other, u"CRW"_s, { { u"ZOrder"_s, 1 } });
    frmPatInsCarrier *window = open(Chart);
    // A reaction that ran as though the user had chosen something would mark the window changed
    // here, and closing it would ask about changes nobody made.
    QVERIFY(!window->isDirty());
    QVERIFY(!box(window, u"cInsuredFirst"_s)->isHidden());
    QCOMPARE(list(window, u"cAccidentState"_s)->currentText(), u"OR"_s);
    QVERIFY(list(window, u"cAccidentState"_s)->isEnabled());
    QCOMPARE(list(window, u"cMailNonAssignTo"_s)->currentText(), u"Subscriber"_s);
    QVERIFY(!check(window, u"cUsePatInfo"_s)->isChecked());
    QVERIFY(field<QWidget>(window, u"cRelToInsFrame"_s)->isEnabled());
    // The stored split, in boxes greyed by the resubmit policy.
    QCOMPARE(box(window, u"cClaimSplitPatient"_s)->text(), u"40.00"_s);
    QCOMPARE(box(window, u"cClaimSplitWriteOff"_s)->text(), u"60.00"_s);
    QVERIFY(!box(window, u"cClaimSplitPatient"_s)->isEnabled());
    // Showing the other policy takes its own states.
    window->selectPolicy(1);
    QVERIFY(!window->isDirty());
    QVERIFY(box(window, u"cClaimSplitPatient"_s)->isEnabled());
    QVERIFY(box(window, u"cInsuredFirst"_s)->isHidden());
}

// --- The employer ---------------------------------------------------------------------

void tst_PolicyPages::employerShown_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("phone");
    QTest::newRow("an active employer")
        << u"E101"_s << u"Tanager Freight Lines (E101)"_s << u"(503) 555-0121"_s;
    // NULL and an empty name differ by one blank: NULL drops the name with its separator and gives
    // "(E901)", while the empty name keeps the blank and gives " (E902)".
    QTest::newRow("no name") << u"E901"_s << u"(E901)"_s << u"555-0101"_s;
    QTest::newRow("an empty name") << u"E902"_s << u" (E902)"_s << QString();
    QTest::newRow("an inactive employer, by its ID")
        << u"E903"_s << u"Old Mill (E903)"_s << QString();
    // An ID without an employer shows no text at all, not even the ID, yet the policy still holds
    // it; empId() at the end of the test has to give E999.
    QTest::newRow("an unknown ID") << u"E999"_s << QString() << QString();
}

void tst_PolicyPages::employerShown()
{
    QFETCH(QString, id);
    QFETCH(QString, shown);
    QFETCH(QString, phone);
    db().execute(
        u"INSERT INTO \"tblEmployer\" (\"ID\", \"Status\", \"Employer\", \"Address\", "
        "\"Phone\") VALUES ('E901', 'Active', NULL, '1 Way', '555-0101'), "
        "('E902', 'Active', '', NULL, NULL), ('E903', 'Inactive', 'Old Mill', NULL, NULL)"_s);
    // The policy shown before names an employer with an address.
    addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"Employed"_s, -1 }, { u"EmpID"_s, u"E100"_s } });
    // The employer under test is on the second policy. Showing E100 first fills the address lines,
    // so that a line not cleared on the change of policy would be noticed.
    addPolicy(
        Chart, at(2), u"CRW"_s, { { u"ZOrder"_s, 1 }, { u"Employed"_s, -1 }, { u"EmpID"_s, id } });
    frmPatInsCarrier *window = open(Chart);
    QCOMPARE(box(window, u"cEmpStatic_0"_s)->text(), u"18 Mill Race Street"_s);
    window->selectPolicy(1);
    QVERIFY(check(window, u"cEmpType"_s)->isChecked());
    QVERIFY(box(window, u"cWCEmployer"_s)->isEnabled());
    QCOMPARE(box(window, u"cWCEmployer"_s)->text(), shown);
    QCOMPARE(box(window, u"cEmpStatic_4"_s)->text(), phone);
    // The unknown ID is the case that could leave the former employer's address standing: all six
    // lines, 0 to 5, have to be empty.
    if (shown.isEmpty()) {
        for (int line = 0; line < 6; ++line)
            QVERIFY(box(window, u"cEmpStatic_"_s + QString::number(line))->text().isEmpty());
    }
    QCOMPARE(window->employer().empId(), id);
    QVERIFY(!window->isDirty());
}

void tst_PolicyPages::anUnknownEmployerKeepsItsIdThroughASave()
{
    const qint32 policy = addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"Employed"_s, -1 }, { u"EmpID"_s, u"GONE"_s } });
    frmPatInsCarrier *window = open(Chart);
    QVERIFY(box(window, u"cWCEmployer"_s)->text().isEmpty());
    // An edit elsewhere makes the save write the policy. The employer's box is empty at that
    // moment, so a save that took the ID from the box would lose "GONE".
    type(box(window, u"cReferenceNumber"_s), u"C-1"_s);
    QVERIFY(window->UpdatePolicy());
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"EmpID"_s).toString(), u"GONE"_s);
}

void tst_PolicyPages::aClearedEmployedKeepsTheStoredId()
{
    const qint32 policy = addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"Employed"_s, -1 }, { u"EmpID"_s, u"E101"_s } });
    frmPatInsCarrier *window = open(Chart);
    check(window, u"cEmpType"_s)->setChecked(false);
    QVERIFY(window->isDirty());
    // The employer's box is disabled but keeps its text, while the tick box itself stays usable so
    // that the step can be taken back.
    QVERIFY(!box(window, u"cWCEmployer"_s)->isEnabled());
    QVERIFY(check(window, u"cEmpType"_s)->isEnabled());
    QCOMPARE(box(window, u"cWCEmployer"_s)->text(), u"Tanager Freight Lines (E101)"_s);
    m_shell.picks.append({ { u"ID"_s, u"E102"_s }, { u"Employer"_s, u"School"_s } });
    // The handler is called directly with an employer ready to be picked. While Employed is not
    // ticked the press must change nothing, which is why E101 and not E102 is expected in the row
    // below.
    window->employer().cEmpCmd_Click(m_shell, window);
    QVERIFY(window->UpdatePolicy());
    QVERIFY(!stored(u"tblThirdParty"_s, policy, u"Employed"_s).toBool());
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"EmpID"_s).toString(), u"E101"_s);
}

void tst_PolicyPages::aPickedEmployerStoresItsOwnId()
{
    const qint32 policy = addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    frmPatInsCarrier *window = open(Chart);
    check(window, u"cEmpType"_s)->setChecked(true);
    // The name has parentheses of its own. An ID cut out of the shown "Smith (Holdings) Ltd (E77)"
    // at the first parenthesis would be wrong; E77 has to come from the pick.
    m_shell.picks.append({ { u"ID"_s, u"E77"_s }, { u"Employer"_s, u"Smith (Holdings) Ltd"_s },
        { u"Address"_s, u"4 Quay"_s }, { u"Phone"_s, u"5035550100"_s } });
    field<QWidget>(window, u"cEmpCmd"_s)->setFocus();
    // A real click, unlike the direct calls in the other employer tests, so this also covers the
    // button being connected to the shell set as host in init().
    QTest::mouseClick(field<QWidget>(window, u"cEmpCmd"_s), Qt::LeftButton);
    QCOMPARE(m_shell.kinds, QList<int> { 3 });
    QCOMPARE(box(window, u"cWCEmployer"_s)->text(), u"Smith (Holdings) Ltd (E77)"_s);
    QCOMPARE(box(window, u"cEmpStatic_0"_s)->text(), u"4 Quay"_s);
    // The catalogue's own text, unformatted.
    QCOMPARE(box(window, u"cEmpStatic_4"_s)->text(), u"5035550100"_s);
    QVERIFY(window->UpdatePolicy());
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"EmpID"_s).toString(), u"E77"_s);
    QVERIFY(stored(u"tblThirdParty"_s, policy, u"Employed"_s).toBool());
}

void tst_PolicyPages::picksThatChangeNothing()
{
    addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"Employed"_s, -1 }, { u"EmpID"_s, u"E101"_s } });
    frmPatInsCarrier *window = open(Chart);
    // Four answers for four presses: nothing picked, an empty ID, an empty name, and the employer
    // the policy already has. None of them may change the ID or mark the window changed.
    m_shell.picks = { {}, { { u"ID"_s, u""_s }, { u"Employer"_s, u"Nameless"_s } },
        { { u"ID"_s, u"E5"_s }, { u"Employer"_s, u""_s } },
        { { u"ID"_s, u"E101"_s }, { u"Employer"_s, u"Tanager Freight Lines"_s },
            { u"Address"_s, u"2201 Depot Avenue"_s } } };
    for (int press = 0; press < 4; ++press)
        window->employer().cEmpCmd_Click(m_shell, window);
    QCOMPARE(box(window, u"cWCEmployer"_s)->text(), u"Tanager Freight Lines (E101)"_s);
    QCOMPARE(window->employer().empId(), u"E101"_s);
    QVERIFY(!window->isDirty());
}

void tst_PolicyPages::aFailedCatalogueIsTriedAgain()
{
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 }, { u"Employed"_s, -1 } });
    frmPatInsCarrier *window = open(Chart);
    // The first press meets the error and the second gets the pick queued below, because the shell
    // drops its failure after throwing it once.
    m_shell.failure = SpinologError(3051, u"The catalog could not be opened."_s);
    window->employer().cEmpCmd_Click(m_shell, window);
    QCOMPARE(m_test->prompts().last(),
        u"Unable to display catalog.\r\n\r\nOperation returned:  3051 - The catalog could not be opened."_s);
    // The style combines flags in one number, so the icon is tested with & and not compared for
    // equality.
    QVERIFY(m_test->boxes().shown().last().style & MsgBoxStyle::Exclamation);
    m_shell.picks.append({ { u"ID"_s, u"E100"_s }, { u"Employer"_s, u"Copperleaf Bakery"_s } });
    window->employer().cEmpCmd_Click(m_shell, window);
    // Both presses reached the catalogue: a failure must not leave the command blocked.
    QCOMPARE(m_shell.kinds.size(), 2);
    QCOMPARE(box(window, u"cWCEmployer"_s)->text(), u"Copperleaf Bakery (E100)"_s);
    QVERIFY(window->isDirty());
}

// --- WC-2 -----------------------------------------------------------------------------

void tst_PolicyPages::reportTypeShownAndSaved()
{
    const qint32 first
        = addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 }, { u"ReportType"_s, 1 } });
    addPolicy(Chart, at(2), u"CRW"_s, { { u"ZOrder"_s, 1 }, { u"ReportType"_s, QVariant() } });
    frmPatInsCarrier *window = open(Chart);
    // The page is made when asked for; until then the window keeps the
    // report type of the policy shown, and a save leaves it as stored.
    QVERIFY(!window->findChild<QWidget *>(u"WC2Page"_s));
    QVERIFY(window->UpdatePolicy());
    QCOMPARE(stored(u"tblThirdParty"_s, first, u"ReportType"_s).toInt(), 1);
    // There and back while the page does not exist: the window has to follow the policy by itself,
    // and the report type read below must be that of the first policy again.
    window->selectPolicy(1);
    window->selectPolicy(0);
    QVERIFY(!window->findChild<QWidget *>(u"WC2Page"_s));
    // Made now, it shows the policy shown, unchanged.
    QComboBox *reportType = window->wc2()->reportType();
    QCOMPARE(reportType, list(window, u"ccboReportType"_s));
    QCOMPARE(reportType->currentText(), u"15 Day"_s);
    QVERIFY(!window->isDirty());
    // From here on the page exists, so the choice in its list is what a save stores: 1 becomes 2.
    reportType->setCurrentIndex(2);
    QVERIFY(window->isDirty());
    QVERIFY(window->UpdatePolicy());
    QCOMPARE(stored(u"tblThirdParty"_s, first, u"ReportType"_s).toInt(), 2);
    // A policy without one shows none: nothing of the other policy stays.
    window->selectPolicy(1);
    QCOMPARE(reportType->currentIndex(), -1);
    QVERIFY(!window->isDirty());
}

void tst_PolicyPages::wc2IsNeverUsable()
{
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    frmPatInsCarrier *window = open(Chart);
    auto *tabs = field<QTabWidget>(window, u"cTab"_s);
    QVERIFY(!tabs->isTabEnabled(frmPatInsCarrier::WC2));
    // Enabling the window's controls in general must leave this tab disabled; the C-4 tab next to
    // it shows that the others do follow.
    window->EnableControls(true);
    QVERIFY(!tabs->isTabEnabled(frmPatInsCarrier::WC2));
    QVERIFY(tabs->isTabEnabled(frmPatInsCarrier::NewYorkC4));
    // "Patient has reached MMI." is never ticked: the next visit stays usable.
    WC2Page *page = window->wc2();
    // Asked relative to the page: isEnabled() would be false in any case, since the page sits on a
    // disabled tab. isEnabledTo() leaves out the page and what lies above it.
    QVERIFY(box(window, u"ctxtSeenAgain"_s)->isEnabledTo(page));
    field<QPlainTextEdit>(window, u"ctxtOccurance"_s)->setPlainText(u"fell"_s);
    window->InitializeControls();
    QVERIFY(field<QPlainTextEdit>(window, u"ctxtOccurance"_s)->toPlainText().isEmpty());
}

void tst_PolicyPages::disabilityPercentRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("refused");
    QTest::newRow("100 passes") << u"100"_s << u"100"_s << false;
    QTest::newRow("101") << u"101"_s << u"0"_s << true;
    QTest::newRow("-5") << u"-5"_s << u"0"_s << true;
    // Text without a number at its start is left as it is, without a message; the check limits
    // numbers and does not demand one.
    QTest::newRow("no leading number passes") << u"abc"_s << u"abc"_s << false;
    QTest::newRow("a leading number") << u"7%"_s << u"7%"_s << false;
    QTest::newRow("an exponent: 1e3 is 1000") << u"1e3"_s << u"0"_s << true;
    QTest::newRow("a fraction within") << u"99.5"_s << u"99.5"_s << false;
    // Blanks inside the number are skipped, so "1 0 1" is read as 101 and refused, not as 1 and
    // accepted.
    QTest::newRow("blanks within the number: 1 0 1") << u"1 0 1"_s << u"0"_s << true;
    QTest::newRow("too large for any number") << u"1e999"_s << u"0"_s << true;
}

void tst_PolicyPages::disabilityPercentRange()
{
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QFETCH(bool, refused);
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    frmPatInsCarrier *window = open(Chart);
    WC2Page *page = window->wc2();
    QLineEdit *percent = box(window, u"ctxtDisabilityPercent"_s);
    // The text is set by the program and the check called by hand, because the page is on a
    // disabled tab and the user cannot type into it or leave the box.
    percent->setText(typed);
    page->checkDisabilityPercent();
    QCOMPARE(percent->text(), left);
    // One message for a refusal and none otherwise. A refused number is replaced by "0"; an
    // accepted text keeps its exact form, as "7%" does.
    QCOMPARE(m_test->boxes().shown().size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(
            m_test->boxes().shown().first().prompt, u"Please enter a number between 0 and 100"_s);
        QCOMPARE(m_test->boxes().shown().first().title, u"Tamberlinex"_s);
    }
}

// --- C-4 ------------------------------------------------------------------------------

void tst_PolicyPages::aChartWithoutReports()
{
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    QCOMPARE(list(window, u"cRecordHistory"_s)->count(), 0);
    // Without a report there is nothing to clone, delete or save, and the boxes are disabled. The
    // provider type still shows its default, which must not count as a change.
    QCOMPARE(commands(window), u"10001"_s);
    QVERIFY(!box(window, u"WCBCaseNo"_s)->isEnabled());
    QVERIFY(field<QRadioButton>(window, u"ProviderType_2"_s)->isChecked());
    QVERIFY(!window->isDirty());
}

void tst_PolicyPages::reportsNewestFirstAndTheNewestShown()
{
    frmPatInsCarrier *window = openOnTheC4Page(Hollowell);
    QComboBox *reports = list(window, u"cRecordHistory"_s);
    QCOMPARE(reports->count(), 2);
    QCOMPARE(reports->itemText(0), u"3/18/2024 10:05:11 AM"_s);
    QCOMPARE(reports->itemText(1), u"3/4/2024 9:12:40 AM"_s);
    QCOMPARE(reports->currentIndex(), 0);
    QVERIFY(field<QRadioButton>(window, u"IntervalType_1"_s)->isChecked());
    QCOMPARE(box(window, u"PercentLoss"_s)->text(), u"10"_s);
    QCOMPARE(field<NullableDateTimeEdit>(window, u"DTPInjuryTime"_s)->text(), u"2:30:00 PM"_s);
    // The report was only read, so Save is off. The same state is expected after choosing the
    // older report; the change of entry is no edit.
    QCOMPARE(commands(window), u"11101"_s);
    QVERIFY(!window->isDirty());
    // The older one, chosen.
    reports->setCurrentIndex(1);
    QVERIFY(field<QRadioButton>(window, u"IntervalType_0"_s)->isChecked());
    QVERIFY(check(window, u"ckPatientDisabled"_s)->isChecked());
    // The older report has the patient marked as disabled, so the kinds of disability must be
    // usable as soon as it is shown, without the tick being touched.
    QVERIFY(field<QRadioButton>(window, u"DisabilityType_1"_s)->isEnabled());
    QCOMPARE(commands(window), u"11101"_s);
    QVERIFY(!window->isDirty());
    // The first key typed turns "11101" into "11111": Save is offered at once, not when the box is
    // left.
    type(box(window, u"WCBCaseNo"_s), u"7"_s);
    QCOMPARE(commands(window), u"11111"_s);
    QVERIFY(window->isDirty());
}

// The percentage of loss holds whole points: "12.5" is 12, not 125.
void tst_PolicyPages::aTypedFractionOfThePercentIsRefused()
{
    frmPatInsCarrier *window = openOnTheC4Page(Hollowell);
    QLineEdit *percent = box(window, u"PercentLoss"_s);
    // The stored 10 is selected so that the typing replaces it; without this the digits would be
    // added to it.
    percent->selectAll();
    type(percent, u"12.5"_s);
    QCOMPARE(percent->text(), u"12"_s);
    QVERIFY(window->isDirty());
}

void tst_PolicyPages::newReportDefaultsAndStates()
{
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    // The older report has values that differ from the defaults, interval type 2 and case number
    // "X". If New started from the report shown, they would turn up in the new one.
    addReport(Chart, at(3), { { u"NYC4IntervalType"_s, 2 }, { u"NYC4WCBCaseNo"_s, u"X"_s } });
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    tool(window, u"ssNYC4New"_s)->press();
    QComboBox *reports = list(window, u"cRecordHistory"_s);
    QCOMPARE(reports->count(), 2);
    // The new report is listed at the top under the clock's time before it is saved; the
    // milliseconds of Now are not shown.
    QCOMPARE(reports->itemText(0), u"3/2/2026 10:15:30 AM"_s);
    QCOMPARE(reports->currentIndex(), 0);
    // Until the new report is saved or deleted, New, Clone and the list are off, so the user
    // cannot move away from a report that is not stored yet.
    QCOMPARE(commands(window), u"00110"_s);
    QVERIFY(field<QRadioButton>(window, u"IntervalType_0"_s)->isChecked());
    QVERIFY(field<QRadioButton>(window, u"ProviderType_2"_s)->isChecked());
    QVERIFY(field<QRadioButton>(window, u"DisabilityType_1"_s)->isChecked());
    QVERIFY(box(window, u"WCBCaseNo"_s)->text().isEmpty());
    QCOMPARE(box(window, u"PercentLoss"_s)->text(), u"0"_s);
    QCOMPARE(field<NullableDateTimeEdit>(window, u"DTPExamDate"_s)->value().toDateTime().date(),
        Now.date());
    QCOMPARE(field<NullableDateTimeEdit>(window, u"DTPInjuryTime"_s)->text(), u"12:00:00 AM"_s);
    // The description depends on its tick, which a new report does not have. The grey background
    // is set in the palette, so the test looks at the colour as well as at the enabled state.
    QVERIFY(!field<QPlainTextEdit>(window, u"DescribeImpairment"_s)->isEnabled());
    QCOMPARE(
        field<QPlainTextEdit>(window, u"DescribeImpairment"_s)->palette().color(QPalette::Base),
        QColor(212, 208, 200));
    // A new report counts as a change before anything is typed, so closing the window would ask
    // about it.
    QVERIFY(window->isDirty());
}

void tst_PolicyPages::newThenSaveTwiceIsOneRow()
{
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    tool(window, u"ssNYC4New"_s)->press();
    type(box(window, u"WCBCaseNo"_s), u"G-1"_s);
    tool(window, u"ssNYC4Save"_s)->press();
    QCOMPARE(commands(window), u"11101"_s);
    QVERIFY(!window->isDirty());
    // The "2" is added to "G-1", which gives "G-12". The second save has to find the row the first
    // one made; a second insert would make the count 2.
    type(box(window, u"WCBCaseNo"_s), u"2"_s);
    tool(window, u"ssNYC4Save"_s)->press();
    QCOMPARE(reportCount(Chart), 1);
    Db::Recordset row
        = db().openRecordset(u"SELECT * FROM \"tblThirdPartyNYC4\" WHERE \"Chart\" = ?"_s,
            Db::RecordsetType::Snapshot, { Chart });
    QCOMPARE(row.value(u"NYC4WCBCaseNo"_s).toString(), u"G-12"_s);
    // Stored in whole seconds: 10:15:30.250 less 250 ms is 10:15:30.
    QCOMPARE(row.value(u"NYC4Created"_s).toDateTime(), Now.addMSecs(-250));
    QCOMPARE(row.value(u"NYC4ProviderType"_s).toInt(), 2);
    // A box left empty is stored as an empty text and not as NULL.
    QVERIFY(!row.isNull(u"NYC4CarrierCaseNo"_s));
    // The policy's own save question has nothing to ask.
    QVERIFY(window->closeWindow());
    QVERIFY(m_test->prompts().isEmpty());
}

void tst_PolicyPages::aTypedInjuryTime_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QTime>("taken"); // null: refused, the time held kept
    QTest::newRow("2400: no hour 24") << u"2400"_s << QTime();
    QTest::newRow("1260: no minute 60") << u"1260"_s << QTime();
    QTest::newRow("9999") << u"9999"_s << QTime();
    // Four digits are hour and minute and the P makes it afternoon: 02:30 becomes 14:30. Three
    // digits, as in the next row, are read as 9:15.
    QTest::newRow("0230P: the afternoon") << u"0230P"_s << QTime(14, 30);
    QTest::newRow("915 in the morning") << u"915"_s << QTime(9, 15);
}

void tst_PolicyPages::aTypedInjuryTime()
{
    QFETCH(QString, keys);
    QFETCH(QTime, taken);
    const QTime held(16, 45);
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    // The column holds a full date and time; 30 December 1899 is the day zero of OLE dates and the
    // time of day is the part that counts.
    const qint32 report = addReport(
        Chart, at(3), { { u"NYC4InjuryTime"_s, QDateTime(QDate(1899, 12, 30), held) } });
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    auto *picker = field<NullableDateTimeEdit>(window, u"DTPInjuryTime"_s);
    QCOMPARE(picker->text(), u"4:45:00 PM"_s);
    picker->setFocus();
    QTest::keyClicks(picker, keys);
    // The picker still has the focus when Save is pressed, so the save itself has to take up the
    // typed keys. A refused entry brings up the message, and 16:45 stays stored.
    tool(window, u"ssNYC4Save"_s)->press();
    const QTime kept
        = stored(u"tblThirdPartyNYC4"_s, report, u"NYC4InjuryTime"_s).toDateTime().time();
    QCOMPARE(kept, taken.isValid() ? taken : held);
    QCOMPARE(m_test->prompts().contains(u"Please enter a valid time."_s), !taken.isValid());
}

void tst_PolicyPages::cloneLeavesTheSource()
{
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    // The source has exactly the second the clock stands at. The clone cannot use the same stamp
    // and must move on by one second, to 10:15:31.
    const qint32 source = addReport(Chart, QDateTime(Now.date(), QTime(10, 15, 30)),
        { { u"NYC4WCBCaseNo"_s, u"SRC"_s }, { u"NYC4MMI"_s, -1 }, { u"NYC4PercentLoss"_s, 25 } });
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    QVERIFY(check(window, u"ckMMI"_s)->isChecked());
    QCOMPARE(box(window, u"PercentLoss"_s)->text(), u"25"_s);
    tool(window, u"ssNYC4Clone"_s)->press();
    // The clone is in the same state as a new report: not stored, so it can be saved or deleted
    // but not left for another one.
    QCOMPARE(commands(window), u"00110"_s);
    QCOMPARE(box(window, u"WCBCaseNo"_s)->text(), u"SRC"_s);
    type(box(window, u"CarrierCaseNo"_s), u"copy"_s);
    tool(window, u"ssNYC4Save"_s)->press();
    QCOMPARE(reportCount(Chart), 2);
    QCOMPARE(stored(u"tblThirdPartyNYC4"_s, source, u"NYC4CarrierCaseNo"_s).toString(), QString());
    // The source keeps its -1, while the copy, written by the page, has 1. Both mean ticked, so
    // code that reads this column must test for not zero.
    QCOMPARE(stored(u"tblThirdPartyNYC4"_s, source, u"NYC4MMI"_s).toInt(), -1);
    // With two reports on the chart, leaving out the source's RecordID finds the copy without
    // knowing its number.
    Db::Recordset copy = db().openRecordset(
        u"SELECT * FROM \"tblThirdPartyNYC4\" WHERE \"Chart\" = ? AND \"RecordID\" <> ?"_s,
        Db::RecordsetType::Snapshot, { Chart, source });
    QCOMPARE(copy.value(u"NYC4WCBCaseNo"_s).toString(), u"SRC"_s);
    QCOMPARE(copy.value(u"NYC4MMI"_s).toInt(), 1);
    QCOMPARE(copy.value(u"NYC4PercentLoss"_s).toInt(), 25);
    // The source's second was taken: the copy has the next one.
    QCOMPARE(copy.value(u"NYC4Created"_s).toDateTime(), QDateTime(Now.date(), QTime(10, 15, 31)));
    QCOMPARE(list(window, u"cRecordHistory"_s)->itemText(0), u"3/2/2026 10:15:31 AM"_s);
}

void tst_PolicyPages::deleteAsksFirst()
{
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    const qint32 report = addReport(Chart, at(4));
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    QComboBox *reports = list(window, u"cRecordHistory"_s);
    m_test->boxes().answer(MsgBoxAnswer::No);
    tool(window, u"ssNYC4Delete"_s)->press();
    const MsgBoxRequest asked = m_test->boxes().shown().last();
    QCOMPARE(asked.prompt, u"Are you sure you want to delete:\r\n3/4/2025 9:00:00 AM"_s);
    // The second button is the default, so pressing Enter without reading does not choose the
    // first one.
    QVERIFY(asked.style & MsgBoxStyle::DefaultButton2);
    // After No, the entry must still be both in the list and in the table.
    QCOMPARE(reports->count(), 1);
    QCOMPARE(reportCount(Chart), 1);
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    tool(window, u"ssNYC4Delete"_s)->press();
    QCOMPARE(reportCount(Chart), 0);
    QCOMPARE(reports->count(), 0);
    // Deleting the last report leads back to the state of a chart that never had one: no entry
    // chosen, "10001", boxes disabled.
    QCOMPARE(reports->currentIndex(), -1);
    QCOMPARE(commands(window), u"10001"_s);
    QVERIFY(!box(window, u"WCBCaseNo"_s)->isEnabled());
    QVERIFY(!stored(u"tblThirdPartyNYC4"_s, report, u"Chart"_s).isValid());
}

void tst_PolicyPages::mmiAndTheDependentFields()
{
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    addReport(Chart, at(4));
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    QWidget *nextVisit = field<QWidget>(window, u"DTPNextVisitDate"_s);
    QVERIFY(nextVisit->isEnabled());
    // Reached MMI and a next visit exclude each other. The picker follows the tick in both
    // directions, not only when the report is loaded.
    check(window, u"ckMMI"_s)->setChecked(true);
    QVERIFY(!nextVisit->isEnabled());
    check(window, u"ckMMI"_s)->setChecked(false);
    QVERIFY(nextVisit->isEnabled());
    auto *impairment = field<QPlainTextEdit>(window, u"DescribeImpairment"_s);
    check(window, u"ckImpairment"_s)->setChecked(true);
    QVERIFY(impairment->isEnabled());
    QCOMPARE(impairment->palette().color(QPalette::Base), QColor(255, 255, 255));
    // Typing stops at 57 characters.
    type(impairment, QString(60, u'x'));
    QCOMPARE(impairment->toPlainText().size(), 57);
    // The two ticks act separately: the impairment tick above must not have made the kinds of
    // disability usable.
    QVERIFY(!field<QWidget>(window, u"DisabilityType_0"_s)->isEnabled());
    check(window, u"ckPatientDisabled"_s)->setChecked(true);
    QVERIFY(field<QWidget>(window, u"DisabilityType_0"_s)->isEnabled());
}

void tst_PolicyPages::percentLoss_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("beeps");
    QTest::newRow("letters dropped") << u"4a2"_s << QString() << u"42"_s << 0;
    // The limit works on leaving the box, not while typing: 150 can be typed, then becomes 100
    // with one beep. An empty box becomes 0 without a beep.
    QTest::newRow("150") << u"150"_s << QString() << u"100"_s << 1;
    QTest::newRow("empty") << QString() << QString() << u"0"_s << 0;
    // A paste that is no whole number is refused whole, with a word.
    QTest::newRow("pasted ten refused") << u"4"_s << u"ten"_s << u"4"_s << 0;
    QTest::newRow("pasted 12.5 refused") << u"4"_s << u"12.5"_s << u"4"_s << 0;
    // 150 is a whole number, so the paste itself is accepted and the limit is applied on leaving,
    // as for typed digits.
    QTest::newRow("pasted 150 is read on leaving") << QString() << u"150"_s << u"100"_s << 1;
    QTest::newRow("100 stays") << u"100"_s << QString() << u"100"_s << 0;
}

void tst_PolicyPages::percentLoss()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, left);
    QFETCH(int, beeps);
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    addReport(Chart, at(4));
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    QLineEdit *percent = box(window, u"PercentLoss"_s);
    percent->setFocus();
    percent->selectAll();
    // Emptied by a key and not by clear(), so the box sees the same events as from a user, and the
    // window counts the change even when the text ends up as "0".
    QTest::keyClick(percent, Qt::Key_Backspace);
    QTest::keyClicks(percent, typed);
    const int said = int(m_test->prompts().size());
    if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(percent, Qt::Key_V, Qt::ControlModifier);
    }
    // A refused paste leaves the typed text: "4" with "ten" pasted stays "4". For the pasted 150
    // the result is "100" and typed is empty, so it does not count as refused.
    const bool refused = !pasted.isEmpty() && left == typed;
    QCOMPARE(int(m_test->prompts().size()) - said, refused ? 1 : 0);
    const int before = m_test->beeps();
    // Moving the focus is what makes the box read its text. The beeps are counted from just
    // before, so one made while pasting would not be mistaken for it.
    box(window, u"WCBCaseNo"_s)->setFocus();
    QCOMPARE(percent->text(), left);
    QCOMPARE(m_test->beeps() - before, beeps);
    QVERIFY(window->isDirty());
}

// Save is a tool button and the focus stays in the box: the percentage is
// read as leaving reads it, shown and stored alike ("150" was stored as 100
// while the box still showed 150).
void tst_PolicyPages::percentLossReadBeforeTheSave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kept");
    QTest::newRow("150 is 100") << u"150"_s << 100;
    QTest::newRow("empty is 0") << QString() << 0;
    QTest::newRow("42 is 42") << u"42"_s << 42;
}

void tst_PolicyPages::percentLossReadBeforeTheSave()
{
    QFETCH(QString, typed);
    QFETCH(int, kept);
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    // The stored 25 is none of the expected values, so a save that left the column alone would
    // fail in all three rows.
    const qint32 report = addReport(Chart, at(4), { { u"NYC4PercentLoss"_s, 25 } });
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    QLineEdit *percent = box(window, u"PercentLoss"_s);
    percent->setFocus();
    percent->selectAll();
    QTest::keyClick(percent, Qt::Key_Backspace);
    QTest::keyClicks(percent, typed);
    tool(window, u"ssNYC4Save"_s)->press();
    // Shows that the press did not take the focus. If it had, leaving the box would have corrected
    // the number, and the test would say nothing about the save.
    QCOMPARE(window->focusWidget(), percent);
    QCOMPARE(percent->text(), QString::number(kept));
    QCOMPARE(stored(u"tblThirdPartyNYC4"_s, report, u"NYC4PercentLoss"_s).toInt(), kept);
}

void tst_PolicyPages::saveWithoutAnEntry()
{
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    // Save is disabled when there is no report, see "10001" above, so the handler is called
    // directly. It has to refuse by itself and insert no row.
    window->nyc4()->ssNYC4Save_Click();
    QCOMPARE(m_test->prompts(), QStringList { u"Date/time stamp is undefined."_s });
    QCOMPARE(reportCount(Chart), 0);
    QCOMPARE(commands(window), u"11101"_s);
}

void tst_PolicyPages::openingTheListWithChangesAsks()
{
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    const qint32 newer = addReport(Chart, at(5), { { u"NYC4WCBCaseNo"_s, u"N"_s } });
    addReport(Chart, at(4), { { u"NYC4WCBCaseNo"_s, u"O"_s } });
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    type(box(window, u"WCBCaseNo"_s), u"1"_s);
    QComboBox *reports = list(window, u"cRecordHistory"_s);
    // No: the list opens, and choosing another entry drops the edits.
    m_test->boxes().answer(MsgBoxAnswer::No);
    // F4 is the key that opens a combo box. The question comes before the list drops down, because
    // choosing an entry afterwards replaces what is in the boxes.
    QTest::keyClick(reports, Qt::Key_F4);
    QCOMPARE(m_test->prompts().last(), u"Save changes to current New York C4 form?"_s);
    // An open popup takes mouse and keyboard for itself, so it is hidden before the test goes on.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->hide();
    reports->setCurrentIndex(1);
    QCOMPARE(box(window, u"WCBCaseNo"_s)->text(), u"O"_s);
    // The answer No discards: the newer report still has "N" and not the "N1" that was in the box.
    QCOMPARE(stored(u"tblThirdPartyNYC4"_s, newer, u"NYC4WCBCaseNo"_s).toString(), u"N"_s);
    // Yes saves first.
    type(box(window, u"WCBCaseNo"_s), u"2"_s);
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    QTest::keyClick(reports, Qt::Key_F4);
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->hide();
    // Leaving out the newer report finds the older one. "2" was added to its "O", and "O2" in the
    // table shows that Yes saved before the list opened.
    Db::Recordset older = db().openRecordset(
        u"SELECT \"NYC4WCBCaseNo\" FROM \"tblThirdPartyNYC4\" WHERE \"RecordID\" <> ? AND "
        "\"Chart\" = ?"_s,
        Db::RecordsetType::Snapshot, { newer, Chart });
    QCOMPARE(older.value(0).toString(), u"O2"_s);
}

namespace {

// How the user stays with the edits when the report list is about to open.
struct ListStay
{
    int answer; // to "Save changes to current New York C4 form?"
    // Makes the test refuse updates of the report table, so that the answer Yes leads to an error
    // and not to a stored report.
    bool saveFails;
    // The real box closed unanswered instead.
    std::optional<UnansweredMsgBox::Dismissal> dismissal;
};

} // namespace

// Lets the struct travel in a QVariant as test data. The macro specialises a Qt template and has
// to stand at global scope, so the unnamed namespace is closed before it.
Q_DECLARE_METATYPE(ListStay)

void tst_PolicyPages::stayingKeepsTheListClosed_data()
{
    QTest::addColumn<ListStay>("stay");
    QTest::newRow("Esc on the question")
        << ListStay { 0, false, UnansweredMsgBox::Dismissal::EscapeKey };
    QTest::newRow("the question's close box")
        << ListStay { 0, false, UnansweredMsgBox::Dismissal::CloseBox };
    QTest::newRow("Yes, and the save fails") << ListStay { MsgBoxAnswer::Yes, true, {} };
}

void tst_PolicyPages::stayingKeepsTheListClosed()
{
    QFETCH(ListStay, stay);
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    const qint32 report = addReport(Chart, at(5), { { u"NYC4WCBCaseNo"_s, u"N"_s } });
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    type(box(window, u"WCBCaseNo"_s), u"1"_s);
    // The condition 1 = 1 holds for every row, so any update of the table fails. It is set after
    // the report was inserted and shown, which it must not disturb.
    if (stay.saveFails)
        refuseWrites(db(), u"UPDATE"_s, u"tblThirdPartyNYC4"_s, u"1 = 1"_s);
    QComboBox *reports = list(window, u"cRecordHistory"_s);
    m_test->boxes().answer(stay.answer);
    // When present, a real message box takes the question and is dismissed instead of the scripted
    // answer being used. It keeps its own list of prompts, so the check below chooses between the
    // two lists.
    std::optional<UnansweredMsgBox> real;
    if (stay.dismissal)
        real.emplace(*stay.dismissal);
    QTest::keyClick(reports, Qt::Key_F4);
    const QStringList prompts = real ? real->prompts() : m_test->prompts();
    QCOMPARE(prompts.first(), u"Save changes to current New York C4 form?"_s);
    if (stay.saveFails)
        QCOMPARE(prompts.last(), u"Error saving current NYC4 form."_s);
    // The list stays closed; the edits stay, and still count.
    QWidget *popup = QApplication::activePopupWidget();
    // Hidden before the check: a failing QVERIFY leaves the function at once, and an open popup
    // would then stay behind for the tests that follow.
    if (popup)
        popup->hide();
    QVERIFY(!popup);
    QCOMPARE(box(window, u"WCBCaseNo"_s)->text(), u"N1"_s);
    // Staying must not reset the change mark, or the next closing of the window would drop "N1"
    // without a question.
    QVERIFY(window->nyc4()->IsNYC4Changed());
    QCOMPARE(stored(u"tblThirdPartyNYC4"_s, report, u"NYC4WCBCaseNo"_s).toString(), u"N"_s);
}

namespace {

// The closing question's rows: the answer, or the real box closed
// unanswered; whether the window closed; what is stored afterwards.
void closingRows(const QString &saved, const QString &kept)
{
    // Shared by the report and the counter tests. The parameter saved is the value expected in the
    // table after Yes; kept is the one expected after No or after the box is dismissed.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QVariant>("dismissal");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("Yes saves") << int(MsgBoxAnswer::Yes) << QVariant() << true << saved;
    QTest::newRow("No discards") << int(MsgBoxAnswer::No) << QVariant() << true << kept;
    QTest::newRow("Esc stays with the edits")
        << 0 << QVariant::fromValue(UnansweredMsgBox::Dismissal::EscapeKey) << false << kept;
    QTest::newRow("the close box stays with the edits")
        << 0 << QVariant::fromValue(UnansweredMsgBox::Dismissal::CloseBox) << false << kept;
}

} // namespace

void tst_PolicyPages::closingWithChangesAsks_data()
{
    // The report starts with "K" and a "9" is typed behind it, so Yes must leave "K9" in the table
    // and the other rows "K".
    closingRows(u"K9"_s, u"K"_s);
}

void tst_PolicyPages::closingWithChangesAsks()
{
    QFETCH(int, answer);
    QFETCH(QVariant, dismissal);
    QFETCH(bool, closed);
    QFETCH(QString, storedAfter);
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    const qint32 report = addReport(Chart, at(4), { { u"NYC4WCBCaseNo"_s, u"K"_s } });
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    type(box(window, u"WCBCaseNo"_s), u"9"_s);
    m_test->boxes().answer(answer);
    std::optional<UnansweredMsgBox> real;
    if (dismissal.isValid())
        real.emplace(dismissal.value<UnansweredMsgBox::Dismissal>());
    // closeWindow() tells whether the window really closed. A box dismissed without an answer has
    // to keep it open, the same as a cancel.
    QCOMPARE(window->closeWindow(), closed);
    // The whole list of prompts is compared, so a further question about the policy or its counter
    // would fail the test.
    QCOMPARE(real ? real->prompts() : m_test->prompts(),
        QStringList { u"Save changes to current New York C4 form?"_s });
    QCOMPARE(stored(u"tblThirdPartyNYC4"_s, report, u"NYC4WCBCaseNo"_s).toString(), storedAfter);
    QCOMPARE(window->isVisible(), !closed);
    // An unanswered question leaves the edit in the box and still marked as changed, so the next
    // closing asks again.
    if (!closed) {
        QCOMPARE(box(window, u"WCBCaseNo"_s)->text(), u"K9"_s);
        QVERIFY(window->nyc4()->IsNYC4Changed());
    }
}

void tst_PolicyPages::aDateOrTimeBeingTypedIsAChange_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("keys");
    // A day and month on the way to a year, an hour on the way to minutes:
    // nothing the picker has taken yet, but keys the user typed.
    for (const char *name : { "DTPInjuryDate", "DTPExamDate", "DTPFirstTreatmentDate",
             "DTPNextVisitDate", "DTPFirstDisabilityDate" })
        QTest::newRow(name) << QString::fromLatin1(name) << u"1.15"_s;
    // "93" is not a complete time yet, just as "1.15" is not a complete date.
    QTest::newRow("DTPInjuryTime") << u"DTPInjuryTime"_s << u"93"_s;
}

void tst_PolicyPages::aDateOrTimeBeingTypedIsAChange()
{
    QFETCH(QString, picker);
    QFETCH(QString, keys);
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    addReport(Chart, at(4));
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    // Checked first, so that Save being enabled at the end can come from the typed keys alone.
    QVERIFY(!tool(window, u"ssNYC4Save"_s)->isEnabled());
    auto *typedInto = field<NullableDateTimeEdit>(window, picker);
    typedInto->setFocus();
    QTest::keyClicks(typedInto, keys);
    // The picker has no value yet, so a change found by comparing values would be missed; the keys
    // themselves have to count.
    QVERIFY(typedInto->value().isNull());
    // The report is changed as the keys are typed: Save is offered at once.
    QVERIFY(window->nyc4()->IsNYC4Changed());
    QVERIFY(tool(window, u"ssNYC4Save"_s)->isEnabled());
}

void tst_PolicyPages::closingWithAnEditedCounterAsks_data()
{
    closingRows(u"20"_s, u"5"_s);
}

void tst_PolicyPages::closingWithAnEditedCounterAsks()
{
    // 20 typed over the counter's 5 visits, then the window closed: the
    // counter is asked about as every record is.
    QFETCH(int, answer);
    QFETCH(QVariant, dismissal);
    QFETCH(bool, closed);
    QFETCH(QString, storedAfter);
    // The policy names its current counter by this stamp, which is also the counter's EnteredOn.
    // With two different stamps the window would not find the counter for the policy.
    const QDateTime key = at(3);
    const qint32 policy
        = addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 }, { u"CounterId"_s, key } });
    const qint32 counter = insertRow(db(), u"tblVisitCounter"_s,
        { { u"Chart"_s, Chart }, { u"Type"_s, 1 }, { u"Owner"_s, policy }, { u"EnteredOn"_s, key },
            { u"RecordCreated"_s, key }, { u"VisitsAllowed"_s, 5 } });
    frmPatInsCarrier *window = open(Chart);
    window->showBillingPage();
    // The box can take the focus and the keys only while its tab is in front.
    field<QTabWidget>(window, u"cTabNote"_s)
        ->setCurrentWidget(field<QWidget>(window, u"tabPacewarden"_s));
    QLineEdit *visits = box(window, u"cVisitsAllowed"_s);
    QCOMPARE(visits->text(), u"5"_s);
    visits->setFocus();
    // The old 5 is selected so that the keys replace it and give 20, not 520 or 205.
    visits->selectAll();
    QTest::keyClicks(visits, u"20"_s);
    m_test->boxes().answer(answer);
    std::optional<UnansweredMsgBox> real;
    if (dismissal.isValid())
        real.emplace(dismissal.value<UnansweredMsgBox::Dismissal>());
    QCOMPARE(window->closeWindow(), closed);
    // One question and no second one: changing the counter must not make the policy itself count
    // as changed.
    QCOMPARE(real ? real->prompts() : m_test->prompts(),
        QStringList { u"Would you like to save your changes to the Pacewarden?"_s });
    QCOMPARE(stored(u"tblVisitCounter"_s, counter, u"VisitsAllowed"_s).toString(), storedAfter);
    QCOMPARE(window->isVisible(), !closed);
    if (!closed)
        QCOMPARE(visits->text(), u"20"_s);
}

void tst_PolicyPages::theCounterListShowsAndOffersThePolicysCounters_data()
{
    // How the user reaches the list, and the counter (by its day in
    // March 2025) shown and saved afterwards.
    QTest::addColumn<QString>("reach");
    QTest::addColumn<int>("day");
    // Opening the list or giving it the focus keeps the counter of 3 March. The wheel and Down
    // move one entry to the older one, End goes to the last entry.
    QTest::newRow("dropped down") << u"drop down"_s << 3;
    QTest::newRow("focused") << u"focus"_s << 3;
    QTest::newRow("scrolled to the older") << u"wheel"_s << 2;
    QTest::newRow("Down to the older") << u"down"_s << 2;
    QTest::newRow("End to the oldest") << u"end"_s << 1;
}

void tst_PolicyPages::theCounterListShowsAndOffersThePolicysCounters()
{
    // Three counters, the newest current: the window opens on it, and the
    // list offers them all, newest first, however it is reached.
    QFETCH(QString, reach);
    QFETCH(int, day);
    const qint32 policy
        = addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 }, { u"CounterId"_s, at(3) } });
    // From the day a counter begins to its RecordID. The day is stored as the visits allowed too,
    // so the number in the box tells which counter is shown.
    QHash<int, qint32> counters;
    for (int begin : { 1, 2, 3 })
        counters.insert(begin,
            insertRow(db(), u"tblVisitCounter"_s,
                { { u"Chart"_s, Chart }, { u"Type"_s, 1 }, { u"Owner"_s, policy },
                    { u"EnteredOn"_s, at(begin) }, { u"RecordCreated"_s, at(begin) },
                    { u"VisitsAllowed"_s, begin } }));
    const QString beginsOn = u"3/%1/2025 9:00:00 AM"_s;
    frmPatInsCarrier *window = open(Chart);
    window->showBillingPage();
    QComboBox *begins = list(window, u"cCounterId"_s);
    QLineEdit *visits = box(window, u"cVisitsAllowed"_s);
    QCOMPARE(begins->currentText(), beginsOn.arg(3));
    QCOMPARE(visits->text(), u"3"_s);

    if (reach == u"drop down"_s) {
        QTest::mouseClick(begins, Qt::LeftButton);
        // The list may take a moment to appear after the click, so the check is repeated until it
        // is visible or the time runs out.
        QTRY_VERIFY(begins->view()->isVisible());
        begins->hidePopup();
    } else if (reach == u"focus"_s) {
        // The event is sent straight to the list, so the case does not depend on the window being
        // the active one on the desktop.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(begins, &focus);
    } else if (reach == u"wheel"_s) {
        const QPointF at = begins->rect().center();
        // An angle of -120 is one notch towards the user, which moves a combo box on by one entry,
        // here from 3 March to 2 March.
        QWheelEvent wheel(at, begins->mapToGlobal(at), {}, { 0, -120 }, Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(begins, &wheel);
    } else {
        QTest::keyClick(begins, reach == u"down"_s ? Qt::Key_Down : Qt::Key_End);
    }
    QCOMPARE(begins->count(), 3);
    // Newest first: entry 0 is the counter of 3 March and entry 2 that of 1 March, hence 3 -
    // entry. The item data must be the RecordID, since a save is directed by it.
    for (int entry = 0; entry < 3; ++entry) {
        QCOMPARE(begins->itemText(entry), beginsOn.arg(3 - entry));
        QCOMPARE(begins->itemData(entry).toInt(), counters.value(3 - entry));
    }
    QCOMPARE(begins->currentText(), beginsOn.arg(day));
    QCOMPARE(visits->text(), QString::number(day));
    // Looking at another counter is no change; the policy keeps its current one until the user
    // edits something.
    QVERIFY(!window->isDirty());

    // What is saved goes to the counter shown, and to no other.
    visits->setFocus();
    visits->selectAll();
    QTest::keyClicks(visits, u"20"_s);
    field<QPushButton>(window, u"cSaveCounter"_s)->click();
    // For day 2 the expected numbers are 1, 20 and 3: the two counters not shown keep what they
    // had.
    for (int counter : { 1, 2, 3 })
        QCOMPARE(stored(u"tblVisitCounter"_s, counters.value(counter), u"VisitsAllowed"_s).toInt(),
            counter == day ? 20 : counter);
}

void tst_PolicyPages::anotherWorkstationsSaveIsNotOverwritten()
{
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    const qint32 report = addReport(Chart, at(4), { { u"NYC4WCBCaseNo"_s, u"K"_s } });
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    type(box(window, u"WCBCaseNo"_s), u"9"_s);
    // Stands for the other workstation: it writes the text and moves ReplicationModified from 4 to
    // 20 March while this window still holds the report as it was read.
    db().execute(u"UPDATE \"tblThirdPartyNYC4\" SET \"NYC4WCBCaseNo\" = 'THEIRS', "
                 "\"ReplicationModified\" = ? WHERE \"RecordID\" = ?"_s,
        { at(20), report });
    // The save has to notice the newer row and write nothing, so "THEIRS" stays and "K9" is not
    // stored.
    tool(window, u"ssNYC4Save"_s)->press();
    QCOMPARE(stored(u"tblThirdPartyNYC4"_s, report, u"NYC4WCBCaseNo"_s).toString(), u"THEIRS"_s);
    // Told what the page offers: it has no Undo.
    QCOMPARE(m_test->prompts(),
        QStringList { u"The New York C4 form was changed on another workstation since you "
                      "opened it. Your changes were not saved and are still shown; copy any "
                      "text you want to keep, close the window without saving the form, then "
                      "open it again and choose the form in the list to see the other "
                      "workstation's version."_s });
    // The edits stay, unsaved.
    QCOMPARE(box(window, u"WCBCaseNo"_s)->text(), u"K9"_s);
    // Save is still offered, because the edits are still unsaved changes.
    QCOMPARE(commands(window), u"11111"_s);
}

void tst_PolicyPages::theC4PageFitsAndShowsNoStrip()
{
    frmPatInsCarrier *window = open(Hollowell);
    auto *tabs = field<QTabWidget>(window, u"cTab"_s);
    // Leaves 1356 by 618 for the window on a screen of 1366 by 768. A page that needs more than
    // its tab gets would be cut off or need a scroll bar there.
    window->resize(1366 - 10, 768 - 150);
    for (int page : { int(frmPatInsCarrier::Other), int(frmPatInsCarrier::NewYorkC4) }) {
        tabs->setCurrentIndex(page);
        // Laid out as the event loop lays out a page made when first shown.
        QCoreApplication::processEvents();
        // The page's own minimum is compared with the size it was given, in both directions. The
        // failure text names the page with both sizes, so the excess can be read off.
        QWidget *shown = tabs->currentWidget();
        const QSize needed = shown->minimumSizeHint();
        QVERIFY2(needed.width() <= shown->width() && needed.height() <= shown->height(),
            qPrintable(u"%1: %2x%3 in %4x%5"_s.arg(tabs->tabText(page))
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(shown->width())
                           .arg(shown->height())));
        // Pictures of the pages are written only when the variable names a folder; an ordinary run
        // skips this.
        if (qEnvironmentVariableIsSet("POLICY_WINDOW_SHOTS"))
            window->grab().save(qEnvironmentVariable("POLICY_WINDOW_SHOTS") + u"/pages"_s
                + QString::number(page) + u".png"_s);
    }
    QVERIFY(!field<QWidget>(window, u"cPicture"_s)->isVisible());
}

void tst_PolicyPages::theC4PageIsMadeWhenFirstShown()
{
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    addReport(Chart, at(4), { { u"NYC4WCBCaseNo"_s, u"K"_s } });
    frmPatInsCarrier *window = open(Chart);
    // Opening the window alone must not make the page.
    QVERIFY(!window->findChild<NYC4Page *>());
    // The policy and the counter shown with it.
    QCOMPARE(window->records(),
        (QList<EditedRecord *> { &window->record(), &window->counterBox()->record() }));
    // A report added meanwhile is listed: the reports are read when shown.
    addReport(Chart, at(5), { { u"NYC4WCBCaseNo"_s, u"L"_s } });
    field<QTabWidget>(window, u"cTab"_s)->setCurrentIndex(frmPatInsCarrier::NewYorkC4);
    auto *page = window->findChild<NYC4Page *>();
    QVERIFY(page);
    QVERIFY(page->isVisible());
    QCOMPARE(list(window, u"cRecordHistory"_s)->count(), 2);
    QCOMPARE(box(window, u"WCBCaseNo"_s)->text(), u"L"_s);
    QVERIFY(!window->isDirty());
    // Asked about before the policy, and bound to the patient like it.
    QCOMPARE(window->records().first(), &page->record());
    // The key is made from the chart, "patient:P-800" here, and so is shared by whatever is edited
    // for this patient.
    QCOMPARE(page->record().lockKey(), u"patient:"_s + Chart);
    // Its keys are the window's: Escape closes it.
    QLineEdit *caseNumber = box(window, u"WCBCaseNo"_s);
    caseNumber->setFocus();
    // Nothing was edited, so Escape closes the window without a question. The key is sent to a box
    // of the page, which was made after the window, to show that it still reaches the window.
    QTest::keyClick(caseNumber, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void tst_PolicyPages::thePagesBehindBillingAreMadeWhenFirstShown()
{
    addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"SubID"_s, u"S-1"_s }, { u"RefPhyFirst"_s, u"Ann"_s },
            { u"HospName"_s, u"Mercy"_s } });
    const qint32 second = addPolicy(Chart, at(2), u"BSM"_s,
        { { u"ZOrder"_s, 1 }, { u"SubID"_s, u"S-2"_s }, { u"RefPhyFirst"_s, u"Bea"_s },
            { u"HospName"_s, u"Hope"_s } });
    frmPatInsCarrier *window = open(Chart);
    const QStringList forms { u"PolicySubscriberPage"_s, u"PolicyHcfaPage"_s,
        u"PolicyOtherPage"_s };
    // Checked before the policy is changed, so that the pages made below can only have been filled
    // after the change.
    for (const QString &form : forms)
        QVERIFY2(!window->findChild<QWidget *>(form), qPrintable(form));
    // Another policy shown while the pages wait: they show it, nothing of
    // the first.
    window->selectPolicy(1);
    QCOMPARE(window->policies().at(window->currentPolicy()).RecordID, second);
    auto *tabs = field<QTabWidget>(window, u"cTab"_s);
    const QList<std::pair<int, QString>> shown { { frmPatInsCarrier::Subscriber, u"cID"_s },
        { frmPatInsCarrier::Hcfa, u"cRefPhyFirst"_s },
        { frmPatInsCarrier::Other, u"ctxtHospName"_s } };
    // In the order of shown above; the loop pairs the two lists by position, so an entry added to
    // one needs its partner in the other.
    const QStringList expected { u"S-2"_s, u"Bea"_s, u"Hope"_s };
    for (qsizetype page = 0; page < shown.size(); ++page) {
        tabs->setCurrentIndex(shown.at(page).first);
        QLineEdit *edit = box(window, shown.at(page).second);
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->text(), expected.at(page));
    }
    QVERIFY(!window->isDirty());
    // Edited once shown, saved with the policy.
    tabs->setCurrentIndex(frmPatInsCarrier::Subscriber);
    QLineEdit *id = box(window, u"cID"_s);
    id->selectAll();
    type(id, u"S-9"_s);
    QVERIFY(window->isDirty());
    QVERIFY(window->UpdatePolicy());
    QCOMPARE(stored(u"tblThirdParty"_s, second, u"SubID"_s).toString(), u"S-9"_s);
    // The hospital was shown but not edited, and the save leaves it as it was.
    QCOMPARE(stored(u"tblThirdParty"_s, second, u"HospName"_s).toString(), u"Hope"_s);
    // The WC-2 page is never usable, and never made.
    QVERIFY(!window->findChild<QWidget *>(u"WC2Page"_s));
}

void tst_PolicyPages::aPageNeverShownWritesNothing_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("column");
    QTest::newRow("Subscriber") << int(frmPatInsCarrier::Subscriber) << u"PolicySubscriberPage"_s
                                << u"cID"_s << u"SubID"_s;
    QTest::newRow("HCFA") << int(frmPatInsCarrier::Hcfa) << u"PolicyHcfaPage"_s << u"cRefPhyFirst"_s
                          << u"RefPhyFirst"_s;
    QTest::newRow("Other") << int(frmPatInsCarrier::Other) << u"PolicyOtherPage"_s
                           << u"ctxtHospName"_s << u"HospName"_s;
}

void tst_PolicyPages::aPageNeverShownWritesNothing()
{
    QFETCH(int, page);
    QFETCH(QString, form);
    QFETCH(QString, boxName);
    QFETCH(QString, column);
    // The employer is on the policy too, because its ID is also kept by the window and a save
    // could write it back without the user having touched it.
    const qint32 policy = addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { column, u"Mine"_s }, { u"Employed"_s, -1 },
            { u"EmpID"_s, u"E101"_s } });
    frmPatInsCarrier *window = open(Chart);
    // Another workstation changes the page's column and the employer while
    // the page has never been shown here.
    db().execute(u"UPDATE \"tblThirdParty\" SET \""_s + column
            + u"\" = 'Theirs', \"EmpID\" = 'E102' WHERE \"RecordID\" = ?"_s,
        { policy });
    QLineEdit *claim = box(window, u"cReferenceNumber"_s);
    claim->setFocus();
    QTest::keyClicks(claim, u"C-1"_s);
    // Ctrl+S is sent to the box being typed in, so the save has to take the claim number while the
    // box still has the focus.
    QTest::keyClick(claim, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!window->isDirty());
    QVERIFY(!window->findChild<QWidget *>(form));
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"ClmNum"_s).toString(), u"C-1"_s);
    // The save may write the claim number, which was edited, but not the two values this window
    // merely read earlier: writing "Mine" or E101 would undo the other workstation's change.
    QCOMPARE(stored(u"tblThirdParty"_s, policy, column).toString(), u"Theirs"_s);
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"EmpID"_s).toString(), u"E102"_s);

    // Shown again, the page shown: it holds what is stored now. Edited and
    // saved, it stores its edit.
    window->DisplayPolicy(0);
    field<QTabWidget>(window, u"cTab"_s)->setCurrentIndex(page);
    QLineEdit *edit = box(window, boxName);
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->text(), u"Theirs"_s);
    QVERIFY(!window->isDirty());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, u"Edited"_s);
    QVERIFY(window->isDirty());
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!window->isDirty());
    QCOMPARE(stored(u"tblThirdParty"_s, policy, column).toString(), u"Edited"_s);
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"ClmNum"_s).toString(), u"C-1"_s);
}

void tst_PolicyPages::aPageMadeWithoutAPolicyStartsEmpty()
{
    // The first policy, shown and left for none: pages made after show
    // nothing of it.
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 }, { u"SubID"_s, u"S-1"_s } });
    frmPatInsCarrier *window = open(Chart);
    // The rows are removed behind the window's back, and LoadCarriers then finds an empty chart.
    // DisplayPolicy is told to show none before the waiting pages are made.
    db().execute(u"DELETE FROM \"tblThirdParty\" WHERE \"Chart\" = ?"_s, { Chart });
    QVERIFY(window->LoadCarriers());
    window->DisplayPolicy(frmPatInsCarrier::NoPolicy);
    // Makes the pages without showing their tabs. They have to start empty and not with the "S-1"
    // of the policy shown before.
    window->makePages();
    QVERIFY(box(window, u"cID"_s)->text().isEmpty());
    QVERIFY(box(window, u"cRefPhyFirst"_s)->text().isEmpty());
    QVERIFY(box(window, u"ctxtHospName"_s)->text().isEmpty());
    QVERIFY(!window->isDirty());
}

void tst_PolicyPages::theBillingPageIsMadeWhenFirstShown()
{
    addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"ClmNum"_s, u"CLM-7"_s }, { u"AdjusterFirst"_s, u"Ann"_s },
            { u"BenAsn"_s, false }, { u"MailNonAssignTo"_s, u"PAT"_s } });
    frmPatInsCarrier *window = load(Chart);
    // Loading alone makes no billing page, although the policy is already known to the window.
    QVERIFY(!window->findChild<QWidget *>(u"Frame_10"_s));
    // Shown with the window: the policy shown meanwhile, unchanged.
    window->show();
    QVERIFY(field<QWidget>(window, u"Frame_10"_s)->isVisible());
    QCOMPARE(box(window, u"cReferenceNumber"_s)->text(), u"CLM-7"_s);
    QCOMPARE(box(window, u"cAdjFirstName"_s)->text(), u"Ann"_s);
    QVERIFY(!check(window, u"cBenifitsAssigned"_s)->isChecked());
    // The assignment is not accepted, so the list must be usable. The page has to apply this state
    // as it is made, not only when the tick changes.
    QVERIFY(list(window, u"cMailNonAssignTo"_s)->isEnabled());
    QVERIFY(!window->isDirty());
}

void tst_PolicyPages::aSaveBeforeTheBillingPageIsShownKeepsItsValues()
{
    const qint32 policy = addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"SubID"_s, u"S-1"_s }, { u"ClmNum"_s, u"CLM-7"_s },
            { u"AdjusterFirst"_s, u"Ann"_s }, { u"Cycle"_s, 2 }, { u"BenAsn"_s, false },
            { u"MailNonAssignTo"_s, u"PAT"_s } });
    frmPatInsCarrier *window = load(Chart);
    // Saves with no billing page in existence. The values must come from the policy as loaded;
    // reading from missing boxes would empty the claim number, the adjuster and the rest.
    QVERIFY(window->UpdatePolicy());
    // The save must not make the page just to read it.
    QVERIFY(!window->findChild<QWidget *>(u"Frame_10"_s));
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"SubID"_s).toString(), u"S-1"_s);
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"ClmNum"_s).toString(), u"CLM-7"_s);
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"AdjusterFirst"_s).toString(), u"Ann"_s);
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"Cycle"_s).toInt(), 2);
    QVERIFY(!stored(u"tblThirdParty"_s, policy, u"BenAsn"_s).toBool());
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"MailNonAssignTo"_s).toString(), u"PAT"_s);
    // Shown afterwards: what is stored, unchanged.
    window->show();
    QCOMPARE(box(window, u"cReferenceNumber"_s)->text(), u"CLM-7"_s);
    QVERIFY(!window->isDirty());
}

void tst_PolicyPages::theNotesAreMadeWhenTheirTabIsFirstShown()
{
    const qint32 policy = addPolicy(Chart, at(1), u"BSM"_s,
        { { u"ZOrder"_s, 0 }, { u"Verification"_s, u"Verified by phone"_s },
            { u"Notes"_s, u"Two lines\nof notes"_s } });
    frmPatInsCarrier *window = open(Chart);
    window->activateWindow();
    // Keyboard focus moves between widgets only in an active window, and the Tab keys below depend
    // on that.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Behind the counter box: not made yet, and a save keeps what is stored.
    QVERIFY(!window->findChild<QWidget *>(u"cNote_0"_s));
    QVERIFY(!window->findChild<QWidget *>(u"cNote_1"_s));
    // With neither note box made, the save has to leave both stored texts alone, the line break
    // included.
    QVERIFY(window->UpdatePolicy());
    QCOMPARE(
        stored(u"tblThirdParty"_s, policy, u"Verification"_s).toString(), u"Verified by phone"_s);
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"Notes"_s).toString(), u"Two lines\nof notes"_s);

    auto *notes = field<QTabWidget>(window, u"cTabNote"_s);
    notes->setCurrentWidget(field<QWidget>(window, u"tabVerification"_s));
    auto *verification = field<QPlainTextEdit>(window, u"cNote_0"_s);
    QVERIFY(verification->isVisible());
    QCOMPARE(verification->toPlainText(), u"Verified by phone"_s);
    QCOMPARE(verification->accessibleName(), u"Carrier Verification Information"_s);
    QVERIFY(!window->isDirty());
    // Reached by Tab from the tabs above it, and left by Tab.
    notes->tabBar()->setFocus();
    // Sent to whatever has the focus, as a real key would be, so the checks after each step follow
    // the true tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), verification);
    // A plain text box normally takes Tab as a character. Here it has to move on, and the order
    // must hold in both directions although the box was made later than its neighbours.
    QTest::keyClick(verification, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"cCarriers"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), verification);
    QTest::keyClick(verification, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), notes->tabBar());

    // The text was set by the program, which leaves the cursor at the start; without this step "
    // twice" would be typed in front.
    verification->moveCursor(QTextCursor::End);
    type(verification, u" twice"_s);
    QVERIFY(window->isDirty());
    notes->setCurrentWidget(field<QWidget>(window, u"tabOtherNotes"_s));
    auto *other = field<QPlainTextEdit>(window, u"cNote_1"_s);
    QVERIFY(other->isVisible());
    QCOMPARE(other->toPlainText(), u"Two lines\nof notes"_s);
    QCOMPARE(other->accessibleName(), u"Other Notes"_s);
    // Both boxes exist now, but one was edited. The other is written back unchanged or not at all,
    // and its two lines must survive either way.
    QVERIFY(window->UpdatePolicy());
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"Verification"_s).toString(),
        u"Verified by phone twice"_s);
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"Notes"_s).toString(), u"Two lines\nof notes"_s);
}

void tst_PolicyPages::aLongerStoredTextIsShownWhole()
{
    addPolicy(Chart, at(1), u"BSM"_s, { { u"ZOrder"_s, 0 } });
    // Longer than the box lets the user type, as text from elsewhere can be. Cutting it on loading
    // would change the report without the user knowing, and a save would then store the loss.
    const QString stored(120, u'h');
    addReport(Chart, at(4), { { u"NYC4InjuryHistory"_s, stored } });
    frmPatInsCarrier *window = openOnTheC4Page(Chart);
    auto *history = field<QPlainTextEdit>(window, u"InjuryHistory"_s);
    QCOMPARE(history->toPlainText(), stored);
    QVERIFY(!window->isDirty());
    // Typing past the limit is refused; the stored text stays whole.
    type(history, u"x"_s);
    QCOMPARE(history->toPlainText(), stored);
}

void tst_PolicyPages::endToEndOnTheDemoPatient()
{
    frmPatInsCarrier *window = open(Hollowell);
    // The demo patient's rows are not inserted by the test, so the RecordID is taken from the
    // window.
    const qint32 policy = window->policies().at(window->currentPolicy()).RecordID;
    // The employer.
    check(window, u"cEmpType"_s)->setChecked(true);
    m_shell.picks.append({ { u"ID"_s, u"E101"_s }, { u"Employer"_s, u"Tanager Freight Lines"_s } });
    window->employer().cEmpCmd_Click(m_shell, window);
    QVERIFY(window->UpdatePolicy());
    QCOMPARE(stored(u"tblThirdParty"_s, policy, u"EmpID"_s).toString(), u"E101"_s);
    QVERIFY(stored(u"tblThirdParty"_s, policy, u"Employed"_s).toBool());
    // C-4: New, fill, Save, Clone, Save, Delete the older.
    window->findChild<QTabWidget *>(u"cTab"_s)->setCurrentIndex(frmPatInsCarrier::NewYorkC4);
    tool(window, u"ssNYC4New"_s)->press();
    type(box(window, u"WCBCaseNo"_s), u"NEW-1"_s);
    check(window, u"ckPatientCanWork"_s)->setChecked(true);
    type(field<QPlainTextEdit>(window, u"DescribeWorkCapacity"_s), u"Desk work"_s);
    tool(window, u"ssNYC4Save"_s)->press();
    // Five seconds on, the clone gets a stamp of its own, 10:15:35 after 10:15:30, which the list
    // shows further below.
    Clock::advance(5000);
    tool(window, u"ssNYC4Clone"_s)->press();
    type(box(window, u"CarrierCaseNo"_s), u"CL"_s);
    tool(window, u"ssNYC4Save"_s)->press();
    QComboBox *reports = list(window, u"cRecordHistory"_s);
    // Two reports of the demo patient, the new one and its clone.
    QCOMPARE(reports->count(), 4);
    reports->setCurrentIndex(1); // the report made first
    // The clone has "CL" in this box and the first report has nothing, so this makes sure the
    // right one is deleted.
    QCOMPARE(box(window, u"CarrierCaseNo"_s)->text(), QString());
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    tool(window, u"ssNYC4Delete"_s)->press();
    QCOMPARE(reportCount(Hollowell), 3);
    // Everything has been saved, so the window closes. It is then opened again, so that the checks
    // below see what was stored and not what the old boxes held.
    QVERIFY(window->closeWindow());

    window = openOnTheC4Page(Hollowell);
    reports = list(window, u"cRecordHistory"_s);
    QCOMPARE(reports->count(), 3);
    QCOMPARE(reports->itemText(0), u"3/2/2026 10:15:35 AM"_s);
    QCOMPARE(reports->itemText(1), u"3/18/2024 10:05:11 AM"_s);
    QCOMPARE(box(window, u"WCBCaseNo"_s)->text(), u"NEW-1"_s);
    QCOMPARE(box(window, u"CarrierCaseNo"_s)->text(), u"CL"_s);
    QCOMPARE(
        field<QPlainTextEdit>(window, u"DescribeWorkCapacity"_s)->toPlainText(), u"Desk work"_s);
    QCOMPARE(box(window, u"cWCEmployer"_s)->text(), u"Tanager Freight Lines (E101)"_s);
    // The pick above carried no phone. The number shown now is read from the employer's own row by
    // the stored ID.
    QCOMPARE(box(window, u"cEmpStatic_5"_s)->text(), u"(503) 555-0122"_s);
    Db::Recordset rows = db().openRecordset(
        u"SELECT \"NYC4WCBCaseNo\", \"NYC4CarrierCaseNo\", \"NYC4PatientCanWork\" FROM "
        "\"tblThirdPartyNYC4\" WHERE \"Chart\" = ? ORDER BY \"NYC4Created\" DESC"_s,
        Db::RecordsetType::Snapshot, { Hollowell });
    QCOMPARE(rows.value(0).toString(), u"NEW-1"_s);
    QCOMPARE(rows.value(1).toString(), u"CL"_s);
    // The page stores a tick as 1.
    QCOMPARE(rows.value(2).toInt(), 1);
    rows.moveNext();
    // Below the clone comes the demo patient's newer report, still with its own case number:
    // saving, cloning and deleting have not touched it.
    QCOMPARE(rows.value(1).toString(), u"WC-24-1193"_s);
    QVERIFY(!window->isDirty());
}

QTEST_MAIN(tst_PolicyPages)
#include "tst_policypages.moc"
