// SPDX-License-Identifier: GPL-2.0-or-later
#include "windowbuttonstyle.h"

#include <QApplication>

namespace {

// The pictures that depend on nothing but the style: the window buttons and
// the plain arrows. The window menu button's picture is the style's
// stand-in for a window without an icon of its own, the same for every
// window; every window made in the workspace asks for it several times,
// and the base style decodes it from its file at each.
bool isMadeOnce(QStyle::StandardPixmap which)
{
    switch (which) {
    case QStyle::SP_TitleBarMenuButton:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarShadeButton:
    case QStyle::SP_TitleBarUnshadeButton:
    case QStyle::SP_TitleBarContextHelpButton:
    case QStyle::SP_ArrowLeft:
    case QStyle::SP_ArrowRight:
        return true;
    default:
        return false;
    }
}

} // namespace

WindowButtonStyle::WindowButtonStyle(const QString &baseStyle)
    : QProxyStyle(baseStyle)
    , m_drawsCaptions(
          QByteArrayView(QProxyStyle::baseStyle()->metaObject()->className()) == "QFusionStyle")
{ }

void WindowButtonStyle::install()
{
    if (!qobject_cast<WindowButtonStyle *>(QApplication::style()))
        QApplication::setStyle(new WindowButtonStyle(QApplication::style()->name()));
}

QIcon WindowButtonStyle::standardIcon(
    StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    if (!isMadeOnce(which))
        return QProxyStyle::standardIcon(which, option, widget);
    auto made = m_buttons.constFind(which);
    if (made == m_buttons.cend())
        made = m_buttons.insert(which, QProxyStyle::standardIcon(which, option, widget));
    return *made;
}

void WindowButtonStyle::drawItemText(QPainter *painter, const QRect &rect, int flags,
    const QPalette &palette, bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    // Fusion draws a disabled item's text as an enabled one's, in the
    // colours of the palette it is given.
    if (m_drawsCaptions && m_captions.draw(painter, rect, flags, palette, text, textRole))
        return;
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

void WindowButtonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    if (m_drawsCaptions && element == PE_FrameLineEdit && option
        && m_lineEditFrames.draw(
            *option, painter, [this, widget](const QStyleOption &frame, QPainter *onPicture) {
                QProxyStyle::drawPrimitive(PE_FrameLineEdit, &frame, onPicture, widget);
            }))
        return;
    if (m_drawsCaptions && option
        && (element == PE_Frame || element == PE_FrameTabWidget || element == PE_FrameGroupBox)
        && m_opaqueFrames.draw(element, *option, widget, painter,
            [this, element, widget](const QStyleOption &frame, QPainter *onPicture) {
                QProxyStyle::drawPrimitive(element, &frame, onPicture, widget);
            }))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
