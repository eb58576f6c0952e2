// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Paints the appointment book's cells (its grid's and its month calendar's):
// the style draws each cell's panel (background, selection, focus) as for
// any grid, and the cell's text is drawn from a layout kept for the session.
// The book shows the same times, provider ids, names, plans and day numbers
// day after day and each time it is opened, and laying a text out costs
// more than the rest of its cell; the style would lay it out twice per paint
// (to place it and to draw it).
//
// For the grid it draws the cells' grid lines too, as filled strips: the
// grid's own lines are drawn pixel by pixel across the whole view, and cost
// a maximised book more than its text. The grid's own lines are to be off.
//
// Text the cell cannot hold is elided as the style would; text of several
// lines is left to the style.
class BookCellPainter : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum class GridLines { Drawn, None };

    explicit BookCellPainter(QObject *parent = nullptr, GridLines lines = GridLines::Drawn);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;

private:
    GridLines m_lines;
};
