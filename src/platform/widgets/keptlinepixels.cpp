// SPDX-License-Identifier: GPL-2.0-or-later
#include "keptlinepixels.h"

#include "platform/widgets/directimage.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>

#include <cmath>
#include <cstring>
#include <functional>

namespace {

// A line in a font, a colour and a place within a pixel.
struct LineKey
{
    QString text;
    QFont font;
    // How it is laid out: the static text's width, format and options, or
    // the underlined ranges of a layout.
    QList<qreal> layout;
    QRgb colour;
    qreal fractionX;
    qreal fractionY;
    int renderHints;
    int imageFormat;

    bool operator==(const LineKey &other) const = default;
    friend size_t qHash(const LineKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.text, key.font, key.layout, key.colour, key.fractionX,
            key.fractionY, key.renderHints, key.imageFormat);
    }
};

// Where a line's glyphs touch, and the pixels it left over each ground met
// there (a plain colour, a button's or a header's shading), newest first.
struct KeptLine
{
    struct OverGround
    {
        QImage ground;
        QImage drawn;
    };
    QRect touched; // from the pixel the line is placed in
    QList<OverGround> overGrounds;
};

// Grounds kept for a line: the few a window's caption is drawn over (the
// states of its control).
constexpr qsizetype LineGroundsKept = 4;

// Lines kept, in pixels.
QCache<LineKey, KeptLine> &keptLines()
{
    static QCache<LineKey, KeptLine> lines(1 << 21);
    return lines;
}

bool inSixtyFourths(qreal value)
{
    const qreal units = value * 64;
    return units == std::floor(units) && std::abs(units) < (1 << 24);
}

// How a line is drawn by the painter, at a place.
using DrawLine = std::function<void(QPainter &painter, const QPointF &at)>;

// The font is resolved at the resolution of the device the painter was
// begun on (a widget drawn into the back buffer), and so is the line's.
void matchDevice(QImage &image, const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    image.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
}

// The line drawn with `pen` over `ground` in an image of `size` and
// `format`, placed at `at`; `under`, where given, put at `underAt` first.
QImage drawnOver(QImage::Format format, QSize size, uint ground, const QPainter &painter,
    const QPen &pen, const QPointF &at, const DrawLine &drawLine, const QImage &under = {},
    QPoint underAt = {})
{
    QImage drawn(size, format);
    matchDevice(drawn, painter);
    drawn.fill(ground);
    QPainter onDrawn(&drawn);
    if (!under.isNull()) {
        onDrawn.setCompositionMode(QPainter::CompositionMode_Source);
        onDrawn.drawImage(underAt, under);
        onDrawn.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    onDrawn.setRenderHints(painter.renderHints());
    onDrawn.setFont(painter.font());
    onDrawn.setPen(pen);
    drawLine(onDrawn, at);
    onDrawn.end();
    return drawn;
}

// Every pixel the line touches: drawn in white over a clear ground, a glyph
// leaves its coverage as the pixel's alpha; drawn in its colour over black
// and over white, it changes the pixels it covers.
QRect touchedPixels(QImage::Format format, QSize size, const QPainter &painter, const QPointF &at,
    const DrawLine &drawLine)
{
    int left = size.width();
    int right = -1;
    int top = size.height();
    int bottom = -1;
    const auto add = [&](const QImage &drawn, uint ground) {
        const int width = drawn.width();
        const int height = drawn.height();
        for (int y = 0; y < height; ++y) {
            const auto *pixel = reinterpret_cast<const uint *>(drawn.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (pixel[x] == ground)
                    continue;
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    };
    for (const uint ground : { 0xff000000u, 0xffffffffu })
        add(drawnOver(format, size, ground, painter, painter.pen(), at, drawLine), ground);
    QPen white = painter.pen();
    white.setColor(Qt::white);
    add(drawnOver(QImage::Format_ARGB32_Premultiplied, size, 0, painter, white, at, drawLine), 0);
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Room around a line for whatever its glyphs reach beyond their advance.
int roomMargin(const QFont &font)
{
    return qMax(8, 2 * QFontMetrics(font).height());
}

// Room for the whole line, however it was measured.
QSize roomFor(const QFont &font, const QString &text, QSizeF size)
{
    const QFontMetricsF metrics(font);
    const qreal width = qMax(
        size.width(), qMax(metrics.horizontalAdvance(text), metrics.boundingRect(text).width()));
    const qreal height = qMax(size.height(), metrics.height());
    const int margin = roomMargin(font);
    return QSize(int(std::ceil(width)) + 2 * margin, int(std::ceil(height)) + 2 * margin);
}

// Whether the pixels of `rect` on `image` are those of `ground`.
bool isGround(const QImage &image, const QRect &rect, const QImage &ground)
{
    const std::size_t bytes = std::size_t(rect.width()) * sizeof(uint);
    for (int y = 0; y < rect.height(); ++y) {
        const auto *pixel
            = reinterpret_cast<const uint *>(image.constScanLine(rect.top() + y)) + rect.left();
        if (std::memcmp(pixel, ground.constScanLine(y), bytes) != 0)
            return false;
    }
    return true;
}

bool drawKept(QPainter *painter, const QPointF &position, const QString &text, QList<qreal> layout,
    QSizeF size, const DrawLine &drawLine)
{
    if (!inSixtyFourths(position.x()) || !inSixtyFourths(position.y()))
        return false;
    const QPen &pen = painter->pen();
    if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern)
        return false;
    const QPointF whole(std::floor(position.x()), std::floor(position.y()));
    const QPoint wholePixel = whole.toPoint();
    // Checked first on the place the line starts at: a painter that does
    // not draw on an image directly is told apart before anything is made.
    const DirectImage start = directImage(painter, QRect(wholePixel, QSize(1, 1)));
    if (!start.image)
        return false;
    const QImage::Format format = start.image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return false;

    const QFont &font = painter->font();
    LineKey key { text, font, std::move(layout), pen.color().rgba(), position.x() - whole.x(),
        position.y() - whole.y(), int(painter->renderHints()), int(format) };
    const int margin = roomMargin(font);
    const QPointF inRoom(margin + key.fractionX, margin + key.fractionY);
    QCache<LineKey, KeptLine> &lines = keptLines();
    KeptLine *kept = lines.object(key);
    if (!kept) {
        const QSize room = roomFor(font, text, size);
        auto made = std::make_unique<KeptLine>();
        made->touched = touchedPixels(format, room, *painter, inRoom, drawLine);
        if (made->touched.isValid()
            && (made->touched.left() == 0 || made->touched.top() == 0
                || made->touched.right() == room.width() - 1
                || made->touched.bottom() == room.height() - 1))
            return false; // reaches the edge of its room: not known whole
        made->touched.translate(-margin, -margin);
        kept = made.get();
        if (!lines.insert(key, made.release(), 1 + room.width() * room.height()))
            return false;
    }
    // A line that touches no pixel draws nothing.
    if (!kept->touched.isValid())
        return true;
    const QRect placed = kept->touched.translated(wholePixel);
    const DirectImage target = directImage(painter, placed);
    if (!target.image)
        return false;
    const QImage *drawn = nullptr;
    for (const KeptLine::OverGround &over : std::as_const(kept->overGrounds)) {
        if (over.ground.format() == format && isGround(*target.image, target.rect, over.ground)) {
            drawn = &over.drawn;
            break;
        }
    }
    if (!drawn) {
        // Drawn once over what is under it now: the pixels under the line
        // put in its room where the line touches, the line drawn over them.
        const QImage ground = target.image->copy(target.rect);
        const QRect inItsRoom = kept->touched.translated(margin, margin);
        const QImage over = drawnOver(format, roomFor(font, text, size), 0xff000000u, *painter, pen,
            inRoom, drawLine, ground, inItsRoom.topLeft());
        if (kept->overGrounds.size() >= LineGroundsKept)
            kept->overGrounds.removeLast();
        kept->overGrounds.prepend({ ground, over.copy(inItsRoom) });
        drawn = &kept->overGrounds.first().drawn;
    }
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(placed.topLeft(), *drawn);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

} // namespace

namespace KeptLinePixels {

bool draw(QPainter *painter, const QPointF &position, const QStaticText &line)
{
    const QTextOption option = line.textOption();
    QList<qreal> layout { 0, line.textWidth(), qreal(line.textFormat()),
        qreal(option.textDirection()), qreal(option.alignment()), qreal(option.flags()),
        qreal(option.wrapMode()) };
    return drawKept(painter, position, line.text(), std::move(layout), line.size(),
        [&line](QPainter &onto, const QPointF &at) { onto.drawStaticText(at, line); });
}

bool draw(QPainter *painter, const QPointF &position, const QTextLayout &line)
{
    if (line.lineCount() != 1)
        return false;
    const QTextOption option = line.textOption();
    QList<qreal> layout { 1, qreal(option.textDirection()), qreal(option.alignment()),
        qreal(option.flags()), qreal(option.wrapMode()) };
    // The underlined characters of the caption's access keys: no other
    // format is kept apart.
    const QList<QTextLayout::FormatRange> formats = line.formats();
    for (const QTextLayout::FormatRange &range : formats) {
        if (range.format.propertyCount() != 1 || !range.format.fontUnderline())
            return false;
        layout << qreal(range.start) << qreal(range.length);
    }
    const QTextLine first = line.lineAt(0);
    return drawKept(painter, position, line.text(), std::move(layout),
        QSizeF(first.naturalTextWidth(), first.height()),
        [first](QPainter &onto, const QPointF &at) { first.draw(&onto, at); });
}

} // namespace KeptLinePixels
