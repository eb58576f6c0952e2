// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QCache>
#include <QHashFunctions>
#include <QList>
#include <QPalette>
#include <QSize>
#include <QStyle>

#include <functional>

class QPainter;
class QStyleOption;
class QWidget;

// The frames of the scroll areas, of the tab widgets' pages and of the
// group boxes as the Fusion style draws them, kept for the session. Fusion
// fills and strokes them (a group box's: stretches its picture over it)
// through the painter's general path at every paint: a page's frame is the
// size of the page, and each window painted, and the front desk painted
// again when a window in front of it closes, pays for its pixels through
// the rasteriser. What it puts on the screen depends on the frame's size
// and option, the palette, the widget's class (a group box's title and
// check box) and the painter's hints, never on where it is drawn.
//
// A frame is drawn once by the style over black and over white. The pixels
// the two agree on are those the style covers whatever is under them; the
// others are those it does not touch. A frame is kept as the first, in
// rectangles, and put in place, clipped as the painter clips; a frame with
// a pixel that depends on what is under it (a blended edge) is drawn by the
// style at every paint, and remembered as such.
//
// Only where the painter draws on a 32-bit image (the screen's back buffer,
// a grabbed picture), moved by whole pixels, at one pixel per pixel, opaque
// and blending over, with no brush of its own: draw() says false for any
// other, having drawn nothing, and the caller draws the frame its own way.
// The style's test paints generated frames both ways over generated
// backgrounds and requires the same pixels.
class OpaqueFrames
{
public:
    // How the style draws a frame: at the option's rect.
    using Draw = std::function<void(const QStyleOption &option, QPainter *painter)>;

    explicit OpaqueFrames(qsizetype capacityInPixels = 1 << 22);
    ~OpaqueFrames();

    OpaqueFrames(const OpaqueFrames &) = delete;
    OpaqueFrames &operator=(const OpaqueFrames &) = delete;

    // Draws element (PE_Frame, PE_FrameTabWidget or PE_FrameGroupBox) of
    // option, a frame's, a tab widget frame's or a group box's, for widget
    // with painter, as draw would have drawn it there. False, having drawn nothing, for any other element,
    // option or painter.
    bool draw(QStyle::PrimitiveElement element, const QStyleOption &option, const QWidget *widget,
        QPainter *painter, const Draw &draw);

    // How many frames are kept, drawable or not. The capacity counts the
    // pixels kept of each (a page's frame: all of them; a scroll area's:
    // its edges).
    int count() const { return int(m_frames.count()); }

private:
    struct Kept;

    // Everything of the option the style may read, the rect's place aside.
    struct Key
    {
        int element;
        QSize size;
        int state;
        int direction;
        qint64 palette;
        int colourGroup;
        int renderHints;
        QByteArray widgetClass;
        QList<int> details; // of the option's own type, its rects within the frame's

        bool operator==(const Key &other) const = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.element, key.size.width(), key.size.height(), key.state,
                key.direction, key.palette, key.colourGroup, key.renderHints, key.widgetClass,
                key.details);
        }
    };

    QCache<Key, Kept> m_frames;
};
