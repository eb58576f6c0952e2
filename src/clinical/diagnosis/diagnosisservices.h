// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QPoint>

#include <functional>

class QWidget;

// What the diagnosis windows need of the shell: the front desk's working
// date and time (the stamp of a new set), the save chime as the
// workstation's preference wants it, and the shared grid-layout menu shown
// for a grid (its items call the window's GridMenu). Without a shell: the
// clock, the chime and a grid menu of the window's own.
struct DiagnosisServices
{
    std::function<QDateTime()> frontDeskNow;
    std::function<void()> saveChime;
    // Shows the grid menu at the screen position for the origin's window.
    std::function<void(QWidget *origin, const QPoint &globalPosition)> gridMenu;

    static DiagnosisServices standalone();
};
