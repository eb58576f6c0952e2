// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/notelist.h"
#include "platform/widgets/standardicons.h"

#include "soap/previousnotes.h"

#include "core/msgbox.h"

#include <QStyle>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace NoteList {

namespace {

constexpr int KeyRole = Qt::UserRole;
// 2500 twips at 15 twips a pixel.
constexpr int ColumnWidth = 167;

} // namespace

void Prepare(QTreeWidget *list, const QStringList &headers)
{
    list->setUniformRowHeights(true);
    list->setRootIsDecorated(false);
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);
    list->setColumnWidth(0, ColumnWidth);
    list->setColumnWidth(1, ColumnWidth);
    list->setHeaderHidden(false);
}

void SetView(QTreeWidget *list, View view)
{
    const bool report = view == View::Report;
    list->setHeaderHidden(!report);
    for (int column = 1; column < list->columnCount(); ++column)
        list->setColumnHidden(column, !report);
}

View ViewOf(const QTreeWidget *list)
{
    return list->isHeaderHidden() ? View::List : View::Report;
}

void Fill(QTreeWidget *list, const QList<Row> &rows)
{
    list->setCurrentItem(nullptr);
    list->clear();
    const QIcon icon = StandardIcons::icon(QStyle::SP_FileIcon);
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const Row &row : rows) {
        auto *item
            = new QTreeWidgetItem({ PreviousNotes::ListDate(row.date), row.second, row.enteredBy });
        item->setIcon(0, icon);
        item->setData(0, KeyRole, row.key);
        items.append(item);
    }
    list->addTopLevelItems(items);
}

qint64 KeyOf(const QTreeWidgetItem *item)
{
    return item->data(0, KeyRole).toLongLong();
}

QTreeWidgetItem *Selected(const QTreeWidget *list)
{
    QTreeWidgetItem *current = list->currentItem();
    return current && current->isSelected() ? current : nullptr;
}

void Select(QTreeWidget *list, std::optional<qint64> key)
{
    list->clearSelection();
    list->setCurrentItem(nullptr);
    for (int index = 0; key && index < list->topLevelItemCount(); ++index) {
        QTreeWidgetItem *item = list->topLevelItem(index);
        if (KeyOf(item) == *key) {
            list->setCurrentItem(item);
            item->setSelected(true);
            return;
        }
    }
}

QTreeWidgetItem *ConfirmedForDeletion(const QTreeWidget *list, const QString &what)
{
    QTreeWidgetItem *selected = Selected(list);
    if (!selected)
        return nullptr;
    const int answer = MsgBox(u"Are you sure you want to delete "_s + what + u":  "_s
            + selected->text(0) + u" ("_s + selected->text(1) + u")?"_s,
        MsgBoxStyle::YesNo | MsgBoxStyle::Question);
    return answer == MsgBoxAnswer::Yes ? selected : nullptr;
}

} // namespace NoteList
