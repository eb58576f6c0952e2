// SPDX-License-Identifier: GPL-2.0-or-later
#include "directimage.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace {

// Finds the image behind a painter and where a rectangle falls on it, so that pixels can be
// written there directly. An empty result means that some painter state, such as scaling, opacity
// or a brush, rules this out.
bool isWholePixels(qreal value)
{
    return value == std::floor(value);
}

} // namespace

DirectImage directImage(QPainter *painter, const QRect &rect)
{
    QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return {};
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return {};
    auto *image = static_cast<QImage *>(device);
    if (image->devicePixelRatio() != 1.0 || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || painter->brush().style() != Qt::NoBrush)
        return {};
    const QTransform moved = painter->deviceTransform();
    // Only a shift by whole pixels passes: 10.0 does, 10.5 does not. The int casts below therefore
    // lose nothing.
    if (moved.type() > QTransform::TxTranslate || !isWholePixels(moved.dx())
        || !isWholePixels(moved.dy()))
        return {};
    const QRect onImage = rect.translated(int(moved.dx()), int(moved.dy()));
    // A rectangle partly outside the image is refused, not clipped.
    if (!image->rect().contains(onImage))
        return {};
    return { image, onImage };
}
