// SPDX-License-Identifier: GPL-2.0-or-later
#include "newwindowsettling.h"

#include "platform/widgets/itemviewlayout.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>

namespace {

// Deeper than any window's nesting of laid-out widgets; a round with nothing
// to deliver costs a look at the queue.
constexpr int LayoutLevels = 24;

} // namespace

void settleNewWindow(QWidget *window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
    // Each round delivers the requests the round before posted to the
    // parents of what it laid out.
    for (int level = 0; level < LayoutLevels; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (!window)
        return;
    const QList<QAbstractItemView *> views = window->findChildren<QAbstractItemView *>();
    for (QAbstractItemView *view : views) {
        // A view's headers are laid out with it.
        if (view->isVisible() && !qobject_cast<QHeaderView *>(view))
            ItemViewLayout::layOutNow(*view);
    }
    // Each widget shown asked to be painted later; asked now, they join one
    // painting of the window. Left in the queue, those posted behind the
    // window's painting would paint it all again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

HeldWindowTitle::HeldWindowTitle(QWidget *window)
    : m_window(window)
    , m_title(window->windowTitle())
{
    window->setWindowTitle(QString());
}

HeldWindowTitle::~HeldWindowTitle()
{
    if (m_window && m_window->windowTitle().isEmpty())
        m_window->setWindowTitle(m_title);
}
