// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosistest.h"

#include "clinical/diagnosis/frmpatdx.h"
#include "patient/assessmenteditor.h"
#include "platform/db/database.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace DiagnosisTest;

// The diagnosis window's Assessment tab: the assessment editor with the
// grade as a list, the tool panel serving the tab shown, the questions on
// leaving a tab, on closing and before a note.
class tst_DxAssessmentTab : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test takes the rows from the function with the _data ending and runs the test once for
    // each, with init and cleanup around every row, so each row has a session of its own.
    void gradeIsTheListsEntry_data();
    void gradeIsTheListsEntry();
    void gradeCaptionsOfTheClinic();
    void thePanelServesTheTabShown();
    void ctrlSSavesWhatTheTabShows();
    void leavingATabAsks_data();
    void leavingATabAsks();
    void closingAsksAboutEach_data();
    void closingAsksAboutEach();
    void cancelledClosingStopsTheNote();
    void failedSaveOnClosing_data();
    void failedSaveOnClosing();
    void beforeANoteTheSetIsAsked_data();
    void beforeANoteTheSetIsAsked();
    void markedBeforeTheTabIsShown_data();
    void markedBeforeTheTabIsShown();
    void tabWithoutItsCatalogues();

private:
    void addSet(const QString &narrative);
    void addAssessment(const QString &data, const QDateTime &created);
    // The window on the set "Old", its narrative typed as "New" and its
    // assessment as "Edited"; the test deletes it.
    QPointer<frmPatDX> openEdited();
    QStringList assessments();
    QVariantList narratives();
    std::unique_ptr<PatientTestSession> m_test;
};

namespace {

// Two days a week apart, so that it is clear which of two assessments is the newest.
const QDateTime Day1(QDate(2026, 2, 1), QTime(10, 0));
const QDateTime Day2(QDate(2026, 2, 8), QTime(10, 0));
// The tests compare these questions word for word, and by them tell which of the two records was
// asked about.
const QString SaveChanges = u"Would you like to save your changes?"_s;
const QString SaveAssessment = u"Would you like to save changes to Assessment?"_s;

// Looks through all levels below the window. A control that is not found gives null and a warning
// with its name, which shows in the test's log.
template<typename T> T *child(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

QTabWidget *tabs(QWidget *window)
{
    return child<QTabWidget>(window, u"cTab"_s);
}

// The Assessment tab's editor, made as when the tab is first shown.
QWidget *editorOf(QWidget *window)
{
    // The window must be a frmPatDX, or the cast gives null.
    return qobject_cast<frmPatDX *>(window)->assessment();
}

QComboBox *grades(QWidget *window)
{
    return child<QComboBox>(editorOf(window), u"cboProgress"_s);
}

void typeAssessment(QWidget *window, const QString &text)
{
    // The box is reached through editorOf, so an assessment can be typed while the sets are still
    // the tab shown.
    child<QPlainTextEdit>(editorOf(window), u"cCustomAssessment"_s)->setPlainText(text);
}

void typeNarrative(QWidget *window, const QString &text)
{
    child<QPlainTextEdit>(window, u"cNarrative"_s)->setPlainText(text);
}

void press(frmPatDX &window, frmPatDX::Button button)
{
    // A disabled button ignores the click, so a press has an effect only while the panel offers
    // the action.
    QTest::mouseClick(window.button(button), Qt::LeftButton);
}

bool enabled(const frmPatDX &window, frmPatDX::Button button)
{
    return window.button(button)->isEnabled();
}

} // namespace

void tst_DxAssessmentTab::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
    addCatalogue(m_test->db());
    addPlanCatalogues(m_test->db());
}

void tst_DxAssessmentTab::cleanup()
{
    m_test.reset();
}

// The one day given serves as stamp, counter and diagnosis date alike; only the narrative differs
// between tests.
void tst_DxAssessmentTab::addSet(const QString &narrative)
{
    m_test->db().execute(u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"CounterID\", "
                         "\"DxDate\", \"DX1\", \"Narrative\") VALUES (?, ?, ?, ?, 'TST1', ?)"_s,
        { Chart, Day1, Day1, Day1, narrative });
}

void tst_DxAssessmentTab::addAssessment(const QString &data, const QDateTime &created)
{
    // SG_DSD holds other kinds of records too, such as plans under 'P'. The type 'ASMT' is what
    // assessments() selects by.
    m_test->db().execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\", "
                         "\"EnteredBy\") VALUES (?, 'ASMT', ?, ?, 'OLD')"_s,
        { Chart, created, data });
}

QPointer<frmPatDX> tst_DxAssessmentTab::openEdited()
{
    addSet(u"Old"_s);
    // The window leaves its unique_ptr here, and a QPointer does not own it. If the window is
    // deleted on closing, the pointer turns null and the test's own delete does nothing.
    QPointer<frmPatDX> window = openDiagnosis().release();
    typeNarrative(window, u"New"_s);
    typeAssessment(window, u"Edited"_s);
    return window;
}

// Rows come in the order of their record ids, so the last one is the one saved last.
QStringList tst_DxAssessmentTab::assessments()
{
    QStringList result;
    for (const QVariant &data : column(m_test->db(),
             u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = 'ASMT' "
             "ORDER BY \"RecordID\""_s,
             { Chart }))
        result.append(data.toString());
    return result;
}

// Reads what is stored, not what is on screen: an unsaved "New" still gives "Old" here.
QVariantList tst_DxAssessmentTab::narratives()
{
    return column(m_test->db(), u"SELECT \"Narrative\" FROM \"tblDXSet\""_s);
}

void tst_DxAssessmentTab::gradeIsTheListsEntry_data()
{
    QTest::addColumn<QString>("stored"); // the newest assessment, copied by New
    QTest::addColumn<int>("shownGrade");
    QTest::addColumn<int>("chosenGrade"); // -1: none chosen
    QTest::addColumn<QString>("saved");
    // The saved form writes every field, an empty one as a blank, and the typed "  Better " goes
    // into field 6 trimmed.
    QTest::newRow("no grade chosen stores -1")
        << QString() << -1 << -1 << u"<1: ><3:-1><4: ><5: ><6:Better><3101: ><3102: >"_s;
    QTest::newRow("a grade chosen stores its entry")
        << QString() << -1 << 4 << u"<1: ><3:4><4: ><5: ><6:Better><3101: ><3102: >"_s;
    // The new record starts as a copy: CS1, grade 1 and "k" carry over, and only the typed text
    // replaces "Old".
    QTest::newRow("the assessment window's grade is kept")
        << u"<1:CS1><3:1><6:Old><3101:k>"_s << 1 << -1
        << u"<1:CS1><3:1><4: ><5: ><6:Better><3101:k><3102: >"_s;
    QTest::newRow("a stored -1 shows no grade")
        << u"<3:-1>"_s << -1 << -1 << u"<1: ><3:-1><4: ><5: ><6:Better><3101: ><3102: >"_s;
    // Entries run from 0 to 15, so 16 is the first value outside them. Choosing 15 afterwards
    // shows that the last entry can still be saved.
    QTest::newRow("a grade out of range shows none")
        << u"<3:16>"_s << -1 << 15 << u"<1: ><3:15><4: ><5: ><6:Better><3101: ><3102: >"_s;
    // Cutting off the decimals would give 15 and show the last grade; rounding gives 16, which is
    // no entry.
    QTest::newRow("a grade rounding to 16 shows none")
        << u"<3:15.99>"_s << -1 << -1 << u"<1: ><3:-1><4: ><5: ><6:Better><3101: ><3102: >"_s;
}

void tst_DxAssessmentTab::gradeIsTheListsEntry()
{
    QFETCH(QString, stored);
    QFETCH(int, shownGrade);
    QFETCH(int, chosenGrade);
    QFETCH(QString, saved);
    if (!stored.isEmpty())
        addAssessment(stored, Day1);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    tabs(window.get())->setCurrentIndex(frmPatDX::AssessmentTab);
    QCOMPARE(tabs(window.get())->currentIndex(), int(frmPatDX::AssessmentTab));
    // Sixteen grades, with their design captions when none are set up.
    QCOMPARE(grades(window.get())->count(), 16);
    QCOMPARE(grades(window.get())->itemText(15), u"User Defined #15"_s);
    // Index -1 is a combo box without a selection. The option buttons have no such state here:
    // with no grade shown, button 0 is the one expected to be checked.
    QCOMPARE(grades(window.get())->currentIndex(), shownGrade);
    // The option buttons keep a grade of their own; only the list is saved.
    QVERIFY(child<QRadioButton>(window.get(), u"cProgress_" + QString::number(qMax(shownGrade, 0)))
                ->isChecked());

    // Changing the index from code does not send activated, which Qt keeps for a choice by the
    // user, so the test sends it as a user's pick would.
    if (chosenGrade >= 0) {
        grades(window.get())->setCurrentIndex(chosenGrade);
        Q_EMIT grades(window.get())->activated(chosenGrade);
    }
    typeAssessment(window.get(), u"  Better "_s);
    press(*window, frmPatDX::SaveSet);
    const QStringList rows = assessments();
    // Saving adds a record and leaves the one it was copied from as it was, so a stored assessment
    // makes two.
    QCOMPARE(rows.size(), stored.isEmpty() ? 1 : 2);
    QCOMPARE(rows.constLast(), saved);
    if (!stored.isEmpty())
        QCOMPARE(rows.constFirst(), stored);
    QVERIFY(!window->isDirty());
}

void tst_DxAssessmentTab::gradeCaptionsOfTheClinic()
{
    // Fewer captions than grades: the others keep their design captions.
    m_test->db().execute(u"DELETE FROM \"SG_DGI\" WHERE \"GI_TYPE\" = 'ASMTRADIOS'"_s);
    // The captions are one text parted by "~": three here, for entries 0 to 2. They are stored
    // before the window opens, so that the editor finds them when it is made.
    m_test->db().execute(u"INSERT INTO \"SG_DGI\" (\"GI_TYPE\", \"GI_DATA\", "
                         "\"ReplicationModified\") VALUES ('ASMTRADIOS', ?, ?)"_s,
        { u"Worse~Same~Better"_s, Day1 });
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    QComboBox *list = grades(window.get());
    QCOMPARE(list->count(), 16);
    QCOMPARE(list->itemText(0), u"Worse"_s);
    QCOMPARE(list->itemText(2), u"Better"_s);
    // Entry 3 is the first without a caption of the clinic; its design caption is "4".
    QCOMPARE(list->itemText(3), u"4"_s);
    QCOMPARE(list->itemText(15), u"User Defined #15"_s);
    // The option buttons take the clinic's captions as well as the list.
    QCOMPARE(child<QRadioButton>(window.get(), u"cProgress_1"_s)->text(), u"Same"_s);
}

void tst_DxAssessmentTab::thePanelServesTheTabShown()
{
    addSet(u"Old"_s);
    addAssessment(u"<6:First>"_s, Day1);
    addAssessment(u"<6:Second>"_s, Day2);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    // The stored set is shown at first and can be deleted, which the Assessment tab must change.
    QVERIFY(enabled(*window, frmPatDX::DeleteSet));
    tabs(window.get())->setCurrentIndex(frmPatDX::AssessmentTab);
    QCOMPARE(window->button(frmPatDX::NewSet)->toolTip(), u"Create a new Assessment"_s);
    // "New Assessment", a copy of the newest, is shown: nothing to delete.
    QVERIFY(enabled(*window, frmPatDX::NewSet));
    QVERIFY(!enabled(*window, frmPatDX::DeleteSet));
    QVERIFY(!enabled(*window, frmPatDX::SaveSet));
    QVERIFY(!enabled(*window, frmPatDX::UndoSet));

    typeAssessment(window.get(), u"Edited"_s);
    QVERIFY(enabled(*window, frmPatDX::SaveSet));
    QVERIFY(enabled(*window, frmPatDX::UndoSet));
    press(*window, frmPatDX::UndoSet);
    // Undo goes back to the copy of the newest record, not to an empty one. "<6:Second>" comes out
    // with all its fields written, and with -1 for the grade it did not have.
    QCOMPARE(
        window->assessment()->recordData(), u"<1: ><3:-1><4: ><5: ><6:Second><3101: ><3102: >"_s);
    QVERIFY(!enabled(*window, frmPatDX::SaveSet));
    QVERIFY(!enabled(*window, frmPatDX::UndoSet));
    QVERIFY(!window->isDirty());

    // A stored record can be deleted; the set stays.
    child<QComboBox>(window.get(), u"cIndex"_s)->setCurrentIndex(2);
    QVERIFY(enabled(*window, frmPatDX::DeleteSet));
    // The answer is queued before the press, because the question comes up while the click is
    // being handled.
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    press(*window, frmPatDX::DeleteSet);
    QVERIFY(m_test->prompts().constLast().contains(u"Assessment "_s));
    // "Second" is what remains, so entry 2 of the index list was the older record.
    QCOMPARE(assessments(), QStringList { u"<6:Second>"_s });
    QCOMPARE(narratives().size(), 1);

    // Back on the sets, the panel follows the set again.
    tabs(window.get())->setCurrentIndex(frmPatDX::SetsTab);
    QCOMPARE(window->button(frmPatDX::NewSet)->toolTip(), u"Create a new Diagnosis set"_s);
    // Delete was used on the assessment, yet the set is still there to delete; it was not changed,
    // so there is nothing to save.
    QVERIFY(enabled(*window, frmPatDX::DeleteSet));
    QVERIFY(!enabled(*window, frmPatDX::SaveSet));
}

void tst_DxAssessmentTab::ctrlSSavesWhatTheTabShows()
{
    addSet(u"Old"_s);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    tabs(window.get())->setCurrentIndex(frmPatDX::AssessmentTab);
    auto *typed = child<QPlainTextEdit>(window.get(), u"cCustomAssessment"_s);
    // The key is sent to the text box itself, so the shortcut has to work while the user is
    // typing.
    typed->setFocus();
    typed->setPlainText(u"Improving"_s);
    QTest::keyClick(typed, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(assessments().size(), 1);
    QVERIFY(assessments().constFirst().contains(u"<6:Improving>"_s));
    QVERIFY(!window->isDirty());

    tabs(window.get())->setCurrentIndex(frmPatDX::SetsTab);
    auto *narrative = child<QPlainTextEdit>(window.get(), u"cNarrative"_s);
    narrative->setFocus();
    narrative->setPlainText(u"New"_s);
    QTest::keyClick(narrative, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(narratives(), QVariantList { u"New"_s });
    // Still one assessment: the second Ctrl+S saved the set alone.
    QCOMPARE(assessments().size(), 1);
    // Both edits were saved before the tab was left or the test ended, so no question came up.
    QVERIFY(m_test->prompts().isEmpty());
}

void tst_DxAssessmentTab::leavingATabAsks_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("narrative");
    QTest::addColumn<int>("assessmentsStored");
    // The columns are declared as int, and Qt Test wants values of exactly the column's type, so
    // the tab numbers are copied into ints.
    const int sets = frmPatDX::SetsTab;
    const int assessment = frmPatDX::AssessmentTab;
    QTest::newRow("changed set, Yes saves it")
        << sets << true << int(MsgBoxAnswer::Yes) << SaveChanges << assessment << u"New"_s << 0;
    // Going on with No leaves "Old" stored and the set unchanged again.
    QTest::newRow("changed set, No drops its changes")
        << sets << true << int(MsgBoxAnswer::No) << SaveChanges << assessment << u"Old"_s << 0;
    // The tab shown stays the sets' tab. "Old" is the stored narrative; the typed one is still
    // waiting in the window.
    QTest::newRow("changed set, the box closed stays")
        << sets << true << int(MsgBoxAnswer::Cancel) << SaveChanges << sets << u"Old"_s << 0;
    QTest::newRow("edited assessment, Yes saves it")
        << assessment << true << int(MsgBoxAnswer::Yes) << SaveAssessment << sets << u"Old"_s << 1;
    QTest::newRow("edited assessment, No drops the edits")
        << assessment << true << int(MsgBoxAnswer::No) << SaveAssessment << sets << u"Old"_s << 0;
    // With an empty question no answer is queued, so the Yes in this row is not used.
    QTest::newRow("unchanged assessment, no question")
        << assessment << false << int(MsgBoxAnswer::Yes) << QString() << sets << u"Old"_s << 0;
}

void tst_DxAssessmentTab::leavingATabAsks()
{
    QFETCH(int, from);
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(int, shown);
    QFETCH(QString, narrative);
    QFETCH(int, assessmentsStored);
    addSet(u"Old"_s);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    // The starting tab is chosen before anything is typed; after an edit to the set this change of
    // tab would itself ask.
    tabs(window.get())->setCurrentIndex(from);
    if (edited && from == frmPatDX::SetsTab)
        typeNarrative(window.get(), u"New"_s);
    if (edited && from == frmPatDX::AssessmentTab)
        typeAssessment(window.get(), u"Edited"_s);
    if (!question.isEmpty())
        m_test->boxes().answer(answer);
    // The two tabs are numbered 0 and 1, so 1 - from is the other one.
    tabs(window.get())->setCurrentIndex(1 - from);

    // The whole list is compared, so a second question or an unexpected message fails the test
    // too.
    QCOMPARE(m_test->prompts(), question.isEmpty() ? QStringList() : QStringList { question });
    QCOMPARE(tabs(window.get())->currentIndex(), shown);
    QCOMPARE(narratives(), QVariantList { narrative });
    QCOMPARE(assessments().size(), assessmentsStored);
    if (from == frmPatDX::AssessmentTab) {
        // Saved or dropped, the tab holds no unsaved edits any more.
        QVERIFY(!window->isDirty());
        // No assessment was stored beforehand, so after No the box returns to the empty new one;
        // after Yes it shows the text just saved.
        QCOMPARE(child<QPlainTextEdit>(window.get(), u"cCustomAssessment"_s)->toPlainText(),
            assessmentsStored ? u"Edited"_s : QString());
    } else {
        // Yes and No both settle the set and move on. Only the closed box leaves the set changed,
        // and then the sets' tab is still shown.
        QCOMPARE(window->isSetChanged(), shown == frmPatDX::SetsTab);
    }
}

// The answers are used in the order queued: the set is asked about first, then the assessment.
void tst_DxAssessmentTab::closingAsksAboutEach_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("narrative");
    QTest::addColumn<int>("assessmentsStored");
    const int yes = MsgBoxAnswer::Yes;
    const int no = MsgBoxAnswer::No;
    const int cancel = MsgBoxAnswer::Cancel;
    QTest::newRow("Yes to both saves both")
        << QList<int> { yes, yes } << QStringList { SaveChanges, SaveAssessment } << true
        << u"New"_s << 1;
    QTest::newRow("No to the set, Yes to the assessment")
        << QList<int> { no, yes } << QStringList { SaveChanges, SaveAssessment } << true << u"Old"_s
        << 1;
    QTest::newRow("No to both closes without saving")
        << QList<int> { no, no } << QStringList { SaveChanges, SaveAssessment } << true << u"Old"_s
        << 0;
    // Cancel at the first question ends the closing, so the assessment's question does not come
    // up.
    QTest::newRow("Cancel at the set keeps everything")
        << QList<int> { cancel } << QStringList { SaveChanges } << false << u"Old"_s << 0;
    // The set was saved before the second question, and Cancel there does not take that back:
    // "New" stays stored.
    QTest::newRow("Cancel at the assessment keeps the window")
        << QList<int> { yes, cancel } << QStringList { SaveChanges, SaveAssessment } << false
        << u"New"_s << 0;
}

void tst_DxAssessmentTab::closingAsksAboutEach()
{
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, closed);
    QFETCH(QString, narrative);
    QFETCH(int, assessmentsStored);
    addSet(u"Old"_s);
    QPointer<frmPatDX> window = openDiagnosis().release();
    typeNarrative(window, u"New"_s);
    typeAssessment(window, u"Edited"_s);
    // Both edits must be pending before the closing, or a missing question would prove nothing.
    QVERIFY(window->isSetChanged());
    QVERIFY(window->isDirty());
    for (int answer : std::as_const(answers))
        m_test->boxes().answer(answer);
    // closeWindow returns false when the window stays open.
    QCOMPARE(window->closeWindow(), closed);
    QCOMPARE(m_test->prompts(), questions);
    QCOMPARE(narratives(), QVariantList { narrative });
    QCOMPARE(assessments().size(), assessmentsStored);
    // A window that stayed open belongs to the test and is deleted here; for one already gone the
    // QPointer is null, and deleting null does nothing.
    delete window.data();
}

void tst_DxAssessmentTab::cancelledClosingStopsTheNote()
{
    // Before a note is written each window is saved, then closed; the set
    // is asked about at the closing, and Cancel there stops the note.
    addSet(u"Old"_s);
    QPointer<frmPatDX> window = openDiagnosis().release();
    typeNarrative(window, u"New"_s);
    typeAssessment(window, u"Edited"_s);
    // Update saves the assessment alone and without a question. The set's edit stays pending, as
    // the stored "Old" shows.
    QVERIFY(window->Update());
    QCOMPARE(assessments().size(), 1);
    QCOMPARE(narratives(), QVariantList { u"Old"_s });
    m_test->boxes().answer(MsgBoxAnswer::Cancel);
    QVERIFY(!window->closeWindow());
    // The assessment was saved by Update, so the set's question is the only one.
    QCOMPARE(m_test->prompts(), QStringList { SaveChanges });
    QVERIFY(window->isVisible());
    delete window.data();
}

void tst_DxAssessmentTab::failedSaveOnClosing_data()
{
    QTest::addColumn<bool>("setFails");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QString>("narrative");
    // A set that cannot be saved ends the closing at once, as Cancel would.
    QTest::newRow("the set's save fails: the assessment is not asked about")
        << true << QStringList { SaveChanges } << u"Old"_s;
    QTest::newRow("the assessment's save fails: the set stays saved")
        << false << QStringList { SaveChanges, SaveAssessment } << u"New"_s;
}

void tst_DxAssessmentTab::failedSaveOnClosing()
{
    QFETCH(bool, setFails);
    QFETCH(QStringList, questions);
    QFETCH(QString, narrative);
    QPointer<frmPatDX> window = openEdited();
    Db::Database &db = m_test->db();
    // Each failure is forced where only one record meets it: "many" is no number of visits, which
    // stops the set, and with SG_DSD renamed the assessment has no table to go to.
    if (setFails)
        child<QLineEdit>(window, u"cDxVisitsAllowed"_s)->setText(u"many"_s);
    else
        db.execute(u"ALTER TABLE \"SG_DSD\" RENAME TO \"SG_DSD_Away\""_s);
    // Two answers are queued for both rows; when the set fails, the second is left over.
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    // The result is kept and checked only after the table has its name back, because a failing
    // check leaves the function at once and assessments() reads that table.
    const bool closed = window->closeWindow();
    if (!setFails)
        db.execute(u"ALTER TABLE \"SG_DSD_Away\" RENAME TO \"SG_DSD\""_s);

    QVERIFY(!closed);
    QVERIFY(window->isVisible());
    // Only the first two prompts are compared, since the message about the failed assessment comes
    // after its question.
    QCOMPARE(m_test->prompts().mid(0, 2), questions);
    QCOMPARE(narratives(), QVariantList { narrative });
    QVERIFY(assessments().isEmpty());
    // What was not saved is still modified, and on screen.
    QCOMPARE(window->isSetChanged(), setFails);
    QVERIFY(window->record().isModified());
    QCOMPARE(child<QPlainTextEdit>(window, u"cCustomAssessment"_s)->toPlainText(), u"Edited"_s);
    if (!setFails) {
        // On failure the whole list of prompts is printed, to show which message came instead.
        QVERIFY2(m_test->prompts().join(u'|').contains(u"Unable to update assessment record."_s),
            qPrintable(m_test->prompts().join(u'|')));
    }
    delete window.data();
}

// saveBeforeNote asks about the set only. The assessment is saved unasked, unless Cancel stops
// everything first.
void tst_DxAssessmentTab::beforeANoteTheSetIsAsked_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("noteGoesOn");
    QTest::addColumn<QString>("narrative");
    QTest::addColumn<int>("assessmentsStored");
    QTest::newRow("Yes saves the set, the assessment without a question")
        << int(MsgBoxAnswer::Yes) << true << u"New"_s << 1;
    // No concerns the set alone; the assessment is stored all the same.
    QTest::newRow("No drops the set's changes") << int(MsgBoxAnswer::No) << true << u"Old"_s << 1;
    // The set is asked about before anything is saved, so Cancel leaves both records as stored and
    // both edits in the window.
    QTest::newRow("Cancel stops the note and keeps both")
        << int(MsgBoxAnswer::Cancel) << false << u"Old"_s << 0;
}

void tst_DxAssessmentTab::beforeANoteTheSetIsAsked()
{
    QFETCH(int, answer);
    QFETCH(bool, noteGoesOn);
    QFETCH(QString, narrative);
    QFETCH(int, assessmentsStored);
    QPointer<frmPatDX> window = openEdited();
    // One answer is enough for the whole test; a second question would find none queued.
    m_test->boxes().answer(answer);
    QCOMPARE(window->saveBeforeNote(), noteGoesOn);
    QCOMPARE(m_test->prompts(), QStringList { SaveChanges });
    QCOMPARE(narratives(), QVariantList { narrative });
    QCOMPARE(assessments().size(), assessmentsStored);
    // Then the window closes without a further question, or stays as it was.
    QCOMPARE(window->isDirty(), !noteGoesOn);
    if (noteGoesOn)
        QVERIFY(window->closeWindow());
    // Counted after the closing, so the set's question is still the only one.
    QCOMPARE(m_test->prompts().size(), 1);
    delete window.data();
}

void tst_DxAssessmentTab::markedBeforeTheTabIsShown_data()
{
    QTest::addColumn<int>("answer"); // -1: saved by the frame's Update
    QTest::addColumn<QStringList>("stored");
    // These are parts to look for, not whole records: the copy is saved with all its fields, while
    // the two stored by the test have only field 6.
    QTest::newRow("Update stores New Assessment, a copy of the newest")
        << -1 << QStringList { u"<6:First>"_s, u"<6:Second>"_s, u"<6:Second>"_s };
    QTest::newRow("Yes on closing stores it") << int(
        MsgBoxAnswer::Yes) << QStringList { u"<6:First>"_s, u"<6:Second>"_s, u"<6:Second>"_s };
    QTest::newRow("No on closing stores nothing")
        << int(MsgBoxAnswer::No) << QStringList { u"<6:First>"_s, u"<6:Second>"_s };
}

void tst_DxAssessmentTab::markedBeforeTheTabIsShown()
{
    // The window's record is the assessment also before its tab was shown:
    // marked modified, it is saved as the tab would have shown it.
    QFETCH(int, answer);
    QFETCH(QStringList, stored);
    addSet(u"Old"_s);
    addAssessment(u"<6:First>"_s, Day1);
    addAssessment(u"<6:Second>"_s, Day2);
    QPointer<frmPatDX> window = openDiagnosis().release();
    // The tool tip is noted while the sets are shown, to compare with it after the save.
    const QString setsTip = window->button(frmPatDX::NewSet)->toolTip();
    // Nothing is typed and the Assessment tab is not opened, so the mark alone makes the window
    // dirty.
    window->markModified();
    QVERIFY(window->isDirty());
    if (answer < 0) {
        // Saving needs the editor's contents although its tab was not shown. The checks below make
        // sure that this does not turn the tool panel over to the assessment.
        QVERIFY(window->Update());
        QVERIFY(!window->isDirty());
        // The sets stay shown, the panel serving them.
        QCOMPARE(tabs(window)->currentIndex(), int(frmPatDX::SetsTab));
        QCOMPARE(window->button(frmPatDX::NewSet)->toolTip(), setsTip);
        QVERIFY(enabled(*window, frmPatDX::DeleteSet));
    } else {
        m_test->boxes().answer(answer);
        QVERIFY(window->closeWindow());
        QCOMPARE(m_test->prompts(), QStringList { SaveAssessment });
    }
    const QStringList rows = assessments();
    // The sizes are compared first; a difference ends the test before the loop can read past the
    // end of stored.
    QCOMPARE(rows.size(), stored.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        QVERIFY2(rows.at(i).contains(stored.at(i)), qPrintable(rows.at(i)));
    // The mark belongs to the assessment, so the set is neither asked about nor written.
    QCOMPARE(narratives(), QVariantList { u"Old"_s });
    delete window.data();
}

void tst_DxAssessmentTab::tabWithoutItsCatalogues()
{
    // Without the care statuses the assessment cannot be shown: the user is
    // told, the tab goes off and the sets stay shown and usable.
    addSet(u"Old"_s);
    // The table is away before the tab is first shown, which is when its editor is made.
    m_test->db().execute(u"ALTER TABLE \"tblSGVCareStatus\" RENAME TO \"tblSGVCareStatusAway\""_s);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    tabs(window.get())->setCurrentIndex(frmPatDX::AssessmentTab);
    // The name is put back before the checks, so that a failing one cannot leave the table
    // renamed.
    m_test->db().execute(u"ALTER TABLE \"tblSGVCareStatusAway\" RENAME TO \"tblSGVCareStatus\""_s);
    QVERIFY2(m_test->prompts().join(u'|').contains(u"Unable to load assessment window."_s),
        qPrintable(m_test->prompts().join(u'|')));
    QCOMPARE(tabs(window.get())->currentIndex(), int(frmPatDX::SetsTab));
    // Switched off, the tab cannot be chosen again in this window.
    QVERIFY(!tabs(window.get())->isTabEnabled(frmPatDX::AssessmentTab));
    QCOMPARE(window->button(frmPatDX::NewSet)->toolTip(), u"Create a new Diagnosis set"_s);
    // Typing and saving a set must still work after the failed load, through the same tool panel.
    typeNarrative(window.get(), u"New"_s);
    press(*window, frmPatDX::SaveSet);
    QCOMPARE(narratives(), QVariantList { u"New"_s });
    QVERIFY(assessments().isEmpty());
}

QTEST_MAIN(tst_DxAssessmentTab)
#include "tst_dxassessmenttab.moc"
