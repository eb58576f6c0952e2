// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>

#include <functional>

class PatientWindow;
class QKeyEvent;
class QLabel;

// The policy window's keys, seen before the focused field sees them: Ctrl+S
// saves the policy, Ctrl+Insert adds one, Ctrl+Delete deletes it, Ctrl+Z
// undoes its edits (the field gets the key too), Escape closes the window,
// and Enter moves to the next field when the user's option says so. Each
// key is taken once: on the focused field, or on the window when no field
// of it has the focus. It also paints the window's banner "Insurance
// Policies" in the patient's line.
class PolicyKeys : public QObject
{
    Q_OBJECT

public:
    struct Commands
    {
        std::function<void()> save, add, remove, undo, nextField;
    };

    // A child of `window`; watches the window and every field it holds now.
    PolicyKeys(PatientWindow &window, QLabel *banner, Commands commands);
    ~PolicyKeys() override;

    // Watches the fields of a part made later (a page made when first shown).
    void watch(QWidget *part);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKey(QKeyEvent *key);

    PatientWindow &m_window;
    QLabel *m_banner; // not owned: the window's
    Commands m_commands;
    bool m_saveKeyDown = false; // Ctrl+S went down; its S not yet up
};
