// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxcodedropdown.h"

#include "platform/error/spinologerror.h"
#include "platform/widgets/multicolumncombo.h"

using namespace Qt::StringLiterals;

// Gives the cells of two grid columns an editable list of diagnosis codes and leaves other columns
// to the standard editor. createEditor fills the list from the cached rows, setEditorData puts the
// cell's text into it, and setModelData writes a changed text back. The latter two tell the list
// by its type, so a standard editor falls through to the base class.
DxCodeDropDown::DxCodeDropDown(QTableView *grid, int idColumn, int icdColumn)
    : ListTextDelegate(grid)
    , m_idColumn(idColumn)
    , m_icdColumn(icdColumn)
{ }

DxCodeDropDown::~DxCodeDropDown() = default;

QWidget *DxCodeDropDown::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != m_idColumn && index.column() != m_icdColumn)
        return QStyledItemDelegate::createEditor(parent, option, index);
    const bool byIcd = index.column() == m_icdColumn;
    auto *list = new MultiColumnCombo(parent);
    list->setObjectName(u"cDBDXID"_s);
    list->setAccessibleName(byIcd ? u"I.C.D."_s : u"ID"_s);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    // The column the cell takes comes first.
    if (byIcd) {
        list->addColumn(u"ICD"_s, u"ICD"_s);
        list->addColumn(u"ID"_s, u"ID"_s);
    } else {
        list->addColumn(u"ID"_s, u"ID"_s);
        list->addColumn(u"ICD"_s, u"ICD"_s);
    }
    list->addColumn(u"Brief"_s, u"Brief"_s);
    // The first column holds the kind of code the cell takes, so a pick in the ICD column leaves
    // an ICD code, not an id, for setModelData to write.
    list->setDisplayColumn(0);
    try {
        // The reference points into the cache of m_list, whose rows are replaced when the other
        // order is asked for, so it is used up here and not kept.
        const QList<DxCodeList::Row> &rows
            = m_list.rows(byIcd ? DxCodeList::Order::ByIcd : DxCodeList::Order::ById);
        for (const DxCodeList::Row &row : rows)
            list->addRow(byIcd ? QVariantList { row.icd, row.id, row.brief }
                               : QVariantList { row.id, row.icd, row.brief },
                row.id);
    } catch (const SpinologError &error) {
        if (m_report)
            m_report(error);
    }
    // A row picked ends the edit: the grid takes the code and looks it up.
    auto *self = const_cast<DxCodeDropDown *>(this);
    // commitData comes first because closeEditor makes the view drop the list, and its text with
    // it.
    connect(list, &QComboBox::activated, self, [self, list] {
        emit self->commitData(list);
        emit self->closeEditor(list, QAbstractItemDelegate::NoHint);
    });
    return list;
}

void DxCodeDropDown::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *list = qobject_cast<MultiColumnCombo *>(editor)) {
        list->setText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void DxCodeDropDown::setModelData(
    QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *list = qobject_cast<MultiColumnCombo *>(editor)) {
        // Opening and leaving a cell without a change is no edit.
        if (list->currentText() != index.data(Qt::EditRole).toString())
            model->setData(index, list->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
