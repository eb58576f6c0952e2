// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsmessage.h"

#include "fieldsupport.h"
#include "frmmessage.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

// Each non-zero action builds the message anew from the stored settings: the window is created on
// first use, hidden, sized around its text, then placed and shown. A later change of text or
// placement reaches the screen only with the next non-zero action. Placement follows layout
// because centring needs the final window size.
clsMessage::clsMessage() = default;
// Defined here, where frmMessage is a complete type, because the unique_ptr deletes it.
clsMessage::~clsMessage() = default;

void clsMessage::setAction(int action)
{
    m_action = action;
    if (!m_window)
        m_window = std::make_unique<frmMessage>();
    m_window->hide();
    if (action == 0)
        return;
    layOut();
    // Qt hides a window whose flags change, so show has to come after this.
    m_window->setWindowFlag(Qt::WindowStaysOnTopHint, m_topMost);
    place();
    m_window->show();
    if (m_topMost)
        m_window->raise();
}

void clsMessage::layOut()
{
    frmMessage &window = *m_window;
    const auto px = [&window](int twips) { return FieldSupport::twipsToPixels(twips, &window); };
    window.border()->setVisible(m_border);
    window.border3D()->setVisible(m_border);

    QLabel *label = window.msgText();
    window.setMessage(m_text);
    label->move(px(390), px(375));
    const int width = label->width() + px(575);
    const int height = label->height() + px(525);
    window.border()->setGeometry(px(120), px(110), width, height);
    window.border3D()->setGeometry(px(130), px(125), width, height);
    // The border ends 695 twips plus the label's width from the left and the window 935, which
    // leaves 240 beside it.
    window.setFixedSize(width + px(360), height + px(550));
}

void clsMessage::place()
{
    frmMessage &window = *m_window;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect screenArea = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QSize size = window.size();
    const auto centredOn = [&size](const QRect &area) {
        // A window 400 pixels wide on the 1024 pixel fallback area gets x = 312.
        return QPoint(area.left() + (area.width() - size.width()) / 2,
            area.top() + (area.height() - size.height()) / 2);
    };
    switch (m_center) {
    case CenterOnParent:
        window.move(m_parent ? centredOn(m_parent->frameGeometry()) : centredOn(screenArea));
        break;
    case CenterOnScreen:
        window.move(centredOn(screenArea));
        break;
    case TopLeft:
        window.move(0, 0);
        break;
    default:
        window.move(FieldSupport::twipsToPixels(m_left, &window),
            FieldSupport::twipsToPixels(m_top, &window));
        break;
    }
}

void clsMessage::setParent(QWidget *window)
{
    m_parent = window;
}

QWidget *clsMessage::Parent() const
{
    return m_parent;
}
