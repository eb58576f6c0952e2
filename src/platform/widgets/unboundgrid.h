// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/columnlayoutgrid.h"
#include "platform/widgets/gridstyleset.h"
#include "platform/widgets/unboundgridcolumn.h"

#include <QPointer>
#include <QTableView>

#include <memory>

class FocusLossWatcher;
class UnboundGridDelegate;
class UnboundGridModel;
class UnboundGridSelection;
class UnboundRowSource;

// A grid that holds no rows of its own: it reads them from its owner
// (UnboundRowSource) by bookmark and hands every committed row edit back.
// Edits of a row stay pending until the row is committed: when the current
// row changes, when the grid loses the focus, on Enter in a cell, or through
// updateRow(). BeforeUpdate may veto a commit; the row then stays in
// editing and the grid stays on it. Escape drops the pending edit.
//
// Events the owners listen to carry the names the windows forward.
class UnboundGrid : public QTableView, public ColumnLayoutGrid
{
    Q_OBJECT

public:
    explicit UnboundGrid(QWidget *parent = nullptr);
    ~UnboundGrid() override;

    UnboundGridModel *gridModel() const { return m_model; }
    // Binds the owner and reads its rows.
    void setSource(UnboundRowSource *source); // not owned
    UnboundRowSource *source() const;
    // Stops reading rows from `owner` when it is this grid's source, and drops
    // the connections of the grid's signals to `receiver` (when given).
    void releaseSource(UnboundRowSource *owner, QObject *receiver = nullptr);
    // Moves `owner` (and `receiver`, which gets the grid's signals) from the
    // grid it had, `current`, which lets go of both, to `grid`, and gives a
    // grid without columns `columns` (one of a form keeps its own). False
    // when there is no new grid.
    static bool takeOver(QPointer<UnboundGrid> &current, UnboundGrid *grid, UnboundRowSource *owner,
        QObject *receiver, const QList<UnboundGridColumn> &columns);

    // Columns.
    int addColumn(const UnboundGridColumn &column);
    int columnCount() const;
    int columnIndex(const QString &name) const; // by Name; -1 when none
    QString columnName(int column) const;
    void setColumnCaption(int column, const QString &caption);
    void setColumnLocked(int column, bool locked);
    void setColumnAlignment(int column, Qt::Alignment alignment);

    // What the user may do.
    void setAllowAddNew(bool allow);
    bool allowAddNew() const;
    void setAllowUpdate(bool allow);
    bool allowUpdate() const;
    void setAllowDelete(bool allow);
    bool allowDelete() const;
    // On by default: losing the focus commits the pending row edit.
    void setCommitOnFocusLoss(bool commit) { m_commitOnFocusLoss = commit; }

    // Drops the shown rows and reads them again (kept on the same row and
    // column where it still exists).
    void rebind();
    // Commits the current row's pending edit; false when it stays pending.
    bool updateRow();
    // Drops the pending edit.
    void cancelRow();
    bool isEditing() const;
    // Deletes the current row as the Delete key does (BeforeDelete first).
    bool deleteCurrentRow();

    // The current cell. While no row is current (currentRow() -1) the
    // cell accessors give an empty value and setCellValue() changes nothing.
    int currentColumn() const;
    void setCurrentColumn(int column);
    QVariant bookmark() const; // Null on the add-new row or when no row is current
    bool setCurrentBookmark(const QVariant &bookmark);
    bool isAddNewRow() const; // the current row is the add-new row
    int currentRow() const;
    QString cellText(int column) const;
    QVariant cellValue(int column) const;
    bool setCellValue(int column, const QVariant &value);
    void moveFirst();
    void moveLast();
    // Reads every row and makes the add-new row current, first column.
    void moveToAddNewRow();

    // Highlighted rows, by bookmark. With several rows selectable they are
    // the selected rows, reported in the order they were selected (the rows
    // of a Shift range from top to bottom).
    void addSelectedBookmark(const QVariant &bookmark);
    void clearSelectedBookmarks();
    QVariantList selectedBookmarks() const;
    // Whole rows, several at a time with Shift and Ctrl; off by default.
    void setMultiSelect(bool multi);
    bool multiSelect() const;

    // The rows the view has room for, the one cut off at the bottom included.
    int rowsShown() const;
    // The bookmark of the first row in view; Null when there is none.
    QVariant firstRowBookmark() const;
    // Scrolls the row of the bookmark to the top, as far as the grid
    // scrolls; false when no row has that bookmark.
    bool setFirstRowBookmark(const QVariant &bookmark);
    // Whether a point of the viewport lies over a row of data (not the
    // empty area below the rows, not the add-new row).
    bool isDataRowAt(const QPoint &position) const;

    // Named looks for rows and cells.
    void addStyleSet(const QString &name, const GridStyleSet &style);
    void setCellStyleSet(const QVariant &bookmark, int column, const QString &name);
    void setRowStyleSet(const QVariant &bookmark, const QString &name);
    // A column heading's look; empty for the grid's own.
    void setHeadStyleSet(int column, const QString &name);

    // Off suspends drawing while the window changes many rows.
    void setRedraw(bool redraw);
    bool redraw() const { return updatesEnabled(); }

    // ColumnLayoutGrid
    QTableView *layoutView() const override;
    int layoutColumnCount() const override;
    QString layoutColumnName(int column) const override;

signals:
    // After the add-new row was stored and became a row.
    void AfterInsert();
    // After a row's pending edit was stored (written or added).
    void AfterUpdate();
    // The current row or column changed; lastRow is the bookmark of the row
    // left (Null for the add-new row).
    void RowColChange(const QVariant &lastRow, int lastCol);
    void Click();
    // Before the grid acts on a key; setting key to 0 swallows it.
    void KeyDown(int &key, Qt::KeyboardModifiers modifiers);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &position);
    // The focus went from the grid to another control (after the commit).
    void LostFocus();
    // Before a row is deleted from the keyboard; cancel keeps it.
    void BeforeDelete(bool &cancel);
    void RowLoaded(const QVariant &bookmark);
    // The user changed a cell (a tick, a typed text).
    void Change();
    // The same, with the column of the changed cell (on the current row).
    void AfterColUpdate(int column);
    // A row of a row drop-down column's list was picked (after its value
    // went into the cell).
    void DropDownPicked(int column, const QVariant &bookmark);
    void UnboundError(int number, const QString &description, const QString &request);
    // A cell's editor was made, before it shows the cell's value.
    void editorCreated(QWidget *editor);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    using QTableView::edit;

private:
    bool mayLeaveRow(const QModelIndex &index);
    void commitOpenEditor();
    void goTo(int row, int column);

    UnboundGridModel *m_model; // owned by this widget
    UnboundGridDelegate *m_delegate; // owned by this widget
    // Gone before the view's own destruction, which may move the focus:
    // nothing may reach the owner any more then.
    std::unique_ptr<FocusLossWatcher> m_focusWatcher;
    QPointer<QWidget> m_editor;
    bool m_commitOnFocusLoss = true;
    bool m_moving = false; // the grid moves the current cell itself
    bool m_inCurrentChanged = false;
    int m_pendingColumn = -1; // asked for while a commit was under way
    std::unique_ptr<UnboundGridSelection> m_selection;
};
