// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientrom.h"
#include "ui_frmpatientrom.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "exam/romentry.h"
#include "exam/romtodaydelegate.h"
#include "patient/patientsession.h"
#include "patient/patienthost.h"
#include "patient/soapdata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/vb/conversion.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Runs the range-of-motion exam: a picker of measurement tables, a grid for entering one table,
// and a list of the chart's earlier exams. m_Tables holds the exam being edited, one data block
// per table, while the grid shows the table at m_CurrentTable. UpdateTable() turns the grid back
// into that table's block before another table is shown or the exam is saved; showRecord() fills
// the blocks from a stored record and writeRecord() joins them into one text. The window's dirty
// state covers the whole exam, m_TableEdited only the grid.
const QString Shared = QStringLiteral("*PUBLIC");
const QString RomType = QStringLiteral("ROM");
const QString HasData = QStringLiteral("HasData");
constexpr int FirstRepeat = 350; // ms from the press to the first repeat
constexpr int NextRepeat = 80; // ms between repeats
const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);

// Widths in twips, as the form was drawn; shown at 12 twips a pixel.
constexpr int ColumnTwips[] = { 300, 2400, 650, 850, 450, 255, 850, 255, 300, 300, 300 };

// The public database, or for the catalogue tables the workstation's copy
// when it is open (the public database holds them too).
Db::Database &database(const QString &source, bool catalogue = false)
{
    return catalogue ? DataSession::catalogueDatabase(source) : DataSession::publicDatabase(source);
}

// A triangle pointing down or up, white on the cell or (pressed) on black.
QIcon arrowIcon(bool up, bool pressed)
{
    QPixmap picture(12, 12);
    // The ground stays transparent so that the back colour setArrowLook() gives the cell shows
    // around the triangle.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pressed ? White : Black);
    // y grows downwards: the upward triangle has its base at y 10 and its tip at y 2.
    const QPolygonF triangle = up ? QPolygonF({ QPointF(1, 10), QPointF(11, 10), QPointF(6, 2) })
                                  : QPolygonF({ QPointF(1, 2), QPointF(11, 2), QPointF(6, 10) });
    painter.drawPolygon(triangle);
    return QIcon(picture);
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

frmPatientROM::frmPatientROM(const PatientWindowKind &kind)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatientROM>())
{
    ui->setupUi(content());
    // Index 0 is the downward arrow and 1 the upward one, the numbering setArrowLook() uses.
    for (int direction = 0; direction < 2; ++direction) {
        m_arrows[direction] = arrowIcon(direction == 1, false);
        m_pressedArrows[direction] = arrowIcon(direction == 1, true);
    }

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("cTimer"));
    connect(m_timer, &QTimer::timeout, this,
        [this] { trapped(QStringLiteral("cTimer_Timer"), [this] { timerTick(); }); });

    // The table picker: id, description (shown) and the exam's block.
    MultiColumnCombo *picker = ui->cROMTable;
    picker->addColumn(QStringLiteral("ID"), QStringLiteral("ID"));
    picker->addColumn(QStringLiteral("Description"), QStringLiteral("Description"), 240);
    picker->addColumn(QStringLiteral("Data"), QStringLiteral("Data"));
    picker->setColumnVisible(0, false);
    picker->setColumnVisible(2, false);
    picker->setDisplayColumn(1);
    GridStyleSet hasData;
    hasData.foreground = Blue;
    hasData.bold = true;
    picker->addStyleSet(HasData, hasData);
    // activated comes from the user's choice only, so the selections that rebindPicker() and
    // pickerClick() set from code load no table. The bookmark of a row is its index in m_Tables.
    connect(picker, &QComboBox::activated, this, [this](int row) {
        trapped(QStringLiteral("cROMTable_Click"),
            [this, row] { pickerClick(ui->cROMTable->rowBookmark(row).toInt()); });
    });

    // The exam grid.
    FlexGrid *grid = ui->cExamFinding;
    m_todayDelegate = new RomTodayDelegate(grid);
    grid->setItemDelegateForColumn(ColToday, m_todayDelegate);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The filter sits on the viewport because a table view receives its mouse events there, not on
    // the view itself.
    grid->viewport()->installEventFilter(this);
    connect(grid, &QTableWidget::cellClicked, this, [this](int row, int col) {
        trapped(QStringLiteral("cExamFinding_Click"), [this, row, col] { gridClick(row, col); });
    });
    connect(m_todayDelegate, &RomTodayDelegate::edited, this, [this](const QModelIndex &index) {
        trapped(
            QStringLiteral("cExamFinding_AfterEdit"), [this, index] { todayEdited(index.row()); });
    });
    connect(m_todayDelegate, &RomTodayDelegate::enterPressed, this, &frmPatientROM::nextRow);
    InitExamFindingGrid();

    // The earlier exams, in list view at first.
    ui->lvwPrevious->setColumnWidth(0, 200);
    prevExamButton(3);

    const QList<QToolButton *> current { ui->cTBCurExamButton_0, ui->cTBCurExamButton_1,
        ui->cTBCurExamButton_2 };
    for (int index = 0; index < current.size(); ++index) {
        // Only the change to pressed acts. The handler lets the button up again with its signals
        // blocked, so one click runs one action.
        connect(current.at(index), &QAbstractButton::toggled, this, [this, index](bool pressed) {
            if (pressed)
                trapped(QStringLiteral("cTBCurExamButton_Click"),
                    [this, index] { curExamButton(index); });
        });
    }
    const QList<QToolButton *> previous { ui->cTBPrevExamButton_0, ui->cTBPrevExamButton_1,
        ui->cTBPrevExamButton_2, ui->cTBPrevExamButton_3, ui->cTBPrevExamButton_4 };
    for (int index = 0; index < previous.size(); ++index) {
        connect(previous.at(index), &QAbstractButton::toggled, this, [this, index](bool pressed) {
            if (pressed)
                trapped(QStringLiteral("cTBPrevExamButton_Click"),
                    [this, index] { prevExamButton(index); });
        });
    }
    connect(ui->lvwPrevious, &QTreeWidget::itemDoubleClicked, this,
        [this] { trapped(QStringLiteral("lvwPrevious_DblClick"), [this] { EditExam(); }); });
    ui->cSplitter->setStretchFactor(0, 3);
    ui->cSplitter->setStretchFactor(1, 1);
}

frmPatientROM::~frmPatientROM() = default;

// Qt does not support exceptions that leave a slot or an event handler, so the handlers run their
// work in here, under a trap that carries the window's name and the procedure's.
void frmPatientROM::trapped(const QString &procedure, const std::function<void()> &body)
{
    ErrorTrap trap(objectName(), procedure);
    trap.setSuppressDialog(true);
    trap.run(1, body);
}

// This is the test writeRecord() makes too: when the blocks join to an empty text there is nothing
// to store.
bool frmPatientROM::hasRecord() const
{
    return !RomRecord::ExamData(m_Tables).isEmpty();
}

// ---- Catalogue and grid --------------------------------------------------

void frmPatientROM::readData()
{
    // The tables come first because showRecord() later reads an exam's text into the entries of
    // m_Tables. ReadData(), which differs from this method only in case, fetches the exams.
    LoadROMTables();
    ReadData();
}

void frmPatientROM::LoadROMTables()
{
    Db::QueryDef query = database(objectName(), true).queryDef(QStringLiteral("qrySGVGetROMTable"));
    query.setParameter(QStringLiteral("Owner"), Shared);
    Db::Recordset tables = query.openRecordset(Db::RecordsetType::Snapshot);
    // An empty result leaves the tables of an earlier load in place; otherwise they are replaced
    // by entries without data.
    if (!tables.eof()) {
        m_Tables.clear();
        for (; !tables.eof(); tables.moveNext()) {
            // An entry needs its id: LoadROMTableFormat() asks for the rows by it and
            // UpdateTable() passes it on for the table's block.
            const QVariant id = tables.value(QStringLiteral("id"));
            if (id.isNull())
                continue;
            m_Tables.append(
                { id.toString(), text(tables.value(QStringLiteral("Description"))), QString() });
        }
    }
    rebindPicker();
}

void frmPatientROM::LoadROMTableFormat(const QString &tableId)
{
    Db::QueryDef query
        = database(objectName(), true).queryDef(QStringLiteral("qrySGVGetROMTableFormat"));
    query.setParameter(QStringLiteral("Owner"), Shared);
    query.setParameter(QStringLiteral("TableId"), tableId);
    Db::Recordset format = query.openRecordset(Db::RecordsetType::Snapshot);
    m_Rows.clear();
    for (; !format.eof(); format.moveNext()) {
        RomRecord::FormatRow row;
        row.MeasuredValue = text(format.value(QStringLiteral("MeasuredValue")));
        const QVariant title = format.value(QStringLiteral("title"));
        // A row whose title mark is null counts as a test row, not as a heading.
        row.Title = !title.isNull() && title.toInt() != 0;
        const QVariant normal = format.value(QStringLiteral("Normal"));
        // -1 stands for "no normal value". AddROMTest() leaves the cell empty for it, while a
        // normal of 0 is shown as 0.
        row.Normal = normal.isNull() ? -1 : Vb::cInt(normal);
        m_Rows.append(row);
    }
    LoadExamFindingGrid();
}

void frmPatientROM::InitExamFindingGrid()
{
    FlexGrid *grid = ui->cExamFinding;
    const QSignalBlocker quiet(grid);
    // The blocker silences the grid, but edits are reported by the delegate, a separate object;
    // this flag makes todayEdited() ignore them while the grid is being filled.
    m_filling = true;
    grid->setRedraw(false);
    grid->clearRows();
    grid->setCols(11);
    grid->setRows(2);
    grid->setFixedRows(2);
    grid->setFixedCols(1);
    // Neighbouring cells with the same text are merged in both heading rows, so the repeated texts
    // are what makes one wide "Patient (Degree)", "Pain Level" and "Today".
    const QStringList top { QString(), QStringLiteral("Heading"), QString(),
        QStringLiteral("Patient (Degree)"), QStringLiteral("Patient (Degree)"),
        QStringLiteral("Patient (Degree)"), QStringLiteral("Patient (Degree)"),
        QStringLiteral("Patient (Degree)"), QStringLiteral("Pain Level"),
        QStringLiteral("Pain Level"), QStringLiteral("Pain Level") };
    const QStringList second { QString(), QStringLiteral("   Measured Value"),
        QStringLiteral("Normal"), QStringLiteral("Initial"), QStringLiteral("Pain"),
        QStringLiteral("Today"), QStringLiteral("Today"), QStringLiteral("Today"),
        QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") };
    for (int col = 0; col < grid->cols(); ++col) {
        grid->setTextMatrix(0, col, top.at(col));
        grid->setTextMatrix(1, col, second.at(col));
        if (col >= ColNormal) {
            grid->setCellAlignment(0, col, Qt::AlignCenter);
            grid->setCellAlignment(1, col, Qt::AlignCenter);
        }
        // The division drops the remainder: 2400 twips give 200 pixels, 255 give 21.
        grid->setColWidth(col, ColumnTwips[col] / 12);
    }
    grid->setMergeCells(true);
    grid->setMergeRow(0, true);
    grid->setMergeRow(1, true);
    grid->setRedraw(true);
    m_filling = false;
}

void frmPatientROM::AddROMTitle(const QString &title)
{
    FlexGrid *grid = ui->cExamFinding;
    const int row = grid->rows();
    grid->setRows(row + 1);
    grid->setTextMatrix(row, ColMeasured, title);
    grid->setTextMatrix(row, ColNormal, QString());
    grid->setTextMatrix(row, ColInitial, QString());
    // The row data is what isHeadingRow() reads; true keeps the row from taking input and from
    // getting an editable Today cell.
    grid->setRowData(row, true);
    grid->setCellBold(row, ColMeasured, true);
}

void frmPatientROM::AddROMTest(
    const QString &measuredValue, int normal, const QString &value, int pain)
{
    FlexGrid *grid = ui->cExamFinding;
    const int row = grid->rows();
    grid->setRows(row + 1);
    // The spaces indent a test below its heading. They are part of the cell's text, and
    // UpdateTable() passes them on with it.
    grid->setTextMatrix(row, ColMeasured, QStringLiteral("   ") + measuredValue);
    grid->setTextMatrix(row, ColNormal, normal < 0 ? QString() : QString::number(normal));
    // The starting value goes into both columns. Entry changes Today alone, so a click on Initial
    // can bring the starting value back.
    grid->setTextMatrix(row, ColInitial, value);
    grid->setTextMatrix(row, ColToday, value);
    grid->setRowData(row, false);
    setPainLevel(row, pain);
    if (pain > 0)
        grid->setTextMatrix(row, ColInitialPain, QString::number(pain));
    grid->setCellAlignment(row, ColNormal, Qt::AlignCenter);
    setArrowLook(row, ColDown, false);
    setArrowLook(row, ColUp, false);
    grid->setCellAlignment(row, ColToday, Qt::AlignCenter);
    for (int col : { ColInitial, ColInitialPain }) {
        grid->setCellAlignment(row, col, Qt::AlignCenter);
        grid->setCellForeColor(row, col, Blue);
    }
}

// Shows a level of 1 to 3 as one checked box of three, or 0 as none. Level 2 checks column 9 and
// clears 8 and 10; level 0 would match column 7, which the loop does not visit, so all three are
// cleared.
void frmPatientROM::setPainLevel(int row, int level)
{
    FlexGrid *grid = ui->cExamFinding;
    for (int col = ColPain1; col <= ColPain3; ++col) {
        grid->setCellChecked(
            row, col, col == level + 7 ? FlexGrid::Check::Checked : FlexGrid::Check::Unchecked);
        // The boxes change through the pain rules alone, never by the grid.
        QTableWidgetItem *box = grid->item(row, col);
        box->setFlags(box->flags() & ~Qt::ItemIsUserCheckable);
    }
}

void frmPatientROM::setArrowLook(int row, int col, bool pressed)
{
    FlexGrid *grid = ui->cExamFinding;
    const int direction = col == ColDown ? 0 : 1;
    grid->setCellPicture(row, col, pressed ? m_pressedArrows[direction] : m_arrows[direction]);
    grid->setCellAlignment(row, col, Qt::AlignCenter);
    grid->setCellBackColor(row, col, pressed ? Black : White);
}

void frmPatientROM::LoadExamFindingGrid()
{
    FlexGrid *grid = ui->cExamFinding;
    // This has to come first: it ends by clearing m_filling and turning redraw back on, and both
    // are set again below for the rows.
    InitExamFindingGrid();
    const QSignalBlocker quiet(grid);
    m_filling = true;
    grid->setRedraw(false);
    for (const RomRecord::FormatRow &row : std::as_const(m_Rows)) {
        if (row.Title)
            AddROMTitle(row.MeasuredValue);
        else
            AddROMTest(row.MeasuredValue, row.Normal, row.Value, row.Pain);
    }
    // The only editable cells: Today of the test rows below the heading.
    for (int row = FirstDataRow + 1; row < grid->rows(); ++row) {
        if (QTableWidgetItem *today = grid->item(row, ColToday); today && !isHeadingRow(row))
            today->setFlags(today->flags() | Qt::ItemIsEditable);
    }
    grid->setRedraw(true);
    m_filling = false;
    // The Measured column becomes current rather than Today, where the CurrentChanged trigger
    // would open an editor at once.
    if (grid->rows() > FirstDataRow + 1)
        grid->setCurrentCell(FirstDataRow + 1, ColMeasured);
    // The grid now matches the block or format it came from, so UpdateTable() has nothing to write
    // back.
    m_TableEdited = false;
}

// Empties the exam but keeps the list of tables and m_CurrentTable, so the picker still stands on
// the same table afterwards.
void frmPatientROM::InitROMTables()
{
    for (RomRecord::TableEntry &table : m_Tables)
        table.Data.clear();
    rebindPicker();
    ui->cExamLabel->clear();
}

// The picker holds copies of the entries, so this has to run after a change to m_Tables; it also
// renews the blue, bold look of the tables with data. Signals are blocked while the rows are
// rebuilt, and the selection is then set again from m_CurrentTable, or to none when that is out of
// range.
void frmPatientROM::rebindPicker()
{
    MultiColumnCombo *picker = ui->cROMTable;
    const QSignalBlocker quiet(picker);
    picker->clearRows();
    for (int index = 0; index < m_Tables.size(); ++index) {
        const RomRecord::TableEntry &table = m_Tables.at(index);
        picker->addRow({ table.id, table.Description, table.Data }, index);
        if (!table.Data.isEmpty())
            picker->setCellStyleSet(index, 1, HasData);
    }
    if (m_CurrentTable >= 0 && m_CurrentTable < m_Tables.size())
        picker->setBookmark(m_CurrentTable);
    else
        picker->setCurrentIndex(-1);
}

void frmPatientROM::pickerClick(int entry)
{
    if (entry < 0 || entry >= m_Tables.size())
        return;
    // The grid has to be stored before m_CurrentTable changes, because UpdateTable() writes it to
    // the table at that index.
    if (m_TableEdited)
        UpdateTable();
    const RomRecord::TableEntry &table = m_Tables.at(entry);
    // A table already filled in is shown from its block; one without data gets its blank rows from
    // the database.
    if (!table.Data.isEmpty())
        DisplayTable(table.Data);
    else
        LoadROMTableFormat(table.id);
    m_CurrentTable = entry;
    const QSignalBlocker quiet(ui->cROMTable);
    // Needed when the call comes from the buttons beside the picker, which move to another table
    // without touching the picker.
    ui->cROMTable->setBookmark(entry);
}

void frmPatientROM::curExamButton(int index)
{
    const QList<QToolButton *> buttons { ui->cTBCurExamButton_0, ui->cTBCurExamButton_1,
        ui->cTBCurExamButton_2 };
    QToolButton *button = buttons.at(index);
    // The guard runs on every way out, the early returns and errors included, so the button does
    // not stay down. Its signals are blocked because the release is no click.
    const auto release = qScopeGuard([button] {
        const QSignalBlocker quiet(button);
        button->setChecked(false);
    });
    if (m_Tables.isEmpty())
        return;
    switch (index) {
    case 0:
        // Storing here, before the index moves, keeps the grid from being written to the
        // neighbouring table. It also clears m_TableEdited, so pickerClick() does not store it
        // again.
        if (m_TableEdited)
            UpdateTable();
        // The index stops at the ends. From the first table it stays 0, and with no table chosen
        // -1 - 1 gives -2, which becomes 0, the first table.
        m_CurrentTable = std::max(m_CurrentTable - 1, 0);
        break;
    case 1:
        if (m_TableEdited)
            UpdateTable();
        // With three tables the index stops at 2; with none chosen, -1 + 1 gives the first table.
        m_CurrentTable = std::min(m_CurrentTable + 1, int(m_Tables.size()) - 1);
        break;
    default:
        if (m_CurrentTable < 0)
            return;
        // The emptied block makes pickerClick() load the blank format. m_TableEdited has to be
        // cleared too, or pickerClick() would first write the old grid back into the block.
        m_Tables[m_CurrentTable].Data.clear();
        m_TableEdited = false;
        rebindPicker();
        break;
    }
    pickerClick(m_CurrentTable);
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
        // Both buttons are set explicitly, with signals blocked, so exactly one is down even when
        // the user clicks the one already chosen.
        for (int other : { 3, 4 }) {
            const QSignalBlocker quiet(buttons.at(other));
            buttons.at(other)->setChecked(other == index);
        }
        return;
    }
    }
    // New, Edit and Delete are single actions: their button comes up once the action is done.
    const QSignalBlocker quiet(buttons.at(index));
    buttons.at(index)->setChecked(false);
}

// ---- Records -------------------------------------------------------------

void frmPatientROM::ReadData()
{
    // An invalid bookmark stands for a new exam, both in showRecord() and in writeRecord(), so
    // after a read no stored exam is being edited.
    m_ExamBookmark = Db::Bookmark();
    if (m_ExamRS.isOpen())
        m_ExamRS.requery();
    else
        m_ExamRS = SoapData::GetSoapData(database(objectName()), chart(), RomType);
    LoadPreviousExams();
}

void frmPatientROM::LoadPreviousExams()
{
    QTreeWidget *list = ui->lvwPrevious;
    list->clearSelection();
    list->clear();
    m_previous.clear();
    // eof and bof together mean an empty set, which has no first record to move to.
    if (m_ExamRS.eof() && m_ExamRS.bof())
        return;
    for (m_ExamRS.moveFirst(); !m_ExamRS.eof(); m_ExamRS.moveNext()) {
        const QVariant created = m_ExamRS.value(QStringLiteral("Created"));
        auto *item = new QTreeWidgetItem(list); // the list owns it
        item->setText(0, created.isNull() ? QString() : Vb::cStr(created));
        item->setText(1, text(m_ExamRS.value(QStringLiteral("EnteredBy"))));
        // The item carries its index in m_previous, where selectedExam() finds the bookmark. The
        // list and m_previous are therefore cleared and filled together.
        item->setData(0, Qt::UserRole, int(m_previous.size()));
        m_previous.append(m_ExamRS.bookmark());
    }
}

void frmPatientROM::showRecord()
{
    // The window is emptied before the checks, so a chart without exams shows blank tables and not
    // those of the exam before.
    InitExamFindingGrid();
    InitROMTables();
    m_TableEdited = false;
    if (!m_ExamRS.isOpen() || (m_ExamRS.eof() && m_ExamRS.bof()))
        return;
    // Without a chosen exam the tables take their data from the first record of the set, but the
    // bookmark stays invalid, so writeRecord() adds a row and leaves that record unchanged.
    if (!m_ExamBookmark.isValid()) {
        ui->cExamLabel->setText(QStringLiteral("New Exam"));
        m_ExamRS.moveFirst();
    } else {
        m_ExamRS.setBookmark(m_ExamBookmark);
        ui->cExamLabel->setText(Vb::cStr(m_ExamRS.value(QStringLiteral("Created"))));
    }
    m_ExamCreated = m_ExamRS.value(QStringLiteral("Created")).toDateTime();
    RomRecord::ReadExamData(text(m_ExamRS.value(QStringLiteral("Data"))), m_Tables);
    // This marks the tables that now hold data. The grid stays empty until a table is picked.
    rebindPicker();
}

void frmPatientROM::commitPendingEdits()
{
    // The open editor is closed first: its value can reach todayEdited(), which sets the flag
    // tested next. In the other order the last typed value would miss the block.
    m_todayDelegate->commitOpenEditor();
    if (m_TableEdited)
        UpdateTable();
}

void frmPatientROM::UpdateTable()
{
    // With no table chosen the grid belongs to no block, so there is nowhere to store it.
    if (m_CurrentTable < 0 || m_CurrentTable >= m_Tables.size()) {
        m_TableEdited = false;
        return;
    }
    const FlexGrid *grid = ui->cExamFinding;
    QList<RomRecord::GridRow> rows;
    // The title rows go along with the tests, since a stored block is later shown without asking
    // for the format again.
    for (int row = FirstDataRow; row < grid->rows(); ++row) {
        RomRecord::GridRow cells;
        cells.text = grid->textMatrix(row, ColMeasured);
        cells.heading = isHeadingRow(row);
        cells.normal = grid->textMatrix(row, ColNormal);
        cells.today = grid->textMatrix(row, ColToday);
        // The loop ends at the first checked box: column 8 gives pain 1 and column 10 gives 3, and
        // with no box checked pain stays 0.
        for (int col = ColPain1; col <= ColPain3 && cells.pain == 0; ++col) {
            if (grid->cellChecked(row, col) == FlexGrid::Check::Checked)
                cells.pain = col - 7;
        }
        rows.append(cells);
    }
    m_Tables[m_CurrentTable].Data = RomRecord::TableBlock(m_Tables.at(m_CurrentTable).id, rows);
    rebindPicker();
    m_TableEdited = false;
}

void frmPatientROM::DisplayTable(const QString &block)
{
    m_Rows = RomRecord::ReadTableBlock(block);
    LoadExamFindingGrid();
}

void frmPatientROM::writeRecord()
{
    const QString examData = RomRecord::ExamData(m_Tables);
    if (examData.isEmpty())
        return;
    if (!m_ExamRS.isOpen())
        m_ExamRS = SoapData::GetSoapData(database(objectName()), chart(), RomType);
    const bool isNew = !m_ExamBookmark.isValid();
    QDateTime created = m_ExamCreated;
    if (isNew) {
        const QDateTime now = Clock::now();
        // The milliseconds are taken off: 10:15:30.482 is stored as 10:15:30.000.
        created = now.addMSecs(-now.time().msec());
        m_ExamRS.addNew();
        m_ExamRS.setValue(QStringLiteral("Chart"), chart());
        m_ExamRS.setValue(QStringLiteral("Created"), created);
    } else {
        // The set may stand on another record by now, for example after LoadPreviousExams() has
        // run through it, so the exam's own record is found again before the edit.
        m_ExamRS.setBookmark(m_ExamBookmark);
        m_ExamRS.edit();
    }
    m_ExamRS.setValue(QStringLiteral("Type"), RomType);
    m_ExamRS.setValue(QStringLiteral("Data"), examData);
    SoapData::SetWriteStamp(m_ExamRS, PatientSession::currentUserId());
    try {
        m_ExamRS.update();
    } catch (...) {
        // The started edit is given up before the error goes on, so the set is not left in the
        // middle of an addNew() or edit().
        m_ExamRS.cancelUpdate();
        throw;
    }
    // Kept only once the row is written, so that a failed save of a new
    // exam adds a row again next time.
    m_ExamBookmark = m_ExamRS.lastModified();
    m_ExamCreated = created;
}

Db::Bookmark frmPatientROM::selectedExam() const
{
    const QList<QTreeWidgetItem *> selected = ui->lvwPrevious->selectedItems();
    if (selected.isEmpty())
        return Db::Bookmark();
    const int index = selected.first()->data(0, Qt::UserRole).toInt();
    return index >= 0 && index < m_previous.size() ? m_previous.at(index) : Db::Bookmark();
}

// Says whether the caller may leave the exam now shown; false comes back only when a wanted save
// failed. Any answer but Yes goes on without saving.
bool frmPatientROM::querySaveBeforeSwitch()
{
    if (!isDirty())
        return true;
    if (dirty().QuerySaveChanges() != MsgBoxAnswer::Yes)
        return true;
    // A save that failed has been reported: the exam stays, with its edits.
    if (!Update())
        return false;
    // A new exam has just become a row, so the set is read again and the list rebuilt to include
    // it.
    m_ExamRS.requery();
    LoadPreviousExams();
    return true;
}

void frmPatientROM::EditExam()
{
    // The bookmark is taken first because the selection is lost below, both by clearSelection()
    // and by a save that rebuilds the list.
    const Db::Bookmark exam = selectedExam();
    if (!exam.isValid())
        return;
    ui->lvwPrevious->clearSelection();
    if (!querySaveBeforeSwitch())
        return;
    m_ExamBookmark = exam;
    try {
        Display();
    } catch (const SpinologError &error) {
        reportFailure(
            QStringLiteral("Display"), QStringLiteral("Unable to display ROM record."), error);
    }
}

void frmPatientROM::DeleteExam()
{
    const Db::Bookmark exam = selectedExam();
    if (!exam.isValid())
        return;
    if (!querySaveBeforeSwitch())
        return;
    // The set has to stand on the chosen exam both for the date in the question and for remove().
    m_ExamRS.setBookmark(exam);
    const QString created = Vb::cStr(m_ExamRS.value(QStringLiteral("Created")));
    if (MsgBox(QStringLiteral("Are you sure you want to remove Exam ") + created + u'?',
            MsgBoxStyle::YesNo | MsgBoxStyle::Question)
        != MsgBoxAnswer::Yes)
        return;
    m_ExamRS.remove();
    // The window is emptied whichever exam was shown: ReadData() drops m_ExamBookmark, and tables
    // left on screen would be saved as a new exam.
    ReadData();
    InitExamFindingGrid();
    InitROMTables();
    m_TableEdited = false;
}

void frmPatientROM::NewExam()
{
    if (!querySaveBeforeSwitch())
        return;
    ui->lvwPrevious->clearSelection();
    m_ExamBookmark = Db::Bookmark();
    InitExamFindingGrid();
    InitROMTables();
    m_TableEdited = false;
    ui->cExamLabel->setText(QStringLiteral("New Exam"));
    // By now the earlier edits are saved or given up, so the blank exam starts without changes.
    dirty().setDirty(false);
}

// ---- Entry ---------------------------------------------------------------

bool frmPatientROM::isHeadingRow(int row) const
{
    return ui->cExamFinding->rowData(row).toBool();
}

// Tells the test rows from the rest. The first row below the column headings is refused along with
// the title rows, and so is the -1 that rowAt() and currentRow() give when there is no row.
bool frmPatientROM::takesInput(int row) const
{
    return row > FirstDataRow && row < ui->cExamFinding->rows() && !isHeadingRow(row);
}

// Both flags are needed: the dirty state leads to the question about saving, and m_TableEdited
// gets the grid into its block. With only the first, the change would be missing from the saved
// text.
void frmPatientROM::markChanged()
{
    markDirty();
    m_TableEdited = true;
}

void frmPatientROM::IncrementDegree()
{
    FlexGrid *grid = ui->cExamFinding;
    const int row = grid->currentRow();
    if (!takesInput(row))
        return;
    // The direction comes from the current cell, not from the mouse, so it depends on the press
    // having made the arrow's cell current.
    const int step = grid->currentColumn() == ColDown ? -m_Step : m_Step;
    grid->setTextMatrix(row, ColToday,
        RomEntry::IncrementDegree(
            grid->textMatrix(row, ColToday), grid->textMatrix(row, ColNormal), step));
}

void frmPatientROM::gridClick(int row, int col)
{
    if (!takesInput(row))
        return;
    FlexGrid *grid = ui->cExamFinding;
    switch (col) {
    case ColNormal:
        // Only a row with a number as its normal value can be set to "Normal"; the word is stored,
        // not the number.
        if (Vb::isNumeric(QVariant(grid->textMatrix(row, ColNormal)))) {
            grid->setTextMatrix(row, ColToday, QStringLiteral("Normal"));
            markChanged();
        }
        break;
    case ColInitial:
        if (!grid->textMatrix(row, ColInitial).isEmpty()) {
            grid->setTextMatrix(row, ColToday, grid->textMatrix(row, ColInitial));
            markChanged();
        }
        break;
    case ColInitialPain: {
        const QString pain = grid->textMatrix(row, ColInitialPain);
        if (Vb::isNumeric(QVariant(pain))) {
            setPainLevel(row, Vb::cInt(QVariant(pain)));
            markChanged();
        }
        break;
    }
    case ColDown:
    case ColUp:
        // The click arrives on release and adds one degree, whatever the Shift key did before. An
        // arrow held for 600 ms has by then repeated at about 350, 430, 510 and 590 ms: with Shift
        // these are four steps of 5, then the click's 1.
        m_Step = 1;
        IncrementDegree();
        markChanged();
        break;
    default:
        break;
    }
}

void frmPatientROM::gridMouseDown(
    Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int row, int col)
{
    if (button != Qt::LeftButton || !takesInput(row))
        return;
    FlexGrid *grid = ui->cExamFinding;
    switch (col) {
    case ColDown:
    case ColUp:
        // The pressed cell is remembered so that gridMouseUp() can restore its look even when the
        // button is released over another cell.
        m_pressedRow = row;
        m_pressedCol = col;
        setArrowLook(row, col, true);
        m_Step = modifiers & Qt::ShiftModifier ? 5 : 1;
        // The first wait is longer, so that a short click does not start repeating; timerTick()
        // then changes to the faster rate.
        m_timer->setInterval(FirstRepeat);
        m_timer->start();
        break;
    case ColNormal:
        grid->setCellBackColor(row, col, Blue);
        m_pressedRow = row;
        m_pressedCol = col;
        break;
    case ColInitial:
    case ColInitialPain:
        grid->setCellBackColor(row, col, Blue);
        grid->setCellForeColor(row, col, White);
        m_pressedRow = row;
        m_pressedCol = col;
        break;
    default:
        break;
    }
}

void frmPatientROM::gridMouseUp(Qt::MouseButton button, int row)
{
    m_timer->stop();
    FlexGrid *grid = ui->cExamFinding;
    // The row is checked against the grid again, as a table with fewer rows may have been loaded
    // since the press.
    if (button == Qt::LeftButton && m_pressedRow >= 0 && m_pressedRow < grid->rows()) {
        switch (m_pressedCol) {
        case ColDown:
        case ColUp:
            setArrowLook(m_pressedRow, m_pressedCol, false);
            break;
        case ColNormal:
            grid->setCellBackColor(m_pressedRow, m_pressedCol, White);
            break;
        default:
            // White ground and blue text are the look AddROMTest() gave the Initial cells.
            grid->setCellBackColor(m_pressedRow, m_pressedCol, White);
            grid->setCellForeColor(m_pressedRow, m_pressedCol, Blue);
            break;
        }
        m_pressedRow = -1;
        m_pressedCol = -1;
    }
    const int col = grid->currentColumn();
    // The column is that of the current cell, so a box changes only when the release is on the row
    // that is current.
    if (row >= FirstDataRow && grid->currentRow() == row && col >= ColPain1 && col <= ColPain3)
        TogglePainLevel(row, col);
}

void frmPatientROM::timerTick()
{
    m_timer->setInterval(NextRepeat);
    IncrementDegree();
}

bool frmPatientROM::TogglePainLevel(int row, int col)
{
    FlexGrid *grid = ui->cExamFinding;
    grid->setCurrentCell(row, col);
    bool set = false;
    // A pain level needs a value in Today first; without one the boxes stay as they are.
    if (grid->textMatrix(row, ColToday).isEmpty()) {
        ErrorBeep();
    } else if (grid->cellChecked(row, col) == FlexGrid::Check::Checked) {
        // A click on the checked box takes the level away again, while a click on another box
        // moves it there: column 9 gives level 2.
        setPainLevel(row, 0);
    } else {
        setPainLevel(row, col - 7);
        set = true;
    }
    grid->setCurrentCell(row, col);
    markChanged();
    return set;
}

void frmPatientROM::todayEdited(int row)
{
    if (m_filling || !takesInput(row))
        return;
    FlexGrid *grid = ui->cExamFinding;
    // The typed text is judged together with the row's normal value, and the cell is written again
    // only when the result differs from what was typed.
    const QString kept
        = RomEntry::TypedValue(grid->textMatrix(row, ColToday), grid->textMatrix(row, ColNormal));
    if (kept != grid->textMatrix(row, ColToday))
        grid->setTextMatrix(row, ColToday, kept);
    markChanged();
}

void frmPatientROM::nextRow()
{
    FlexGrid *grid = ui->cExamFinding;
    const int row = grid->currentRow();
    // Enter keeps to the same column and stops at the last row. Title rows are not skipped.
    if (row >= 0 && row < grid->rows() - 1)
        grid->setCurrentCell(row + 1, grid->currentColumn());
}

bool frmPatientROM::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->cExamFinding->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The event was sent to the viewport, so its position can go to rowAt() and columnAt()
            // without conversion.
            const QPoint at = mouse->position().toPoint();
            const int row = ui->cExamFinding->rowAt(at.y());
            const int col = ui->cExamFinding->columnAt(at.x());
            trapped(QStringLiteral("cExamFinding_MouseDown"),
                [&] { gridMouseDown(mouse->button(), mouse->modifiers(), row, col); });
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const int row = ui->cExamFinding->rowAt(mouse->position().toPoint().y());
            trapped(
                QStringLiteral("cExamFinding_MouseUp"), [&] { gridMouseUp(mouse->button(), row); });
        }
    }
    // The event goes on to the grid after the handlers above, so the grid still moves the current
    // cell and reports its clicks.
    return PatientWindow::eventFilter(watched, event);
}
