// SPDX-License-Identifier: GPL-2.0-or-later
#include "romexamgrid.h"

#include "clinical/exam/romentry.h"
#include "clinical/exam/romtodaydelegate.h"
#include "core/modsgocommonfunctions.h"
#include "platform/vb/conversion.h"
#include "platform/widgets/flexgrid.h"

#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Fills a grid with a range-of-motion table and turns mouse and keyboard entry into today's values
// and pain levels. Loading rebuilds the headings and then appends a row per table entry, with a
// flag in the row data that tells headings from tests; the entry methods consult that flag before
// they change a test. A press colours the cell and remembers it, the release restores it, and a
// click carries out the action. Changes by the user go through markChanged, and tableRows reads
// the result back from the cells, which are the only store of the values.
constexpr int FirstRepeat = 350; // ms from the press to the first repeat
constexpr int NextRepeat = 80; // ms between repeats
const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);

// Widths in twips, as the form was drawn; shown at 12 twips a pixel.
constexpr int ColumnTwips[] = { 300, 2400, 650, 850, 450, 255, 850, 255, 300, 300, 300 };

// A triangle pointing down or up, white on the cell or (pressed) on black.
QIcon arrowIcon(bool up, bool pressed)
{
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pressed ? White : Black);
    // The y axis grows downward, so the tip at y = 2 points up and the one at y = 10 points down.
    const QPolygonF triangle = up ? QPolygonF({ QPointF(1, 10), QPointF(11, 10), QPointF(6, 2) })
                                  : QPolygonF({ QPointF(1, 2), QPointF(11, 2), QPointF(6, 10) });
    painter.drawPolygon(triangle);
    return QIcon(picture);
}

} // namespace

// The grid is the parent and so owns this helper; it must not be null, since it is used at once.
RomExamGrid::RomExamGrid(FlexGrid *grid)
    : QObject(grid)
    , m_grid(grid)
{
    // Direction 0 is down and 1 is up, the same numbering that setArrowLook uses to pick a
    // picture.
    for (int direction = 0; direction < 2; ++direction) {
        m_arrows[direction] = arrowIcon(direction == 1, false);
        m_pressedArrows[direction] = arrowIcon(direction == 1, true);
    }
    m_timer = new QTimer(this);
    m_timer->setObjectName(u"cTimer"_s);

    m_todayDelegate = new RomTodayDelegate(grid);
    grid->setItemDelegateForColumn(ColToday, m_todayDelegate);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The triggers hold for the whole grid; which cell opens an editor is decided by the editable
    // flag that LoadExamFindingGrid sets.
    grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    InitExamFindingGrid();
}

RomExamGrid::~RomExamGrid() = default;

void RomExamGrid::InitExamFindingGrid()
{
    FlexGrid *grid = m_grid;
    // Rebuilding the cells must not look like entry by the user, so the grid's signals stay
    // blocked until the method returns.
    const QSignalBlocker quiet(grid);
    grid->setRedraw(false);
    grid->clearRows();
    // The column count has to agree with ColumnTwips and with both heading lists below, which are
    // all indexed by column.
    grid->setCols(11);
    grid->setRows(2);
    grid->setFixedRows(2);
    grid->setFixedCols(1);
    // The repeated texts belong to the row merging switched on below: "Today", for example, spans
    // the value cell and the arrows on either side of it.
    const QStringList top { QString(), u"Heading"_s, QString(), u"Patient (Degree)"_s,
        u"Patient (Degree)"_s, u"Patient (Degree)"_s, u"Patient (Degree)"_s, u"Patient (Degree)"_s,
        u"Pain Level"_s, u"Pain Level"_s, u"Pain Level"_s };
    const QStringList second { QString(), u"   Measured Value"_s, u"Normal"_s, u"Initial"_s,
        u"Pain"_s, u"Today"_s, u"Today"_s, u"Today"_s, u"1"_s, u"2"_s, u"3"_s };
    for (int col = 0; col < grid->cols(); ++col) {
        grid->setTextMatrix(0, col, top.at(col));
        grid->setTextMatrix(1, col, second.at(col));
        if (col >= ColNormal) {
            grid->setCellAlignment(0, col, Qt::AlignCenter);
            grid->setCellAlignment(1, col, Qt::AlignCenter);
        }
        // 2400 twips become 200 pixels, 300 become 25.
        grid->setColWidth(col, ColumnTwips[col] / 12);
    }
    grid->setMergeCells(true);
    grid->setMergeRow(0, true);
    grid->setMergeRow(1, true);
    grid->setRedraw(true);
    m_TableEdited = false;
}

void RomExamGrid::LoadExamFindingGrid(const QList<RomRecord::FormatRow> &rows)
{
    FlexGrid *grid = m_grid;
    InitExamFindingGrid();
    // The blocker inside InitExamFindingGrid ended with that call, so filling the rows needs one
    // of its own.
    const QSignalBlocker quiet(grid);
    grid->setRedraw(false);
    for (const RomRecord::FormatRow &row : rows) {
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
    if (grid->rows() > FirstDataRow + 1)
        grid->setCurrentCell(FirstDataRow + 1, ColMeasured);
    // Cleared last, so a freshly loaded table counts as unedited.
    m_TableEdited = false;
}

void RomExamGrid::AddROMTitle(const QString &title)
{
    FlexGrid *grid = m_grid;
    // The row count before growing is the index of the new row.
    const int row = grid->rows();
    grid->setRows(row + 1);
    grid->setTextMatrix(row, ColMeasured, title);
    grid->setTextMatrix(row, ColNormal, QString());
    grid->setTextMatrix(row, ColInitial, QString());
    // This flag is what isHeadingRow reads; it keeps the row out of takesInput.
    grid->setRowData(row, true);
    grid->setCellBold(row, ColMeasured, true);
    // The heading reads across the row, as one merged cell.
    grid->setHeadingRow(row, true);
}

void RomExamGrid::AddROMTest(
    const QString &measuredValue, int normal, const QString &value, int pain)
{
    FlexGrid *grid = m_grid;
    const int row = grid->rows();
    grid->setRows(row + 1);
    grid->setTextMatrix(row, ColMeasured, u"   "_s + measuredValue);
    // A negative normal leaves the cell empty, and a click on it then does nothing because the
    // text is not numeric.
    grid->setTextMatrix(row, ColNormal, normal < 0 ? QString() : QString::number(normal));
    grid->setTextMatrix(row, ColInitial, value);
    // Today starts out equal to the initial value, while the initial column keeps its copy so that
    // a click there can bring it back.
    grid->setTextMatrix(row, ColToday, value);
    grid->setRowData(row, false);
    setPainLevel(row, pain);
    // Without pain the initial cell stays empty instead of showing 0, so clicking it leaves the
    // present level alone.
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

// Makes the three boxes act as one choice by setting each of them. Level 2 checks column 9 and
// unchecks 8 and 10; level 0 would be column 7, which lies outside the loop, so no box stays
// checked.
void RomExamGrid::setPainLevel(int row, int level)
{
    FlexGrid *grid = m_grid;
    for (int col = ColPain1; col <= ColPain3; ++col) {
        grid->setCellCheckState(
            row, col, col == level + 7 ? FlexGrid::Check::Checked : FlexGrid::Check::Unchecked);
        // The boxes change through the pain rules alone, never by the grid.
        QTableWidgetItem *box = grid->item(row, col);
        box->setFlags(box->flags() & ~Qt::ItemIsUserCheckable);
    }
}

void RomExamGrid::setArrowLook(int row, int col, bool pressed)
{
    FlexGrid *grid = m_grid;
    const int direction = col == ColDown ? 0 : 1;
    grid->setCellPicture(row, col, pressed ? m_pressedArrows[direction] : m_arrows[direction]);
    grid->setCellAlignment(row, col, Qt::AlignCenter);
    grid->setCellBackColor(row, col, pressed ? Black : White);
}

// Reads the cells as they stand, headings included. Text in an editor that is still open is not
// among them until commitOpenEditor has run.
QList<RomRecord::GridRow> RomExamGrid::tableRows() const
{
    const FlexGrid *grid = m_grid;
    QList<RomRecord::GridRow> rows;
    for (int row = FirstDataRow; row < grid->rows(); ++row) {
        RomRecord::GridRow cells;
        cells.text = grid->textMatrix(row, ColMeasured);
        cells.heading = isHeadingRow(row);
        cells.normal = grid->textMatrix(row, ColNormal);
        cells.today = grid->textMatrix(row, ColToday);
        // Stops at the first checked box; with none checked the pain stays 0.
        for (int col = ColPain1; col <= ColPain3 && cells.pain == 0; ++col) {
            if (grid->cellCheckState(row, col) == FlexGrid::Check::Checked)
                cells.pain = col - 7;
        }
        rows.append(cells);
    }
    return rows;
}

void RomExamGrid::commitOpenEditor()
{
    m_todayDelegate->commitOpenEditor();
}

// ---- Entry ---------------------------------------------------------------

bool RomExamGrid::isHeadingRow(int row) const
{
    return m_grid->rowData(row).toBool();
}

// The first data row never takes input, whatever its kind, and neither do headings or a row index
// outside the table.
bool RomExamGrid::takesInput(int row) const
{
    return row > FirstDataRow && row < m_grid->rows() && !isHeadingRow(row);
}

void RomExamGrid::markChanged()
{
    m_TableEdited = true;
    Q_EMIT changed();
}

// Acts on the grid's current cell: the down arrow's column steps down, any other column steps up.
// It does not call markChanged itself; click does so after it.
void RomExamGrid::IncrementDegree()
{
    FlexGrid *grid = m_grid;
    const int row = grid->currentRow();
    if (!takesInput(row))
        return;
    const int step = grid->currentColumn() == ColDown ? -m_Step : m_Step;
    grid->setTextMatrix(row, ColToday,
        RomEntry::IncrementDegree(
            grid->textMatrix(row, ColToday), grid->textMatrix(row, ColNormal), step));
}

void RomExamGrid::click(int row, int col)
{
    if (!takesInput(row))
        return;
    FlexGrid *grid = m_grid;
    switch (col) {
    case ColNormal:
        if (Vb::isNumeric(QVariant(grid->textMatrix(row, ColNormal)))) {
            grid->setTextMatrix(row, ColToday, u"Normal"_s);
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
        // Drops the step of 5 that a press with Shift may have left, so a click moves by one
        // degree. The clicked arrow must already be the current cell, because IncrementDegree
        // takes its row and direction from there.
        m_Step = 1;
        IncrementDegree();
        markChanged();
        break;
    default:
        break;
    }
}

void RomExamGrid::mouseDown(
    Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int row, int col)
{
    if (button != Qt::LeftButton || !takesInput(row))
        return;
    FlexGrid *grid = m_grid;
    switch (col) {
    case ColDown:
    case ColUp:
        // Remembered so that mouseUp restores this cell even when the button is released over
        // another one.
        m_pressedRow = row;
        m_pressedCol = col;
        setArrowLook(row, col, true);
        m_Step = modifiers & Qt::ShiftModifier ? 5 : 1;
        // Set at each press because repeat leaves the timer on the shorter interval.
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

void RomExamGrid::mouseUp(Qt::MouseButton button, int row)
{
    // Comes before every check, so a release with any button and over any row ends the repeating.
    m_timer->stop();
    FlexGrid *grid = m_grid;
    // A row of -1 means nothing is pressed; the upper bound covers a table that became shorter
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
        // Only the two initial columns get here, as mouseDown stores no others; their text returns
        // to blue as well.
        default:
            grid->setCellBackColor(m_pressedRow, m_pressedCol, White);
            grid->setCellForeColor(m_pressedRow, m_pressedCol, Blue);
            break;
        }
        m_pressedRow = -1;
        m_pressedCol = -1;
    }
    const int col = grid->currentColumn();
    // A pain box reacts to the release, and only when the current cell lies in the row of that
    // release.
    if (row >= FirstDataRow && grid->currentRow() == row && col >= ColPain1 && col <= ColPain3)
        TogglePainLevel(row, col);
}

void RomExamGrid::repeat()
{
    m_timer->setInterval(NextRepeat);
    IncrementDegree();
}

// Returns true only when a level was set. Checking another box moves the level there, and choosing
// the box already checked takes it back to 0.
bool RomExamGrid::TogglePainLevel(int row, int col)
{
    FlexGrid *grid = m_grid;
    grid->setCurrentCell(row, col);
    bool set = false;
    // A pain level needs a value for today; without one the boxes stay as they are and the user
    // hears a beep.
    if (grid->textMatrix(row, ColToday).isEmpty()) {
        ErrorBeep();
    } else if (grid->cellCheckState(row, col) == FlexGrid::Check::Checked) {
        setPainLevel(row, 0);
    } else {
        setPainLevel(row, col - 7);
        set = true;
    }
    grid->setCurrentCell(row, col);
    markChanged();
    return set;
}

void RomExamGrid::todayEdited(int row)
{
    if (!takesInput(row))
        return;
    FlexGrid *grid = m_grid;
    // Typing "45" in a row whose normal is "45" leaves "Normal" in the cell; other text stays as
    // typed and is not written again.
    const QString kept
        = RomEntry::TypedValue(grid->textMatrix(row, ColToday), grid->textMatrix(row, ColNormal));
    if (kept != grid->textMatrix(row, ColToday))
        grid->setTextMatrix(row, ColToday, kept);
    markChanged();
}

void RomExamGrid::nextRow()
{
    FlexGrid *grid = m_grid;
    const int row = grid->currentRow();
    // Stays put on the last row, and does nothing when no cell is current, as the row is then -1.
    if (row >= 0 && row < grid->rows() - 1)
        grid->setCurrentCell(row + 1, grid->currentColumn());
}
