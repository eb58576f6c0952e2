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
    // The tab widget places its stack once shown, the stack shown already.
    if (watched == m_stack && event->type() == QEvent::Resize && m_stack->isVisible()) {
        m_stack->removeEventFilter(this);
        if (m_page && m_stack->currentWidget() == m_page) {
            m_page->setGeometry(m_stack->rect());
            m_page->show();
        }
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
