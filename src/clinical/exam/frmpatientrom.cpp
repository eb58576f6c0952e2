// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientrom.h"
#include "ui_frmpatientrom.h"

#include "clinical/exam/romcatalogue.h"
#include "clinical/exam/romtodaydelegate.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "patient/patientsession.h"
#include "patient/recordlistmodel.h"
#include "platform/widgets/pressbuttonaccessible.h"

#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Edits one range-of-motion exam, showing one catalogue table at a time in the grid. m_Tables
// holds the exam as one text block per table, and m_CurrentTable says which of them the grid
// shows. Grid entries stay in the grid until UpdateTable() turns them into that table's block, so
// this has to happen before another table is shown or the exam is stored. Saving joins the blocks
// into one data string, and showRecord() spreads a stored string back over m_Tables. Opening,
// starting or deleting an exam first goes through querySaveBeforeSwitch(), which can keep the
// present one.
const QString HasData = u"HasData"_s;

} // namespace

frmPatientROM::frmPatientROM(const PatientWindowKind &kind)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatientROM>())
    , m_exams(objectName())
    , m_previous(new RecordListModel({ u"Create Date"_s, u"Created By"_s }, this))
{
    ui->setupUi(content());
    // An exam another workstation saved since it was shown is not written over.
    record().setStoredVersion([this] { return m_exams.storedVersion(); });

    // The table picker: id, description (shown) and the exam's block.
    MultiColumnCombo *picker = ui->cROMTable;
    // rebindPicker() fills these columns by position and styles column 1, so a change of order
    // here must be made there as well.
    picker->addColumn(u"ID"_s, u"ID"_s);
    picker->addColumn(u"Description"_s, u"Description"_s, 240);
    picker->addColumn(u"Data"_s, u"Data"_s);
    picker->setColumnVisible(0, false);
    picker->setColumnVisible(2, false);
    picker->setDisplayColumn(1);
    GridStyleSet hasData;
    hasData.foreground = QColor(0, 0, 255);
    hasData.bold = true;
    picker->addStyleSet(HasData, hasData);

    m_grid = new RomExamGrid(ui->cExamFinding);
    // Qt delivers a table's mouse events to its viewport, so a filter on the table widget itself
    // would not see the presses.
    ui->cExamFinding->viewport()->installEventFilter(this);

    // The earlier exams, in list view at first, read a page at a time as the
    // list is scrolled. The first page comes with the window's own reading
    // and reports its errors there; a later page's error is told here.
    m_previous->setPageReader([this](const RecordListEntry *after, int limit) {
        std::optional<QList<RecordListEntry>> page;
        if (!after) {
            page = m_exams.listPage(after, limit);
            return page;
        }
        // If the read fails here, page is still nullopt, and that is what the model receives.
        ErrorTrap::runProcedure(
            objectName(), u"LoadPreviousExams"_s, [&] { page = m_exams.listPage(after, limit); });
        return page;
    });
    ui->lvwPrevious->setModel(m_previous);
    ui->lvwPrevious->setColumnWidth(0, 200);
    // Starts in List view (index 3). The toggled handlers are not connected yet, so this only sets
    // up the view and the two buttons.
    prevExamButton(3);
    connectControls();
    // When the window grows, the first pane takes three parts of the extra space and the second
    // takes one.
    ui->cSplitter->setStretchFactor(0, 3);
    ui->cSplitter->setStretchFactor(1, 1);
}

frmPatientROM::~frmPatientROM() = default;

// Exceptions must not pass through Qt's signal delivery, so handlers that do real work run inside
// ErrorTrap::runProcedure under a procedure name.
void frmPatientROM::connectControls()
{
    // activated comes only from the user's own choice, not from code that moves the index. The
    // row's bookmark is the index into m_Tables that rebindPicker() gave it.
    connect(ui->cROMTable, &QComboBox::activated, this, [this](int row) {
        ErrorTrap::runProcedure(objectName(), u"cROMTable_Click"_s,
            [this, row] { pickerClick(ui->cROMTable->rowBookmark(row).toInt()); });
    });

    // Every entry in the grid is an edit of the exam.
    connect(m_grid, &RomExamGrid::changed, &record(), &EditedRecord::markModified);
    connect(ui->cExamFinding, &QTableWidget::cellClicked, this, [this](int row, int col) {
        ErrorTrap::runProcedure(
            objectName(), u"cExamFinding_Click"_s, [this, row, col] { m_grid->click(row, col); });
    });
    connect(
        m_grid->todayDelegate(), &RomTodayDelegate::edited, this, [this](const QModelIndex &index) {
            // A value the editor hands over while the window refills the
            // grid was not typed into it.
            if (record().isShowing())
                return;
            ErrorTrap::runProcedure(objectName(), u"cExamFinding_AfterEdit"_s,
                [this, index] { m_grid->todayEdited(index.row()); });
        });
    connect(
        m_grid->todayDelegate(), &RomTodayDelegate::enterPressed, m_grid, &RomExamGrid::nextRow);
    connect(m_grid->timer(), &QTimer::timeout, this, [this] {
        ErrorTrap::runProcedure(objectName(), u"cTimer_Timer"_s, [this] { m_grid->repeat(); });
    });

    const QList<QToolButton *> current { ui->cTBCurExamButton_0, ui->cTBCurExamButton_1,
        ui->cTBCurExamButton_2 };
    for (int index = 0; index < current.size(); ++index) {
        PressButtonAccessible::install(current.at(index));
        // Only the press counts. curExamButton() pops the button up again with its signals
        // blocked, so one click runs one command.
        connect(current.at(index), &QAbstractButton::toggled, this, [this, index](bool pressed) {
            if (pressed)
                ErrorTrap::runProcedure(objectName(), u"cTBCurExamButton_Click"_s,
                    [this, index] { curExamButton(index); });
        });
    }
    const QList<QToolButton *> previous { ui->cTBPrevExamButton_0, ui->cTBPrevExamButton_1,
        ui->cTBPrevExamButton_2, ui->cTBPrevExamButton_3, ui->cTBPrevExamButton_4 };
    for (int index = 0; index < previous.size(); ++index) {
        PressButtonAccessible::install(previous.at(index));
        connect(previous.at(index), &QAbstractButton::toggled, this, [this, index](bool pressed) {
            if (pressed)
                ErrorTrap::runProcedure(objectName(), u"cTBPrevExamButton_Click"_s,
                    [this, index] { prevExamButton(index); });
        });
    }
    connect(ui->lvwPrevious, &QAbstractItemView::doubleClicked, this, [this] {
        ErrorTrap::runProcedure(objectName(), u"lvwPrevious_DblClick"_s, [this] { EditExam(); });
    });
}

// Looks at the blocks in m_Tables and not at the grid, so entries still in the grid count only
// after UpdateTable() has run.
bool frmPatientROM::hasRecord() const
{
    return !RomRecord::ExamData(m_Tables).isEmpty();
}

// ---- Catalogue and grid --------------------------------------------------

void frmPatientROM::readData()
{
    // The tables come first because showRecord() later distributes an exam's blocks over them. The
    // chart must be set before m_exams reads.
    LoadROMTables();
    m_exams.setChart(chart());
    m_exams.ReadData();
    LoadPreviousExams();
}

void frmPatientROM::LoadROMTables()
{
    QList<RomRecord::TableEntry> tables
        = RomCatalogue::Tables(DataSession::catalogueDatabase(objectName()));
    // An empty catalogue leaves the tables as they were.
    if (!tables.isEmpty())
        m_Tables = std::move(tables);
    rebindPicker();
}

// Used for a table without findings: its rows come from the catalogue. DisplayTable() is the
// counterpart that takes them from a block.
void frmPatientROM::LoadROMTableFormat(const QString &tableId)
{
    m_Rows = RomCatalogue::TableFormat(DataSession::catalogueDatabase(objectName()), tableId);
    LoadExamFindingGrid();
}

// The window fills the grid itself: the exam's modified state stays as it was.
void frmPatientROM::InitExamFindingGrid()
{
    record().fillQuietly([this] { m_grid->InitExamFindingGrid(); });
}

void frmPatientROM::LoadExamFindingGrid()
{
    record().fillQuietly([this] { m_grid->LoadExamFindingGrid(m_Rows); });
}

// Drops the findings but keeps ids and descriptions, so the catalogue need not be read again.
// m_CurrentTable is left alone, so the picker goes on naming the same table.
void frmPatientROM::InitROMTables()
{
    for (RomRecord::TableEntry &table : m_Tables)
        table.Data.clear();
    rebindPicker();
    ui->cExamLabel->clear();
}

void frmPatientROM::rebindPicker()
{
    MultiColumnCombo *picker = ui->cROMTable;
    const QSignalBlocker quiet(picker);
    picker->clearRows();
    for (int index = 0; index < m_Tables.size(); ++index) {
        const RomRecord::TableEntry &table = m_Tables.at(index);
        // The index into m_Tables travels as the row's bookmark, and pickerClick() gets it back as
        // its entry.
        picker->addRow({ table.id, table.Description, table.Data }, index);
        if (!table.Data.isEmpty())
            picker->setCellStyleSet(index, 1, HasData);
    }
    // Refilling loses the picker's selection, so it is restored from m_CurrentTable. At -1, before
    // a table has been picked, nothing is selected.
    if (m_CurrentTable >= 0 && m_CurrentTable < m_Tables.size())
        picker->setBookmark(m_CurrentTable);
    else
        picker->setCurrentIndex(-1);
}

void frmPatientROM::pickerClick(int entry)
{
    // Also catches the -1 that stands for no current table.
    if (entry < 0 || entry >= m_Tables.size())
        return;
    // Must run while m_CurrentTable still names the table in the grid, because UpdateTable()
    // stores the rows under that index.
    if (m_grid->tableEdited())
        UpdateTable();
    const RomRecord::TableEntry &table = m_Tables.at(entry);
    if (!table.Data.isEmpty())
        DisplayTable(table.Data);
    else
        LoadROMTableFormat(table.id);
    // Set only after the rows have loaded, so an error on the way leaves m_CurrentTable at the
    // earlier table.
    m_CurrentTable = entry;
    const QSignalBlocker quiet(ui->cROMTable);
    ui->cROMTable->setBookmark(entry);
}

// Index 0 steps to the previous table, 1 to the next, and 2 deletes the current table's findings.
// All three then show the resulting table through pickerClick().
void frmPatientROM::curExamButton(int index)
{
    const QList<QToolButton *> buttons { ui->cTBCurExamButton_0, ui->cTBCurExamButton_1,
        ui->cTBCurExamButton_2 };
    QToolButton *button = buttons.at(index);
    // Releases the button on every way out, early returns and exceptions included. The blocker
    // keeps the release from emitting toggled.
    const auto release = qScopeGuard([button] {
        const QSignalBlocker quiet(button);
        button->setChecked(false);
    });
    if (m_Tables.isEmpty())
        return;
    bool findingsDeleted = false;
    switch (index) {
    case 0:
        // The same check in pickerClick() would come too late: m_CurrentTable has moved by then,
        // and the findings would be stored under the neighbouring table.
        if (m_grid->tableEdited())
            UpdateTable();
        // Stops at the first table: from 0, max(-1, 0) stays 0. With no table picked, max(-2, 0)
        // also gives 0.
        m_CurrentTable = std::max(m_CurrentTable - 1, 0);
        break;
    case 1:
        if (m_grid->tableEdited())
            UpdateTable();
        // Stops at the last table: with 5 tables, from 4, min(5, 4) stays 4. From -1 it goes to 0.
        // The cast gives std::min two arguments of the same type.
        m_CurrentTable = std::min(m_CurrentTable + 1, int(m_Tables.size()) - 1);
        break;
    default:
        if (m_CurrentTable < 0)
            return;
        // Worked out before the clearing below wipes the evidence. Entries still in the grid count
        // as findings too.
        findingsDeleted = !m_Tables[m_CurrentTable].Data.isEmpty() || m_grid->tableEdited();
        m_Tables[m_CurrentTable].Data.clear();
        // Without this, pickerClick() would see an edited grid and write the deleted findings back
        // into the block.
        m_grid->setTableEdited(false);
        rebindPicker();
        break;
    }
    // After a deletion the block is empty, so this loads the table's blank format from the
    // catalogue.
    pickerClick(m_CurrentTable);
    // Deleted findings are a change of the exam, to be saved or asked about.
    if (findingsDeleted)
        markModified();
}

void frmPatientROM::prevExamButton(int index)
{
    const QList<QToolButton *> buttons { ui->cTBPrevExamButton_0, ui->cTBPrevExamButton_1,
        ui->cTBPrevExamButton_2, ui->cTBPrevExamButton_3, ui->cTBPrevExamButton_4 };
    switch (index) {
    case 0:
        NewExam();
        break;
    case 1:
        EditExam();
        break;
    case 2:
        DeleteExam();
        break;
    default: {
        // List and Detail show a lasting choice: the one chosen stays pressed.
        const bool detail = index == 4;
        ui->lvwPrevious->setHeaderHidden(!detail);
        ui->lvwPrevious->setColumnHidden(1, !detail);
        // setChecked() would emit toggled and call this method again, so the signals are blocked
        // while the pair is set.
        for (int other : { 3, 4 }) {
            const QSignalBlocker quiet(buttons.at(other));
            buttons.at(other)->setChecked(other == index);
        }
        return;
    }
    }
    const QSignalBlocker quiet(buttons.at(index));
    buttons.at(index)->setChecked(false);
}

// ---- Records -------------------------------------------------------------

void frmPatientROM::LoadPreviousExams()
{
    ui->lvwPrevious->clearSelection();
    m_previous->reload();
}

// Clears everything first, then fills the blocks from the exam read. The grid stays empty until a
// table is picked.
void frmPatientROM::showRecord()
{
    InitExamFindingGrid();
    InitROMTables();
    const std::optional<RomExamRecords::Stored> exam = m_exams.readExam();
    // Remembered before the early return, so the version is also set when there is no exam to
    // show.
    record().rememberStoredVersion(m_exams.shownVersion());
    if (!exam)
        return;
    ui->cExamLabel->setText(m_exams.isNewExam() ? u"New Exam"_s : exam->created);
    RomRecord::ReadExamData(exam->data, m_Tables);
    // Needed again after the blocks are read, so that tables with findings turn bold blue in the
    // picker.
    rebindPicker();
}

void frmPatientROM::commitPendingEdits()
{
    // An open cell editor may hold a value the grid does not have yet. Committing it can mark the
    // table as edited, so it comes before the test.
    m_grid->commitOpenEditor();
    if (m_grid->tableEdited())
        UpdateTable();
}

// Moves the grid's rows into the current table's block and refreshes its mark in the picker. With
// no current table nothing is stored, but the edited flag is cleared all the same.
void frmPatientROM::UpdateTable()
{
    if (m_CurrentTable >= 0 && m_CurrentTable < m_Tables.size()) {
        RomRecord::TableEntry &table = m_Tables[m_CurrentTable];
        table.Data = RomRecord::TableBlock(table.id, m_grid->tableRows());
        rebindPicker();
    }
    m_grid->setTableEdited(false);
}

void frmPatientROM::DisplayTable(const QString &block)
{
    m_Rows = RomRecord::ReadTableBlock(block);
    LoadExamFindingGrid();
}

void frmPatientROM::writeRecord()
{
    const QString examData = RomRecord::ExamData(m_Tables);
    // Uses the same test as hasRecord(): an exam with no table block is not written.
    if (!examData.isEmpty())
        m_exams.write(examData, PatientSession::currentUserId());
}

Db::Bookmark frmPatientROM::selectedExam() const
{
    const QModelIndexList selected = ui->lvwPrevious->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return Db::Bookmark();
    return m_previous->rowAt(selected.constFirst().row()).key;
}

bool frmPatientROM::querySaveBeforeSwitch()
{
    // The exam's leave question: No drops the edits; a box closed unanswered
    // or a save that failed (reported) keeps the exam, with its edits.
    switch (record().leave()) {
    case EditedRecord::Stay:
        return false;
    case EditedRecord::Saved:
        // The save may have added or changed an exam, so the records and the list are read again
        // before the caller moves on.
        m_exams.requery();
        LoadPreviousExams();
        return true;
    case EditedRecord::NotModified:
    case EditedRecord::Dropped:
        break;
    }
    return true;
}

void frmPatientROM::EditExam()
{
    // Taken first, because clearing the selection and the list reload after a save would both lose
    // track of the chosen row.
    const Db::Bookmark exam = selectedExam();
    if (!exam.isValid())
        return;
    ui->lvwPrevious->clearSelection();
    if (!querySaveBeforeSwitch())
        return;
    // Set only after the leave question, so a save made there happens while m_exams still stands
    // on the exam being left.
    m_exams.setExamBookmark(exam);
    try {
        Display();
    } catch (const SpinologError &error) {
        reportFailure(u"Display"_s, u"Unable to display ROM record."_s, error);
    }
}

void frmPatientROM::DeleteExam()
{
    const Db::Bookmark exam = selectedExam();
    if (!exam.isValid())
        return;
    // Asked even when the selected exam is not the one being edited, because a deletion ends by
    // emptying the window.
    if (!querySaveBeforeSwitch())
        return;
    const QString created = m_exams.createdText(exam);
    if (MsgBox(u"Are you sure you want to remove Exam "_s + created + u'?',
            MsgBoxStyle::YesNo | MsgBoxStyle::Question)
        != MsgBoxAnswer::Yes)
        return;
    m_exams.remove(exam);
    m_exams.ReadData();
    LoadPreviousExams();
    InitExamFindingGrid();
    InitROMTables();
}

void frmPatientROM::NewExam()
{
    if (!querySaveBeforeSwitch())
        return;
    ui->lvwPrevious->clearSelection();
    // An invalid bookmark stands for a new exam. The blocks are then cleared and no earlier exam
    // is read, so this one starts blank.
    m_exams.setExamBookmark(Db::Bookmark());
    InitExamFindingGrid();
    InitROMTables();
    ui->cExamLabel->setText(u"New Exam"_s);
    // Clearing the window is not an edit, so the blank exam starts out unmodified.
    record().setModified(false);
}

// ---- Entry ---------------------------------------------------------------

bool frmPatientROM::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->cExamFinding->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The event's position is relative to the viewport, as rowAt() and columnAt() expect.
            // Both give -1 where there is no cell.
            const QPoint at = mouse->position().toPoint();
            const int row = ui->cExamFinding->rowAt(at.y());
            const int col = ui->cExamFinding->columnAt(at.x());
            ErrorTrap::runProcedure(objectName(), u"cExamFinding_MouseDown"_s,
                [&] { m_grid->mouseDown(mouse->button(), mouse->modifiers(), row, col); });
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Looked up afresh, since the button may be released over another row than the one
            // pressed, or over none.
            const int row = ui->cExamFinding->rowAt(mouse->position().toPoint().y());
            ErrorTrap::runProcedure(objectName(), u"cExamFinding_MouseUp"_s,
                [&] { m_grid->mouseUp(mouse->button(), row); });
        }
    }
    // Mouse events are only observed above and still go on to the base class, which decides
    // whether they are consumed.
    return PatientWindow::eventFilter(watched, event);
}
