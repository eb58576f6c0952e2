// SPDX-License-Identifier: GPL-2.0-or-later
#include "keptlinepixels.h"

#include "platform/widgets/directimage.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include <cmath>

namespace {

// A line in a font, a colour and a place within a pixel.
struct LineKey
{
    QString text;
    QFont font;
    qreal textWidth;
    int textFormat;
    QRgb colour;
    qreal fractionX;
    qreal fractionY;
    int renderHints;
    int imageFormat;

    bool operator==(const LineKey &other) const = default;
    friend size_t qHash(const LineKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.text, key.font, key.textWidth, key.textFormat, key.colour,
            key.fractionX, key.fractionY, key.renderHints, key.imageFormat);
    }
};

// Where a line's glyphs touch, and the pixels it left over each ground met.
struct KeptLine
{
    QRect touched; // from the pixel the line is placed in
    QHash<QRgb, QImage> overGround;
};

// Grounds kept for a line: the few a window's caption is drawn over.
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

// The font is resolved at the resolution of the device the painter was
// begun on (a widget drawn into the back buffer), and so is the line's.
void matchDevice(QImage &image, const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    image.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
}

// The line drawn over `ground` in an image of `size`, placed at `at`.
QImage drawnOver(const QImage &like, QSize size, uint ground, const QPainter &painter,
    const QPointF &at, const QStaticText &line)
{
    QImage drawn(size, like.format());
    matchDevice(drawn, painter);
    drawn.fill(ground);
    QPainter onDrawn(&drawn);
    onDrawn.setRenderHints(painter.renderHints());
    onDrawn.setFont(painter.font());
    onDrawn.setPen(painter.pen());
    onDrawn.drawStaticText(at, line);
    onDrawn.end();
    return drawn;
}

// Every pixel the line touches: drawn in white over a clear ground, a glyph
// leaves its coverage as the pixel's alpha; drawn in its colour over black
// and over white, it changes the pixels it covers.
QRect touchedPixels(const QImage &like, QSize size, const QPainter &painter, const QPointF &at,
    const QStaticText &line)
{
    QRect touched;
    const auto add = [&](const QImage &drawn, uint ground) {
        for (int y = 0; y < drawn.height(); ++y) {
            const auto *pixel = reinterpret_cast<const uint *>(drawn.constScanLine(y));
            for (int x = 0; x < drawn.width(); ++x) {
                if (pixel[x] != ground)
                    touched |= QRect(x, y, 1, 1);
            }
        }
    };
    add(drawnOver(like, size, 0xff000000, painter, at, line), 0xff000000);
    add(drawnOver(like, size, 0xffffffff, painter, at, line), 0xffffffff);
    QImage clear(size, QImage::Format_ARGB32_Premultiplied);
    matchDevice(clear, painter);
    clear.fill(0);
    QPainter onClear(&clear);
    onClear.setRenderHints(painter.renderHints());
    onClear.setFont(painter.font());
    onClear.setPen(Qt::white);
    onClear.drawStaticText(at, line);
    onClear.end();
    add(clear, 0);
    return touched;
}

// Room around a line for whatever its glyphs reach beyond their advance.
int roomMargin(const QFont &font)
{
    return qMax(8, 2 * QFontMetrics(font).height());
}

// Room for the whole line, however the static text was measured.
QSize roomFor(const QFont &font, const QStaticText &line)
{
    const QFontMetricsF metrics(font);
    const qreal width = qMax(line.size().width(),
        qMax(metrics.horizontalAdvance(line.text()), metrics.boundingRect(line.text()).width()));
    const qreal height = qMax(line.size().height(), metrics.height());
    const int margin = roomMargin(font);
    return QSize(int(std::ceil(width)) + 2 * margin, int(std::ceil(height)) + 2 * margin);
}

bool isPlain(const QImage &image, const QRect &rect, uint ground)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto *pixel = reinterpret_cast<const uint *>(image.constScanLine(y)) + rect.left();
        for (int x = 0; x < rect.width(); ++x) {
            if (pixel[x] != ground)
                return false;
        }
    }
    return true;
}

} // namespace

namespace KeptLinePixels {

bool draw(QPainter *painter, const QPointF &position, const QStaticText &line)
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
    LineKey key { line.text(), font, line.textWidth(), int(line.textFormat()), pen.color().rgba(),
        position.x() - whole.x(), position.y() - whole.y(), int(painter->renderHints()),
        int(format) };
    QCache<LineKey, KeptLine> &lines = keptLines();
    KeptLine *kept = lines.object(key);
    if (!kept) {
        const int margin = roomMargin(font);
        const QSize room = roomFor(font, line);
        const QPointF at(margin + key.fractionX, margin + key.fractionY);
        auto made = std::make_unique<KeptLine>();
        made->touched = touchedPixels(*start.image, room, *painter, at, line);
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
    const uint ground = reinterpret_cast<const uint *>(
        target.image->constScanLine(target.rect.top()))[target.rect.left()];
    if (!isPlain(*target.image, target.rect, ground))
        return false;
    auto found = kept->overGround.constFind(ground);
    if (found == kept->overGround.constEnd()) {
        if (kept->overGround.size() >= LineGroundsKept)
            kept->overGround.clear();
        const int margin = roomMargin(font);
        const QSize room = roomFor(font, line);
        const QImage drawn = drawnOver(*target.image, room, ground, *painter,
            QPointF(margin + key.fractionX, margin + key.fractionY), line);
        found
            = kept->overGround.insert(ground, drawn.copy(kept->touched.translated(margin, margin)));
    }
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(placed.topLeft(), *found);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

} // namespace KeptLinePixels
