// SPDX-License-Identifier: GPL-2.0-or-later
#include "flexgrid.h"

#include "gridaccess.h"
#include "platform/vb/conversion.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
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

constexpr int FoldButtonWidth = 18;

QIcon foldIcon(bool collapsed)
{
    QPixmap pixmap(11, 11);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 10, 10);
    painter.setPen(Qt::black);
    painter.drawLine(2, 5, 8, 5);
    if (collapsed)
        painter.drawLine(5, 2, 5, 8);
    return QIcon(pixmap);
}

// Numbers sort by value, everything else as text without regard to case.
bool sortsBefore(const QString &a, const QString &b)
{
    const bool aNumber = Vb::isNumeric(a);
    const bool bNumber = Vb::isNumeric(b);
    if (aNumber && bNumber)
        return Vb::cDbl(a) < Vb::cDbl(b);
    if (aNumber != bNumber)
        return aNumber; // numbers before texts
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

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

bool FlexGrid::isBlankCell(int row, int col) const
{
    return textMatrix(row, col).isEmpty() && cellCheckState(row, col) == Check::None
        && cellPicture(row, col).isNull();
}

void FlexGrid::applyMerges()
{
    clearSpans();
    if (!m_mergeCells)
        return;
    const int rowsNow = rowCount();
    const int colsNow = columnCount();
    QVector<QVector<bool>> spanned(rowsNow, QVector<bool>(colsNow, false));
    for (int r = 0; r < rowsNow; ++r) {
        if (!isHeadingRow(r))
            continue;
        int c = 0;
        while (c < colsNow) {
            int end = c + 1;
            if (!textMatrix(r, c).isEmpty()) {
                while (end < colsNow && isBlankCell(r, end))
                    ++end;
            }
            if (end - c > 1) {
                setSpan(r, c, 1, end - c);
                for (int k = c; k < end; ++k)
                    spanned[r][k] = true;
            }
            c = end;
        }
    }
    for (int r : std::as_const(m_mergeRows)) {
        if (r < 0 || r >= rowsNow || isHeadingRow(r))
            continue;
        int c = 0;
        while (c < colsNow) {
            const QString text = textMatrix(r, c);
            int end = c + 1;
            while (!text.isEmpty() && end < colsNow && textMatrix(r, end) == text)
                ++end;
            if (end - c > 1) {
                setSpan(r, c, 1, end - c);
                for (int k = c; k < end; ++k)
                    spanned[r][k] = true;
            }
            c = end;
        }
    }
    for (int c : std::as_const(m_mergeCols)) {
        if (c < 0 || c >= colsNow)
            continue;
        int r = 0;
        while (r < rowsNow) {
            const QString text = textMatrix(r, c);
            int end = r + 1;
            while (!text.isEmpty() && !spanned[r][c] && end < rowsNow && !spanned[end][c]
                && textMatrix(end, c) == text)
                ++end;
            if (end - r > 1)
                setSpan(r, c, end - r, 1);
            r = end;
        }
    }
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
    cell->setIcon(isSubtotal(row) ? foldIcon(isCollapsed(row)) : QIcon());
}

void FlexGrid::updateOutline()
{
    // Each open group is (its level, whether it is folded); a row is hidden
    // when any group around it is folded.
    QVector<std::pair<int, bool>> groups;
    for (int r = m_fixedRows; r < rowCount(); ++r) {
        const bool subtotal = isSubtotal(r);
        if (subtotal) {
            const int level = rowOutlineLevel(r);
            while (!groups.isEmpty() && groups.last().first >= level)
                groups.removeLast();
        }
        const bool hidden = std::any_of(
            groups.cbegin(), groups.cend(), [](const auto &group) { return group.second; });
        setRowHidden(r, hidden);
        if (subtotal)
            groups.append({ rowOutlineLevel(r), isCollapsed(r) });
    }
}

void FlexGrid::sort(int col, Qt::SortOrder order)
{
    if (col < 0 || col >= columnCount() || rowCount() - m_fixedRows < 2)
        return;
    const QScopedValueRollback<bool> guard(m_settingUp, true);
    struct Line
    {
        QVector<QTableWidgetItem *> cells;
        QTableWidgetItem *header = nullptr;
        QString key;
    };
    QVector<Line> lines;
    for (int r = m_fixedRows; r < rowCount(); ++r) {
        Line line;
        line.key = textMatrix(r, col);
        for (int c = 0; c < columnCount(); ++c)
            line.cells.append(takeItem(r, c));
        line.header = takeVerticalHeaderItem(r);
        lines.append(std::move(line));
    }
    std::stable_sort(lines.begin(), lines.end(), [order](const Line &a, const Line &b) {
        return order == Qt::AscendingOrder ? sortsBefore(a.key, b.key) : sortsBefore(b.key, a.key);
    });
    for (int i = 0; i < lines.size(); ++i) {
        const int r = m_fixedRows + i;
        for (int c = 0; c < columnCount(); ++c) {
            if (lines.at(i).cells.at(c))
                setItem(r, c, lines.at(i).cells.at(c));
        }
        setVerticalHeaderItem(r, lines.at(i).header ? lines.at(i).header : new QTableWidgetItem);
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

bool FlexGrid::onFoldButton(int row, int col, const QPoint &position) const
{
    if (!isSubtotal(row) || col != m_outlineCol)
        return false;
    // The button sits at the left of the cell.
    const QRect cell = visualRect(model()->index(row, col));
    return position.x() - cell.left() <= FoldButtonWidth;
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    m_pressRow = rowAt(position.y());
    m_pressCol = columnAt(position.x());
    if (event->button() == Qt::LeftButton && m_pressRow >= 0
        && onFoldButton(m_pressRow, m_pressCol, position)) {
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
