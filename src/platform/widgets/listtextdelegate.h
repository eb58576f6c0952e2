// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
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
    const QStaticText &laidOut(const QString &text, const QFont &font) const;

    mutable QHash<QString, QStaticText> m_laidOut; // for m_font
    mutable QFont m_font;
};
