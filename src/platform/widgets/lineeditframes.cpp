// SPDX-License-Identifier: GPL-2.0-or-later
#include "lineeditframes.h"

#include "platform/widgets/directimage.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <cstring>
#include <memory>

namespace {

// A frame no larger than this is kept: a line edit's frame is a line high;
// a text box of many lines is not one of those painted again and again. A
// frame smaller than its rounded corners is drawn over more than its rect.
constexpr int MostWidth = 2048;
constexpr int MostHeight = 96;
constexpr int LeastSize = 6;
// The backgrounds one frame is kept over: a window's boxes of one size lie
// on its pages, in its group boxes and in its lists, mostly of one colour.
constexpr qsizetype MostBackgrounds = 4;

// Whether the pixels of image within rect are those of under, of its format.
bool arePixelsOf(const QImage &image, const QRect &rect, const QImage &under)
{
    const int bytesPerPixel = image.depth() / 8;
    const size_t lineBytes = size_t(rect.width()) * bytesPerPixel;
    for (int y = 0; y < rect.height(); ++y) {
        if (std::memcmp(image.constScanLine(rect.y() + y) + rect.x() * bytesPerPixel,
                under.constScanLine(y), lineBytes)
            != 0)
            return false;
    }
    return true;
}

} // namespace

// The pixels under a frame before and after the style drew it, over each
// background it was drawn over, the last drawn first.
struct LineEditFrames::Drawn
{
    struct Over
    {
        QImage under;
        QImage drawn;
    };
    QList<Over> backgrounds;
};

LineEditFrames::LineEditFrames(qsizetype capacityInPixels)
    : m_frames(capacityInPixels)
{ }

LineEditFrames::~LineEditFrames() = default;

bool LineEditFrames::draw(const QStyleOption &option, QPainter *painter, const Draw &draw)
{
    const QSize size = option.rect.size();
    if (size.width() < LeastSize || size.height() < LeastSize || size.width() > MostWidth
        || size.height() > MostHeight)
        return false;
    const DirectImage on = directImage(painter, option.rect);
    if (!on.image || on.image->depth() % 8 != 0)
        return false;
    const QImage *image = on.image;
    const QRect &onImage = on.rect;

    const Key key { size, bool(option.state & QStyle::State_HasFocus),
        option.palette.window().color().rgba(), option.palette.highlight().color().rgba(),
        image->format() };
    // What the style would have left there, within the painter's clip.
    const auto put = [painter, &option](const QImage &drawn) {
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(option.rect.topLeft(), drawn);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    };
    Drawn *kept = m_frames.object(key);
    if (kept) {
        for (const Drawn::Over &over : std::as_const(kept->backgrounds)) {
            if (arePixelsOf(*image, onImage, over.under)) {
                put(over.drawn);
                return true;
            }
        }
    }
    const QImage under = image->copy(onImage);
    // The style reads nothing of a line edit's frame but its rect, state and
    // palette.
    QImage drawn = under;
    {
        QStyleOption atOrigin(option);
        atOrigin.rect.moveTo(0, 0);
        QPainter onCopy(&drawn);
        onCopy.setLayoutDirection(painter->layoutDirection());
        draw(atOrigin, &onCopy);
    }
    put(drawn);
    const qsizetype pixels = qsizetype(size.width()) * size.height();
    auto backgrounds = kept ? std::move(kept->backgrounds) : QList<Drawn::Over>();
    backgrounds.prepend({ under, drawn });
    if (backgrounds.size() > MostBackgrounds)
        backgrounds.removeLast();
    auto made = std::make_unique<Drawn>();
    made->backgrounds = std::move(backgrounds);
    const qsizetype cost = pixels * made->backgrounds.size();
    m_frames.insert(key, made.release(), cost);
    return true;
}
