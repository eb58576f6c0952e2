// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/laidoutlines.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>

class QTableView;

// Paints the cells of a read-only list as the view's style paints them
// (panel, selection, focus, text colour, margins), laying out each distinct
// one-line text once a session: a list paints its rows again as its window
// settles and as it scrolls, a window made again shows the texts it showed
// before, and laying text out costs far more than drawing it. A text
// that does not fit its cell, or anything but a plain left-aligned line (after
// an icon, where the view selects whole rows), is painted by the style itself.
//
// Made for a table view, it also paints the view's solid grid, as filled
// one-pixel edges of each cell: the view strokes its lines pixel by pixel,
// which costs more than painting the cells.
class ListTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the cells of `view` (its parent) and, instead of the view,
    // its grid when it shows one with solid lines.
    explicit ListTextDelegate(QTableView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    // The style's size of a cell, measured once a text and font: a list
    // view asks for the size of every row it paints, at every paint.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // A plain line's measure by the style, in a font.
    struct SizeKey
    {
        QString text;
        QFont font;
        int features;
        const QStyle *style;

        bool operator==(const SizeKey &other) const = default;
        friend size_t qHash(const SizeKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.font, key.features, key.style);
        }
    };

    void paintCell(
        QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    QPointer<QTableView> m_gridOf; // the view whose grid this paints, or none
    mutable QHash<SizeKey, QSize> m_sizes;
};
