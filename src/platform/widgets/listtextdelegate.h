// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/laidoutlines.h"

#include <QStyledItemDelegate>

// Paints the cells of a read-only list as the view's style paints them
// (panel, selection, focus, text colour, margins), laying out each distinct
// one-line text once: a list paints its rows again as its window settles and
// as it scrolls, and laying text out costs far more than drawing it. A text
// that does not fit its cell, or anything but a plain left-aligned line, is
// painted by the style itself.
class ListTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;

private:
    // A list shows a few dozen texts at a time.
    mutable LaidOutLines m_lines { 4096 };
};
