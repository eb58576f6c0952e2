// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QRect>

class QImage;
class QPainter;

// Where a painter's drawing lands on its image pixel for pixel as the same
// drawing made on the image itself: a raster painter on a QImage at one
// pixel per pixel, opaque, blending over, with no brush of its own, moved
// by whole pixels. The style puts its kept pictures in place only there.
struct DirectImage
{
    QImage *image = nullptr;
    QRect rect; // the rect drawn, on the image
};

// `rect`, in the painter's coordinates, on the image `painter` draws on
// directly when the rect lies wholly within it; no image for any other
// painter or rect.
DirectImage directImage(QPainter *painter, const QRect &rect);
