// SPDX-License-Identifier: GPL-2.0-or-later
#include "flexgrid.h"

#include "flexgridmerging.h"
#include "flexgridoutline.h"
#include "flexgridsorting.h"
#include "gridaccess.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// What each row keeps in its (hidden) row heading item.
constexpr int RowDataRole = Qt::UserRole + 1;
constexpr int SubtotalRole = Qt::UserRole + 2;
constexpr int LevelRole = Qt::UserRole + 3;
constexpr int CollapsedRole = Qt::UserRole + 4;
constexpr int HeadingRole = Qt::UserRole + 5;
// A column's key, in its heading item.
constexpr int ColKeyRole = Qt::UserRole + 1;
// The check state last seen, to tell a tick from other changes of a cell.
constexpr int SeenCheckRole = Qt::UserRole + 10;
} // namespace

FlexGrid::FlexGrid(QWidget *parent)
    : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setRows(2);
    GridAccess::setUp(this);
    setCols(2);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (m_settingUp)
            return;
        const QVariant check = item->data(Qt::CheckStateRole);
        if (!check.isValid() || check == item->data(SeenCheckRole))
            return;
        {
            const QScopedValueRollback<bool> guard(m_settingUp, true);
            item->setData(SeenCheckRole, check);
        }
        emit CellChecked(item->row(), item->column());
    });
}

FlexGrid::~FlexGrid() = default;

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
                headerItemOf(r);
        }
        Q_EMIT model()->headerDataChanged(Qt::Vertical, before, rowCount() - 1);
    }
    updateOutline();
}

void FlexGrid::setCols(int cols)
{
    setColumnCount(std::max(cols, 0));
}

void FlexGrid::setFixedRows(int rows)
{
    m_fixedRows = std::max(rows, 0);
    restyleFixedCells();
}

void FlexGrid::setFixedCols(int cols)
{
    m_fixedCols = std::max(cols, 0);
    restyleFixedCells();
}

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
            QTableWidgetItem *cell = isFixedCell(r, c) ? ensureItem(r, c) : item(r, c);
            if (!cell)
                continue;
            if (!isFixedCell(r, c) && cell->background() == palette().button()) {
                // A heading cell that became a body cell loses the heading look.
                cell->setBackground(QBrush());
                cell->setForeground(QBrush());
            }
            styleItem(cell, r, c);
        }
    }
}

QTableWidgetItem *FlexGrid::ensureItem(int row, int col)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return nullptr;
    QTableWidgetItem *cell = item(row, col);
    if (!cell) {
        const QScopedValueRollback<bool> guard(m_settingUp, true);
        cell = new QTableWidgetItem;
        styleItem(cell, row, col);
        setItem(row, col, cell); // the grid owns it
    }
    return cell;
}

QTableWidgetItem *FlexGrid::headerItemOf(int row)
{
    QTableWidgetItem *header = verticalHeaderItem(row);
    if (!header) {
        header = new QTableWidgetItem;
        setVerticalHeaderItem(row, header); // the grid owns it
    }
    return header;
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
    if (m_mergeCells && updatesEnabled()
        && (m_mergeRows.contains(row) || m_mergeCols.contains(col) || isHeadingRow(row)))
        applyMerges();
}

void FlexGrid::addItem(const QString &tabbedText, int position)
{
    const int row = position < 0 || position > rowCount() ? rowCount() : position;
    insertRow(row);
    headerItemOf(row);
    const QStringList cells = tabbedText.split(QLatin1Char('\t'));
    for (int c = 0; c < cells.size() && c < columnCount(); ++c)
        setTextMatrix(row, c, cells.at(c));
    for (int c = 0; c < columnCount(); ++c) {
        if (isFixedCell(row, c))
            ensureItem(row, c);
    }
    updateOutline();
}

void FlexGrid::removeItem(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    removeRow(row);
    applyMerges();
    updateOutline();
}

void FlexGrid::clearRows()
{
    setRowCount(std::min(m_fixedRows, rowCount()));
}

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
    return cell && cell->foreground().style() != Qt::NoBrush ? cell->foreground().color()
                                                             : palette().color(QPalette::Text);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor &color)
{
    if (QTableWidgetItem *cell = ensureItem(row, col)) {
        const QScopedValueRollback<bool> guard(m_settingUp, true);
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
        cell->setData(SeenCheckRole, QVariant());
    } else {
        const Qt::CheckState state = check == Check::Checked ? Qt::Checked : Qt::Unchecked;
        cell->setCheckState(state);
        cell->setData(SeenCheckRole, cell->data(Qt::CheckStateRole));
    }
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
    const QTableWidgetItem *header = verticalHeaderItem(row);
    return header ? header->data(RowDataRole) : QVariant();
}

void FlexGrid::setRowData(int row, const QVariant &value)
{
    if (row >= 0 && row < rowCount())
        headerItemOf(row)->setData(RowDataRole, value);
}

QString FlexGrid::colKey(int col) const
{
    const QTableWidgetItem *header = horizontalHeaderItem(col);
    const QString key = header ? header->data(ColKeyRole).toString() : QString();
    if (!key.isEmpty())
        return key;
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
    header->setData(ColKeyRole, key);
}

void FlexGrid::moveColumn(int col, int position)
{
    const int count = columnCount();
    if (col < 0 || col >= count || position < 0 || position >= count || col == position)
        return;
    const QScopedValueRollback<bool> guard(m_settingUp, true);
    QVector<QTableWidgetItem *> cells(rowCount());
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
    if (m_outlineCol == col)
        m_outlineCol = position;
    applyMerges();
    emit AfterMoveColumn(position, col);
}

void FlexGrid::setMergeCells(bool merge)
{
    m_mergeCells = merge;
    applyMerges();
}

void FlexGrid::setMergeRow(int row, bool merge)
{
    if (merge)
        m_mergeRows.insert(row);
    else
        m_mergeRows.remove(row);
    applyMerges();
}

void FlexGrid::setMergeCol(int col, bool merge)
{
    if (merge)
        m_mergeCols.insert(col);
    else
        m_mergeCols.remove(col);
    applyMerges();
}

void FlexGrid::setHeadingRow(int row, bool heading)
{
    if (row < 0 || row >= rowCount() || isHeadingRow(row) == heading)
        return;
    headerItemOf(row)->setData(HeadingRole, heading);
    applyMerges();
}

bool FlexGrid::isHeadingRow(int row) const
{
    const QTableWidgetItem *header = verticalHeaderItem(row);
    return header && header->data(HeadingRole).toBool();
}

void FlexGrid::applyMerges()
{
    clearSpans();
    if (!m_mergeCells)
        return;
    const QList<FlexGridMerging::Span> spans
        = FlexGridMerging::spans(*this, m_mergeRows, m_mergeCols);
    for (const FlexGridMerging::Span &span : spans)
        setSpan(span.row, span.col, span.rows, span.cols);
}

bool FlexGrid::isSubtotal(int row) const
{
    const QTableWidgetItem *header = verticalHeaderItem(row);
    return header && header->data(SubtotalRole).toBool();
}

void FlexGrid::setIsSubtotal(int row, bool subtotal)
{
    if (row < 0 || row >= rowCount())
        return;
    headerItemOf(row)->setData(SubtotalRole, subtotal);
    updateOutlineIcon(row);
    updateOutline();
}

int FlexGrid::rowOutlineLevel(int row) const
{
    const QTableWidgetItem *header = verticalHeaderItem(row);
    return header ? header->data(LevelRole).toInt() : 0;
}

void FlexGrid::setRowOutlineLevel(int row, int level)
{
    if (row < 0 || row >= rowCount())
        return;
    headerItemOf(row)->setData(LevelRole, level);
    updateOutline();
}

bool FlexGrid::isCollapsed(int row) const
{
    const QTableWidgetItem *header = verticalHeaderItem(row);
    return header && header->data(CollapsedRole).toBool();
}

void FlexGrid::setCollapsed(int row, bool collapsed)
{
    if (!isSubtotal(row) || isCollapsed(row) == collapsed)
        return;
    headerItemOf(row)->setData(CollapsedRole, collapsed);
    updateOutlineIcon(row);
    updateOutline();
    emit AfterCollapse(row, collapsed);
}

void FlexGrid::setOutlineCol(int col)
{
    const int old = m_outlineCol;
    m_outlineCol = col;
    for (int r = 0; r < rowCount(); ++r) {
        if (!isSubtotal(r))
            continue;
        if (QTableWidgetItem *cell = item(r, old); cell && old != col) {
            const QScopedValueRollback<bool> guard(m_settingUp, true);
            cell->setIcon(QIcon());
        }
        updateOutlineIcon(r);
    }
}

void FlexGrid::updateOutlineIcon(int row)
{
    QTableWidgetItem *cell = ensureItem(row, m_outlineCol);
    if (!cell)
        return;
    const QScopedValueRollback<bool> guard(m_settingUp, true);
    cell->setIcon(isSubtotal(row) ? FlexGridOutline::foldIcon(isCollapsed(row)) : QIcon());
}

void FlexGrid::updateOutline()
{
    const QVector<bool> hidden = FlexGridOutline::hiddenRows(*this);
    for (int i = 0; i < hidden.size(); ++i)
        setRowHidden(m_fixedRows + i, hidden.at(i));
}

void FlexGrid::sort(int col, Qt::SortOrder order)
{
    if (col < 0 || col >= columnCount() || rowCount() - m_fixedRows < 2)
        return;
    const QScopedValueRollback<bool> guard(m_settingUp, true);
    const int count = rowCount() - m_fixedRows;
    QStringList keys;
    QVector<QVector<QTableWidgetItem *>> cells(count);
    QVector<QTableWidgetItem *> headers(count);
    for (int i = 0; i < count; ++i) {
        const int r = m_fixedRows + i;
        keys.append(textMatrix(r, col));
        for (int c = 0; c < columnCount(); ++c)
            cells[i].append(takeItem(r, c));
        headers[i] = takeVerticalHeaderItem(r);
    }
    const QList<int> sorted = FlexGridSorting::order(keys, order);
    for (int i = 0; i < count; ++i) {
        const int r = m_fixedRows + i;
        const int from = sorted.at(i);
        for (int c = 0; c < columnCount(); ++c) {
            if (cells.at(from).at(c))
                setItem(r, c, cells.at(from).at(c));
        }
        setVerticalHeaderItem(r, headers.at(from) ? headers.at(from) : new QTableWidgetItem);
    }
    m_sortCol = col;
    m_sortOrder = order;
    applyMerges();
    updateOutline();
    emit AfterSort(col, order);
}

void FlexGrid::setRedraw(bool redraw)
{
    setUpdatesEnabled(redraw);
    if (redraw)
        applyMerges();
}

QTableView *FlexGrid::layoutView() const
{
    return const_cast<FlexGrid *>(this);
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    m_pressRow = rowAt(position.y());
    m_pressCol = columnAt(position.x());
    if (event->button() == Qt::LeftButton && m_pressRow >= 0
        && FlexGridOutline::onFoldButton(*this, m_pressRow, m_pressCol, position)) {
        setCollapsed(m_pressRow, !isCollapsed(m_pressRow));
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
    const bool onHeading = m_pressRow >= 0 && m_pressRow < m_fixedRows && m_pressCol >= 0
        && event->button() == Qt::LeftButton;
    const int fromCol = m_pressCol;
    m_pressRow = -1;
    m_pressCol = -1;
    QTableWidget::mouseReleaseEvent(event);
    if (!onHeading)
        return;
    if (col >= 0 && col != fromCol && m_columnDrag) {
        moveColumn(fromCol, col);
    } else if (col == fromCol && row >= 0 && row < m_fixedRows && m_explorerSort) {
        const Qt::SortOrder order = m_sortCol == col && m_sortOrder == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
        sort(col, order);
    }
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    const int row = rowAt(position.y());
    if (row >= m_fixedRows && isSubtotal(row) && !m_editable) {
        setCollapsed(row, !isCollapsed(row));
        event->accept();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}
