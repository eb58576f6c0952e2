// SPDX-License-Identifier: GPL-2.0-or-later
#include "focuslosswatcher.h"

#include <QApplication>
#include <QWidget>

FocusLossWatcher::FocusLossWatcher(QWidget *watched)
    : m_watched(watched)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusLossWatcher::focusChanged);
}

FocusLossWatcher::~FocusLossWatcher() = default;

bool FocusLossWatcher::owns(const QWidget *widget) const
{
    // Walks across windows too: a drop-down cell editor's list is a window
    // of its own.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == m_watched)
            return true;
    }
    return false;
}

void FocusLossWatcher::focusChanged(QWidget *old, QWidget *now)
{
    if (!old || !now || !owns(old) || owns(now) || now->window() != m_watched->window())
        return;
    emit focusLost();
}
