// SPDX-License-Identifier: GPL-2.0-or-later
#include "generaltest.h"

#include "demographics/personalpage.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "support/testdatabase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace GeneralTest;

// The General window and the New Patient window: the save of all of a
// patient's rows in one transaction, the required fields, the closing
// question, continuing to add, the activation refresh, the stored values
// the lists cannot show, the rights, and the Personal page's rules.
class tst_frmPatGeneral : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, and again for each data row,
    // so the rows of one test do not share a database session.
    void init();
    void cleanup();
    void newPatientSaveWritesEveryRow();
    void lateFailureLeavesNoRow();
    void titleRule_data();
    void titleRule();
    void titleAndSuffixAreTakenAsTyped();
    void storedTitleAndSex_data();
    void storedTitleAndSex();
    void requiredFields_data();
    void requiredFields();
    void updateKeyNamesWhatIsMissing();
    void updateClickedNamesWhatIsMissing_data();
    void updateClickedNamesWhatIsMissing();
    void closePrompt_data();
    void closePrompt();
    void continueAdding();
    void activationKeepsUnsavedEdits();
    void overlongPasteNamesTheFieldAndItsLimit();
    void keptValues_data();
    void keptValues();
    // Qt Test looks for the data function by name. Forwarding gives the undo test the same rows as
    // keptValues, and a row added there serves both.
    void undoKeepsKeptValues_data() { keptValues_data(); }
    void undoKeepsKeptValues();
    void editRightIsChecked_data();
    void editRightIsChecked();
    void savingTwiceQueuesOnce();
    void patientDeletedElsewhereIsRefused();
    void missingFinancialAndPolicyRowsAreAdded();
    void pagesAreMadeWhenFirstShown();
    void lookingAtEveryPageChangesNothing();
    void catalogueListsOpenAsTables();
    void headOfHousehold();
    void keys();
    void rememberedState();
    void accountTypeQuestion_data();
    void accountTypeQuestion();
    void chartBoxTakesChartCharacters();
    void reminderMessage_data();
    void reminderMessage();
    void storedForms();
    void userDefinedPageHidesTheChartBlock();
    void birthDateIsSavedAsTyped_data();
    void birthDateIsSavedAsTyped();
    void storedBirthDateIsKept_data();
    void storedBirthDateIsKept();

private:
    // Valid between init and cleanup, while m_test holds a session.
    Db::Database &db() { return m_test->db(); }
    QStringList prompts() const { return m_test->prompts(); }

    // Made anew by init and dropped by cleanup. The windows are locals of the test functions, so
    // they are gone before the session they use.
    std::unique_ptr<PatientTestSession> m_test;
};

namespace {

// An Update button of the window and the page it shows on.
struct UpdateButton
{
    QString objectName;
    // Index of the tab that has to be current for the button to be visible.
    int page = 0;
};

const QString NotSaved = u"Unable to update your information... your changes were not completed."_s;

// Builds the number an automatic chart gets: the year of the program's clock, a hyphen and the
// serial padded to five digits. In 2026, serial 1 gives "2026-00001".
QString automaticChart(int serial)
{
    return u"%1-%2"_s.arg(Clock::today().year()).arg(serial, 5, 10, QLatin1Char('0'));
}

// The first column of the chart's row in the table.
QVariant stored(Db::Database &db, const QString &column, const QString &chart = Chart)
{
    // The qualified name is needed because the parameter called column hides the function.
    // value(0) returns an invalid variant when no row matches, which the deleted-patient test
    // relies on.
    return GeneralTest::column(
        db, u"SELECT \""_s + column + u"\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s, { chart })
        .value(0);
}

// Sends real key strokes, so the window sees each letter as it does from a user. Setting the text
// or picking a list entry would take a different path, and the sex follows typed titles only.
void typeTitle(frmPatGeneral &window, const QString &title)
{
    QComboBox *titles = list(window, u"cTitle"_s);
    titles->lineEdit()->clear();
    QTest::keyClicks(titles->lineEdit(), title);
}

// Reads cButton_1 alone, the window's Update button. It is enabled while there is something to
// save.
bool buttonsEnabled(frmPatGeneral &window)
{
    return field<QAbstractButton>(window, u"cButton_1"_s)->isEnabled();
}

} // namespace

// Makes the struct usable as a test-data column. It stands outside the unnamed namespace because
// it specialises a Qt template, and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(UpdateButton)

void tst_frmPatGeneral::init()
{
    // The session comes first: the windows and the db() and prompts() helpers all work through it.
    m_test = std::make_unique<PatientTestSession>();
    PATIENT_REQUIRE_SESSION(*m_test);
    // The remembered state belongs to the class and not to a window, so it would outlast a test.
    // Without this, a state saved by one test would fill in the next one's new patient.
    PersonalPage::rememberState(QString());
    setAutoOpen(false);
}

void tst_frmPatGeneral::cleanup()
{
    m_test.reset();
}

void tst_frmPatGeneral::newPatientSaveWritesEveryRow()
{
    // Taken before the window opens and compared as differences, so the rows the test database
    // starts with do not matter.
    const int patientsBefore = count(db(), u"SG_DP"_s);
    const int policiesBefore = count(db(), u"tblThirdParty"_s);
    const int chimesBefore = chimes();
    std::unique_ptr<frmPatGeneral> window = openNew();
    // The counter reads 2 while a New Patient window is open and 0 once it has closed.
    QCOMPARE(patientSession().gNewPatientOpen(), 2);
    QCOMPARE(box(*window, u"cChart"_s)->text(), u"Automatic"_s);
    QCOMPARE(list(*window, u"cStatus"_s)->currentText(), u"Active"_s);
    // With nothing entered yet there is nothing to save, so Update starts disabled.
    QVERIFY(!field<QAbstractButton>(*window, u"cButton_1"_s)->isEnabled());
    fillRequired(*window);
    QVERIFY(window->isDirty());

    QVERIFY(window->UpdateCommand());

    // The chart number is given out during the save, so the new row is looked up by the first name
    // that fillRequired enters.
    const QVariantList charts
        = column(db(), u"SELECT \"Chart\" FROM \"SG_DP\" WHERE \"First\" = 'Nora'"_s);
    QCOMPARE(charts.size(), 1);
    const QString chart = charts.first().toString();
    QVERIFY2(chart.startsWith(QString::number(Clock::today().year()) + u'-'), qPrintable(chart));
    QCOMPARE(count(db(), u"SG_DP"_s), patientsBefore + 1);
    QCOMPARE(stored(db(), u"Admit"_s, chart).toDateTime().date(), QDate(2026, 3, 2));
    QVERIFY(!stored(db(), u"ftModifiedHigh"_s, chart).isNull());

    // The queue row refers to the patient by UID, not by chart. Exactly one must have been written
    // along with the patient.
    const QVariant uid = stored(db(), u"UID"_s, chart);
    QCOMPARE(
        column(db(), u"SELECT \"UID\" FROM \"tblQZPersonalChanges\" WHERE \"UID\" = ?"_s, { uid })
            .size(),
        1);
    // A comparison with NULL matches no row, so the condition on StmtPastDue also proves that this
    // column was stored as a real zero.
    const QVariantList amounts = column(db(),
        u"SELECT \"CurrentCoPay\" + \"CurrentPatient\" + \"InsBal\" + \"PatBal\" + \"StmtDue\" "
        u"+ \"StmtPastDue\" FROM \"tblFinancial\" WHERE \"Chart\" = ? AND \"StmtPastDue\" = 0"_s,
        { chart });
    QCOMPARE(amounts.size(), 1);
    QCOMPARE(amounts.first().toDouble(), 0.0);
    // Four findings rows are expected in the order of their UID. Each key is the chart followed by
    // a suffix, for example "2026-00001~P".
    QCOMPARE(column(db(),
                 u"SELECT \"Type\" FROM \"tblQZFindings\" WHERE \"Chart\" = ? ORDER BY \"UID\""_s,
                 { chart }),
        (QVariantList { QString(chart + u"~P"_s), QString(chart + u"~OP"_s),
            QString(chart + u"~PC"_s), QString(chart + u"~ASMT"_s) }));
    // The two counts together show that one policy was added and that it belongs to this patient.
    QCOMPARE(count(db(), u"tblThirdParty"_s), policiesBefore + 1);
    QCOMPARE(
        column(db(), u"SELECT COUNT(*) FROM \"tblThirdParty\" WHERE \"Chart\" = ?"_s, { chart })
            .value(0)
            .toInt(),
        1);
    // The chart is also recorded as the last patient, under the LASTPAT key of tblGeneral.
    QCOMPARE(column(db(), u"SELECT \"Data\" FROM \"tblGeneral\" WHERE \"ID\" = 'LASTPAT'"_s),
        QVariantList { chart });
    QCOMPARE(chimes(), chimesBefore + 1);

    // The patient just added is open, and the New Patient window is gone.
    QVERIFY(patientSession().FindOpenPatient(chart) >= 0);
    QCOMPARE(patientSession().gNewPatientOpen(), 0);
    // The window is closed but the object still exists, held by the unique_ptr, so it can be
    // asked.
    QVERIFY(!window->isVisible());
}

void tst_frmPatGeneral::lateFailureLeavesNoRow()
{
    // These are the tables a new patient's save writes to. The counts in before follow the same
    // order, and the loop after the save pairs them by index.
    const QStringList tables { u"SG_DP"_s, u"tblQZPersonalChanges"_s, u"tblFinancial"_s,
        u"tblQZFindings"_s, u"tblThirdParty"_s };
    QList<int> before;
    for (const QString &table : tables)
        before << count(db(), table);
    // The policy row comes after the patient, queue, financial and findings rows.
    failInsertsInto(db(), u"tblThirdParty"_s);
    std::unique_ptr<frmPatGeneral> window = openNew();
    fillRequired(*window);
    // A state is chosen because a successful save would remember it for the next patient. The
    // check further down shows that a failed save does not.
    list(*window, u"cState"_s)->setCurrentIndex(list(*window, u"cState"_s)->findText(u"TX"_s));

    QVERIFY(!window->UpdateCommand());

    // The rows written ahead of the failing insert have to disappear as well, which happens only
    // if all of them share one transaction.
    for (qsizetype i = 0; i < tables.size(); ++i)
        QCOMPARE(count(db(), tables.at(i)), before.at(i));
    // The window stays open with its edits; nothing carries over.
    QVERIFY(window->isVisible());
    // Still marked as changed, so the user can try again or is asked before the window closes.
    QVERIFY(window->isDirty());
    QCOMPARE(box(*window, u"cFirstName"_s)->text(), u"Nora"_s);
    QVERIFY(prompts().join(u'\n').contains(NotSaved));
    QCOMPARE(PersonalPage::rememberedState(), QString());
    QCOMPARE(patientSession().gNewPatientOpen(), 2);
}

// The rule matches the title exactly, including capitals and full stop: "Mrs." turns Male into
// Female, while "mrs." and "Mrs" leave Male as it was.
void tst_frmPatGeneral::titleRule_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sexBefore");
    QTest::addColumn<QString>("sexAfter");
    QTest::newRow("Mrs.") << u"Mrs."_s << u"Male"_s << u"Female"_s;
    QTest::newRow("Ms.") << u"Ms."_s << u""_s << u"Female"_s;
    QTest::newRow("Miss") << u"Miss"_s << u"Male"_s << u"Female"_s;
    QTest::newRow("Mr.") << u"Mr."_s << u"Female"_s << u"Male"_s;
    // A title that fits either sex changes nothing.
    QTest::newRow("Dr. leaves it") << u"Dr."_s << u"Female"_s << u"Female"_s;
    QTest::newRow("other case") << u"mrs."_s << u"Male"_s << u"Male"_s;
    QTest::newRow("no full stop") << u"Mrs"_s << u"Male"_s << u"Male"_s;
}

void tst_frmPatGeneral::titleRule()
{
    QFETCH(QString, title);
    QFETCH(QString, sexBefore);
    QFETCH(QString, sexAfter);
    std::unique_ptr<frmPatGeneral> window = openNew();
    QComboBox *sex = list(*window, u"cSex"_s);
    sex->setCurrentIndex(sex->findText(sexBefore));
    // Typed after the sex is set, so the title has something to overrule.
    typeTitle(*window, title);
    QCOMPARE(sex->currentText(), sexAfter);
    QVERIFY(window->isDirty());

    // Choosing a title from the list marks the window and leaves the sex.
    std::unique_ptr<frmPatGeneral> other = openNew();
    QComboBox *titles = list(*other, u"cTitle"_s);
    QComboBox *otherSex = list(*other, u"cSex"_s);
    otherSex->setCurrentIndex(otherSex->findText(sexBefore));
    // Setting the sex from code does not count as an edit. The change mark checked at the end
    // therefore comes from the title alone.
    QVERIFY(!other->isDirty());
    titles->setCurrentIndex(titles->findText(u"Mr."_s));
    // Emitted by hand, because setting the index from code does not send the signal a user's
    // choice sends.
    Q_EMIT titles->activated(titles->currentIndex());
    // Even "Mr." leaves a sex of Female standing when it is picked from the list. Only typing
    // applies the rule.
    QCOMPARE(otherSex->currentText(), sexBefore);
    QVERIFY(other->isDirty());
}

void tst_frmPatGeneral::titleAndSuffixAreTakenAsTyped()
{
    std::unique_ptr<frmPatGeneral> window = openNew();
    for (const QString &name : { u"cTitle"_s, u"cSuffix"_s }) {
        QComboBox *names = list(*window, name);
        QVERIFY(names->isEditable());
        // "M" and "I" begin entries ("Mr.", "II"): nothing is completed.
        const QString typed = name == u"cTitle"_s ? u"M"_s : u"I"_s;
        // The keys go to the edit field inside the list. A completion would show as more text than
        // the single letter typed.
        names->setFocus();
        QTest::keyClicks(names->lineEdit(), typed);
        QCOMPARE(names->lineEdit()->text(), typed);
        QCOMPARE(names->currentText(), typed);
    }
}

void tst_frmPatGeneral::storedTitleAndSex_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QVariant>("sex");
    QTest::addColumn<QString>("shown");
    // "Mr." with a stored "F" must show Female: the title rule is for typing and does not run
    // while a record is loaded.
    QTest::newRow("stored sex wins") << u"Mr."_s << QVariant(u"F"_s) << u"Female"_s;
    QTest::newRow("no sex") << u"Mrs."_s << QVariant(u""_s) << u""_s;
    QTest::newRow("Null sex") << u"Mrs."_s << QVariant() << u""_s;
    // A code the list does not know is shown as it is stored, rather than as an empty list.
    QTest::newRow("unknown code kept") << u"Mrs."_s << QVariant(u"U"_s) << u"U"_s;
}

void tst_frmPatGeneral::storedTitleAndSex()
{
    QFETCH(QString, title);
    QFETCH(QVariant, sex);
    QFETCH(QString, shown);
    addPatient(db(), Chart, { { u"title"_s, title }, { u"Sex"_s, sex } });
    std::unique_ptr<frmPatGeneral> window = openExisting();
    QCOMPARE(list(*window, u"cSex"_s)->currentText(), shown);
    // Neither an odd code nor a title at odds with the sex may make a freshly opened window look
    // edited.
    QVERIFY(!window->isDirty());
}

// Each entry names a control to empty. Text after an equals sign is put into a line box instead.
// The expected names come in the window's own order, separated by commas.
void tst_frmPatGeneral::requiredFields_data()
{
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("missing");
    QTest::newRow("first name") << QStringList { u"cFirstName"_s } << u"First Name"_s;
    // Three blanks are entered, and a name made of blanks has to count as missing.
    QTest::newRow("blank last name") << QStringList { u"cLastName=   "_s } << u"Last Name"_s;
    QTest::newRow("custom chart, DOB and sex")
        << QStringList { u"cChartType"_s, u"cDOB"_s, u"cSex"_s } << u"Chart Number, DOB, Sex"_s;
    QTest::newRow("account type and provider")
        << QStringList { u"cAccountType"_s, u"cPID"_s } << u"Account Type, Provider"_s;
}

void tst_frmPatGeneral::requiredFields()
{
    QFETCH(QStringList, emptied);
    QFETCH(QString, missing);
    const int before = count(db(), u"SG_DP"_s);
    std::unique_ptr<frmPatGeneral> window = openNew();
    fillRequired(*window);
    // std::as_const keeps the loop from detaching the shared list.
    for (const QString &name : std::as_const(emptied)) {
        const QString control = name.section(u'=', 0, 0);
        if (auto *edit = window->findChild<QLineEdit *>(control)) {
            // section returns everything after the first equals sign, or an empty string if there
            // is none, so a plain control name clears the box.
            edit->setText(name.section(u'=', 1));
        } else if (control == u"cChartType"_s) {
            QComboBox *types = list(*window, control);
            types->setCurrentIndex(1);
            // Entry 1 asks for a chart number typed by the user. The signal has to be sent for the
            // window to react, and the chart box is then empty and counts as missing.
            Q_EMIT types->activated(1);
        } else {
            list(*window, control)->setCurrentIndex(-1);
        }
    }
    // The window is moved to another page so that the later check on the current tab means
    // something: a refused save must return to the first page, where the missing fields are.
    field<QTabWidget>(*window, u"cTab"_s)->setCurrentIndex(2);

    QVERIFY(!window->UpdateCommand());

    QCOMPARE(count(db(), u"SG_DP"_s), before);
    const QString prompt = prompts().value(0);
    // The list of missing fields must be the whole last line, so a field named too many fails the
    // test too. Either kind of line ending is accepted.
    QVERIFY2(prompt.endsWith(u"\r\n"_s + missing) || prompt.endsWith(u'\n' + missing),
        qPrintable(prompt));
    QVERIFY(
        prompt.startsWith(u"Please complete the following required information:this patient:"_s));
    QCOMPARE(field<QTabWidget>(*window, u"cTab"_s)->currentIndex(), 0);
    QVERIFY(window->isVisible());
}

// Alt+P, Update's access key, is also the main window's "Patient" menu:
// the window takes it as Update, which names the fields still missing.
void tst_frmPatGeneral::updateKeyNamesWhatIsMissing()
{
    const int before = count(db(), u"SG_DP"_s);
    std::unique_ptr<frmPatGeneral> window = openNew();
    // Declared after the window, so it is destroyed first and takes itself off the window's
    // actions.
    QAction patientMenu(u"&Patient"_s);
    // The same key as the Update button's access key. With both in one window the key would be
    // ambiguous, and neither might act.
    patientMenu.setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    window->addAction(&patientMenu);
    int menuOpened = 0;
    // Counts how often the menu takes the key. The count must stay at zero.
    connect(&patientMenu, &QAction::triggered, this, [&menuOpened] { ++menuOpened; });
    QLineEdit *first = box(*window, u"cFirstName"_s);
    first->setFocus();
    QTest::keyClicks(first, u"Ann"_s);
    QTest::keyClick(first, Qt::Key_P, Qt::AltModifier);
    // Waits for the prompt, which may come from the event loop after the key press has returned.
    QTRY_COMPARE(prompts().size(), 1);
    // The first name was typed and is not listed. The chart number is automatic and is not listed
    // either.
    QVERIFY2(prompts().constFirst().endsWith(u"Last Name, Account Type, Provider, DOB, Sex"_s),
        qPrintable(prompts().constFirst()));
    QCOMPARE(menuOpened, 0);
    QCOMPARE(count(db(), u"SG_DP"_s), before);
    QVERIFY(window->isVisible());
}

void tst_frmPatGeneral::updateClickedNamesWhatIsMissing_data()
{
    QTest::addColumn<UpdateButton>("button");
    QTest::newRow("the window's Update") << UpdateButton { u"cButton_1"_s, 0 };
    // The user-defined page, tab 5, has an Update button of its own, and the window's button is
    // hidden there. Both must behave alike.
    QTest::newRow("the user-defined page's Update") << UpdateButton { u"cButton_2"_s, 5 };
}

// Update clicked with the mouse names the missing fields, as its key does.
void tst_frmPatGeneral::updateClickedNamesWhatIsMissing()
{
    QFETCH(UpdateButton, button);
    const int before = count(db(), u"SG_DP"_s);
    std::unique_ptr<frmPatGeneral> window = openNew();
    QLineEdit *first = box(*window, u"cFirstName"_s);
    first->setFocus();
    QTest::keyClicks(first, u"Ann"_s);
    // The button's page has to be showing before the click, since a hidden button would not take
    // it.
    field<QTabWidget>(*window, u"cTab"_s)->setCurrentIndex(button.page);
    auto *update = field<QAbstractButton>(*window, button.objectName);
    // Enabled although required fields are missing: one edit is enough, and the save itself says
    // what is lacking.
    QVERIFY(update->isVisible() && update->isEnabled());
    QTest::mouseClick(update, Qt::LeftButton);
    QTRY_COMPARE(prompts().size(), 1);
    QVERIFY2(prompts().constFirst().endsWith(u"Last Name, Account Type, Provider, DOB, Sex"_s),
        qPrintable(prompts().constFirst()));
    // Holds for both rows. From the user-defined page, the refusal switches to the page where the
    // fields can be filled in.
    QCOMPARE(field<QTabWidget>(*window, u"cTab"_s)->currentIndex(), 0);
    QCOMPARE(count(db(), u"SG_DP"_s), before);
    QVERIFY(window->isVisible());
}

// The patient is stored as Ada. The last column tells whether the edit to the first name reached
// the database, and closes whether the window is gone.
void tst_frmPatGeneral::closePrompt_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("storedFirst");
    QTest::newRow("yes saves") << int(MsgBoxAnswer::Yes) << u"Edna"_s << true << u"Edna"_s;
    // Answering yes does not force the window shut. The save is refused for want of a first name,
    // so the window stays and the stored name is unchanged.
    QTest::newRow("yes with a name missing stays")
        << int(MsgBoxAnswer::Yes) << u""_s << false << u"Ada"_s;
    QTest::newRow("no drops the edits") << int(MsgBoxAnswer::No) << u"Edna"_s << true << u"Ada"_s;
    QTest::newRow("cancel stays") << int(MsgBoxAnswer::Cancel) << u"Edna"_s << false << u"Ada"_s;
}

void tst_frmPatGeneral::closePrompt()
{
    QFETCH(int, answer);
    QFETCH(QString, firstName);
    QFETCH(bool, closes);
    QFETCH(QString, storedFirst);
    addPatient(db());
    std::unique_ptr<frmPatGeneral> window = openExisting();
    box(*window, u"cFirstName"_s)->setText(firstName);
    // The answer is set before the window is closed, because the question is asked and answered
    // inside closeWindow.
    m_test->boxes().answer(answer);

    QCOMPARE(window->closeWindow(), closes);

    // The question names the patient as the window shows him, with the edited first name and not
    // the stored one.
    QCOMPARE(prompts().value(0),
        QString(u"Would you like to save your changes to:\r\n"_s + Chart + u' ' + firstName
            + u" Brook"_s));
    QCOMPARE(window->isVisible(), !closes);
    // An edit is over once the window closes, whether it was saved or dropped. If the window
    // stays, so does the mark.
    QCOMPARE(window->isDirty(), !closes);
    QCOMPARE(stored(db(), u"First"_s).toString(), storedFirst);
}

void tst_frmPatGeneral::continueAdding()
{
    std::unique_ptr<frmPatGeneral> window = openNew();
    // With this box ticked, a save clears the window for another patient instead of closing it.
    field<QCheckBox>(*window, u"cContinueToAdd"_s)->setChecked(true);
    fillRequired(*window, u"Iris"_s, u"Lowe"_s);
    field<QCheckBox>(*window, u"cVYUseOne"_s)->setChecked(true);
    // Chosen after fillRequired, which fills the required lists too, so that these values are the
    // ones in force at the save.
    list(*window, u"cAccountType"_s)
        ->setCurrentIndex(list(*window, u"cAccountType"_s)->findText(u"PI"_s));
    list(*window, u"cPID"_s)->setCurrentIndex(list(*window, u"cPID"_s)->findText(u"MF"_s));
    field<QCheckBox>(*window, u"cEmpType_2"_s)->setChecked(true);
    field<QPlainTextEdit>(*window, u"cMemo_0"_s)->setPlainText(u"Family of four"_s);
    QVERIFY(window->UpdateCommand());

    // The first automatic chart of the session has serial 1, and the second save further down must
    // get 2.
    const QString first = automaticChart(1);
    QCOMPARE(stored(db(), u"Last"_s, first).toString(), u"Lowe"_s);
    QVERIFY(window->isVisible());
    // The values carried over to the next patient do not count as edits.
    QVERIFY(!window->isDirty());
    QCOMPARE(field<QLabel>(*window, u"cPatientLastAdded"_s)->text(),
        u"Last patient: "_s + first + u" Iris Lowe"_s);
    QCOMPARE(box(*window, u"cChart"_s)->text(), u"Automatic"_s);
    // What belongs to one person is cleared. What a family is likely to share, such as account
    // type and provider, stays.
    QCOMPARE(box(*window, u"cFirstName"_s)->text(), QString());
    QCOMPARE(list(*window, u"cAccountType"_s)->currentText(), u"PI"_s);
    QCOMPARE(list(*window, u"cPID"_s)->currentText(), u"MF"_s);
    QVERIFY(field<QCheckBox>(*window, u"cVYUseOne"_s)->isChecked());
    // The attorney and the user-defined values stay for the next patient.
    QVERIFY(field<QCheckBox>(*window, u"cEmpType_2"_s)->isChecked());
    QCOMPARE(field<QPlainTextEdit>(*window, u"cMemo_0"_s)->toPlainText(), u"Family of four"_s);
    QCOMPARE(patientSession().gNewPatientOpen(), 2);

    fillRequired(*window, u"Ivo"_s, u"Lowe"_s);
    list(*window, u"cAccountType"_s)
        ->setCurrentIndex(list(*window, u"cAccountType"_s)->findText(u"PI"_s));
    QVERIFY(window->UpdateCommand());
    QCOMPARE(stored(db(), u"First"_s, automaticChart(2)).toString(), u"Ivo"_s);
    QCOMPARE(stored(db(), u"Type"_s, automaticChart(2)).toString(), u"PI"_s);
    // The attorney box was not ticked again for the second patient. The value carried over must be
    // saved, not just shown.
    QVERIFY(stored(db(), u"Attorney"_s, automaticChart(2)).toBool());
}

void tst_frmPatGeneral::activationKeepsUnsavedEdits()
{
    addPatient(db());
    std::unique_ptr<frmPatGeneral> window = openExisting();
    // A clean window stays clean.
    window->refreshOnActivation();
    QVERIFY(!window->isDirty());
    QVERIFY(!buttonsEnabled(*window));

    // The local edit comes first and the change from outside second, so the refresh has a newer
    // stored name it could wrongly put over the edit.
    box(*window, u"cFirstName"_s)->setText(u"Edited"_s);
    db().execute(u"UPDATE \"SG_DP\" SET \"First\" = 'Other' WHERE \"Chart\" = ?"_s, { Chart });
    window->refreshOnActivation();
    QCOMPARE(box(*window, u"cFirstName"_s)->text(), u"Edited"_s);
    QVERIFY(window->isDirty());
    // The buttons have to stay enabled as well, or the kept edit could not be saved.
    QVERIFY(buttonsEnabled(*window));
}

void tst_frmPatGeneral::overlongPasteNamesTheFieldAndItsLimit()
{
    addPatient(db());
    std::unique_ptr<frmPatGeneral> window = openExisting();
    QLineEdit *email = box(*window, u"cTxtEmail"_s);
    email->setFocus();
    // Puts a known text in the box first, so that "refused whole" can be told from "cut to length"
    // and from "emptied".
    QTest::keyClicks(email, u"nora@example.org"_s);
    // A 10 kB address is refused whole, in words that say which field and
    // how much it takes.
    QApplication::clipboard()->setText(QString(10240, u'a') + u"@example.org"_s);
    // Everything is selected, so a normal paste would replace the old address. The refusal has to
    // leave the selected text in place too.
    email->selectAll();
    QTest::keyClick(email, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(email->text(), u"nora@example.org"_s);
    QCOMPARE(prompts(),
        QStringList { u"The text is longer than the field \"E-Mail\" holds: it takes at most "
                      "255 characters.  Nothing was pasted."_s });
}

// Each value is one its list does not offer: an unknown word, an entry no longer active, or "tx"
// where the list has "TX". The column names are those of the patient table.
void tst_frmPatGeneral::keptValues_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("control");
    QTest::newRow("state in other case") << u"st"_s << QVariant(u"tx"_s) << u"cState"_s;
    QTest::newRow("race") << u"Race"_s << QVariant(u"Pacific"_s) << u"cRace"_s;
    QTest::newRow("marital status") << u"MARSTAT"_s << QVariant(u"Separated"_s) << u"cMarital"_s;
    QTest::newRow("status") << u"Status"_s << QVariant(u"Archived"_s) << u"cStatus"_s;
    QTest::newRow("sex") << u"Sex"_s << QVariant(u"U"_s) << u"cSex"_s;
    QTest::newRow("inactive account type") << u"Type"_s << QVariant(u"OLD"_s) << u"cAccountType"_s;
    QTest::newRow("inactive provider") << u"DOC"_s << QVariant(u"ZZ"_s) << u"cPID"_s;
}

void tst_frmPatGeneral::keptValues()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, control);
    addPatient(db(), Chart, { { column, value } });
    std::unique_ptr<frmPatGeneral> window = openExisting();
    QCOMPARE(list(*window, control)->currentText(), value.toString());

    // An edit to an unrelated field makes the save write the record, with the odd value going
    // through the list on the way.
    box(*window, u"cNickName"_s)->setText(u"Dee"_s);
    QVERIFY(window->UpdateCommand());
    // Compared as stored, so a value changed to the list's nearest entry, or "tx" turned into
    // "TX", would fail.
    QCOMPARE(stored(db(), column), value);
    QCOMPARE(stored(db(), u"Casual"_s).toString(), u"Dee"_s);
}

void tst_frmPatGeneral::undoKeepsKeptValues()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, control);
    addPatient(db(), Chart, { { column, value } });
    std::unique_ptr<frmPatGeneral> window = openExisting();
    // Undo shows the stored record again, the value the list lacks included,
    // and the list holds one entry for it.
    QComboBox *kept = list(*window, control);
    // Counted after opening, when the extra entry for the stored value is already in the list.
    // Undo loads the record a second time and must not add it twice.
    const int entries = kept->count();
    QTest::keyClick(box(*window, u"cNickName"_s), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(kept->currentText(), value.toString());
    QCOMPARE(kept->count(), entries);

    box(*window, u"cNickName"_s)->setText(u"Dee"_s);
    QVERIFY(window->UpdateCommand());
    QCOMPARE(stored(db(), column), value);
}

// The right has to be checked on both ways into a save, so a locked window is tried through the
// command and through its key.
void tst_frmPatGeneral::editRightIsChecked_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("update command") << false;
    QTest::newRow("Ctrl+S") << true;
}

void tst_frmPatGeneral::editRightIsChecked()
{
    QFETCH(bool, byKey);
    addPatient(db());
    // Withdrawn before the window is opened, because the fields are locked from the moment it
    // shows.
    m_test->shell().allowPatientEdit = false;
    std::unique_ptr<frmPatGeneral> window = openExisting();
    QVERIFY(!box(*window, u"cFirstName"_s)->isEnabled());
    QVERIFY(!buttonsEnabled(*window));
    // The pages can still be browsed; one made when first shown is locked
    // as well.
    auto *tabs = field<QTabWidget>(*window, u"cTab"_s);
    QVERIFY(tabs->isEnabled());
    tabs->setCurrentWidget(field<QWidget>(*window, u"tabFinancial"_s));
    // The plain-text box is made read-only.
    QVERIFY(field<QPlainTextEdit>(*window, u"cPaymentArrangement"_s)->isReadOnly());
    tabs->setCurrentIndex(0);

    // A change that reaches the field anyway is not written.
    box(*window, u"cFirstName"_s)->setText(u"Mallory"_s);
    // The key goes to the window itself, since the first-name box is disabled. The key gives no
    // result to test, so in both cases the stored name below decides.
    if (byKey)
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    else
        QVERIFY(!window->UpdateCommand());
    QCOMPARE(stored(db(), u"First"_s).toString(), u"Ada"_s);
    QVERIFY(window->isVisible());
    QVERIFY(prompts().value(0).contains(u"not allowed"_s));
}

// Another workstation deletes the patient while the window is open: the
// save is refused with a message that says so, writes nothing and keeps the
// window open with the edits.
void tst_frmPatGeneral::patientDeletedElsewhereIsRefused()
{
    addPatient(db());
    std::unique_ptr<frmPatGeneral> window = openExisting();
    {
        // A second connection stands for the other workstation. It goes to the test server if
        // there is one, and otherwise to the same SQLite file. The enclosing block closes it
        // before the save begins.
        const TestDatabase *server = m_test->folder().publicServer();
        auto other = server ? server->open() : Db::Database::openSqlite(db().name());
        other->execute(u"DELETE FROM \"SG_DP\" WHERE \"Chart\" = ?"_s, { Chart });
    }
    box(*window, u"cFirstName"_s)->setText(u"Bea"_s);
    QVERIFY(!window->UpdateCommand());
    QCOMPARE(prompts(),
        QStringList { u"The patient's record was deleted on another workstation since you "
                      "opened it. Your changes were not saved and are still shown."_s });
    // An invalid value means no row was found, so the save did not bring the deleted patient back.
    QVERIFY(!stored(db(), u"Chart"_s).isValid());
    QVERIFY(window->isDirty());
    QCOMPARE(box(*window, u"cFirstName"_s)->text(), u"Bea"_s);
}

void tst_frmPatGeneral::savingTwiceQueuesOnce()
{
    addPatient(db());
    // Each pass opens the patient, saves a different name and lets the window close, so the second
    // save meets a queue row left by the first.
    for (const QString &name : { u"Bea"_s, u"Cy"_s }) {
        std::unique_ptr<frmPatGeneral> window = openExisting();
        box(*window, u"cFirstName"_s)->setText(name);
        QVERIFY(window->UpdateCommand());
        QVERIFY(!window->isVisible());
    }
    QCOMPARE(stored(db(), u"First"_s).toString(), u"Cy"_s);
    // A patient has one queue row however often he is saved before the queue is emptied.
    QCOMPARE(column(db(), u"SELECT COUNT(*) FROM \"tblQZPersonalChanges\" WHERE \"UID\" = ?"_s,
                 { stored(db(), u"UID"_s) })
                 .value(0)
                 .toInt(),
        1);
}

void tst_frmPatGeneral::missingFinancialAndPolicyRowsAreAdded()
{
    addPatient(db());
    std::unique_ptr<frmPatGeneral> window = openExisting();
    // Opening a patient without the rows makes neither page.
    for (const QString &page : { u"cCollectCurrentPatient"_s, u"cRelationToInsured"_s })
        QVERIFY2(!window->findChild<QWidget *>(page), qPrintable(page));
    // Ctrl+S saves even an unchanged window, and closes it. The rows are
    // added as the two pages show them empty: collecting from the patient,
    // the patient insured himself.
    QTest::keyClick(box(*window, u"cFirstName"_s), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!window->isVisible());
    const QVariantList financial = column(db(),
        u"SELECT \"CurrentPatientCollect\" FROM \"tblFinancial\" WHERE \"Chart\" = ?"_s, { Chart });
    QCOMPARE(financial.size(), 1);
    QVERIFY(financial.value(0).toBool());
    const QVariantList relation = column(
        db(), u"SELECT \"SubReltoPat\" FROM \"tblThirdParty\" WHERE \"Chart\" = ?"_s, { Chart });
    QCOMPARE(relation.size(), 1);
    // Checked apart from the number, because toInt turns a Null into 0 as well.
    QVERIFY(!relation.value(0).isNull());
    QCOMPARE(relation.value(0).toInt(), 0);
    QCOMPARE(stored(db(), u"First"_s).toString(), u"Ada"_s);

    // Shown later, the page of a row the patient lacks shows it empty and
    // holds no edit.
    const QString other = u"G-101"_s;
    addPatient(db(), other);
    // The new window is made before the old one is destroyed, as the assignment replaces the
    // pointer last.
    window = openExisting(other);
    field<QTabWidget>(*window, u"cTab"_s)->setCurrentIndex(3);
    QCOMPARE(list(*window, u"cRelationToInsured"_s)->currentIndex(), 0);
    QVERIFY(!window->isDirty());
    QVERIFY(!buttonsEnabled(*window));
}

void tst_frmPatGeneral::pagesAreMadeWhenFirstShown()
{
    addPatient(db());
    db().execute(u"INSERT INTO \"tblFinancial\" (\"Chart\", \"PaymentArrangement\") "
                 "VALUES (?, 'Monthly')"_s,
        { Chart });
    // Reads the stored text anew on each call, so the same check serves before and after a save.
    const auto arrangement = [this] {
        return column(db(),
            u"SELECT \"PaymentArrangement\" FROM \"tblFinancial\" WHERE "
            "\"Chart\" = ?"_s,
            { Chart });
    };
    std::unique_ptr<frmPatGeneral> window = openExisting();
    // Opening builds the Personal page only.
    for (const QString &page : { u"cPaymentArrangement"_s, u"cEmployer"_s, u"cSchool"_s })
        QVERIFY2(!window->findChild<QWidget *>(page), qPrintable(page));

    // A page never shown writes nothing: what another workstation stored
    // there stays.
    db().execute(u"UPDATE \"tblFinancial\" SET \"PaymentArrangement\" = 'Weekly'"_s);
    // The keys go in at the end of the name, turning "Ada" into "Adax". This gives the save
    // something to write while the financial page is still unmade.
    QTest::keyClicks(box(*window, u"cFirstName"_s), u"x"_s);
    QTest::keyClick(box(*window, u"cFirstName"_s), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!window->isVisible());
    QCOMPARE(stored(db(), u"First"_s).toString(), u"Adax"_s);
    // Had the save written the page from what was read at opening, "Monthly" would have come back
    // over "Weekly".
    QCOMPARE(arrangement(), QVariantList { u"Weekly"_s });

    // Shown later, a page shows the stored row and holds no edit; its edits
    // are saved as any other.
    window = openExisting();
    auto *tabs = field<QTabWidget>(*window, u"cTab"_s);
    QTabBar *bar = tabs->findChild<QTabBar *>();
    bar->setFocus();
    // Changes the page by keyboard. The Right key moves to the neighbouring tab, the financial
    // page, which is then built and filled.
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(tabs->currentWidget()->objectName(), u"tabFinancial"_s);
    auto *page = field<QPlainTextEdit>(*window, u"cPaymentArrangement"_s);
    QVERIFY(page->isVisible());
    QCOMPARE(page->toPlainText(), u"Weekly"_s);
    // Filling a page for the first time goes through the same controls as typing does and must not
    // leave the window marked.
    QVERIFY(!window->isDirty());
    QVERIFY(!buttonsEnabled(*window));
    page->setFocus();
    // Moves the cursor behind "Weekly", so that the typed words are added at the end.
    QTest::keyClick(page, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(page, u" in cash"_s);
    QVERIFY(window->isDirty());
    QTest::keyClick(page, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!window->isVisible());
    QCOMPARE(arrangement(), QVariantList { u"Weekly in cash"_s });
}

void tst_frmPatGeneral::catalogueListsOpenAsTables()
{
    addPatient(db());
    std::unique_ptr<frmPatGeneral> window = openExisting();
    // Each list is paired with the heading its table must carry over the second column.
    const QList<std::pair<QString, QString>> lists { { u"cAccountType"_s, u"Account Type"_s },
        { u"cPID"_s, u"Provider"_s } };
    for (const auto &[name, heading] : lists) {
        QComboBox *combo = list(*window, name);
        // The open list's table is made when the list is first opened.
        QVERIFY2(!qobject_cast<QTableView *>(combo->view()), qPrintable(name));
        combo->setFocus();
        // F4 opens the list as a user would, which is the moment the table is put in.
        QTest::keyClick(combo, Qt::Key_F4);
        // Asked for again after opening: the view checked above has been replaced by then.
        auto *table = qobject_cast<QTableView *>(combo->view());
        QVERIFY2(table && table->isVisible(), qPrintable(name));
        QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), heading);
        QVERIFY(table->model()->rowCount() > 0);
        // Row numbers of the table and entries of the list must agree, or picking a row would
        // select another entry.
        QCOMPARE(table->model()->index(combo->currentIndex(), 0).data().toString(),
            combo->currentText());
        // Closed before the next pass, since an open list would take the keys meant for the other
        // one.
        combo->hidePopup();
    }
    QVERIFY(!window->isDirty());
}

void tst_frmPatGeneral::headOfHousehold()
{
    // The patient is not head of his own household and names a chart that is not on file.
    addPatient(db(), Chart, { { u"bHOH"_s, 0 }, { u"HOHChart"_s, u"G-999"_s } });
    std::unique_ptr<frmPatGeneral> window = openExisting();
    QCheckBox *own = field<QCheckBox>(*window, u"bHOH"_s);
    QVERIFY(!own->isChecked());
    // A head of household no longer on file stays as stored.
    QCOMPARE(box(*window, u"cHOHChart"_s)->text(), u"G-999"_s);
    QVERIFY(box(*window, u"cHOHChart"_s)->isVisible());

    // Ticking the box hides the head named and keeps the chart stored.
    own->click();
    QVERIFY(own->isChecked());
    QVERIFY(!box(*window, u"cHOHChart"_s)->isVisible());
    QCOMPARE(box(*window, u"cHOHChart"_s)->text(), u"G-999"_s);
    QVERIFY(window->UpdateCommand());
    QCOMPARE(stored(db(), u"HOHChart"_s).toString(), u"G-999"_s);
    // True is stored as -1 in this column.
    QCOMPARE(stored(db(), u"bHOH"_s).toInt(), -1);
}

void tst_frmPatGeneral::lookingAtEveryPageChangesNothing()
{
    addPatient(db());
    std::unique_ptr<frmPatGeneral> window = openExisting();
    auto *tabs = field<QTabWidget>(*window, u"cTab"_s);
    // Every page once, the hidden Document Management page too, made and
    // filled as it is first shown; nothing typed.
    for (int index = 0; index < tabs->count(); ++index) {
        // Remembered so that a page which was hidden can be hidden again after its turn.
        const bool hidden = !tabs->isTabVisible(index);
        tabs->setTabVisible(index, true);
        tabs->setCurrentIndex(index);
        // Makes sure the page was really shown. If the switch were ignored, the check below would
        // pass without testing anything.
        QCOMPARE(tabs->currentIndex(), index);
        QVERIFY2(!window->isDirty(), qPrintable(tabs->tabText(index)));
        if (hidden)
            tabs->setTabVisible(index, false);
    }
    // Escape asks before closing a changed window. Closing without a prompt confirms for the
    // window as a whole what the loop checked page by page.
    QTest::keyClick(tabs->currentWidget(), Qt::Key_Escape);
    QVERIFY2(prompts().isEmpty(), qPrintable(prompts().join(u'|')));
    QVERIFY(!window->isVisible());
}

void tst_frmPatGeneral::keys()
{
    addPatient(db());
    std::unique_ptr<frmPatGeneral> window = openExisting();
    QLineEdit *first = box(*window, u"cFirstName"_s);
    first->setText(u"Typo"_s);
    // Ctrl+Z reloads the stored record.
    QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(first->text(), u"Ada"_s);
    QVERIFY(!window->isDirty());

    // Esc closes; a changed window asks first.
    first->setText(u"Again"_s);
    // The answer has to be ready before the key is pressed. Cancel keeps the window, and the
    // second try with No closes it without saving.
    m_test->boxes().answer(MsgBoxAnswer::Cancel);
    QTest::keyClick(first, Qt::Key_Escape);
    QVERIFY(window->isVisible());
    QCOMPARE(prompts().size(), 1);
    m_test->boxes().answer(MsgBoxAnswer::No);
    QTest::keyClick(first, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(stored(db(), u"First"_s).toString(), u"Ada"_s);
}

void tst_frmPatGeneral::rememberedState()
{
    std::unique_ptr<frmPatGeneral> window = openNew();
    // No state is preset, because init cleared the remembered one.
    QCOMPARE(list(*window, u"cState"_s)->currentIndex(), -1);
    // Keeps the same window open after the save, so it can be seen starting the next patient.
    field<QCheckBox>(*window, u"cContinueToAdd"_s)->setChecked(true);
    fillRequired(*window);
    QComboBox *states = list(*window, u"cState"_s);
    states->setCurrentIndex(states->findText(u"TX"_s));
    QVERIFY(window->UpdateCommand());
    QCOMPARE(PersonalPage::rememberedState(), u"TX"_s);
    // The next new patient starts with it.
    QCOMPARE(states->currentText(), u"TX"_s);

    // A patient on file shows his own state, not the remembered one.
    addPatient(db(), Chart, { { u"st"_s, QVariant() } });
    // Opened while "TX" is remembered. The patient's Null state must show as no choice, or the
    // next save would give him a state nobody entered.
    std::unique_ptr<frmPatGeneral> existing = openExisting();
    QCOMPARE(list(*existing, u"cState"_s)->currentIndex(), -1);
}

// Changing the account type of a patient on file asks whether to take over the type's settings. A
// new patient has no settings to lose, and no question is expected.
void tst_frmPatGeneral::accountTypeQuestion_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::newRow("patient on file, yes") << true << int(MsgBoxAnswer::Yes) << 1;
    QTest::newRow("patient on file, no") << true << int(MsgBoxAnswer::No) << 1;
    QTest::newRow("new patient") << false << int(MsgBoxAnswer::No) << 0;
}

void tst_frmPatGeneral::accountTypeQuestion()
{
    QFETCH(bool, existing);
    QFETCH(int, answer);
    QFETCH(int, questions);
    addPatient(db());
    std::unique_ptr<frmPatGeneral> window = existing ? openExisting() : openNew();
    // Set in the new-patient case as well, where no question should use it.
    m_test->boxes().answer(answer);
    QComboBox *types = list(*window, u"cAccountType"_s);
    types->setCurrentIndex(types->findText(u"PI"_s));
    Q_EMIT types->activated(types->currentIndex());
    QCOMPARE(prompts().count(u"Would you like to use the new Account Type settings?"_s), questions);
    // The choice of type stands whatever the answer. The question is about the settings that come
    // with the type, not about the type itself.
    QVERIFY(window->isDirty());
    QCOMPARE(types->currentText(), u"PI"_s);
}

void tst_frmPatGeneral::chartBoxTakesChartCharacters()
{
    std::unique_ptr<frmPatGeneral> window = openNew();
    QComboBox *types = list(*window, u"cChartType"_s);
    types->setCurrentIndex(1);
    Q_EMIT types->activated(1);
    QLineEdit *chart = box(*window, u"cChart"_s);
    QCOMPARE(chart->text(), QString());
    QVERIFY(chart->isVisible());
    // A baseline, so beeps from opening the window do not count.
    const int beeps = m_test->beeps();
    // Seven characters are typed. The letters become capitals, digit, point and hyphen are taken,
    // and the blank and the slash are refused with one beep each: hence "AB1.-" and two beeps.
    QTest::keyClicks(chart, u"ab 1.-/"_s);
    QCOMPARE(chart->text(), u"AB1.-"_s);
    QCOMPARE(m_test->beeps(), beeps + 2);
}

void tst_frmPatGeneral::reminderMessage_data()
{
    QTest::addColumn<QVariant>("message");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("saved");
    // The column counts from 0 and the list shows numbers from 1, so a stored 4 appears as "5" and
    // is saved as 4 again.
    QTest::newRow("fifth message") << QVariant(4) << u"5"_s << 4;
    // A number outside the list falls back to the first message. The same holds for the negative
    // number and the Null below.
    QTest::newRow("past the list") << QVariant(12) << u"1"_s << 0;
    QTest::newRow("negative") << QVariant(-1) << u"1"_s << 0;
    QTest::newRow("Null") << QVariant() << u"1"_s << 0;
}

void tst_frmPatGeneral::reminderMessage()
{
    QFETCH(QVariant, message);
    QFETCH(QString, shown);
    QFETCH(int, saved);
    addPatient(db(), Chart, { { u"VYMsg"_s, message } });
    std::unique_ptr<frmPatGeneral> window = openExisting();
    QCOMPARE(list(*window, u"cVYMsg"_s)->currentText(), shown);
    // Saved without an edit, so the number stored afterwards is the one the list shows: 12 becomes
    // 0.
    QVERIFY(window->UpdateCommand());
    QCOMPARE(stored(db(), u"VYMsg"_s).toInt(), saved);
}

void tst_frmPatGeneral::storedForms()
{
    // The zip code lacks its last four digits and the phone number is Null, to show how incomplete
    // values are filled up.
    addPatient(db(), Chart, { { u"Zip"_s, u"97399"_s }, { u"HPhone"_s, QVariant() } });
    std::unique_ptr<frmPatGeneral> window = openExisting();
    // The box shows a hyphen and blanks in place of the missing digits. The save below stores the
    // blanks but not the hyphen, nine characters in all.
    QCOMPARE(box(*window, u"cZip"_s)->text(), u"97399-    "_s);
    // The zero date passes the required check and is stored as 12/31/9999.
    box(*window, u"cDOB"_s)->setText(u"00-00-0000"_s);
    QVERIFY(window->UpdateCommand());
    QCOMPARE(stored(db(), u"Zip"_s).toString(), u"97399    "_s);
    // An empty phone number is stored as ten blanks, one for each digit, even where the column was
    // Null before.
    QCOMPARE(stored(db(), u"HPhone"_s).toString(), QString(10, u' '));
    QCOMPARE(stored(db(), u"DOB"_s).toDateTime().date(), QDate(9999, 12, 31));

    std::unique_ptr<frmPatGeneral> again = openExisting();
    // The conversion works in both directions: the stored 12/31/9999 is shown as the zero date
    // again, not as a real day.
    QCOMPARE(box(*again, u"cDOB"_s)->text(), u"00-00-0000"_s);
}

void tst_frmPatGeneral::userDefinedPageHidesTheChartBlock()
{
    addPatient(db());
    std::unique_ptr<frmPatGeneral> window = openExisting();
    auto *tabs = field<QTabWidget>(*window, u"cTab"_s);
    QWidget *chartBlock = field<QWidget>(*window, u"Frame_0"_s);
    // Tab 6 is hidden as the window opens. It is counted all the same, so the indexes used below
    // do not shift.
    QVERIFY(!tabs->isTabVisible(6));
    tabs->setCurrentIndex(5);
    // The user-defined page has its own Update button, so the chart block and the window's buttons
    // make way for it.
    QVERIFY(!chartBlock->isVisible());
    QVERIFY(!field<QAbstractButton>(*window, u"cButton_0"_s)->isVisible());
    QVERIFY(!field<QAbstractButton>(*window, u"cButton_1"_s)->isVisible());
    // Leaving the page has to bring them back.
    tabs->setCurrentIndex(4);
    QVERIFY(chartBlock->isVisible());
    QVERIFY(field<QAbstractButton>(*window, u"cButton_1"_s)->isVisible());
}

void tst_frmPatGeneral::birthDateIsSavedAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // after the save
    // A stored date of 6 May 1980, the one the patient starts with, marks a row whose input must
    // be refused.
    QTest::addColumn<QDate>("stored");
    // Eight digits fill month, day and year. After the save the box adds the weekday to a valid
    // date.
    QTest::newRow("the second of January as digits")
        << u"01021990"_s << u"01-02-1990 Tue"_s << QDate(1990, 1, 2);
    QTest::newRow("a January date as digits")
        << u"01151990"_s << u"01-15-1990 Mon"_s << QDate(1990, 1, 15);
    // 1990 is no leap year. The digits stay in the box without a weekday, since they form no date.
    QTest::newRow("29 February of a common year: refused, kept as typed")
        << u"02291990"_s << u"02-29-1990"_s << QDate(1980, 5, 6);
    // With seven digits the last place of the year stays blank, which is the trailing blank in the
    // expected text.
    QTest::newRow("a year one digit short: no valid date, not one in the future")
        << u"0214199"_s << u"02-14-199 "_s << QDate(1980, 5, 6);
}

// The date of birth typed over the one shown and saved with the focus still
// in it: stored as typed, or refused with the field's message, nothing
// stored and the text as typed keeping the focus.
void tst_frmPatGeneral::birthDateIsSavedAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QDate, stored);
    addPatient(db(), Chart);
    std::unique_ptr<frmPatGeneral> window = openExisting();
    // Focus works only in an active window, and the test depends on the field having it.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QLineEdit *birth = box(*window, u"cDOB"_s);
    birth->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(birth->hasFocus());
    // Selects the date shown, so the digits replace it instead of being added to it.
    QTest::keyClick(birth, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(birth, typed);

    const bool refused = stored == QDate(1980, 5, 6);
    // The save is called while the cursor is still in the box. It must check the date itself and
    // cannot rely on the check made when the field is left.
    QCOMPARE(window->UpdateCommand(), !refused);
    QCOMPARE(prompts(), refused ? QStringList { u"Please enter a valid date."_s } : QStringList());
    // The leading colons reach the file's helper function, which the local variable of the same
    // name hides.
    QCOMPARE(::stored(db(), u"DOB"_s).toDateTime().date(), stored);
    QCOMPARE(birth->text(), shown);
    if (refused)
        QTRY_VERIFY(birth->hasFocus());
}

void tst_frmPatGeneral::storedBirthDateIsKept_data()
{
    QTest::addColumn<QDate>("dob");
    // The first argument is the year 199, as it results from a year with one digit missing.
    QTest::newRow("0199-02-14, stored from a year typed short") << QDate(199, 2, 14);
    QTest::newRow("1700-01-01, from an import") << QDate(1700, 1, 1);
}

// A date of birth stored before the first day a date is typed in blocks
// nothing: Tab passes through it without a word and a change of the first
// name is saved with it as stored.
void tst_frmPatGeneral::storedBirthDateIsKept()
{
    QFETCH(QDate, dob);
    addPatient(db(), Chart, { { u"DOB"_s, QDateTime(dob, QTime(0, 0)) } });
    std::unique_ptr<frmPatGeneral> window = openExisting();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QLineEdit *birth = box(*window, u"cDOB"_s);
    birth->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(birth->hasFocus());
    // Leaving the field is what starts its date check. A date that was not edited has to pass it.
    QTest::keyClick(birth, Qt::Key_Tab);
    QTRY_VERIFY(!birth->hasFocus());
    // Gives a message sent through the event loop time to appear. That nothing appears cannot be
    // waited for with a QTRY check.
    QTest::qWait(10);
    QCOMPARE(prompts(), QStringList());

    QLineEdit *first = box(*window, u"cFirstName"_s);
    first->setFocus();
    first->setText(u"Edith"_s);
    QTest::keyClick(first, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(prompts(), QStringList());
    QCOMPARE(::stored(db(), u"First"_s).toString(), u"Edith"_s);
    // The old date must come through the save of another field unchanged, neither refused nor
    // replaced.
    QCOMPARE(::stored(db(), u"DOB"_s).toDateTime().date(), dob);
}

QTEST_MAIN(tst_frmPatGeneral)
#include "tst_frmpatgeneral.moc"
