// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/columnlayoutgrid.h"
#include "platform/widgets/flexgridmerging.h"
#include "platform/widgets/flexgridoutline.h"
#include "platform/widgets/flexgridsorting.h"

#include <QTableWidget>

// A grid of text cells addressed by row and column, where the heading rows
// and columns are cells too: row 0 is the first heading row when there are
// fixed rows, and rows() counts them. On top of the text: bold and coloured
// cells, check boxes, pictures, a value per row (row data), cells merged
// where neighbours hold the same text, outline (group) rows that fold their
// rows away, hidden columns, sorting by a column and dragging a column by
// its heading to another place.
class FlexGrid : public QTableWidget, public ColumnLayoutGrid
{
    Q_OBJECT

public:
    enum class Check { None, Checked, Unchecked };

    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // Sizes, heading rows and columns counted in.
    int rows() const { return rowCount(); }
    void setRows(int rows);
    int cols() const { return columnCount(); }
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);
    bool isFixedCell(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    // Text.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // Adds a row with its cells' texts separated by tabs, at `position` or
    // at the end (-1).
    void addItem(const QString &tabbedText, int position = -1);
    void removeItem(int row);
    // Removes every row below the heading rows.
    void clearRows();
    // Cells can be edited by the user (off by default).
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }

    // Looks.
    bool cellBold(int row, int col) const;
    void setCellBold(int row, int col, bool bold);
    void setRowBold(int row, bool bold);
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor &color);
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &color);
    Check cellCheckState(int row, int col) const;
    void setCellCheckState(int row, int col, Check check);
    QIcon cellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QIcon &picture);
    Qt::Alignment cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, Qt::Alignment alignment);

    // A value kept with each row, moved with it by sorting and inserts.
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant &value);

    // Columns.
    bool colHidden(int col) const { return isColumnHidden(col); }
    void setColHidden(int col, bool hidden) { setColumnHidden(col, hidden); }
    int colWidth(int col) const { return columnWidth(col); }
    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    // A column's key (its Name for layouts); the first heading text when empty.
    QString colKey(int col) const;
    void setColKey(int col, const QString &key);
    // Moves a column, with its cells, key, width and visibility, to `position`.
    void moveColumn(int col, int position);
    void setAllowUserColumnDrag(bool allow) { m_columnDrag = allow; }

    // Merged cells: with merging on, neighbouring cells of the marked rows
    // (and then of the marked columns) that hold the same non-empty text
    // show as one cell.
    void setMergeCells(bool merge) { m_merging.setOn(merge); }
    bool mergeCells() const { return m_merging.isOn(); }
    void setMergeRow(int row, bool merge) { m_merging.setRow(row, merge); }
    bool mergeRow(int row) const { return m_merging.row(row); }
    void setMergeCol(int col, bool merge) { m_merging.setCol(col, merge); }
    bool mergeCol(int col) const { return m_merging.col(col); }
    // A heading row (with merging on): each text runs on over the empty
    // cells after it, as one merged cell, so that the heading reads across
    // the grid. The mark stays with the row when rows move or go.
    void setHeadingRow(int row, bool heading);
    bool isHeadingRow(int row) const;

    // Outline. A subtotal row heads the rows below it up to the next
    // subtotal row of the same or a lower level; folding it hides them.
    bool isSubtotal(int row) const { return m_outline.isSubtotal(row); }
    void setIsSubtotal(int row, bool subtotal) { m_outline.setIsSubtotal(row, subtotal); }
    int rowOutlineLevel(int row) const { return m_outline.level(row); }
    void setRowOutlineLevel(int row, int level) { m_outline.setLevel(row, level); }
    bool isCollapsed(int row) const { return m_outline.isCollapsed(row); }
    void setCollapsed(int row, bool collapsed);
    // The column that shows the fold buttons of subtotal rows.
    int outlineCol() const { return m_outline.column(); }
    void setOutlineCol(int col) { m_outline.setColumn(col); }

    // Sorts the rows below the headings by a column: numbers by value,
    // other texts ignoring letter case; equal keys keep their order.
    void sort(int col, Qt::SortOrder order = Qt::AscendingOrder);
    // A click on a heading cell of the first row sorts by its column,
    // turning the order round on every second click.
    void setExplorerSort(bool on) { m_explorerSort = on; }

    // Off suspends drawing; turning it on again draws and merges.
    void setRedraw(bool redraw);
    bool redraw() const { return updatesEnabled(); }

    // ColumnLayoutGrid
    QTableView *layoutView() const override;
    int layoutColumnCount() const override { return columnCount(); }
    QString layoutColumnName(int column) const override { return colKey(column); }

signals:
    void AfterSort(int col, Qt::SortOrder order);
    void AfterMoveColumn(int col, int fromPosition);
    void AfterCollapse(int row, bool collapsed);
    // The user ticked or cleared a check box.
    void CellChecked(int row, int col);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QTableWidgetItem *ensureItem(int row, int col);
    void styleItem(QTableWidgetItem *item, int row, int col) const;
    void restyleFixedCells();

    int m_fixedRows = 1;
    int m_fixedCols = 0;
    bool m_editable = false;
    FlexGridMerging m_merging { *this };
    FlexGridOutline m_outline { *this };
    FlexGridSorting m_sorting { *this };
    bool m_explorerSort = false;
    bool m_columnDrag = false;
    int m_pressRow = -1;
    int m_pressCol = -1;
    bool m_settingUp = false; // the grid changes items itself
};
