// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPointF>
#include <QWidget>

// A drop as a real drag delivers it: the application hands a drop only to
// the widget that accepted the drag's entry, so the entry comes first.
inline bool simulateDrop(QWidget *viewport, const QPointF &at, const QMimeData &data)
{
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}
