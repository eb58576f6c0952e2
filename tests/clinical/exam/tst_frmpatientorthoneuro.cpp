// SPDX-License-Identifier: GPL-2.0-or-later
#include "examwindowtest.h"
#include "patient/heldvisitrecord.h"
#include "patient/patienttestsession.h"

#include "core/datasession.h"

#include "clinical/exam/frmpatientorthoneuro.h"
#include "clinical/exam/ontest.h"
#include "clinical/exam/testfindings.h"
#include "core/msgbox.h"
#include "platform/widgets/flexgrid.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using ExamWindowTest::child;

// The orthopaedic and neurological test window: tests picked from the
// catalogue, edited, applied to the summary and stored as "ON" exams.
class tst_frmPatientOrthoNeuro : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void catalogueTree();
    void rightButtonShowsTheTestMenu();
    void recordingATestStoresTheExam();
    void tabReachesTheEditorAfterTheTestButtons();
    void applyingAgainReplacesInPlace();
    void anExamWithoutTestsIsNotStored();
    void storedExamsShowAndRepeat();
    void aDeletedTestIsKeptAndOffersRemoval();
    void unappliedEditsAreAppliedBeforeAnotherTest();
    void aFailedSaveKeepsTheExamShown();
    void repeatAfterSavingCopiesTheSavedExam();
    void deletingAnEditedExamDropsItsEdits();

private:
    // The description and finding columns of the summary, row by row.
    static QStringList summary(frmPatientOrthoNeuro *window);
    // Records the test as positive on the left with a local response.
    static void recordPositive(
        frmPatientOrthoNeuro *window, const QString &id, const QString &local);

    std::unique_ptr<PatientTestSession> m_test;
};

namespace {

const QString Chart = u"ON-1"_s;

std::unique_ptr<frmPatientOrthoNeuro> open()
{
    return ExamWindowTest::openAs<frmPatientOrthoNeuro>(u"OrthoNeuro"_s, Chart);
}

QStringList records()
{
    return ExamWindowTest::records(*DataSession::current()->gPublicDB, Chart, u"ON"_s);
}

// The default date serves tests where age does not matter. A test with two exams passes a later
// date to set which one is listed first.
void addRecord(
    const QString &data, const QDateTime &created = QDateTime(QDate(2026, 2, 1), QTime(9, 0)))
{
    ExamWindowTest::addRecord(*DataSession::current()->gPublicDB, Chart, u"ON"_s, data, created);
}

QString c(int code)
{
    return TestFindings::codeChar(code);
}

} // namespace

void tst_frmPatientOrthoNeuro::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
}

void tst_frmPatientOrthoNeuro::cleanup()
{
    m_test.reset();
}

QStringList tst_frmPatientOrthoNeuro::summary(frmPatientOrthoNeuro *window)
{
    auto *grid = child<FlexGrid>(window, u"cExamFinding"_s);
    QStringList rows;
    // Starts below the header rows. A test's name and its findings stand on rows of their own, so
    // joining the two columns gives the one text of each row.
    for (int row = grid->fixedRows(); row < grid->rows(); ++row)
        rows.append(grid->textMatrix(row, frmPatientOrthoNeuro::ColDescription)
            + grid->textMatrix(row, frmPatientOrthoNeuro::ColFinding));
    return rows;
}

void tst_frmPatientOrthoNeuro::recordPositive(
    frmPatientOrthoNeuro *window, const QString &id, const QString &local)
{
    // A failed check returns from this helper only, and the calling test goes on to its next line.
    QVERIFY(window->pickTest(id));
    ONTest *editor = window->testEditor();
    child<QRadioButton>(editor, u"optPositive"_s)->click();
    auto *side = child<QComboBox>(editor, u"cboSide"_s);
    side->setCurrentIndex(side->findText(u"Left"_s));
    auto *field = child<QLineEdit>(editor, u"txtLocal"_s);
    field->setText(local);
    // QLineEdit sends textEdited for typing but not for setText(), so it is sent by hand to make
    // the text count as a user's edit.
    emit field->textEdited(local);
}

void tst_frmPatientOrthoNeuro::catalogueTree()
{
    auto window = open();
    auto *tree = child<QTreeWidget>(window.get(), u"tvwAvailTest"_s);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    QCOMPARE(root->text(0), u"Available Tests"_s);
    // The starter catalogue, by group, groups first.
    QCOMPARE(root->child(0)->text(0), u"Cervical Spine"_s);
    QCOMPARE(root->child(0)->child(1)->text(0), u"Spurling's test"_s);
    const int groups = root->childCount();
    // The flat view lists the tests under the root, a test in two groups once.
    child<QToolButton>(window.get(), u"cToggleFolder"_s)->click();
    // The flat list has no branches below the tests, so there is nothing to expand.
    QVERIFY(!child<QToolButton>(window.get(), u"cExpandAll"_s)->isEnabled());
    // The root is fetched again because the switch may have rebuilt the tree. The assignment
    // inside the check is meant: it stops the test if there is no root.
    QVERIFY(root = tree->topLevelItem(0));
    QVERIFY(root->childCount() > groups);
    QCOMPARE(root->child(0)->childCount(), 0);
    // This test stands in two groups of the catalogue, so a flat list that only joined the groups
    // would count 2.
    int valsalva = 0;
    for (int i = 0; i < root->childCount(); ++i)
        valsalva += root->child(i)->text(0) == u"Valsalva maneuver"_s;
    QCOMPARE(valsalva, 1);
}

void tst_frmPatientOrthoNeuro::rightButtonShowsTheTestMenu()
{
    auto window = open();
    auto *tree = child<QTreeWidget>(window.get(), u"tvwAvailTest"_s);
    QVERIFY(fakeShell().testMenuOrigins.isEmpty());
    QContextMenuEvent click(
        QContextMenuEvent::Mouse, QPoint(20, 10), tree->viewport()->mapToGlobal(QPoint(20, 10)));
    // The event goes to the viewport, where a scrolling view receives its mouse events, but the
    // menu must be asked for with the tree itself as origin.
    QCoreApplication::sendEvent(tree->viewport(), &click);
    QCOMPARE(fakeShell().testMenuOrigins.size(), 1);
    QCOMPARE(fakeShell().testMenuOrigins.constFirst().data(), tree);
}

void tst_frmPatientOrthoNeuro::recordingATestStoresTheExam()
{
    auto window = open();
    auto *tabs = child<QTabWidget>(window.get(), u"cTab"_s);
    // The second tab is for editing a test and stays closed until one is picked.
    QVERIFY(!tabs->isTabEnabled(1));
    recordPositive(window.get(), u"ON-SLR"_s, u"sharp"_s);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(tabs->tabText(1), u"Straight leg raise"_s);
    QVERIFY(child<QToolButton>(window.get(), u"cTBTestButton_0"_s)->isEnabled());
    // The test is not in the exam yet, so it can be applied but not removed.
    QVERIFY(!child<QToolButton>(window.get(), u"cTBTestButton_1"_s)->isEnabled());
    child<QToolButton>(window.get(), u"cTBTestButton_0"_s)->click();
    QVERIFY(window->isDirty());
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(summary(window.get()),
        QStringList({ u"Straight leg raise"_s, u"Positive on the left"_s,
            u"     Local response of sharp"_s }));
    QVERIFY(window->Update());
    // The id comes first, then the two result characters, then the local response. The degrees and
    // the radicular response follow as empty fields, so the tildes stay.
    QCOMPARE(records(), QStringList { u"<ON-SLR~"_s + c(138) + c(145) + u"~sharp~~~~>"_s });

    // Reopened, the stored exam is in the picker and shows again.
    window = open();
    auto *picker = child<QComboBox>(window.get(), u"cIndex"_s);
    QCOMPARE(picker->count(), 2);
    QCOMPARE(picker->currentText(), u"New Exam"_s);
    // A new exam here starts empty even when the chart has a stored one. Copying takes the repeat
    // button.
    QVERIFY(summary(window.get()).isEmpty());
    picker->setCurrentIndex(1);
    QCOMPARE(summary(window.get()).first(), u"Straight leg raise"_s);
    // The test loads with its stored result and can be removed.
    QVERIFY(window->pickTest(u"ON-SLR"_s));
    QVERIFY(child<QToolButton>(window.get(), u"cTBTestButton_1"_s)->isEnabled());
    QVERIFY(child<QRadioButton>(window->testEditor(), u"optPositive"_s)->isChecked());
    QCOMPARE(child<QLineEdit>(window->testEditor(), u"txtLocal"_s)->text(), u"sharp"_s);
}

void tst_frmPatientOrthoNeuro::tabReachesTheEditorAfterTheTestButtons()
{
    // The editor's controls are made when the first test is picked, by then
    // in a window among others; Tab still reaches them right after the test
    // tab's buttons, in the editor's own order.
    QWidget host;
    // Declared after the host on purpose: it is destroyed first and takes itself out of the host,
    // which would otherwise delete it a second time.
    auto window = open();
    window->setParent(&host);
    // Comes after the window in the tab order. Editor controls simply added at the end of the
    // chain would follow this field, and its name would turn up in the list compared.
    auto *after = new QLineEdit(&host);
    after->setObjectName(u"after"_s);
    QVERIFY(window->pickTest(u"ON-SLR"_s));
    const QStringList editorOrder = { u"optNotTested"_s, u"optNegative"_s, u"optPositive"_s,
        u"cboSide"_s, u"txtLocal"_s, u"txtDegree"_s, u"txtRadicular"_s, u"cboLeftFinding"_s,
        u"cboLeftGrade"_s, u"cboRightFinding"_s, u"cboRightGrade"_s, u"tblMeasured"_s,
        u"cBodyView"_s, u"cboRegion"_s, u"cboRegionFinding"_s, u"txtSensation"_s,
        u"cmdMarkRegion"_s, u"cmdRemoveRegion"_s, u"lstRegions"_s };
    QWidget *buttons = child<QToolButton>(window.get(), u"cTBTestButton_2"_s);
    QStringList order;
    // The focus chain is a ring, so the walk ends when it is back at the button or has collected
    // as many names as expected.
    for (QWidget *next = buttons->nextInFocusChain();
         next != buttons && order.size() < editorOrder.size(); next = next->nextInFocusChain()) {
        const QString name = next->objectName();
        // Leaves out widgets that Tab does not stop at, those without a name, and the inner parts
        // Qt names with "qt_".
        if ((next->focusPolicy() & Qt::TabFocus) && !name.isEmpty() && !name.startsWith(u"qt_"))
            order.append(name);
    }
    QCOMPARE(order, editorOrder);
}

void tst_frmPatientOrthoNeuro::applyingAgainReplacesInPlace()
{
    auto window = open();
    recordPositive(window.get(), u"ON-SLR"_s, u"sharp"_s);
    window->ApplyTest();
    recordPositive(window.get(), u"ON-KEMP"_s, u"dull"_s);
    window->ApplyTest();
    // The first test is recorded again after the second. Its new result must take the old one's
    // place at the top, neither moving to the end nor appearing twice.
    recordPositive(window.get(), u"ON-SLR"_s, u"burning"_s);
    window->ApplyTest();
    QCOMPARE(summary(window.get()),
        QStringList({ u"Straight leg raise"_s, u"Positive on the left"_s,
            u"     Local response of burning"_s, u"Kemp's test"_s, u"Positive on the left"_s,
            u"     Local response of dull"_s }));
}

void tst_frmPatientOrthoNeuro::anExamWithoutTestsIsNotStored()
{
    addRecord(u"<ON-KEMP~"_s + c(139) + u">"_s);
    auto window = open();
    // Marks the window as edited with no test in the exam. Update() then succeeds and clears the
    // mark but writes nothing.
    window->markModified();
    QVERIFY(window->Update());
    QVERIFY(!window->isDirty());
    QCOMPARE(records().size(), 1);
    // Removing the only test of a stored exam leaves it as it was.
    child<QComboBox>(window.get(), u"cIndex"_s)->setCurrentIndex(1);
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    // Removal works on the current row of the summary. Row 1 is the first below the header and
    // belongs to the only test.
    child<FlexGrid>(window.get(), u"cExamFinding"_s)->setCurrentCell(1, 2);
    window->RemoveTest();
    QVERIFY(summary(window.get()).isEmpty());
    QVERIFY(window->Update());
    QCOMPARE(records(), QStringList { u"<ON-KEMP~"_s + c(139) + u">"_s });
}

void tst_frmPatientOrthoNeuro::storedExamsShowAndRepeat()
{
    // A reflex stores its grade between the finding and the side: 142, "1" and 145 read
    // "Diminished grade 1 on the left".
    const QString stored = u"<ON-KEMP~"_s + c(139) + c(146) + u"><ON-DTRPATELLA~"_s + c(142)
        + u"1"_s + c(145) + u">"_s;
    addRecord(stored);
    auto window = open();
    auto *picker = child<QComboBox>(window.get(), u"cIndex"_s);
    // The new exam is showing, and it cannot be repeated.
    QVERIFY(!child<QToolButton>(window.get(), u"cTBPrevExamButton_1"_s)->isEnabled());
    picker->setCurrentIndex(1);
    QCOMPARE(summary(window.get()),
        QStringList({ u"Kemp's test"_s, u"Negative on the right"_s, u"Patellar reflex (L4)"_s,
            u"Diminished grade 1 on the left"_s }));
    QVERIFY(child<QToolButton>(window.get(), u"cTBPrevExamButton_3"_s)->isEnabled());
    // Repeating copies the exam into a new one, stored as it was.
    child<QToolButton>(window.get(), u"cTBPrevExamButton_1"_s)->click();
    QCOMPARE(picker->currentIndex(), 0);
    // The copy counts as an edit at once, so it is stored even if the user changes nothing.
    QVERIFY(window->isDirty());
    QVERIFY(window->Update());
    QCOMPARE(records(), QStringList({ stored, stored }));
}

void tst_frmPatientOrthoNeuro::aDeletedTestIsKeptAndOffersRemoval()
{
    const QString stored = u"<GONE~"_s + c(136) + c(147) + u">"_s;
    addRecord(stored);
    auto window = open();
    child<QComboBox>(window.get(), u"cIndex"_s)->setCurrentIndex(1);
    QCOMPARE(
        summary(window.get()), QStringList({ u"<Test was deleted.>"_s, u"Present bilaterally"_s }));
    // Saved again unchanged.
    window->markModified();
    QVERIFY(window->Update());
    // The summary shows a placeholder for the name, but the id and result are kept, so saving
    // writes the same text back.
    QCOMPARE(records(), QStringList { stored });
    // Row 2 is the finding line and not the name line, so editing must work from either row of a
    // test.
    child<FlexGrid>(window.get(), u"cExamFinding"_s)->setCurrentCell(2, 4);
    // Answers are used in the order queued: OK for the notice, then No for the offer to remove.
    m_test->boxes().answer(MsgBoxAnswer::OK);
    m_test->boxes().answer(MsgBoxAnswer::No);
    window->EditTest();
    QCOMPARE(m_test->prompts(),
        QStringList({ u"Unable to edit this test.  Test information was deleted."_s,
            u"Do you want to remove <Test was deleted.> from the current exam?"_s }));
    QCOMPARE(summary(window.get()).size(), 2);
}

void tst_frmPatientOrthoNeuro::unappliedEditsAreAppliedBeforeAnotherTest()
{
    auto window = open();
    recordPositive(window.get(), u"ON-SLR"_s, u"sharp"_s);
    // Picking a second test applies the pending one first, which is why the summary already lists
    // the leg raise.
    QVERIFY(window->pickTest(u"ON-KEMP"_s));
    QVERIFY(window->isDirty());
    QCOMPARE(summary(window.get()).first(), u"Straight leg raise"_s);
    // Edits that are never applied are not part of the exam.
    recordPositive(window.get(), u"ON-KEMP"_s, u"dull"_s);
    // Clears the editor without applying, so Kemp's test never reaches the summary or the record.
    window->ClearTest();
    QVERIFY(window->Update());
    QCOMPARE(records(), QStringList { u"<ON-SLR~"_s + c(138) + c(145) + u"~sharp~~~~>"_s });
}

void tst_frmPatientOrthoNeuro::aFailedSaveKeepsTheExamShown()
{
    // One day newer than the other exam, so this one is entry 1 in the picker.
    addRecord(u"<ON-KEMP~"_s + c(139) + u">"_s, QDateTime(QDate(2026, 2, 2), QTime(9, 0)));
    addRecord(u"<ON-SLR~"_s + c(138) + u">"_s);
    auto window = open();
    auto *picker = child<QComboBox>(window.get(), u"cIndex"_s);
    picker->setCurrentIndex(1);
    window->markModified();
    // Yes, but the exam is in use elsewhere: it stays shown, with its edits.
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    {
        // Holds the exam only within these braces, so the save made by the click meets a record in
        // use.
        const HeldVisitRecord other(*m_test, Chart, u"ON"_s);
        child<QToolButton>(window.get(), u"cRecordCmd_1"_s)->click();
    }
    QCOMPARE(m_test->prompts().constFirst(), u"Would you like to save your changes?"_s);
    // After the failed save the window must not go on to the other exam, or the edits would be
    // lost.
    QCOMPARE(picker->currentIndex(), 1);
    QCOMPARE(summary(window.get()).first(), u"Kemp's test"_s);
    QVERIFY(window->isDirty());
}

void tst_frmPatientOrthoNeuro::repeatAfterSavingCopiesTheSavedExam()
{
    const QString kemp = u"<ON-KEMP~"_s + c(139) + u">"_s;
    addRecord(kemp);
    auto window = open();
    child<QComboBox>(window.get(), u"cIndex"_s)->setCurrentIndex(1);
    recordPositive(window.get(), u"ON-SLR"_s, u"sharp"_s);
    window->ApplyTest();
    QVERIFY(window->isDirty());
    // Kept from before the save, to compare with the copy made afterwards.
    const QStringList shown = summary(window.get());
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    // Repeating an edited exam first asks to save it, and the copy is made after that.
    child<QToolButton>(window.get(), u"cTBPrevExamButton_1"_s)->click();
    QCOMPARE(m_test->prompts(), QStringList { u"Would you like to save your changes?"_s });
    const QString edited = kemp + u"<ON-SLR~"_s + c(138) + c(145) + u"~sharp~~~~>"_s;
    // A single record shows that the edited exam replaced its own. The second appears only when
    // the copy is saved below.
    QCOMPARE(records(), QStringList { edited });
    // The new exam is a copy of the exam as saved.
    QCOMPARE(child<QComboBox>(window.get(), u"cIndex"_s)->currentIndex(), 0);
    QCOMPARE(summary(window.get()), shown);
    QVERIFY(window->isDirty());
    QVERIFY(window->Update());
    QCOMPARE(records(), QStringList({ edited, edited }));
}

void tst_frmPatientOrthoNeuro::deletingAnEditedExamDropsItsEdits()
{
    addRecord(u"<ON-KEMP~"_s + c(139) + u">"_s);
    auto window = open();
    auto *picker = child<QComboBox>(window.get(), u"cIndex"_s);
    picker->setCurrentIndex(1);
    window->markModified();
    // Just one answer is queued, for the question about deleting. The pending edit must not raise
    // a question of its own.
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    child<QToolButton>(window.get(), u"cTBPrevExamButton_3"_s)->click();
    // Only the deletion is asked about: the deleted exam is not saved again.
    QCOMPARE(m_test->prompts().size(), 1);
    QVERIFY(m_test->prompts().constFirst().startsWith(u"Are you sure you want to delete:"_s));
    QVERIFY(records().isEmpty());
    QCOMPARE(picker->count(), 1);
    QCOMPARE(picker->currentIndex(), 0);
    QVERIFY(!window->isDirty());
}

QTEST_MAIN(tst_frmPatientOrthoNeuro)
#include "tst_frmpatientorthoneuro.moc"
