// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/laidoutlines.h"

#include <QStyledItemDelegate>

#include <functional>

class UnboundGridModel;

// Edits the cells of an unbound grid: a line edit for text, a combo box for
// drop-down columns (free text allowed unless the column is list-only), a
// list of rows with several columns for row drop-down columns.
//
// Paints a cell of one line of text that fits its column as the style would
// paint it, with the text laid out once for as long as the grid shows it
// (the style lays it out again at every paint: to size, to elide and to
// draw). Every other cell (a tick, a text wider than its column or of
// several lines, the cell with the focus, a cell being edited, a style that
// draws its own items, a right-to-left grid) is painted by the style.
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
    static QPointF linePosition(
        const QStyleOptionViewItem &cell, const QRect &textRect, const LaidOutLines::Line &line);

    UnboundGridModel *m_model; // not owned
    // A grid shows a few hundred cells at a time.
    mutable LaidOutLines m_lines { 1024 };
    std::function<void(QWidget *)> m_editorCreated;
};
