// SPDX-License-Identifier: GPL-2.0-or-later
#include "bookcellpainter.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QtMath>

#include <utility>

namespace {

QStaticText laidOutText(const QString &text, const QFont &font)
{
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.prepare(QTransform(), font);
    return laidOut;
}

// A text laid out in one font, and its width; and, for the last room too
// narrow for it, the text elided to that room.
struct LaidOut
{
    QStaticText text;
    int width = 0;
    int elidedRoom = -1;
    QStaticText elided;
};

// The texts laid out in one font, kept for the session. Another font (a
// bold or italic style set, a changed application font) starts afresh, and
// so does a store that has grown past any clinic's day book.
class LaidOutTexts
{
public:
    LaidOut &get(const QFont &font, const QString &text)
    {
        if (font != m_font || m_texts.size() >= Most) {
            m_texts.clear();
            m_font = font;
        }
        auto known = m_texts.find(text);
        if (known == m_texts.end()) {
            LaidOut laidOut;
            laidOut.text = laidOutText(text, m_font);
            laidOut.width = qCeil(laidOut.text.size().width());
            known = m_texts.insert(text, std::move(laidOut));
        }
        return known.value();
    }

private:
    static constexpr qsizetype Most = 20000;
    QFont m_font;
    QHash<QString, LaidOut> m_texts;
};

// One store per font the book's cells use (the grid's and its style sets').
LaidOutTexts &laidOutTexts(const QFont &font)
{
    static LaidOutTexts plain;
    static LaidOutTexts styled;
    return font.bold() || font.italic() ? styled : plain;
}

// Text of several lines is the style's to lay out. A book row is one line
// high: where the style would wrap a long text, it shows the first line
// elided, as this painter does.
bool heldByStyle(const QStyleOptionViewItem &cell)
{
    return cell.text.contains(u'\n') || cell.text.contains(QChar::LineSeparator);
}

// The cell's panel without its text, as the style draws an item's. A book
// cell has no check box and no icon: without the focus frame the item is
// its background (or selection) alone, which the style's primitive draws
// without laying the item out.
void drawPanel(
    QStyle *style, const QStyleOptionViewItem &cell, QPainter *painter, const QWidget *widget)
{
    if (cell.state.testFlag(QStyle::State_HasFocus)
        || cell.features.testFlag(QStyleOptionViewItem::HasCheckIndicator)
        || cell.features.testFlag(QStyleOptionViewItem::HasDecoration)) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        return;
    }
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
}

} // namespace

BookCellPainter::BookCellPainter(QObject *parent, GridLines lines)
    : QStyledItemDelegate(parent)
    , m_lines(lines)
{ }

void BookCellPainter::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = cell.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The cell's grid lines, right and bottom, in the style's grid colour.
    const QRect whole = cell.rect;
    if (m_lines == GridLines::Drawn)
        cell.rect.adjust(0, 0, -1, -1);
    const auto drawGridLines = [&] {
        if (m_lines == GridLines::None)
            return;
        const QColor line = QColor::fromRgba(
            QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &cell, widget)));
        painter->fillRect(QRect(whole.right(), whole.top(), 1, whole.height()), line);
        painter->fillRect(QRect(whole.left(), whole.bottom(), whole.width() - 1, 1), line);
    };
    if (cell.text.isEmpty()) {
        drawPanel(style, cell, painter, widget);
        drawGridLines();
        return;
    }
    if (heldByStyle(cell)) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        drawGridLines();
        return;
    }
    // The panel without the text, then the text as the style places it:
    // inside the focus frame's margin, aligned, in the text colour of the
    // cell's state.
    const QString text = std::exchange(cell.text, QString());
    drawPanel(style, cell, painter, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = cell.rect.adjusted(margin, 0, -margin, 0);
    if (room.width() <= 0)
        return;
    QPalette::ColorGroup group
        = cell.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !cell.state.testFlag(QStyle::State_Active))
        group = QPalette::Inactive;
    const QColor colour = cell.palette.color(group,
        cell.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
    const Qt::Alignment alignment = QStyle::visualAlignment(cell.direction, cell.displayAlignment);

    painter->save();
    painter->setPen(colour);
    painter->setFont(cell.font);
    LaidOut &laidOut = laidOutTexts(cell.font).get(cell.font, text);
    const QStaticText *shown = &laidOut.text;
    if (laidOut.width > room.width()) {
        // Too long for the cell: elided, as the style would.
        if (laidOut.elidedRoom != room.width()) {
            laidOut.elided = laidOutText(
                cell.fontMetrics.elidedText(text, cell.textElideMode, room.width()), cell.font);
            laidOut.elidedRoom = room.width();
        }
        shown = &laidOut.elided;
    }
    const QSize size = shown->size().toSize();
    const QRect placed = QStyle::alignedRect(cell.direction, alignment, size, room);
    painter->drawStaticText(placed.topLeft(), *shown);
    painter->restore();
    drawGridLines();
}
