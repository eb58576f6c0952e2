// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientorthoneuro.h"

#include "ui_frmpatientorthoneuro.h"

#include "clinical/exam/onexamrecord.h"
#include "clinical/exam/ontest.h"
#include "clinical/exam/ontestcatalogue.h"
#include "clinical/exam/testfindings.h"
#include "core/datasession.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "patient/recordlistpicker.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/standardicons.h"

#include <QApplication>
#include <QHeaderView>
#include <QSet>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Lets the user pick orthopaedic and neurological tests from a catalogue tree, enter a result in
// an editor and collect the results in a summary grid, which is the exam itself. A tree node or
// summary row leads to ShowTest, ApplyTest writes the result into the grid, and examData turns the
// grid's test rows into the stored text. Each test takes one flagged row followed by its finding
// rows, all carrying the test id in a hidden column; adding, removing and editing depend on that
// layout. The catalogue must be loaded before an exam is shown, since names come from it.
const QString DeletedTest = u"<Test was deleted.>"_s;
constexpr int TestIndexRole = Qt::UserRole; // a test node's index in the catalogue
constexpr int TestRowFlag = 1; // the summary's row data of a test row

// One look per test type (other types have none).
QIcon typeIcon(int type)
{
    static constexpr QStyle::StandardPixmap Looks[]
        = { QStyle::SP_DialogApplyButton, QStyle::SP_DialogYesButton, QStyle::SP_ArrowUp,
              QStyle::SP_FileDialogDetailedView, QStyle::SP_DirHomeIcon };
    // Types 0 to 4 have an icon; -1 or 5 gives an empty one instead of reading past the table.
    return type < 0 || type >= int(std::size(Looks)) ? QIcon() : StandardIcons::icon(Looks[type]);
}

} // namespace

frmPatientOrthoNeuro::frmPatientOrthoNeuro(const PatientWindowKind &kind)
    : DatedRecordWindow(kind, u"ON"_s, u"New Exam"_s)
    , ui(std::make_unique<Ui::frmPatientOrthoNeuro>())
{
    ui->setupUi(content());
    ui->cSplitter->setStretchFactor(1, 1);
    ui->cSplitter->setSizes({ 260, 900 });

    // The new entry starts without tests, unlike the general physical exam, whose new entry copies
    // the newest one. Carrying tests over is left to RepeatExam.
    records().bEmptyNewRecord = true;
    setUpPicker(ui->cIndex, ui->cRecordCmd_0, ui->cRecordCmd_1);
    connect(
        ui->cTBPrevExamButton_0, &QToolButton::clicked, this, &frmPatientOrthoNeuro::BeginNewExam);
    connect(
        ui->cTBPrevExamButton_1, &QToolButton::clicked, this, &frmPatientOrthoNeuro::RepeatExam);
    connect(
        ui->cTBPrevExamButton_3, &QToolButton::clicked, this, &frmPatientOrthoNeuro::DeleteExam);
    connect(ui->cTBTestButton_0, &QToolButton::clicked, this, &frmPatientOrthoNeuro::ApplyTest);
    connect(ui->cTBTestButton_1, &QToolButton::clicked, this, &frmPatientOrthoNeuro::RemoveTest);
    connect(ui->cTBTestButton_2, &QToolButton::clicked, this, &frmPatientOrthoNeuro::ClearTest);
    connect(ui->cToggleFolder, &QToolButton::toggled, this, [this] { RefreshList(); });
    connect(ui->cExpandAll, &QToolButton::toggled, this, [this](bool expand) {
        ui->cExpandAll->setText(expand ? u"Collaspe All"_s : u"Expand All"_s);
        ui->cExpandAll->setToolTip(expand ? u"Collaspe all folders"_s : u"Expand all folders"_s);
        ExpandGroups(expand);
    });
    connect(ui->tvwAvailTest, &QTreeWidget::itemClicked, this, &frmPatientOrthoNeuro::nodeClicked);
    // Activation adds the keyboard way to open a test. A double click can arrive through both
    // signals, in which case the same test is loaded again.
    connect(
        ui->tvwAvailTest, &QTreeWidget::itemActivated, this, &frmPatientOrthoNeuro::nodeClicked);
    // The right button (or the menu key) on the test list shows the shared
    // tests menu.
    ui->tvwAvailTest->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tvwAvailTest, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        patientSession().host().showTestMenu(
            ui->tvwAvailTest, ui->tvwAvailTest->viewport()->mapToGlobal(at));
    });
    connect(ui->cExamFinding, &QTableWidget::cellClicked, this, [this] { EditTest(); });
    // The flag tells ShowTest that the editor holds something to apply before another test
    // replaces it. It says nothing of the exam as a whole, which is marked modified only once the
    // summary changes.
    connect(ui->cONTest, &ONTest::changed, this, [this] {
        ui->cTBTestButton_0->setEnabled(true);
        m_testEdited = true;
    });
    InitExamFinding();
    resize(1180, 600);
}

frmPatientOrthoNeuro::~frmPatientOrthoNeuro() = default;

ONTest *frmPatientOrthoNeuro::testEditor() const
{
    return ui->cONTest;
}

void frmPatientOrthoNeuro::setBodyViewOption(const QVariant &option)
{
    bool numeric = false;
    const int view = option.toString().trimmed().toInt(&numeric);
    // The number 1 selects view 203 and every other number 201. A text that is not a number leaves
    // the editor's current view alone.
    if (numeric)
        ui->cONTest->setBodyView(view == 1 ? 203 : 201);
}

void frmPatientOrthoNeuro::readData()
{
    setBodyViewOption(patientSession().host().option(ONBODYVIEW));
    {
        // setChecked would raise toggled and load the tree, and the explicit call below would load
        // it a second time. That call is still needed, because no signal comes when the button is
        // already checked. The blocker ends with this scope, so later clicks work.
        const QSignalBlocker quiet(ui->cToggleFolder);
        ui->cToggleFolder->setChecked(true);
    }
    // Must come before the records are opened: showRecord looks up each test's description in the
    // catalogue, and with an empty one all would be shown as deleted.
    RefreshList();
    // "New Exam" is selected; the frame's Display shows it.
    openRecords(windowTitle());
}

// ---- Catalogue tree -----------------------------------------------------

void frmPatientOrthoNeuro::RefreshList()
{
    const bool grouped = ui->cToggleFolder->isChecked();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui->tvwAvailTest->setUpdatesEnabled(false);
    try {
        // The error is caught here so that the wait cursor and the disabled repainting are undone
        // below in either case. After a failure the nodes added so far stay in the tree.
        LoadTestTree(grouped);
    } catch (const SpinologError &error) {
        reportFailure(
            u"LoadTestTreeByGroup"_s, u"Unable to load either ON groups or tests."_s, error);
    }
    ui->cExpandAll->setEnabled(grouped);
    ui->tvwAvailTest->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void frmPatientOrthoNeuro::LoadTestTree(bool grouped)
{
    QTreeWidget *tree = ui->tvwAvailTest;
    tree->clear();
    // Cleared together with the tree, because the test nodes store indexes into this list.
    m_catalogue.clear();
    auto *root = new QTreeWidgetItem(tree, { u"Available Tests"_s });
    root->setIcon(0, StandardIcons::icon(QStyle::SP_DirOpenIcon));
    root->setExpanded(true);

    const QList<CatalogueTest> tests
        = OnTestCatalogue::Tests(DataSession::catalogueDatabase(objectName()), grouped);

    const QIcon closedGroup = StandardIcons::icon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem *group = nullptr;
    QString lastGroup;
    QSet<QString> keys; // a key stands once in the tree
    for (const CatalogueTest &test : tests) {
        QTreeWidgetItem *parent = root;
        if (grouped) {
            // A group node is started whenever the group id differs from the row before, so the
            // rows of a group must come together. With groups A, A, B, A the fourth row throws,
            // leaving the nodes A and B filled. The null check covers the first row, whatever its
            // id.
            if (!group || test.groupId != lastGroup) {
                lastGroup = test.groupId;
                // A group whose rows come apart keeps its first node.
                if (keys.contains(u"GROUP " + test.groupId))
                    throw SpinologError(457,
                        u"This key is already associated "
                        "with an element of this collection"_s);
                keys.insert(u"GROUP " + test.groupId);
                group = new QTreeWidgetItem(root, { test.groupDesc });
                group->setIcon(0, closedGroup);
            }
            parent = group;
        }
        // The key joins group and test, so a test listed in two groups gets a node in each, while
        // a repeat within one group is skipped.
        const QString key = u"TEST " + test.groupId + u' ' + test.id;
        if (keys.contains(key))
            continue;
        keys.insert(key);
        m_catalogue.append(test);
        auto *node = new QTreeWidgetItem(parent, { test.description });
        // The test was just appended, so its index is the size less one. Skipped repeats are never
        // appended, which keeps nodes and list in step.
        node->setData(0, TestIndexRole, int(m_catalogue.size()) - 1);
        node->setIcon(0, typeIcon(test.type));
    }
    ExpandGroups(ui->cExpandAll->isChecked());
}

void frmPatientOrthoNeuro::ExpandGroups(bool expand)
{
    QTreeWidgetItem *root = ui->tvwAvailTest->topLevelItem(0);
    if (!root)
        return;
    // Only nodes with children are groups; in the flat list this loop changes nothing.
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i)->childCount() > 0)
            root->child(i)->setExpanded(expand);
    }
}

void frmPatientOrthoNeuro::nodeClicked(QTreeWidgetItem *node)
{
    // The root and the group nodes carry no index, so a click on them yields an invalid value and
    // is ignored.
    const QVariant index = node ? node->data(0, TestIndexRole) : QVariant();
    if (index.isValid() && index.toInt() < m_catalogue.size())
        ShowTest(m_catalogue.at(index.toInt()));
}

bool frmPatientOrthoNeuro::pickTest(const QString &testId)
{
    // The lookup uses the loaded catalogue, not the visible selection. For an unknown id the
    // editor keeps what it shows and the caller gets false.
    const CatalogueTest *test = findTest(testId);
    if (test)
        ShowTest(*test);
    return test != nullptr;
}

// Gives the first match, which matters when a test stands in several groups. The pointer leads
// into m_catalogue and is valid only until the tree is loaded again.
const frmPatientOrthoNeuro::CatalogueTest *frmPatientOrthoNeuro::findTest(
    const QString &testId) const
{
    for (const CatalogueTest &test : m_catalogue) {
        if (test.id == testId)
            return &test;
    }
    return nullptr;
}

// ---- Test editor --------------------------------------------------------

void frmPatientOrthoNeuro::ShowTest(const CatalogueTest &test)
{
    // Edits of the test shown are applied before another one is loaded.
    if (m_testEdited)
        ApplyTest();
    QString stored;
    // The first row with the id is the test's own row, since its finding rows stand below it; only
    // that row holds the result text. A test not yet in the exam is loaded with no stored result.
    for (int row = ui->cExamFinding->fixedRows(); row < ui->cExamFinding->rows(); ++row) {
        if (ui->cExamFinding->textMatrix(row, ColTestId) == test.id) {
            stored = ui->cExamFinding->textMatrix(row, ColResult);
            break;
        }
    }
    ui->cONTest->load(test.id, test.description, test.type, stored, test.format);
    ui->cTab->setTabText(1, test.description);
    // Apply waits for the editor's changed signal, and Remove is offered only when the exam
    // already has a result for this test.
    ui->cTBTestButton_0->setEnabled(false);
    ui->cTBTestButton_1->setEnabled(!stored.isEmpty());
    ShowTestTab(true);
}

void frmPatientOrthoNeuro::ShowTestTab(bool shown)
{
    for (QToolButton *button : { ui->cTBTestButton_0, ui->cTBTestButton_1, ui->cTBTestButton_2 })
        button->setVisible(shown);
    ui->cTab->setTabEnabled(1, shown);
    if (!shown)
        ui->cTab->setTabText(1, u"Current Test"_s);
    ui->cTab->setCurrentIndex(shown ? 1 : 0);
}

void frmPatientOrthoNeuro::ClearTest()
{
    ui->cONTest->clear();
    ShowTestTab(false);
    // Reset last, so that a changed signal raised while the editor is being cleared cannot leave
    // the flag set.
    m_testEdited = false;
}

void frmPatientOrthoNeuro::ApplyTest()
{
    // With nothing to apply, the grid and the modified state stay as they are and the editor
    // remains open. The flag is still dropped below, so ShowTest does not try again.
    if (ui->cONTest->hasResultToApply()) {
        AddTestFindings(ui->cONTest->testId(), ui->cONTest->description(), ui->cONTest->result());
        markModified();
        ClearTest();
    }
    m_testEdited = false;
}

void frmPatientOrthoNeuro::RemoveTest()
{
    const int testRow = currentTestRow();
    if (testRow >= 0) {
        const QString id = ui->cExamFinding->textMatrix(testRow, ColTestId);
        const QString question = u"Do you want to remove "_s
            + ui->cExamFinding->textMatrix(testRow, ColDescription) + u" from the current exam?"_s;
        if (MsgBox(question, MsgBoxStyle::YesNo | MsgBoxStyle::Question) == MsgBoxAnswer::Yes) {
            // Runs upwards because removing a row shifts those below it, which have been visited
            // by then. The finding rows share the id and stand below the test row, so the loop can
            // stop there.
            for (int row = ui->cExamFinding->rows() - 1; row >= testRow; --row) {
                if (ui->cExamFinding->textMatrix(row, ColTestId) == id)
                    ui->cExamFinding->removeItem(row);
            }
            markModified();
        }
    }
    // The editor is closed even when the question is answered with No.
    ClearTest();
}

void frmPatientOrthoNeuro::EditTest()
{
    const int testRow = currentTestRow();
    if (testRow < 0)
        return;
    const QString id = ui->cExamFinding->textMatrix(testRow, ColTestId);
    const CatalogueTest *test = findTest(id);
    // A stored exam can name a test that the catalogue no longer has. Without its type and format
    // the editor cannot load it, so removal is the one thing offered.
    if (!test) {
        MsgBox(u"Unable to edit this test.  Test information was deleted."_s,
            MsgBoxStyle::Exclamation);
        RemoveTest();
        return;
    }
    ShowTest(*test);
    // ShowTest disables Remove when the stored result is empty. Here the test is known to have a
    // row, so removal must be possible regardless.
    ui->cTBTestButton_1->setEnabled(true);
    // A click on a finding line thus moves the current cell up to the test row found for it.
    ui->cExamFinding->setCurrentCell(testRow, ColDescription);
}

// ---- Exam summary -------------------------------------------------------

void frmPatientOrthoNeuro::InitExamFinding()
{
    FlexGrid *grid = ui->cExamFinding;
    grid->setUpdatesEnabled(false);
    grid->setCols(5);
    // Going down to one row drops the exam shown before and leaves the headings, which is why
    // showRecord calls this method each time. The two columns hidden below hold the test id and
    // the raw result that examData reads back.
    grid->setRows(1);
    grid->setFixedRows(1);
    const QStringList headings
        = { QString(), QString(), u"Test Performed"_s, QString(), u"Findings"_s };
    for (int col = 0; col < headings.size(); ++col)
        grid->setTextMatrix(0, col, headings.at(col));
    grid->setColWidth(0, 16);
    grid->setColHidden(ColTestId, true);
    grid->setColWidth(ColDescription, 200);
    grid->setColHidden(ColResult, true);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setUpdatesEnabled(true);
    ShowTestTab(false);
}

bool frmPatientOrthoNeuro::isTestRow(int row) const
{
    // Finding rows get no row data, which reads as 0 and so never matches the flag.
    return ui->cExamFinding->rowData(row).toInt() == TestRowFlag;
}

int frmPatientOrthoNeuro::currentTestRow() const
{
    const FlexGrid *grid = ui->cExamFinding;
    if (grid->rows() <= grid->fixedRows())
        return -1;
    // Walks up from the current row to the test it belongs to. With a test in row 1 and its
    // findings in rows 2 and 3, a current row of 3 gives 1. When no row is current the loop does
    // not run and the result is -1.
    for (int row = grid->currentRow(); row >= grid->fixedRows(); --row) {
        if (isTestRow(row))
            return row;
    }
    return -1;
}

int frmPatientOrthoNeuro::AddTest(
    const QString &testId, const QString &description, const QString &result, int row)
{
    FlexGrid *grid = ui->cExamFinding;
    grid->addItem(QString(), row < 0 ? -1 : row);
    // For an appended row the index is known only after addItem: a grid of 4 rows has 5 by then,
    // and the new row is 4.
    const int added = row < 0 ? grid->rows() - 1 : row;
    grid->setTextMatrix(added, ColTestId, testId);
    grid->setTextMatrix(added, ColDescription, description);
    grid->setTextMatrix(added, ColResult, result);
    grid->setRowData(added, TestRowFlag);
    grid->setCellBold(added, ColDescription, true);
    grid->setCellForeColor(added, ColDescription, QColor(0, 0, 255));
    return added;
}

void frmPatientOrthoNeuro::AddResult(const QString &testId, const QString &text, int row)
{
    FlexGrid *grid = ui->cExamFinding;
    grid->setUpdatesEnabled(false);
    grid->addItem(QString(), row);
    // The id marks the line as part of its test, so that replacing or removing the test takes the
    // line along. The row flag is left unset, which keeps the line out of the saved exam.
    grid->setTextMatrix(row, ColTestId, testId);
    grid->setTextMatrix(row, ColFinding, text);
    grid->setUpdatesEnabled(true);
}

void frmPatientOrthoNeuro::AddTestFindings(
    const QString &testId, const QString &description, const QString &result)
{
    FlexGrid *grid = ui->cExamFinding;
    // A test already in the summary is replaced where it stands.
    int insertion = -1;
    // Going upwards, the last row removed is the topmost, so insertion ends at the test's old
    // place. A test in row 3 with findings in 4 and 5 loses rows 5, 4 and 3 and is put back at 3,
    // and the following tests move down again. A new test leaves -1 and is appended.
    for (int row = grid->rows() - 1; row >= grid->fixedRows(); --row) {
        if (grid->textMatrix(row, ColTestId) == testId) {
            grid->removeItem(row);
            insertion = row;
        }
    }
    const int row = AddTest(testId, description, result, insertion);
    // Each line goes directly below the one before: for a test in row 3 the first is inserted at 4
    // and the second at 5.
    const TestFindings::Translation translation = TestFindings::TranslateTestFindings(result);
    for (int i = 0; i < translation.lines.size(); ++i)
        AddResult(testId, translation.lines.at(i), row + 1 + i);
    // Reported only after the rows are in place. The test row already holds the raw result, so a
    // result that cannot be translated is still saved unchanged.
    if (translation.failure)
        reportFailure(u"TranslateTestFindings"_s, u"Unable to translate test findings."_s,
            *translation.failure);
}

QString frmPatientOrthoNeuro::examData() const
{
    QList<OnExamRecord::Test> tests;
    const FlexGrid *grid = ui->cExamFinding;
    for (int row = grid->fixedRows(); row < grid->rows(); ++row) {
        // Finding lines are skipped because they are made anew from the result whenever the exam
        // is shown. The tests are stored in grid order.
        if (isTestRow(row))
            tests.append({ grid->textMatrix(row, ColTestId), grid->textMatrix(row, ColResult) });
    }
    return OnExamRecord::data(tests);
}

// ---- Exams --------------------------------------------------------------

void frmPatientOrthoNeuro::showRecord()
{
    // Closing the editor first drops its edited flag, so a result typed for the previous exam
    // cannot be applied to this one.
    ClearTest();
    InitExamFinding();
    const bool stored = picker()->showsStored();
    // Repeat and delete need a stored exam and are disabled for the new entry.
    ui->cTBPrevExamButton_1->setEnabled(stored);
    ui->cTBPrevExamButton_3->setEnabled(stored);
    for (const OnExamRecord::Test &test : OnExamRecord::read(records().Data())) {
        const CatalogueTest *known = findTest(test.id);
        // A test missing from the catalogue keeps its id and result and only its name is replaced,
        // so saving does not lose it. Rows are added without markModified, which ApplyTest calls
        // itself, so showing an exam is no edit.
        AddTestFindings(test.id, known ? known->description : DeletedTest, test.result);
    }
}

void frmPatientOrthoNeuro::writeRecord()
{
    // An exam without tests is not stored.
    const QString exam = examData();
    if (exam.isEmpty())
        return;
    records().setData(exam);
    picker()->recordWritten(records().writeData());
}

void frmPatientOrthoNeuro::pickerChanged()
{
    // Unapplied edits of the test editor are dropped without a question
    // (showing the exam clears the test editor).
    try {
        Display();
    } catch (const SpinologError &error) {
        reportFailure(u"DisplayExam"_s, u"Unable to display Ortho/Neuro record."_s, error);
    }
}

void frmPatientOrthoNeuro::BeginNewExam()
{
    picker()->newRecord();
}

void frmPatientOrthoNeuro::RepeatExam()
{
    // "New Exam" shows the exam's tests, a new exam to be stored.
    picker()->cloneRecord();
}

void frmPatientOrthoNeuro::DeleteExam()
{
    // Checked here as well as through the button state, so the method does nothing for the new
    // entry however it is called.
    if (!picker()->showsStored())
        return;
    if (ShowMessage(10, u"\n\rON Exam "_s + ui->cIndex->currentText(), QString())
        != MsgBoxAnswer::Yes)
        return;
    // A failure is reported instead of leaving the click handler as an exception.
    try {
        picker()->deleteRecord();
    } catch (const SpinologError &error) {
        reportFailure(u"DeleteExam"_s, u"Unable to delete Exam."_s, error);
    }
}
