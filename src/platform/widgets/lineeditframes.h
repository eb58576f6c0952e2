// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QCache>
#include <QHashFunctions>
#include <QImage>
#include <QRgb>
#include <QSize>

#include <functional>

class QPainter;
class QStyleOption;

// The frames of the line edits as the Fusion style draws them, kept for the
// session. Fusion strokes a frame's rounded outline, antialiased, at every
// paint of every box; what it puts on the screen depends on nothing but the
// box's size, whether it has the focus, two colours of its palette (the
// window's, which its outline is darkened from, and the highlight, which a
// focused outline is) and the pixels it is drawn over, and every window
// opened paints the same few sizes over the same background again.
//
// A frame is kept as the pixels under it before and after the style drew
// it. When the same frame is drawn over the same pixels again, the pixels
// after are put in their place, clipped as the painter clips; anything
// else is drawn by the style, over a copy of the pixels under it, and kept.
// No blending of a kept picture could give the same pixels: the style
// blends each of its strokes onto what is under it, rounding each time.
//
// Only where the painter draws on an image (the screen's back buffer, a
// grabbed picture), moved by whole pixels, at one pixel per pixel, opaque
// and blending over, with no brush of its own (the style's outline would
// be filled with it), and where the frame is wholly on the image: draw()
// says false for any other, having drawn nothing, and the caller draws the
// frame its own way. The style's test paints generated frames both ways
// over generated backgrounds and requires the same pixels.
class LineEditFrames
{
public:
    // How the style draws a frame: at the option's rect.
    using Draw = std::function<void(const QStyleOption &option, QPainter *painter)>;

    explicit LineEditFrames(qsizetype capacityInPixels = 1 << 20);
    ~LineEditFrames();

    LineEditFrames(const LineEditFrames &) = delete;
    LineEditFrames &operator=(const LineEditFrames &) = delete;

    // Draws the frame of option (a line edit's: its rect, state and
    // palette) with painter, as draw would have drawn it there. False,
    // having drawn nothing, where the painter is not one this draws with.
    bool draw(const QStyleOption &option, QPainter *painter, const Draw &draw);

    // How many frames are kept, each over one background or a few. The
    // capacity counts the pixels of each background kept (two pictures of
    // them: before and after).
    int count() const { return int(m_frames.count()); }

private:
    struct Drawn;

    struct Key
    {
        QSize size;
        bool focused;
        QRgb window;
        QRgb highlight;
        QImage::Format format;

        bool operator==(const Key &other) const = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.size.width(), key.size.height(), key.focused, key.window,
                key.highlight, int(key.format));
        }
    };

    // Each frame over the few backgrounds it was last drawn over.
    QCache<Key, Drawn> m_frames;
};
