// SPDX-License-Identifier: GPL-2.0-or-later
#include "laidoutcaptions.h"

#include "platform/widgets/keptlinepixels.h"

#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QTextLayout>

#include <memory>
#include <optional>

namespace {

// The flags of a caption drawn here. The others change the layout (wrapping,
// forced justification, length variants) or draw nothing. Expanded tabs
// change nothing in a caption without a tab, and none is drawn here.
constexpr int AlignmentFlags = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;
constexpr int DrawnFlags = AlignmentFlags | Qt::TextSingleLine | Qt::TextDontClip
    | Qt::TextExpandTabs | Qt::TextShowMnemonic | Qt::TextHideMnemonic
    | Qt::TextIncludeTrailingSpaces | Qt::TextForceLeftToRight | Qt::TextForceRightToLeft;

// The direction the painter lays a text out in: the one the flags force (a
// label's, taken from its text), else the painter's own.
Qt::LayoutDirection layoutDirection(const QPainter *painter, int flags)
{
    if (flags & Qt::TextForceLeftToRight)
        return Qt::LeftToRight;
    if (flags & Qt::TextForceRightToLeft)
        return Qt::RightToLeft;
    return painter->layoutDirection();
}

// The painter lays a text out in one line this wide: wider than any caption.
constexpr qreal UnboundedLine = 0x01000000;

// What the painter shows of a caption: its characters, and those it
// underlines as access keys.
struct Shown
{
    QString characters;
    QList<int> accessKeys;
};

// What the painter shows of text, or nothing where it would not be one line
// of its own characters. An access key is marked with "&": the painter
// drops the marks ("&&" is one "&", a last "&" is dropped) and underlines
// each character marked, unless the flags hide the keys.
std::optional<Shown> shownCharacters(const QString &text, int flags)
{
    bool marksAccessKey = false;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\n':
        case u'\r':
        case u'\t':
        case 0x9c: // the separator of a text's length variants
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
            return std::nullopt;
        case u'&':
            marksAccessKey = true;
            break;
        default:
            break;
        }
    }
    if (!marksAccessKey || !(flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)))
        return Shown { text, {} };
    const bool underlined = !(flags & Qt::TextHideMnemonic);
    Shown shown;
    shown.characters.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (++i == text.size())
                break;
            if (underlined && text.at(i) != u'&')
                shown.accessKeys.append(int(shown.characters.size()));
        }
        shown.characters.append(text.at(i));
    }
    return shown;
}

// A line's position in the text layout's fixed-point sixty-fourths of a
// pixel, taken before the painter's transformation as the layout takes it.
qreal inLayoutUnits(qreal position)
{
    return int(position * 64) / 64.0;
}

} // namespace

struct LaidOutCaptions::Caption
{
    QStaticText glyphs;
    // A caption with an underlined access key is drawn from the painter's
    // own layout of it instead: the painter shapes the key as a run of its
    // own, not kerned with its neighbours, which no static text draws.
    std::unique_ptr<QTextLayout> withAccessKeys;
    qreal advance = 0; // where the line's last character ends
    qreal width = 0; // what the line's characters cover
    qreal height = 0; // ascent and descent
    qreal leading = 0; // the stored form draws its line this much lower
};

LaidOutCaptions::LaidOutCaptions(int capacity)
    : m_captions(capacity)
{ }

LaidOutCaptions::~LaidOutCaptions() = default;

bool LaidOutCaptions::draw(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
    const QString &text, QPalette::ColorRole textRole)
{
    if (text.isEmpty() || (flags & ~DrawnFlags))
        return false;
    // The painter draws a font's own lines (underline, strike-out, overline)
    // a way of its own.
    const QFont &font = painter->font();
    if (painter->transform().type() > QTransform::TxScale || font.underline() || font.strikeOut()
        || font.overline())
        return false;
    const Qt::LayoutDirection direction = layoutDirection(painter, flags);
    const QPen pen = painter->pen();
    const QBrush brush = textRole == QPalette::NoRole ? pen.brush() : palette.brush(textRole);
    if (brush.style() != Qt::SolidPattern
        || (textRole == QPalette::NoRole && pen.style() == Qt::NoPen))
        return false;
    const std::optional<Shown> shown = shownCharacters(text, flags);
    if (!shown || shown->characters.isEmpty())
        return false;
    const Qt::Alignment alignment
        = QStyle::visualAlignment(direction, Qt::Alignment(flags & AlignmentFlags));
    const Caption *caption = find(shown->characters, shown->accessKeys, font, direction);
    if (!caption)
        return false;

    // Placed, and clipped, where and as the painter places a text: clipped
    // where what the characters cover leaves the rectangle (the painter
    // rounds a centred line's offset to whole pixels for this, which changes
    // nothing: a line that fits stays within it).
    const QRectF r(rect);
    qreal lineX = 0;
    qreal coveredX = 0;
    qreal y = 0;
    if (alignment & Qt::AlignBottom)
        y = r.height() - caption->height;
    else if (alignment & Qt::AlignVCenter)
        y = (r.height() - caption->height) / 2;
    if (alignment & Qt::AlignRight) {
        lineX = r.width() - caption->advance;
        coveredX = r.width() - caption->width;
    } else if (alignment & Qt::AlignHCenter) {
        lineX = (r.width() - caption->advance) / 2;
        coveredX = (r.width() - caption->width) / 2;
    }
    const bool clipped = !(flags & Qt::TextDontClip)
        && !r.contains(QRectF(r.x() + coveredX, r.y() + y, caption->width, caption->height));

    if (textRole != QPalette::NoRole)
        painter->setPen(QPen(brush, pen.widthF()));
    if (clipped) {
        painter->save();
        painter->setClipRect(r, Qt::IntersectClip);
    }
    if (caption->withAccessKeys) {
        // Drawn as the painter draws its own layout of the caption.
        const QPointF at(r.x() + lineX, r.y() + y);
        if (!KeptLinePixels::draw(painter, at, *caption->withAccessKeys))
            caption->withAccessKeys->lineAt(0).draw(painter, at);
    } else {
        const QPointF at(
            inLayoutUnits(r.x() + lineX), inLayoutUnits(r.y() + y) - caption->leading);
        if (!KeptLinePixels::draw(painter, at, caption->glyphs))
            painter->drawStaticText(at, caption->glyphs);
    }
    if (clipped)
        painter->restore();
    if (textRole != QPalette::NoRole)
        painter->setPen(pen);
    return true;
}

const LaidOutCaptions::Caption *LaidOutCaptions::find(const QString &text,
    const QList<int> &accessKeys, const QFont &font, Qt::LayoutDirection direction)
{
    Key key { text, accessKeys, font, direction };
    if (const Caption *kept = m_captions.object(key))
        return kept;

    // Laid out once as the painter lays a text out, its access keys
    // underlined as it underlines them, for the measures that place it; the
    // static text of a caption without one is laid out in the same way.
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    if (!accessKeys.isEmpty()) {
        QList<QTextLayout::FormatRange> underlined;
        underlined.reserve(accessKeys.size());
        for (const int at : accessKeys) {
            QTextLayout::FormatRange range { at, 1, {} };
            range.format.setFontUnderline(true);
            underlined.append(range);
        }
        layout->setFormats(underlined);
    }
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(UnboundedLine);
    line.setPosition(QPointF(0, 0));
    const bool oneLine = !layout->createLine().isValid();
    layout->endLayout();
    if (!oneLine)
        return nullptr;

    auto caption = std::make_unique<Caption>();
    if (accessKeys.isEmpty()) {
        caption->glyphs.setText(text);
        caption->glyphs.setTextFormat(Qt::PlainText);
        caption->glyphs.setTextOption(option);
    }
    caption->advance = line.horizontalAdvance();
    caption->width = line.naturalTextWidth();
    caption->height = line.ascent() + line.descent(); // not rounded up as line.height() is
    caption->leading = qMax<qreal>(0, line.leading());
    if (!accessKeys.isEmpty())
        caption->withAccessKeys = std::move(layout);
    Caption *made = caption.release();
    return m_captions.insert(std::move(key), made) ? made : nullptr;
}
