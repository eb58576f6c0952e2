// SPDX-License-Identifier: GPL-2.0-or-later
#include "opaqueframes.h"

#include "platform/widgets/directimage.h"

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// A frame smaller than this is cheaper drawn than looked up; one larger
// than this is not a window's.
constexpr int LeastSize = 8;
constexpr int MostSide = 4096;
// A group box's frame: its picture's corners, at most this high.
constexpr int GroupBoxCorners = 8;
// A frame of more pieces than this (a dotted one) is drawn by the style.
constexpr qsizetype MostPieces = 64;

// Whether painter draws rect on a 32-bit image, wholly within it, as the
// style would draw on it directly (the rasteriser cuts a frame that leaves
// the image before it fills it, and rounds its edges otherwise).
bool drawsOnImage(QPainter *painter, const QRect &rect)
{
    const QImage *image = directImage(painter, rect).image;
    return image
        && (image->format() == QImage::Format_ARGB32_Premultiplied
            || image->format() == QImage::Format_RGB32);
}

void addRect(QList<int> &details, const QRect &rect, const QRect &frame)
{
    details << rect.x() - frame.x() << rect.y() - frame.y() << rect.width() << rect.height();
}

void addSize(QList<int> &details, const QSize &size)
{
    details << size.width() << size.height();
}

// What the style may read of the option beyond QStyleOption's members (and
// of a group box, whether it has a title and a check box); nothing for an
// option of another type.
std::optional<QList<int>> detailsOf(
    QStyle::PrimitiveElement element, const QStyleOption &option, const QWidget *widget)
{
    QList<int> details { option.type, option.version };
    if (element == QStyle::PE_FrameGroupBox) {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(&option);
        if (!frame || option.type != QStyleOption::SO_Frame)
            return std::nullopt;
        // One too short for its title's line and its frame's corners is
        // drawn by the style: its frame goes beyond its rect.
        if (option.rect.height() < 2 * (option.fontMetrics.height() + GroupBoxCorners))
            return std::nullopt;
        const auto *box = qobject_cast<const QGroupBox *>(widget);
        details << frame->lineWidth << frame->midLineWidth << int(frame->features)
                << int(frame->frameShape) << option.fontMetrics.height()
                << int(box && box->isCheckable()) << int(box && box->title().isEmpty());
        return details;
    }
    if (element == QStyle::PE_Frame) {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(&option);
        if (!frame || option.type != QStyleOption::SO_Frame)
            return std::nullopt;
        details << frame->lineWidth << frame->midLineWidth << int(frame->features)
                << int(frame->frameShape);
        return details;
    }
    if (element == QStyle::PE_FrameTabWidget) {
        const auto *frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(&option);
        if (!frame || option.type != QStyleOption::SO_TabWidgetFrame)
            return std::nullopt;
        details << frame->lineWidth << frame->midLineWidth << int(frame->shape);
        addSize(details, frame->tabBarSize);
        addSize(details, frame->leftCornerWidgetSize);
        addSize(details, frame->rightCornerWidgetSize);
        addRect(details, frame->tabBarRect, option.rect);
        addRect(details, frame->selectedTabRect, option.rect);
        return details;
    }
    return std::nullopt;
}

// A copy of option, of its own type, with its rects moved as the frame's is
// moved to the origin.
std::unique_ptr<QStyleOption> movedToOrigin(
    QStyle::PrimitiveElement element, const QStyleOption &option)
{
    const QPoint by = -option.rect.topLeft();
    if (element == QStyle::PE_FrameTabWidget) {
        auto moved = std::make_unique<QStyleOptionTabWidgetFrame>(
            *qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(&option));
        moved->tabBarRect.translate(by);
        moved->selectedTabRect.translate(by);
        moved->rect.translate(by);
        return moved;
    }
    auto moved = std::make_unique<QStyleOptionFrame>(
        *qstyleoption_cast<const QStyleOptionFrame *>(&option));
    moved->rect.translate(by);
    return moved;
}

} // namespace

// The pixels the style covers whatever is under them, and those it blends
// onto what is under them in one stroke, each kind in rectangles of the
// frame's; none when a pixel is neither (blended more than once).
struct OpaqueFrames::Kept
{
    struct Piece
    {
        QRect rect;
        QImage pixels; // covered ones as they are, blended ones as drawn on nothing
        bool blended;
    };
    bool drawable = false;
    QList<Piece> pieces;
};

namespace {

// Runs of pixels, a line at a time; a run that goes on unchanged on the
// next line grows into a rectangle.
class Rectangles
{
public:
    // Pixels first to last of line y.
    void add(int first, int last, int y) { m_runs.append(QRect(first, y, last - first + 1, 1)); }
    void endLine(int y)
    {
        QList<QRect> next;
        for (const QRect &run : std::as_const(m_runs)) {
            const auto same = std::find_if(m_open.begin(), m_open.end(), [&run](const QRect &r) {
                return r.left() == run.left() && r.right() == run.right();
            });
            if (same != m_open.end()) {
                QRect grown = *same;
                grown.setBottom(y);
                next.append(grown);
                m_open.erase(same);
            } else {
                next.append(run);
            }
        }
        m_done.append(m_open);
        m_open = std::move(next);
        m_runs.clear();
    }
    QList<QRect> take()
    {
        m_done.append(m_open);
        m_open.clear();
        return std::move(m_done);
    }

private:
    QList<QRect> m_runs;
    QList<QRect> m_open;
    QList<QRect> m_done;
};

} // namespace

OpaqueFrames::OpaqueFrames(qsizetype capacityInPixels)
    : m_frames(capacityInPixels)
{ }

OpaqueFrames::~OpaqueFrames() = default;

bool OpaqueFrames::draw(QStyle::PrimitiveElement element, const QStyleOption &option,
    const QWidget *widget, QPainter *painter, const Draw &draw)
{
    const QSize size = option.rect.size();
    if (size.width() < LeastSize || size.height() < LeastSize || size.width() > MostSide
        || size.height() > MostSide || !drawsOnImage(painter, option.rect))
        return false;
    std::optional<QList<int>> details = detailsOf(element, option, widget);
    if (!details)
        return false;
    Key key { int(element), size, int(option.state), int(option.direction),
        option.palette.cacheKey(), int(option.palette.currentColorGroup()),
        int(painter->renderHints()),
        widget ? QByteArray(widget->metaObject()->className()) : QByteArray(),
        std::move(*details) };

    Kept *kept = m_frames.object(key);
    if (!kept) {
        // Drawn on nothing, over black and over white, at the origin, as
        // the painter would have had it drawn.
        enum Ground { Nothing, Black, White };
        QImage over[3];
        const QRgb grounds[3] = { qRgba(0, 0, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255) };
        const std::unique_ptr<QStyleOption> atOrigin = movedToOrigin(element, option);
        for (int i = 0; i < 3; ++i) {
            over[i] = QImage(size, QImage::Format_ARGB32_Premultiplied);
            over[i].fill(grounds[i]);
            QPainter onCopy(&over[i]);
            onCopy.setRenderHints(painter->renderHints());
            onCopy.setLayoutDirection(painter->layoutDirection());
            draw(*atOrigin, &onCopy);
        }
        auto made = std::make_unique<Kept>();
        QImage pixels = over[Nothing];
        uchar *const bits = pixels.bits(); // its own copy, once
        Rectangles covered;
        Rectangles blended;
        for (int y = 0; y < size.height(); ++y) {
            const auto *black = reinterpret_cast<const QRgb *>(over[Black].constScanLine(y));
            const auto *white = reinterpret_cast<const QRgb *>(over[White].constScanLine(y));
            auto *line = reinterpret_cast<QRgb *>(bits + y * pixels.bytesPerLine());
            // Each pixel's kind, the runs of one kind added as they end.
            enum Kind { Untouched, Covered, Blended };
            Kind kind = Untouched;
            int start = 0;
            const auto endRun = [&](int x) {
                if (kind == Covered)
                    covered.add(start, x - 1, y);
                else if (kind == Blended)
                    blended.add(start, x - 1, y);
            };
            for (int x = 0; x < size.width(); ++x) {
                Kind here = Untouched;
                if (black[x] == white[x]) {
                    line[x] = black[x];
                    here = Covered;
                } else if (line[x] != 0) {
                    here = Blended;
                }
                if (here != kind) {
                    endRun(x);
                    kind = here;
                    start = x;
                }
            }
            endRun(size.width());
            covered.endLine(y);
            blended.endLine(y);
        }
        const QList<QRect> coveredRects = covered.take();
        const QList<QRect> blendedRects = blended.take();
        // Put over black and over white as it is put in place, it must
        // give what the style drew there. An antialiased edge is blended in
        // strokes over strokes, which no one blending gives over every
        // background.
        made->drawable
            = (blendedRects.isEmpty() || !painter->testRenderHint(QPainter::Antialiasing))
            && coveredRects.size() + blendedRects.size() <= MostPieces;
        for (const Ground ground : { Black, White }) {
            if (!made->drawable)
                break;
            QImage put(size, QImage::Format_ARGB32_Premultiplied);
            put.fill(grounds[ground]);
            QPainter onPut(&put);
            onPut.drawImage(0, 0, pixels);
            onPut.end();
            made->drawable = put == over[ground];
        }
        // Only the pixels drawn are kept: a scroll area's frame is its
        // edges.
        qsizetype cost = 1;
        if (made->drawable) {
            for (const QRect &rect : coveredRects)
                made->pieces.append({ rect, pixels.copy(rect), false });
            for (const QRect &rect : blendedRects)
                made->pieces.append({ rect, pixels.copy(rect), true });
            for (const Kept::Piece &piece : std::as_const(made->pieces))
                cost += qsizetype(piece.rect.width()) * piece.rect.height();
        }
        kept = made.get();
        if (!m_frames.insert(std::move(key), made.release(), cost))
            return false;
    }
    if (!kept->drawable)
        return false;
    // What the style would have left there, within the painter's clip. The
    // pieces are put by whole pixels, one to one: without smooth
    // transformation asked for, the rasteriser blends a piece onto a clip of
    // one rectangle directly rather than a span at a time.
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Kept::Piece &piece : std::as_const(kept->pieces)) {
        if (!piece.blended)
            painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(piece.rect.topLeft() + option.rect.topLeft(), piece.pixels);
        if (!piece.blended)
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return true;
}
