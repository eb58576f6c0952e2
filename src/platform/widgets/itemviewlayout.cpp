// SPDX-License-Identifier: GPL-2.0-or-later
#include "itemviewlayout.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QTimerEvent>

namespace ItemViewLayout {

namespace {

// The view's own "do what is scheduled now", which it keeps for itself and
// its subclasses; reached through a pointer to the member, as the language
// allows, not through a cast to a class the view is not.
struct ScheduledLayout : QAbstractItemView
{
    using QAbstractItemView::executeDelayedItemsLayout;
};

} // namespace

void layOutNow(QAbstractItemView &view)
{
    view.doItemsLayout();
    void (QAbstractItemView::*const executeScheduled)()
        = &ScheduledLayout::executeDelayedItemsLayout;
    (view.*executeScheduled)();
    // What else the view left for the next round of the loop: its timers of
    // no delay (a column given its new width repainted, more rows asked for).
    const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(view.thread());
    if (!dispatcher)
        return;
    const QList<QAbstractEventDispatcher::TimerInfo> timers = dispatcher->registeredTimers(&view);
    for (const QAbstractEventDispatcher::TimerInfo &timer : timers) {
        if (timer.interval == 0) {
            QTimerEvent due(timer.timerId);
            QCoreApplication::sendEvent(&view, &due);
        }
    }
}

} // namespace ItemViewLayout
