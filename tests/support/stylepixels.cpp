// SPDX-License-Identifier: GPL-2.0-or-later
#include "stylepixels.h"

#include "platform/widgets/windowbuttonstyle.h"

#include <QApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace StylePixels {

// Sets up the styles to compare and produces the images for it. The application takes ownership of
// the style it is given, so the caller gets a second Fusion of its own.
std::unique_ptr<QStyle> installWithReference()
{
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    WindowButtonStyle::install();
    return std::unique_ptr<QStyle>(QStyleFactory::create(u"Fusion"_s));
}

QColor anyColour(QRandomGenerator &random, bool opaque)
{
    // Values run from 0 to 255. An opaque colour uses three draws and another four, so the flag
    // shifts what the generator gives next.
    return QColor(random.bounded(256), random.bounded(256), random.bounded(256),
        opaque ? 255 : random.bounded(256));
}

QImage painted(const QImage &under, const QStyle &style, QStyle::PrimitiveElement element,
    const QStyleOption &option, const Prepare &prepare)
{
    // Painting detaches the copy, so `under` stays unchanged for the next style.
    QImage canvas = under;
    QPainter painter(&canvas);
    if (prepare)
        prepare(painter);
    style.drawPrimitive(element, &option, &painter);
    painter.end();
    return canvas;
}

QImage grabbed(std::unique_ptr<QWidget> widget)
{
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget.get()))
        return {};
    return widget->grab().toImage();
}

} // namespace StylePixels
