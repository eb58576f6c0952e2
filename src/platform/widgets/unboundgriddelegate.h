// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStyledItemDelegate>

#include <functional>

class UnboundGridModel;

// Edits the cells of an unbound grid: a line edit for text, a combo box for
// drop-down columns (free text allowed unless the column is list-only), a
// list of rows with several columns for row drop-down columns.
//
// Paints a cell of one line of text that fits its column with the text laid
// out once, as the style would paint it (the style lays it out three times:
// to size, to elide and to draw). Every other cell (a tick, a text wider
// than its column or of several lines, a cell being edited, a style that
// draws its own items) is painted by the style.
class UnboundGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit UnboundGridDelegate(UnboundGridModel *model, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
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
    bool paintLine(QPainter *painter, const QStyleOptionViewItem &option) const;

    UnboundGridModel *m_model; // not owned
    std::function<void(QWidget *)> m_editorCreated;
};
