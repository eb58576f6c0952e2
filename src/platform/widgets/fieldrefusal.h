// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

// How a control of this folder tells the user that what was typed into it
// cannot be taken ("Please enter a valid date."). The program's message box
// lives above the platform: the session installs it as the reporter while it
// runs; without one the refusal is a beep.
//
// A control that takes what was typed only when it is left (a date picker:
// a day typed in part, or one that cannot be, is not its value yet) is a
// TypedEntry. Every save of what a window shows asks the control holding the
// focus there to take it first (takeTypedEntry()): a save never stores the
// value held before while the typed text stays on screen.
namespace FieldRefusal {

using Reporter = std::function<void(QWidget *field, const QString &message)>;

// Installs the reporter and returns the one it replaces.
Reporter setReporter(Reporter reporter);
void report(QWidget *field, const QString &message);

class TypedEntry
{
public:
    virtual ~TypedEntry();

    // Takes what was typed as the control's value. False, with the
    // control's own message, for a text it refuses: the text stays for the
    // user to mend and the control has the focus.
    virtual bool takeTyped() = 0;
};

// Before a save of what `window` shows: the control holding the focus in it
// (the one that held it last, while another window is in front) takes what
// was typed into it. Without a window, the control holding the
// application's focus. False when the control refused the text: nothing is
// to be saved.
bool takeTypedEntry(const QWidget *window);

} // namespace FieldRefusal
