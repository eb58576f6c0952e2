// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QStyle>

#include <functional>
#include <memory>

class QPainter;
class QRandomGenerator;
class QStyleOption;
class QWidget;

// What the tests of the application's style share: the style put over
// Fusion as the program runs it, plain Fusion to compare it with, and
// pictures painted or grabbed both ways.
namespace StylePixels {

// Puts the application's style over Fusion and returns a Fusion of Qt's own.
std::unique_ptr<QStyle> installWithReference();

QColor anyColour(QRandomGenerator &random, bool opaque);

// What a painter does to what is drawn with it, before the element is drawn.
using Prepare = std::function<void(QPainter &)>;

// `under` with `element` drawn over it by `style`.
QImage painted(const QImage &under, const QStyle &style, QStyle::PrimitiveElement element,
    const QStyleOption &option, const Prepare &prepare);

// `widget` shown at its size and grabbed; null when it never showed.
QImage grabbed(std::unique_ptr<QWidget> widget);

} // namespace StylePixels
