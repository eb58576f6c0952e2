// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// Does now, for a window just made and shown, what its widgets left for the
// event loop: each new widget's request to be polished (a polished push
// button asks its parent to lay out again) and the layout requests that
// climb the window one level per round of the loop. Left to the loop, the
// window is painted first and then again at each level: a tab widget or a
// scrolling area repaints all it holds whenever it is laid out. Then its
// lists and grids lay out their rows at the size they were given, and the
// requests of its widgets to be painted are gathered into one painting.
// Each page the window's tab widgets switch to later is settled the same
// way, after the window's own handlers of the switch.
void settleNewWindow(QWidget *window);

// Holds a new window's title back while the window is put into its frame,
// shown and settled, and gives it back when it goes: a sub-window's frame
// measures and elides its title at each step of its set-up (frame, size,
// shown, maximised) and at each layout pass that measures the frame, a
// title it only needs once shown. A title the window was given meanwhile
// (as it was activated) is kept.
class HeldWindowTitle
{
public:
    explicit HeldWindowTitle(QWidget *window);
    ~HeldWindowTitle();
    HeldWindowTitle(const HeldWindowTitle &) = delete;
    HeldWindowTitle &operator=(const HeldWindowTitle &) = delete;

private:
    QPointer<QWidget> m_window;
    QString m_title;
};
