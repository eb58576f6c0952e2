// SPDX-License-Identifier: GPL-2.0-or-later
#include "unboundgriddelegate.h"

#include "platform/widgets/multicolumncombo.h"
#include "platform/widgets/unboundgridmodel.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

UnboundGridDelegate::UnboundGridDelegate(UnboundGridModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{ }

QWidget *UnboundGridDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const UnboundGridColumn &column = m_model->column(index.column());
    QWidget *editor = nullptr;
    if (column.style == UnboundGridColumn::Style::DropDown) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(!column.listOnly);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(column.valueList);
        editor = combo;
    } else if (column.style == UnboundGridColumn::Style::RowDropDown) {
        auto *list = new MultiColumnCombo(parent);
        list->setEditable(!column.listOnly);
        list->setInsertPolicy(QComboBox::NoInsert);
        for (const UnboundGridColumn::ListColumn &listColumn : column.listColumns)
            list->addColumn(listColumn.name, listColumn.caption, listColumn.width);
        list->setDisplayColumn(column.listDisplayColumn);
        list->setSource(column.rowSource);
        const int gridColumn = index.column();
        // The editor is made in a const member; its signals are not.
        auto *self = const_cast<UnboundGridDelegate *>(this);
        connect(list, &QComboBox::activated, self, [self, list, gridColumn](int row) {
            emit self->commitData(list);
            emit self->rowPicked(gridColumn, list->rowBookmark(row));
        });
        editor = list;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *box = qobject_cast<QLineEdit *>(editor); box && column.maxLength > 0)
            box->setMaxLength(column.maxLength);
    }
    if (editor) {
        editor->setObjectName(column.editorName.isEmpty() ? u"cellEditor"_s : column.editorName);
        if (m_editorCreated)
            m_editorCreated(editor);
    }
    return editor;
}

void UnboundGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        const int found = combo->findText(text);
        if (found >= 0)
            combo->setCurrentIndex(found);
        else if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(-1);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void UnboundGridDelegate::setModelData(
    QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (combo->currentText() != index.data(Qt::EditRole).toString())
            model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        // Opening and leaving a cell without typing is no edit.
        if (line->text() != index.data(Qt::EditRole).toString())
            model->setData(index, line->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
