// SPDX-License-Identifier: GPL-2.0-or-later
#include "listtextdelegate.h"

#include "platform/widgets/itemviewtext.h"
#include "platform/widgets/keptlinepixels.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTableView>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// The lists' lines, kept for the session by font (a window shows a few
// dozen texts at a time, in a font or two).
const LaidOutLines::Line &sessionLine(const QString &text, const QFont &font)
{
    constexpr std::size_t FontsKept = 16;
    static std::map<QFont, LaidOutLines> lines;
    if (lines.size() >= FontsKept && !lines.contains(font))
        lines.clear();
    return lines.try_emplace(font, 4096).first->second.line(text, font);
}

} // namespace

ListTextDelegate::ListTextDelegate(QTableView *view)
    : QStyledItemDelegate(view)
{
    if (view->showGrid() && view->gridStyle() == Qt::SolidLine) {
        m_gridOf = view;
        view->setShowGrid(false);
    }
}

void ListTextDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_gridOf) {
        paintCell(painter, option, index);
        return;
    }
    // The cell as the view leaves it beside its grid, and the grid's pixels
    // right of it and below it in the colour the view gives its grid.
    QStyleOptionViewItem cell = option;
    cell.rect.adjust(0, 0, -1, -1);
    paintCell(painter, cell, index);
    QStyleOptionViewItem view;
    view.initFrom(m_gridOf);
    const QColor grid = QColor::fromRgba(static_cast<QRgb>(
        m_gridOf->style()->styleHint(QStyle::SH_Table_GridLineColor, &view, m_gridOf)));
    const QRect &rect = option.rect;
    painter->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), grid);
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width() - 1, 1), grid);
}

QSize ListTextDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A size the model gives is the size, as for the style's delegate.
    if (index.data(Qt::SizeHintRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    constexpr auto measuredApart = QStyleOptionViewItem::HasDecoration
        | QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::WrapText;
    if ((item.features & measuredApart) || !ItemViewText::isOneLine(item.text))
        return QStyledItemDelegate::sizeHint(option, index);
    const QWidget *widget = item.widget;
    SizeKey key { item.text, item.font, int(item.features),
        widget ? widget->style() : QApplication::style() };
    if (const auto kept = m_sizes.constFind(key); kept != m_sizes.constEnd())
        return *kept;
    // A list shows a few hundred texts in its life.
    constexpr qsizetype SizesKept = 2048;
    if (m_sizes.size() >= SizesKept)
        m_sizes.clear();
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    m_sizes.insert(std::move(key), size);
    return size;
}

void ListTextDelegate::paintCell(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget *widget = item.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const Qt::Alignment horizontal = QStyle::visualAlignment(item.direction, item.displayAlignment)
        & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    // An icon left of the text, the text taking the rest of the cell.
    const bool decorated = item.features & QStyleOptionViewItem::HasDecoration;
    const bool plainLine = !item.text.isEmpty() && horizontal == Qt::AlignLeft
        && (item.displayAlignment & Qt::AlignVertical_Mask) == Qt::AlignVCenter
        && !(item.features & QStyleOptionViewItem::HasCheckIndicator)
        && (!decorated
            || (item.decorationPosition == QStyleOptionViewItem::Left
                && item.showDecorationSelected))
        && !(item.state & (QStyle::State_Editing | QStyle::State_HasFocus))
        && item.direction == Qt::LeftToRight && ItemViewText::isOneLine(item.text)
        && ItemViewText::paintsCommonItems(style);
    if (!plainLine) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString text = item.text;
    if (decorated) {
        // The style sets the icon, and the text's room beside it, apart by
        // a margin when the cell has a text, whatever the text: a space
        // stands in for it.
        item.text = u" "_s;
    } else {
        item.text.clear();
        item.features &= ~QStyleOptionViewItem::HasDisplay;
    }
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                               .adjusted(margin, 0, -margin, 0);
    const LaidOutLines::Line &line = sessionLine(text, item.font);
    if (line.width > textRect.width()) {
        // Cut short with an ellipsis, as the style does.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The panel and the selection, then the text in the style's colour,
    // where the style puts a line. The cell with the focus, framed over its
    // text, is left to the style.
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const QRect lineRect = QStyle::alignedRect(
        item.direction, Qt::AlignVCenter, QSize(textRect.width(), line.height), textRect);
    painter->save();
    painter->setClipRect(item.rect);
    painter->setFont(item.font);
    painter->setPen(ItemViewText::textColour(item));
    const QPointF at(textRect.x(), lineRect.top() - line.leading);
    if (!KeptLinePixels::draw(painter, at, line.text))
        painter->drawStaticText(at, line.text);
    painter->restore();
}
