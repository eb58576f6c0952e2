// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStyledItemDelegate>

#include <functional>

class UnboundGridModel;

// Edits the cells of an unbound grid: a line edit for text, a combo box for
// drop-down columns (free text allowed unless the column is list-only), a
// list of rows with several columns for row drop-down columns.
class UnboundGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit UnboundGridDelegate(UnboundGridModel *model, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(
        QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // Told of every editor opened, so that the grid can commit it on demand.
    void setEditorCreatedHandler(std::function<void(QWidget *)> handler)
    {
        m_editorCreated = std::move(handler);
    }

signals:
    // The user picked a row of a row drop-down column's list (its value is
    // in the cell by then); closing the list without a pick sends nothing.
    void rowPicked(int column, const QVariant &bookmark);

private:
    UnboundGridModel *m_model; // not owned
    std::function<void(QWidget *)> m_editorCreated;
};
