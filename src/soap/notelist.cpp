// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/notelist.h"

#include "core/msgbox.h"
#include "platform/widgets/listtextdelegate.h"

#include <QTreeView>

using namespace Qt::StringLiterals;

namespace NoteList {

namespace {

// 2500 twips at 15 twips a pixel.
constexpr int ColumnWidth = 167;

// Null when the list has no model or one of another class; callers test for it before use.
NoteListModel *modelOf(const QTreeView *list)
{
    return qobject_cast<NoteListModel *>(list->model());
}

} // namespace

void Prepare(QTreeView *list, const QStringList &headers)
{
    list->setUniformRowHeights(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is the model's parent, so the model is destroyed with it. The model must be set
    // before the widths below, because the header ignores a width for a column it does not have
    // yet.
    list->setModel(new NoteListModel(headers, list));
    // Dates, categories and authors: each text laid out once, not at each paint.
    list->setItemDelegate(new ListTextDelegate(list));
    list->setColumnWidth(0, ColumnWidth);
    list->setColumnWidth(1, ColumnWidth);
    list->setHeaderHidden(false);
}

void SetView(QTreeView *list, View view)
{
    const bool report = view == View::Report;
    list->setHeaderHidden(!report);
    const int columns = list->model() ? list->model()->columnCount() : 0;
    // Starts at 1 because the first column stays visible in both views. Without a model the count
    // is 0 and only the header changes.
    for (int column = 1; column < columns; ++column)
        list->setColumnHidden(column, !report);
}

View ViewOf(const QTreeView *list)
{
    // The header's visibility is the sole record of the view, so hiding the header by other means
    // also changes the answer here.
    return list->isHeaderHidden() ? View::List : View::Report;
}

void Fill(QTreeView *list, const QString &procedure, NoteListModel::PageReader read)
{
    list->setCurrentIndex(QModelIndex());
    if (NoteListModel *model = modelOf(list))
        model->show(std::move(read), procedure);
}

void Clear(QTreeView *list)
{
    list->setCurrentIndex(QModelIndex());
    if (NoteListModel *model = modelOf(list))
        model->clear();
}

int Count(const QTreeView *list)
{
    return list->model() ? list->model()->rowCount() : 0;
}

std::optional<qint64> Selected(const QTreeView *list)
{
    const QModelIndex current = list->currentIndex();
    // In Qt the current row and the selected row are separate: a row can stay current after its
    // selection is cleared. Only a row that is both counts as chosen.
    if (!current.isValid() || !list->selectionModel()
        || !list->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return std::nullopt;
    return current.siblingAtColumn(0).data(NoteListModel::KeyRole).toLongLong();
}

void Select(QTreeView *list, std::optional<qint64> key)
{
    list->clearSelection();
    list->setCurrentIndex(QModelIndex());
    NoteListModel *model = modelOf(list);
    // No key and no model both give -1 and leave by the same exit as a key without a row, with the
    // earlier selection already cleared.
    const int row = key && model ? model->rowOf(*key) : -1;
    if (row < 0)
        return;
    const QModelIndex index = model->index(row, 0);
    // The Rows flag selects the whole row, which the isRowSelected test in Selected depends on;
    // selecting one cell would not satisfy it.
    list->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

std::optional<qint64> ConfirmedForDeletion(const QTreeView *list, const QString &what)
{
    // The key is taken before the question opens, so the result is the key of the row named in the
    // text even if the selection changes while the user decides.
    const std::optional<qint64> selected = Selected(list);
    if (!selected)
        return std::nullopt;
    const QModelIndex current = list->currentIndex();
    const int answer = MsgBox(u"Are you sure you want to delete "_s + what + u":  "_s
            + current.siblingAtColumn(0).data().toString() + u" ("_s
            + current.siblingAtColumn(1).data().toString() + u")?"_s,
        MsgBoxStyle::YesNo | MsgBoxStyle::Question);
    return answer == MsgBoxAnswer::Yes ? selected : std::nullopt;
}

} // namespace NoteList
