// SPDX-License-Identifier: GPL-2.0-or-later
#include "flexgrid.h"

#include "flexgridrowmarks.h"
#include "gridaccess.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>

namespace {

using FlexGridRowMarks::Mark;

// A column's key, in its heading item.
constexpr int ColKeyRole = Qt::UserRole + 1;
// The check state last seen, to tell a tick from other changes of a cell.
constexpr int SeenCheckRole = Qt::UserRole + 10;
} // namespace

FlexGrid::FlexGrid(QWidget *parent)
    : QTableWidget(parent)
{
    // Both Qt headers stay hidden because the headings are ordinary cells. Their items are still
    // used: a column's key is kept in its horizontal heading item.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setRows(2);
    GridAccess::setUp(this);
    setCols(2);
    // Qt sends itemChanged for every change of an item, whether by the user or by code. The
    // methods here raise m_settingUp around their own changes, so that only a tick from elsewhere
    // comes through as CellChecked.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (m_settingUp)
            return;
        const QVariant check = item->data(Qt::CheckStateRole);
        // A change of text, font or colour leaves the check state equal to the one last seen and
        // ends here, as does a cell without a check box.
        if (!check.isValid() || check == item->data(SeenCheckRole))
            return;
        {
            // Storing the seen state changes the item and so calls this handler again; the guard
            // ends that inner call. It is released before the signal goes out.
            const QScopedValueRollback<bool> guard(m_settingUp, true);
            item->setData(SeenCheckRole, check);
        }
        emit CellChecked(item->row(), item->column());
    });
}

FlexGrid::~FlexGrid() = default;

// Grows or shrinks the grid at its end; a negative count is taken as 0. Only added rows need
// heading items, while the outline is brought up to date either way.
void FlexGrid::setRows(int rows)
{
    const int before = rowCount();
    setRowCount(std::max(rows, 0));
    if (rowCount() > before) {
        // The new rows' heading items, told to the header once for them
        // all: row by row, the header lays its sections out at each.
        {
            const QSignalBlocker quiet(model());
            for (int r = before; r < rowCount(); ++r)
                FlexGridRowMarks::ensureItem(*this, r);
        }
        // Sent once the blocker is gone, or it would be swallowed too. Growing from 2 rows to 5
        // reports the sections 2 to 4.
        Q_EMIT model()->headerDataChanged(Qt::Vertical, before, rowCount() - 1);
    }
    m_outline.update();
}

void FlexGrid::setCols(int cols)
{
    setColumnCount(std::max(cols, 0));
}

void FlexGrid::setFixedRows(int rows)
{
    // The count may exceed the rows there are: it is only compared with row numbers, and rows
    // added later below it count as headings as well.
    m_fixedRows = std::max(rows, 0);
    restyleFixedCells();
}

void FlexGrid::setFixedCols(int cols)
{
    m_fixedCols = std::max(cols, 0);
    restyleFixedCells();
}

// Builds the flags anew from the cell's place, the grid's editable state and its check data, so it
// has to run again after any of these changes. A heading cell can be neither selected nor edited,
// and its check box cannot be ticked.
void FlexGrid::styleItem(QTableWidgetItem *item, int row, int col) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (isFixedCell(row, col)) {
        item->setBackground(palette().button());
        item->setForeground(palette().buttonText());
    } else {
        flags |= Qt::ItemIsSelectable;
        if (m_editable)
            flags |= Qt::ItemIsEditable;
        if (item->data(Qt::CheckStateRole).isValid())
            flags |= Qt::ItemIsUserCheckable;
    }
    item->setFlags(flags);
}

void FlexGrid::restyleFixedCells()
{
    const QScopedValueRollback<bool> guard(m_settingUp, true);
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            // Heading cells are created where missing, since the heading look is held by the item.
            // An empty body cell needs none and is passed over.
            QTableWidgetItem *cell = isFixedCell(r, c) ? ensureItem(r, c) : item(r, c);
            if (!cell)
                continue;
            // A former heading cell is known by the background styleItem() gave it. Body cells
            // with another background keep their colours.
            if (!isFixedCell(r, c) && cell->background() == palette().button()) {
                // A heading cell that became a body cell loses the heading look.
                cell->setBackground(QBrush());
                cell->setForeground(QBrush());
            }
            styleItem(cell, r, c);
        }
    }
}

// The way to a cell for every setter: it creates the item on first use and returns null outside
// the grid, which makes the setters do nothing there. The getters use item() instead, so reading
// never creates a cell.
QTableWidgetItem *FlexGrid::ensureItem(int row, int col)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return nullptr;
    QTableWidgetItem *cell = item(row, col);
    if (!cell) {
        const QScopedValueRollback<bool> guard(m_settingUp, true);
        cell = new QTableWidgetItem;
        // Styled before it joins the grid, so that it has its flags and heading look from the
        // start. Putting it in is what the guard is for, as Qt reports that as a change.
        styleItem(cell, row, col);
        setItem(row, col, cell); // the grid owns it
    }
    return cell;
}

QString FlexGrid::textMatrix(int row, int col) const
{
    const QTableWidgetItem *cell = item(row, col);
    return cell ? cell->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    QTableWidgetItem *cell = ensureItem(row, col);
    if (!cell)
        return;
    {
        const QScopedValueRollback<bool> guard(m_settingUp, true);
        cell->setText(text);
    }
    // Merging follows the texts, so it is worked out again only when this cell's text has a part
    // in it. While drawing is off it is left to setRedraw(true), which does it once for a whole
    // fill.
    if (updatesEnabled() && m_merging.textCounts(row, col))
        m_merging.apply();
}

void FlexGrid::addItem(const QString &tabbedText, int position)
{
    // A position below 0 or past the end appends the row: with 4 rows, both -1 and 9 give row 4.
    const int row = position < 0 || position > rowCount() ? rowCount() : position;
    insertRow(row);
    FlexGridRowMarks::ensureItem(*this, row);
    const QStringList cells = tabbedText.split(QLatin1Char('\t'));
    // Texts beyond the last column are dropped, and columns beyond the last text stay empty.
    for (int c = 0; c < cells.size() && c < columnCount(); ++c)
        setTextMatrix(row, c, cells.at(c));
    // Heading cells that were given no text still need an item to show the heading look.
    for (int c = 0; c < columnCount(); ++c) {
        if (isFixedCell(row, c))
            ensureItem(row, c);
    }
    m_outline.update();
}

void FlexGrid::removeItem(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    removeRow(row);
    m_merging.apply();
    m_outline.update();
}

void FlexGrid::clearRows()
{
    // The smaller of the two counts is taken so that clearing never adds rows: with 3 fixed rows
    // set and 2 rows present, 2 remain.
    setRowCount(std::min(m_fixedRows, rowCount()));
}

// Editing needs both the triggers of the view and the flag of each cell, so the existing items are
// styled again. Cells created later take the flag from m_editable.
void FlexGrid::setEditable(bool editable)
{
    m_editable = editable;
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    const QScopedValueRollback<bool> guard(m_settingUp, true);
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (QTableWidgetItem *cell = item(r, c))
                styleItem(cell, r, c);
        }
    }
}

bool FlexGrid::cellBold(int row, int col) const
{
    const QTableWidgetItem *cell = item(row, col);
    return cell && cell->font().bold();
}

void FlexGrid::setCellBold(int row, int col, bool bold)
{
    if (QTableWidgetItem *cell = ensureItem(row, col)) {
        const QScopedValueRollback<bool> guard(m_settingUp, true);
        // The cell's own font is copied and only its weight changed, so that its other attributes
        // stay.
        QFont font = cell->font();
        font.setBold(bold);
        cell->setFont(font);
    }
}

void FlexGrid::setRowBold(int row, bool bold)
{
    for (int c = 0; c < columnCount(); ++c)
        setCellBold(row, c, bold);
}

QColor FlexGrid::cellForeColor(int row, int col) const
{
    const QTableWidgetItem *cell = item(row, col);
    // A cell without a brush has no colour of its own and answers with the palette's text colour.
    return cell && cell->foreground().style() != Qt::NoBrush ? cell->foreground().color()
                                                             : palette().color(QPalette::Text);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor &color)
{
    if (QTableWidgetItem *cell = ensureItem(row, col)) {
        const QScopedValueRollback<bool> guard(m_settingUp, true);
        // An invalid colour takes the cell's own colour away, and the palette's applies again.
        cell->setForeground(color.isValid() ? QBrush(color) : QBrush());
    }
}

QColor FlexGrid::cellBackColor(int row, int col) const
{
    const QTableWidgetItem *cell = item(row, col);
    return cell && cell->background().style() != Qt::NoBrush ? cell->background().color()
                                                             : palette().color(QPalette::Base);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor &color)
{
    if (QTableWidgetItem *cell = ensureItem(row, col)) {
        const QScopedValueRollback<bool> guard(m_settingUp, true);
        cell->setBackground(color.isValid() ? QBrush(color) : QBrush());
    }
}

// None means that the cell has no check box at all, which is not the same as an unticked one. Any
// state other than fully checked reads as Unchecked.
FlexGrid::Check FlexGrid::cellCheckState(int row, int col) const
{
    const QTableWidgetItem *cell = item(row, col);
    if (!cell || !cell->data(Qt::CheckStateRole).isValid())
        return Check::None;
    return cell->checkState() == Qt::Checked ? Check::Checked : Check::Unchecked;
}

void FlexGrid::setCellCheckState(int row, int col, Check check)
{
    QTableWidgetItem *cell = ensureItem(row, col);
    if (!cell)
        return;
    const QScopedValueRollback<bool> guard(m_settingUp, true);
    if (check == Check::None) {
        cell->setData(Qt::CheckStateRole, QVariant());
        // The seen state goes with the check box, so that one put in later starts without an old
        // state to be compared with.
        cell->setData(SeenCheckRole, QVariant());
    } else {
        const Qt::CheckState state = check == Check::Checked ? Qt::Checked : Qt::Unchecked;
        cell->setCheckState(state);
        // The state set by the program is recorded as already seen. Without this, the next change
        // of the cell's text by the user would be taken for a tick.
        cell->setData(SeenCheckRole, cell->data(Qt::CheckStateRole));
    }
    // Comes last, as styleItem() lets the user tick a cell only when it finds check data in it.
    styleItem(cell, row, col);
}

QIcon FlexGrid::cellPicture(int row, int col) const
{
    const QTableWidgetItem *cell = item(row, col);
    return cell ? cell->icon() : QIcon();
}

void FlexGrid::setCellPicture(int row, int col, const QIcon &picture)
{
    if (QTableWidgetItem *cell = ensureItem(row, col)) {
        const QScopedValueRollback<bool> guard(m_settingUp, true);
        cell->setIcon(picture);
    }
}

Qt::Alignment FlexGrid::cellAlignment(int row, int col) const
{
    const QTableWidgetItem *cell = item(row, col);
    return cell ? Qt::Alignment(cell->textAlignment()) : Qt::AlignLeft | Qt::AlignVCenter;
}

void FlexGrid::setCellAlignment(int row, int col, Qt::Alignment alignment)
{
    if (QTableWidgetItem *cell = ensureItem(row, col)) {
        const QScopedValueRollback<bool> guard(m_settingUp, true);
        cell->setTextAlignment(alignment);
    }
}

QVariant FlexGrid::rowData(int row) const
{
    return FlexGridRowMarks::value(*this, row, Mark::RowData);
}

void FlexGrid::setRowData(int row, const QVariant &value)
{
    FlexGridRowMarks::setValue(*this, row, Mark::RowData, value);
}

QString FlexGrid::colKey(int col) const
{
    const QTableWidgetItem *header = horizontalHeaderItem(col);
    const QString key = header ? header->data(ColKeyRole).toString() : QString();
    if (!key.isEmpty())
        return key;
    // Without a key of its own the column goes by the text of its first heading cell. With no
    // fixed rows, row 0 is data and the key stays empty.
    return m_fixedRows > 0 ? textMatrix(0, col) : QString();
}

void FlexGrid::setColKey(int col, const QString &key)
{
    if (col < 0 || col >= columnCount())
        return;
    QTableWidgetItem *header = horizontalHeaderItem(col);
    if (!header) {
        header = new QTableWidgetItem;
        setHorizontalHeaderItem(col, header); // the grid owns it
    }
    // Setting an empty key brings colKey() back to the heading text.
    header->setData(ColKeyRole, key);
}

// `position` is the column's place after the move: moving column 0 of A B C D to 2 removes A,
// leaving B C D, and inserts it at 2, giving B C A D. A place outside the grid, or the column's
// own, changes nothing and sends no signal.
void FlexGrid::moveColumn(int col, int position)
{
    const int count = columnCount();
    if (col < 0 || col >= count || position < 0 || position >= count || col == position)
        return;
    const QScopedValueRollback<bool> guard(m_settingUp, true);
    QVector<QTableWidgetItem *> cells(rowCount());
    // The items are taken out of the grid first, since removeColumn() deletes those still in it.
    // From here until setItem() only this list holds them.
    for (int r = 0; r < rowCount(); ++r)
        cells[r] = takeItem(r, col);
    QTableWidgetItem *header = takeHorizontalHeaderItem(col);
    const int width = columnWidth(col);
    const bool hidden = isColumnHidden(col);
    removeColumn(col);
    insertColumn(position);
    for (int r = 0; r < rowCount(); ++r) {
        if (cells.at(r))
            setItem(r, position, cells.at(r));
    }
    if (header)
        setHorizontalHeaderItem(position, header);
    setColumnWidth(position, width);
    setColumnHidden(position, hidden);
    // The outline is told of the move, and the merging worked out for the new order, before the
    // signal lets others look at the grid.
    m_outline.columnMoved(col, position);
    m_merging.apply();
    emit AfterMoveColumn(position, col);
}

void FlexGrid::setHeadingRow(int row, bool heading)
{
    // An unchanged mark returns early, which spares working out the merging again.
    if (row < 0 || row >= rowCount() || isHeadingRow(row) == heading)
        return;
    FlexGridRowMarks::setValue(*this, row, Mark::Heading, heading);
    m_merging.apply();
}

bool FlexGrid::isHeadingRow(int row) const
{
    return FlexGridRowMarks::value(*this, row, Mark::Heading).toBool();
}

void FlexGrid::setCollapsed(int row, bool collapsed)
{
    // The signal goes out only when the outline reports that the row was folded or unfolded by
    // this call.
    if (m_outline.setCollapsed(row, collapsed))
        emit AfterCollapse(row, collapsed);
}

void FlexGrid::sort(int col, Qt::SortOrder order)
{
    // Fewer than two rows below the headings leave nothing to order, and AfterSort is not sent.
    if (col < 0 || col >= columnCount() || rowCount() - m_fixedRows < 2)
        return;
    const QScopedValueRollback<bool> guard(m_settingUp, true);
    m_sorting.sortRows(col, order);
    // Merged cells and folded rows depend on which rows are neighbours, so both are worked out
    // again in the new order.
    m_merging.apply();
    m_outline.update();
    emit AfterSort(col, order);
}

void FlexGrid::setRedraw(bool redraw)
{
    setUpdatesEnabled(redraw);
    if (redraw)
        m_merging.apply();
}

QTableView *FlexGrid::layoutView() const
{
    // The layout interface asks a const grid for a view that can be changed, hence the cast.
    return const_cast<FlexGrid *>(this);
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    // The cell pressed is kept for mouseReleaseEvent(), which needs both ends to tell a click on a
    // heading from a drag.
    m_pressRow = rowAt(position.y());
    m_pressCol = columnAt(position.x());
    if (event->button() == Qt::LeftButton && m_pressRow >= 0
        && m_outline.onFoldButton(m_pressRow, m_pressCol, position)) {
        setCollapsed(m_pressRow, !isCollapsed(m_pressRow));
        // The press is used up by the fold button. Without a row, the release that follows cannot
        // count as a click on a heading.
        m_pressRow = -1;
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    const int row = rowAt(position.y());
    const int col = columnAt(position.x());
    // Sorting and dragging must both start on a heading cell. Where the button comes up is judged
    // separately below.
    const bool onHeading = m_pressRow >= 0 && m_pressRow < m_fixedRows && m_pressCol >= 0
        && event->button() == Qt::LeftButton;
    // The press is copied and forgotten before anything else runs, so that no later release can
    // use it again.
    const int fromCol = m_pressCol;
    m_pressRow = -1;
    m_pressCol = -1;
    QTableWidget::mouseReleaseEvent(event);
    if (!onHeading)
        return;
    // Only the column matters for a drag: pressed on heading 1 and released over column 3 in any
    // row, it calls moveColumn(1, 3). Released outside the columns, where col is -1, it does
    // nothing. A sort needs the release on a heading cell of the same column.
    if (col >= 0 && col != fromCol && m_columnDrag) {
        moveColumn(fromCol, col);
    } else if (col == fromCol && row >= 0 && row < m_fixedRows && m_explorerSort) {
        sort(col, m_sorting.clickOrder(col));
    }
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    const int row = rowAt(position.y());
    // A double click anywhere on a subtotal row folds or unfolds it. In an editable grid the
    // double click opens the cell's editor instead, and folding is left to the button.
    if (row >= m_fixedRows && isSubtotal(row) && !m_editable) {
        setCollapsed(row, !isCollapsed(row));
        event->accept();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}
