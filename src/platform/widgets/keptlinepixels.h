// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;
class QStaticText;
class QTextLayout;

// Lines of text laid out for the session (captions, list and grid cells),
// drawn from the pixels they left the last times they were drawn over the
// same pixels: the painter blends every glyph into the pixels under it at
// every paint, and the front desk painted again as a window in front of it
// closes, or a window opened again, draws the same lines over the same
// grounds (a plain colour, a button's or a header's shading) as before.
//
// The first time a line is drawn in a font, colour and place within a pixel,
// it is drawn over clear, black and white grounds to find every pixel a
// glyph of it touches. The pixels under those are kept with the pixels the
// line leaves over them (a few grounds a line: the states of its control);
// each later time the pixels under the line are those of a kept ground, the
// pixels it left are put in their place, clipped as the painter clips. A
// pixel the painter blends depends only on the glyph's coverage, the colour
// drawn and the pixel under it, so the kept pixels are those the painter
// would have left.
//
// Only where the painter draws on a 32-bit image (the screen's back buffer,
// a grabbed picture), moved by whole pixels, opaque, blending over, with a
// solid pen, and where the line's place is in the painter's own units of a
// 64th of a pixel: draw() says false for any other, having drawn nothing,
// and the caller draws the line itself. The tests draw lines both ways over
// plain and shaded grounds and require the same pixels.
namespace KeptLinePixels {

// Draws `line`, laid out in the painter's font, at `position` as
// QPainter::drawStaticText() would. False, having drawn nothing, where the
// kept pixels cannot stand in for the painter's drawing.
bool draw(QPainter *painter, const QPointF &position, const QStaticText &line);
// The same for the one line of a layout, in the painter's font, whose only
// formats underline characters (a caption's access keys), as
// QTextLine::draw() would draw it at `position`.
bool draw(QPainter *painter, const QPointF &position, const QTextLayout &line);

} // namespace KeptLinePixels
