// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/laidoutcaptions.h"
#include "platform/widgets/lineeditframes.h"
#include "platform/widgets/opaqueframes.h"

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

// The application's style, with the pictures of the window buttons (a
// maximised window's buttons in the menu bar, and a title bar's in the
// styles that draw them from icons) made once. The base style makes a new
// icon for them at every paint, and each new icon leaves its drawn picture
// in the application's pixmap cache under a key of its own: a day of
// windows opened and closed filled the cache with copies of the same three
// buttons.
//
// So is the window menu button's stand-in picture, asked for by every
// window made in the workspace. The left and right arrows are made once
// too: every month calendar asks for them when it is made (its buttons to
// the previous and next month), and a new icon decodes its pictures again
// when first painted.
//
// Its captions are drawn by LaidOutCaptions, which keeps them laid out for
// the session: the base style shapes each caption again at every paint.
// Only over the Fusion style (the program's), whose way of drawing a
// caption LaidOutCaptions draws exactly; over any other, the base style
// draws its captions. So are the line edits' frames, which LineEditFrames
// keeps as pictures: Fusion strokes each one again at every paint; and the
// frames of the scroll areas, tab widgets and group boxes, which
// OpaqueFrames keeps as the pixels Fusion covers or blends.
class WindowButtonStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Puts this style over the application's current one, once.
    static void install();

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
        bool enabled, const QString &text,
        QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;

private:
    explicit WindowButtonStyle(const QString &baseStyle);

    mutable QHash<int, QIcon> m_buttons;
    mutable LaidOutCaptions m_captions;
    mutable LineEditFrames m_lineEditFrames;
    mutable OpaqueFrames m_opaqueFrames;
    const bool m_drawsCaptions;
};
