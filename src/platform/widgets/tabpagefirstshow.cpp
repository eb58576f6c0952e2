// SPDX-License-Identifier: GPL-2.0-or-later
#include "tabpagefirstshow.h"

#include <QEvent>
#include <QStackedWidget>
#include <QTabWidget>

void TabPageFirstShow::install(QTabWidget *tabs)
{
    QWidget *page = tabs->currentWidget();
    auto *stack = page ? qobject_cast<QStackedWidget *>(page->parentWidget()) : nullptr;
    if (!stack || tabs->isVisible())
        return;
    page->hide();
    stack->installEventFilter(new TabPageFirstShow(stack, page)); // owned by the stack
}

TabPageFirstShow::TabPageFirstShow(QStackedWidget *stack, QWidget *page)
    : QObject(stack)
    , m_stack(stack)
    , m_page(page)
{ }

bool TabPageFirstShow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_stack) {
        // The tab widget places its stack once shown, the stack shown already.
        if (event->type() == QEvent::Resize && m_stack->isVisible())
            release();
        // Placed before it was shown (no resize to come): the page is shown
        // once the showing is done, never left out.
        else if (event->type() == QEvent::Show)
            QMetaObject::invokeMethod(this, &TabPageFirstShow::release, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void TabPageFirstShow::release()
{
    if (m_stack) {
        m_stack->removeEventFilter(this);
        if (m_page && m_stack->currentWidget() == m_page && m_page->isHidden()) {
            m_page->setGeometry(m_stack->rect());
            m_page->show();
        }
    }
    deleteLater();
}
