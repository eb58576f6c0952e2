// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

// How a control of this folder tells the user that what was typed into it
// cannot be taken ("Please enter a valid date."). The program's message box
// lives above the platform: the session puts it in the installed
// PlatformServices as the reporter while it runs; without one the refusal is
// a beep.
//
// A control that takes what was typed only when it is left (a date picker:
// a day typed in part, or one that cannot be, is not its value yet) is a
// TypedEntry. Every save of what a window shows asks the control holding the
// focus there to take it first (takeTypedEntry()): a save never stores the
// value held before while the typed text stays on screen. A control left with
// a text it checks only once the focus has moved (a press on Save moves it)
// tells so (left()): until it has checked it, a save asks it as well.
namespace FieldRefusal {

using Reporter = std::function<void(QWidget *field, const QString &message)>;

// Installs the reporter and returns the one it replaces. It is kept by the
// installed PlatformServices: with none installed, a reporter put in stops
// the program with a message (PlatformServices::forHook); an empty one does
// nothing.
Reporter setReporter(Reporter reporter);
void report(QWidget *field, const QString &message);
// The field as a message names it: 'the field "Date of injury"' by its
// accessible name or label, or "this field" when it has neither.
QString fieldCalled(const QWidget *field);

class TypedEntry
{
public:
    virtual ~TypedEntry();

    // Takes what was typed as the control's value. False, with the
    // control's own message, for a text it refuses: the text stays for the
    // user to mend and the control has the focus.
    virtual bool takeTyped() = 0;
};

// An editor bound to a widget that is not itself a TypedEntry (a date field
// on a text box) answers for the widget while both live.
void attach(QWidget *field, TypedEntry *entry);
// The control was left with a text it has still to check; the focus is on
// another control of the same window. The control forgets it (settle()) when
// it checks the text itself.
void left(QWidget *field, TypedEntry *entry);
// True when the control's text left was still to be checked: it is checked
// now by the caller, and no longer by a save.
bool settle(TypedEntry *entry);

// Before a save of what `window` shows: the control holding the focus in it
// (the one that held it last, while another window is in front) takes what
// was typed into it, and so does a control of it left with a text still to
// be checked. Without a window, the control holding the application's focus.
// False when a control refused the text: nothing is to be saved.
bool takeTypedEntry(const QWidget *window);

} // namespace FieldRefusal
