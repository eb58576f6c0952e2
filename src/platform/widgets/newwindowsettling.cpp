// SPDX-License-Identifier: GPL-2.0-or-later
#include "newwindowsettling.h"

#include "platform/widgets/itemviewlayout.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QTabWidget>

namespace {

// Deeper than any window's nesting of laid-out widgets; a round with nothing
// to deliver costs a look at the queue.
constexpr int LayoutLevels = 24;

// Marks a tab widget whose page switches are already settled.
constexpr char PageSwitchesSettled[] = "spinologPageSwitchesSettled";

void settleShown(QWidget *shown)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
    // Each round delivers the requests the round before posted to the
    // parents of what it laid out.
    for (int level = 0; level < LayoutLevels; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (!shown)
        return;
    const QList<QAbstractItemView *> views = shown->findChildren<QAbstractItemView *>();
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

// A page switched to is shown as a new window is, and laid out the same way
// by the loop: its tab widget lays itself out, and repaints all it holds,
// only after the page has been painted once.
void settlePageSwitches(const QWidget &window)
{
    const QList<QTabWidget *> tabWidgets = window.findChildren<QTabWidget *>();
    for (QTabWidget *tabs : tabWidgets) {
        if (tabs->property(PageSwitchesSettled).toBool())
            continue;
        tabs->setProperty(PageSwitchesSettled, true);
        // Connected after the window's own handlers, so that what they
        // filled on the page is settled with it.
        QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs] {
            if (tabs->isVisible())
                settleShown(tabs->currentWidget());
        });
    }
}

} // namespace

void settleNewWindow(QWidget *window)
{
    settleShown(window);
    if (window)
        settlePageSwitches(*window);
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
