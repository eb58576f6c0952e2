// SPDX-License-Identifier: GPL-2.0-or-later
#include "unboundgrid.h"

#include "gridaccess.h"
#include "platform/widgets/focuslosswatcher.h"
#include "platform/widgets/itemviewlayout.h"
#include "platform/widgets/rowmarkerheader.h"
#include "platform/widgets/unboundgriddelegate.h"
#include "platform/widgets/unboundgridkeys.h"
#include "platform/widgets/unboundgridmodel.h"
#include "platform/widgets/unboundgridreading.h"
#include "platform/widgets/unboundgridselection.h"
#include "platform/widgets/unboundrowguard.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>

// Shows the rows of an UnboundGridModel and ties leaving a row to committing it. The selection
// model asks mayLeaveRow(), which writes an open cell editor to the model and then has the model
// commit the row; a refusal keeps the old row current. updateRow(), a loss of focus and
// closeEditor() lead to the same commitRow(). m_moving marks moves the grid makes itself, which
// skip that check and send no RowColChange, and m_pendingColumn holds a column asked for while a
// commit runs.
UnboundGrid::UnboundGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new UnboundGridModel(this))
    , m_delegate(new UnboundGridDelegate(m_model, this))
    , m_focusWatcher(std::make_unique<FocusLossWatcher>(this))
{
    // The row headers, clicked and highlighted as the view's own were; in
    // place before the model, which the view's own is then never given.
    auto *rowHeader = new RowMarkerHeader(this);
    rowHeader->setSectionsClickable(verticalHeader()->sectionsClickable());
    rowHeader->setHighlightSections(verticalHeader()->highlightSections());
    setVerticalHeader(rowHeader);
    setModel(m_model);
    QItemSelectionModel *defaultSelection = selectionModel();
    // Has to follow setModel(), which installs a selection model of its own and would replace this
    // one.
    setSelectionModel(new UnboundRowGuard(
        m_model, [this](const QModelIndex &index) { return mayLeaveRow(index); }, this));
    defaultSelection->deleteLater(); // setModel made it; the view keeps a replaced one
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    GridAccess::setUp(this);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 2);

    // Keeps hold of the open editor for commitOpenEditor(), cancelRow() and cellText(). As a
    // QPointer, m_editor turns null by itself when the widget is destroyed.
    m_delegate->setEditorCreatedHandler([this](QWidget *editor) {
        m_editor = editor;
        emit editorCreated(editor);
    });
    connect(m_model, &UnboundGridModel::rowAdded, this, [this](int row) {
        // The new row, not the add-new row below it, is current afterwards.
        if (currentRow() == row + 1) {
            // Marked as the grid's own move, so it neither tries a commit nor sends RowColChange.
            // With new row 4 and the cell on row 5, the cell goes back to 4.
            const QScopedValueRollback<bool> moving(m_moving, true);
            setCurrentIndex(m_model->index(row, std::max(currentColumn(), 0)));
        }
        emit AfterInsert();
    });
    connect(m_model, &UnboundGridModel::rowCommitted, this, [this] { emit AfterUpdate(); });
    connect(m_model, &UnboundGridModel::RowLoaded, this, &UnboundGrid::RowLoaded);
    connect(m_model, &UnboundGridModel::cellEdited, this, [this](int row, int column) {
        // A tick on another row (the view does not move for a click on a
        // check box) makes that row current: the row being edited is the
        // current row, as its owner expects.
        if (currentIndex().row() != row)
            setCurrentIndex(m_model->index(row, column));
        emit Change();
        emit AfterColUpdate(column);
    });
    connect(m_delegate, &UnboundGridDelegate::rowPicked, this, &UnboundGrid::DropDownPicked);
    connect(m_model, &UnboundGridModel::UnboundError, this, &UnboundGrid::UnboundError);
    connect(this, &QAbstractItemView::clicked, this, [this] { emit Click(); });
    m_selection = std::make_unique<UnboundGridSelection>(*this, *m_model);
    // Only a move to another control of the same window is a loss of focus:
    // switching windows, or a message box that a commit itself shows, is not.
    connect(m_focusWatcher.get(), &FocusLossWatcher::focusLost, this, [this] {
        // A disabled grid keeps its pending edit, since Qt also moves the focus away from a widget
        // that is being disabled. LostFocus follows in either case, even when the commit was
        // refused.
        if (m_commitOnFocusLoss && isEnabled())
            updateRow();
        emit LostFocus();
    });
}

UnboundGrid::~UnboundGrid() = default;

void UnboundGrid::setSource(UnboundRowSource *source)
{
    m_model->setSource(source);
}

UnboundRowSource *UnboundGrid::source() const
{
    return m_model->source();
}

void UnboundGrid::releaseSource(UnboundRowSource *owner, QObject *receiver)
{
    // The receiver is cut off before the source is cleared, so it hears no signal which that
    // change may set off.
    if (receiver)
        disconnect(this, nullptr, receiver, nullptr);
    // A late release by a former owner leaves the grid bound to the source it has by now.
    if (source() == owner)
        setSource(nullptr);
}

// The new grid gets only its columns here: binding the source and connecting the signals are left
// to the caller. Passing the grid already held releases it first, so both are needed again then
// too.
bool UnboundGrid::takeOver(QPointer<UnboundGrid> &current, UnboundGrid *grid,
    UnboundRowSource *owner, QObject *receiver, const QList<UnboundGridColumn> &columns)
{
    if (current)
        current->releaseSource(owner, receiver);
    current = grid;
    if (!grid)
        return false;
    if (grid->columnCount() == 0) {
        for (const UnboundGridColumn &column : columns)
            grid->addColumn(column);
    }
    return true;
}

int UnboundGrid::addColumn(const UnboundGridColumn &column)
{
    const int index = m_model->addColumn(column);
    // A negative width leaves the header's default size; 0 is applied as it stands.
    if (column.width >= 0)
        setColumnWidth(index, column.width);
    setColumnHidden(index, !column.visible);
    return index;
}

int UnboundGrid::columnCount() const
{
    return m_model->columnCount();
}

int UnboundGrid::columnIndex(const QString &name) const
{
    return m_model->columnIndex(name);
}

// A column out of range gives an empty name, so the -1 of columnIndex() may be passed on.
QString UnboundGrid::columnName(int column) const
{
    if (column < 0 || column >= m_model->columnCount())
        return QString();
    return m_model->column(column).name;
}

void UnboundGrid::setColumnCaption(int column, const QString &caption)
{
    m_model->setColumnCaption(column, caption);
}

void UnboundGrid::setColumnLocked(int column, bool locked)
{
    m_model->setColumnLocked(column, locked);
}

void UnboundGrid::setAllowAddNew(bool allow)
{
    m_model->setAllowAddNew(allow);
}

bool UnboundGrid::allowAddNew() const
{
    return m_model->allowAddNew();
}

void UnboundGrid::setAllowUpdate(bool allow)
{
    m_model->setAllowUpdate(allow);
}

void UnboundGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_model->setColumnAlignment(column, alignment);
}

bool UnboundGrid::allowUpdate() const
{
    return m_model->allowUpdate();
}

void UnboundGrid::setAllowDelete(bool allow)
{
    m_model->setAllowDelete(allow);
}

bool UnboundGrid::allowDelete() const
{
    return m_model->allowDelete();
}

// Reads the rows again and returns to the former cell. An open cell editor is written to the model
// first, so the view does not go through the change with an editor still open.
void UnboundGrid::rebind()
{
    const QModelIndex current = currentIndex();
    // Asked before the rows are dropped, as the answer depends on the rows the model holds now.
    // Afterwards the old index serves only for its row and column numbers.
    const bool onAddNew = current.isValid() && m_model->isAddNewRow(current.row());
    commitOpenEditor();
    // Changes of the current cell that the reading causes are not the user's: they must not commit
    // a row or send RowColChange.
    m_moving = true;
    m_model->rebind();
    m_moving = false;
    if (current.isValid()) {
        if (onAddNew) {
            // The add-new row lies below the data, so its final place is known only once every row
            // is read.
            m_model->readAll();
            goTo(m_model->addNewRow(), current.column());
        } else {
            UnboundGridReading::readPast(*m_model, current.row());
            // With a rowCount() of 7, old row 9 becomes row 6. With no rows at all the result is
            // -1, which goTo() ignores.
            goTo(std::min(current.row(), m_model->rowCount() - 1), current.column());
        }
    }
    ItemViewLayout::layOutNow(*this);
}

void UnboundGrid::commitOpenEditor()
{
    if (m_editor && state() == QAbstractItemView::EditingState) {
        QWidget *editor = m_editor;
        // Cleared before the data is written, so a nested call made by a listener finds no editor
        // and does nothing.
        m_editor = nullptr;
        commitData(editor);
        // Closes through the base class with no hint: whether the row is committed too is left to
        // the caller.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool UnboundGrid::updateRow()
{
    commitOpenEditor();
    // Cleared before and after the commit, so a column asked for during another commit cannot move
    // the cell in this one.
    m_pendingColumn = -1;
    // Taken before the commit, while the model still knows the row; a refusal may have to lead
    // back to it.
    const int row = m_model->editingRow();
    const bool committed = m_model->commitRow();
    if (!committed && m_pendingColumn >= 0 && row >= 0)
        goTo(row, m_pendingColumn);
    m_pendingColumn = -1;
    return committed;
}

void UnboundGrid::cancelRow()
{
    // Closes the editor without commitData(), so the text typed in it is dropped along with the
    // row's other changes.
    if (m_editor && state() == QAbstractItemView::EditingState) {
        QWidget *editor = m_editor;
        m_editor = nullptr;
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    m_model->cancelRow();
}

bool UnboundGrid::isEditing() const
{
    // An editor that was just opened counts as editing, even while the model has no pending change
    // yet.
    return m_model->isEditing() || state() == QAbstractItemView::EditingState;
}

bool UnboundGrid::deleteCurrentRow()
{
    const int row = currentRow();
    if (row < 0)
        return false;
    // The add-new row is nothing stored: its pending edit is dropped, BeforeDelete is not sent,
    // and the call counts as a success.
    if (m_model->isAddNewRow(row)) {
        cancelRow();
        return true;
    }
    bool cancel = false;
    emit BeforeDelete(cancel);
    if (cancel)
        return false;
    // Only now, after BeforeDelete has agreed, is the pending edit dropped; a cancelled delete
    // leaves it as it was.
    cancelRow();
    const int column = std::max(currentColumn(), 0);
    // Removing the row can shift the current cell, which must not pass for a move by the user.
    m_moving = true;
    const bool deleted = m_model->deleteRow(row);
    m_moving = false;
    if (deleted && m_model->rowCount() > 0) {
        UnboundGridReading::readPast(*m_model, row);
        // The next row has moved up into the deleted one's number. With a rowCount() of 5 left,
        // deleting row 2 stays on 2, and deleting row 5 goes to 4.
        goTo(std::min(row, m_model->rowCount() - 1), column);
    }
    return deleted;
}

int UnboundGrid::currentColumn() const
{
    return currentIndex().column();
}

void UnboundGrid::setCurrentColumn(int column)
{
    if (column < 0 || column >= m_model->columnCount())
        return;
    // updateRow() and mayLeaveRow() go to this column when the commit is refused; after a
    // successful one it is not used.
    if (m_model->isCommitting()) {
        // Asked by BeforeUpdate: applied once the commit is over.
        m_pendingColumn = column;
        return;
    }
    // While no row is current the column is taken on row 0, if there is one.
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (row < m_model->rowCount())
        setCurrentIndex(m_model->index(row, column));
}

QVariant UnboundGrid::bookmark() const
{
    return m_model->bookmark(currentIndex().row());
}

bool UnboundGrid::setCurrentBookmark(const QVariant &bookmark)
{
    const int row = UnboundGridReading::readUpTo(*m_model, bookmark);
    if (row < 0)
        return false;
    setCurrentIndex(m_model->index(row, std::max(currentColumn(), 0)));
    // The row guard may have refused the move, so the result is read back from the view.
    return currentIndex().row() == row;
}

bool UnboundGrid::isAddNewRow() const
{
    return m_model->isAddNewRow(currentIndex().row());
}

int UnboundGrid::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

QString UnboundGrid::cellText(int column) const
{
    // The cell being edited answers with what is typed so far, which the model does not have yet;
    // cellValue() still gives the model's value. An editor that is neither a line nor a combo box
    // falls through to the model's text.
    if (state() == QAbstractItemView::EditingState && m_editor
        && currentIndex().column() == column) {
        if (const auto *line = qobject_cast<const QLineEdit *>(m_editor.data()))
            return line->text();
        if (const auto *combo = qobject_cast<const QComboBox *>(m_editor.data()))
            return combo->currentText();
    }
    return m_model->text(currentIndex().row(), column);
}

QVariant UnboundGrid::cellValue(int column) const
{
    return m_model->value(currentIndex().row(), column);
}

bool UnboundGrid::setCellValue(int column, const QVariant &value)
{
    return m_model->setValue(currentIndex().row(), column, value);
}

void UnboundGrid::goTo(int row, int column)
{
    // A row out of range is ignored, whereas the column is clamped: with 5 columns, 9 becomes 4
    // and -1 becomes 0. The inner max() keeps the upper bound at 0 for a grid without columns, as
    // std::clamp needs bounds in order.
    if (row < 0 || row >= m_model->rowCount())
        return;
    column = std::clamp(column, 0, std::max(m_model->columnCount() - 1, 0));
    if (m_selection->isMulti()) // moving keeps the rows the user selected
        selectionModel()->setCurrentIndex(
            m_model->index(row, column), QItemSelectionModel::NoUpdate);
    else
        setCurrentIndex(m_model->index(row, column));
    // Scrolls to the cell that is current now, which is still the old one after a refused move.
    scrollTo(currentIndex());
}

void UnboundGrid::moveFirst()
{
    goTo(0, std::max(currentColumn(), 0));
}

void UnboundGrid::moveLast()
{
    m_model->readAll();
    // Counts data rows only, so the add-new row is the goal just when there are no data.
    int row = m_model->loadedRowCount() - 1;
    if (row < 0)
        row = m_model->addNewRow();
    goTo(row, std::max(currentColumn(), 0));
}

void UnboundGrid::moveToAddNewRow()
{
    m_model->readAll();
    goTo(m_model->addNewRow(), 0);
}

void UnboundGrid::addSelectedBookmark(const QVariant &bookmark)
{
    m_selection->add(bookmark);
}

void UnboundGrid::clearSelectedBookmarks()
{
    m_selection->clear();
}

QVariantList UnboundGrid::selectedBookmarks() const
{
    return m_selection->bookmarks();
}

void UnboundGrid::setMultiSelect(bool multi)
{
    m_selection->setMulti(multi);
}

bool UnboundGrid::multiSelect() const
{
    return m_selection->isMulti();
}

int UnboundGrid::rowsShown() const
{
    // A height of 200 with rows of 30 gives 6 + 1 = 7. The max() keeps a section size of 0 from
    // dividing by zero.
    return viewport()->height() / std::max(verticalHeader()->defaultSectionSize(), 1) + 1;
}

QVariant UnboundGrid::firstRowBookmark() const
{
    // rowAt() gives -1 when no row lies at the top, and that is passed on as the row.
    return m_model->bookmark(rowAt(0));
}

bool UnboundGrid::setFirstRowBookmark(const QVariant &bookmark)
{
    const int row = UnboundGridReading::readUpTo(*m_model, bookmark);
    if (row < 0)
        return false;
    // The rows that fill the view below it are read too, so that it can
    // scroll that far.
    UnboundGridReading::readRows(*m_model, row + rowsShown());
    // Brings the scroll range up to date with the rows just read; with the old range, scrollTo()
    // could stop short of the top.
    updateGeometries();
    scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtTop);
    return true;
}

bool UnboundGrid::isDataRowAt(const QPoint &position) const
{
    const int row = rowAt(position.y());
    return row >= 0 && row < m_model->loadedRowCount() && columnAt(position.x()) >= 0;
}

void UnboundGrid::addStyleSet(const QString &name, const GridStyleSet &style)
{
    m_model->addStyleSet(name, style);
}

void UnboundGrid::setCellStyleSet(const QVariant &bookmark, int column, const QString &name)
{
    m_model->setCellStyleSet(m_model->rowOfBookmark(bookmark), column, name);
}

void UnboundGrid::setRowStyleSet(const QVariant &bookmark, const QString &name)
{
    m_model->setRowStyleSet(m_model->rowOfBookmark(bookmark), name);
}

void UnboundGrid::setHeadStyleSet(int column, const QString &name)
{
    m_model->setHeadStyleSet(column, name);
}

void UnboundGrid::setRedraw(bool redraw)
{
    setUpdatesEnabled(redraw);
}

QTableView *UnboundGrid::layoutView() const
{
    // The interface wants a view that can be changed out of a const method, hence the cast.
    return const_cast<UnboundGrid *>(this);
}

int UnboundGrid::layoutColumnCount() const
{
    return columnCount();
}

QString UnboundGrid::layoutColumnName(int column) const
{
    return columnName(column);
}

bool UnboundGrid::event(QEvent *event)
{
    // Key events reach the owner first, Tab included (which the view would
    // otherwise turn into a move before any key handler sees it).
    if (event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        int key = keyEvent->key();
        emit KeyDown(key, keyEvent->modifiers());
        // Only 0 has an effect here: a listener that sets another key changes nothing, as the
        // event itself goes on as it came.
        if (key == 0) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void UnboundGrid::keyPressEvent(QKeyEvent *event)
{
    // Keys pressed while an editor is open skip the grid's own handling.
    if (state() != QAbstractItemView::EditingState && UnboundGridKeys::handle(*this, *event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void UnboundGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The view handles the release first, so MouseUp finds the selection and the current cell
    // already settled.
    QTableView::mouseReleaseEvent(event);
    emit MouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

bool UnboundGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Editing another row begins by leaving the row being edited.
    if (index.isValid() && m_model->isEditing() && index.row() != m_model->editingRow()) {
        // This move passes through mayLeaveRow(), which commits the row being edited; the row is
        // compared afterwards to learn whether it agreed.
        setCurrentIndex(index);
        if (currentIndex().row() != index.row())
            return true; // vetoed: the click or key is spent
    }
    return QTableView::edit(index, trigger, event);
}

bool UnboundGrid::mayLeaveRow(const QModelIndex &index)
{
    if (m_moving)
        return true;
    // A cell still open on the row being left is part of its edit.
    if (!index.isValid() || index.row() != currentIndex().row())
        commitOpenEditor();
    // With nothing pending, or for a move within the edited row, there is nothing to commit. An
    // invalid index, as when the current cell is cleared, counts as leaving the row.
    const int editing = m_model->editingRow();
    if (editing < 0 || (index.isValid() && index.row() == editing))
        return true;
    m_pendingColumn = -1;
    if (m_model->commitRow())
        return true;
    // Vetoed: the row stays current; the owner may have asked for a column.
    if (m_pendingColumn >= 0 && m_pendingColumn != currentColumn()) {
        // This move starts inside the check of another one; m_moving lets it through without a
        // second commit.
        const QScopedValueRollback<bool> moving(m_moving, true);
        selectionModel()->setCurrentIndex(
            m_model->index(editing, m_pendingColumn), QItemSelectionModel::ClearAndSelect);
    }
    m_pendingColumn = -1;
    return false;
}

void UnboundGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The base call may end in closeEditor(), which must then leave the row alone whatever its
    // hint.
    m_inCurrentChanged = true;
    QTableView::currentChanged(current, previous); // commits an open cell editor
    m_inCurrentChanged = false;
    if (m_moving)
        return;
    // When no cell was current before, the last column is sent as -1.
    if (current.row() != previous.row() || current.column() != previous.column())
        emit RowColChange(
            m_model->bookmark(previous.row()), previous.isValid() ? previous.column() : -1);
}

void UnboundGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // An editor that commitOpenEditor() or cancelRow() has already let go of does not touch
    // m_editor here.
    if (editor == m_editor)
        m_editor = nullptr;
    // The editor is closed before the row is committed, so listeners to the commit no longer meet
    // a grid in its editing state.
    QTableView::closeEditor(editor, hint);
    if (m_inCurrentChanged)
        return; // the row change commits
    // A refused commit is not followed up: the row simply stays pending. It also stays pending for
    // the other hints, such as a move to the next cell.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        m_model->commitRow(); // Enter in a cell commits the row
    else if (hint == QAbstractItemDelegate::RevertModelCache)
        m_model->cancelRow(); // Escape drops the row's edit
}
