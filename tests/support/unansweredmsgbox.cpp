// SPDX-License-Identifier: GPL-2.0-or-later
#include "unansweredmsgbox.h"

#include "support/barecoresession.h"

#include <QApplication>
#include <QTest>

UnansweredMsgBox::UnansweredMsgBox(Dismissal dismissal)
    : m_dismissal(dismissal)
{
    if (!CoreSession::current())
        m_ownSession = bareCoreSession();
    m_session = CoreSession::current();
    m_previous = setMsgBoxResponder({});
    // The box's own event loop runs the timer while the box waits.
    m_poll.setInterval(5);
    connect(&m_poll, &QTimer::timeout, this, &UnansweredMsgBox::dismissActiveBox);
    m_poll.start();
}

UnansweredMsgBox::~UnansweredMsgBox()
{
    // The session the boxes showed in may have ended first.
    if (CoreSession::current() == m_session)
        setMsgBoxResponder(std::move(m_previous));
}

void UnansweredMsgBox::dismissActiveBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == m_dismissed)
        return;
    m_dismissed = box;
    m_prompts.append(box->text());
    m_buttons.append(box->standardButtons());
    if (m_dismissal == Dismissal::EscapeKey) {
        QWidget *focus = box->focusWidget();
        QTest::keyClick(focus ? focus : box, Qt::Key_Escape);
    } else {
        box->close();
    }
}
