// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QToolButton>

// A latching tool button, as on the ribbons of the main and patient windows:
// a press acts once and the button springs back up. It is checkable, so it
// shows pressed while the mouse holds it down; a click, Space on the focused
// button, setChecked(true) and press() all emit latched() once, with the
// button already up again. Connect latched() instead of clicked() or
// toggled(). Screen readers hear a button (pressed while held down), never a
// check box. In a .ui file, promote a QToolButton to it (header
// "controls/latchingtoolbutton.h").
class LatchingToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit LatchingToolButton(QWidget *parent = nullptr);
    ~LatchingToolButton() override;

    // Presses the button as a click would, for keyboard shortcuts: nothing
    // happens while it is disabled.
    void press();

Q_SIGNALS:
    // The button was pressed; it is up again.
    void latched();
};
