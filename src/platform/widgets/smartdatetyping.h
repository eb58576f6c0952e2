// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "smartdateengine.h"

#include <QList>

// The keys of one date field through SmartDateEngine, with what the field
// remembers of the date being typed:
// - A new date is one begun by a digit typed into a field that holds no date
//   or over its whole date selected. While it is typed, "/", "-", "." or ","
//   just after its month is the separator that follows the month; one after
//   its day is a separator only when one followed the month ("12/14/90"). A
//   date typed as digits ("1214") is whole once its day is typed, the year
//   filled in: then, as in every date shown whole, "/" opens the calendar and
//   "+" or "-" starts a relative entry ("1214-1W"). Any other key taken (a
//   step, an arrow, a click, a unit letter) ends the new date.
// - Backspace takes back the digits and separators just typed, the last
//   first, so that a character typed and deleted leaves the date as it was.
//   With none to take back it moves the caret, deleting nothing.
// - A key refused with the beep changes nothing, the typing state included.
class SmartDateTyping
{
public:
    // One event, as SmartDateEngine::handle; `wholeSelected`: the field's
    // whole date is selected, so that a digit starts a new date over it.
    FieldEdit handle(SmartDateEngine::Event event, const QString &text, int caret, int key,
        int shift, SmartDateEngine::Context context, bool wholeSelected);
    // The field's date was set anew (by the program, or the field was left).
    void reset();
    bool typingNewDate() const { return m_newDate; }

private:
    // A key typed: the text and caret before it and the text after it.
    struct Typed
    {
        QString before;
        int caret = 0;
        QString after;
    };

    bool m_newDate = false;
    bool m_separated = false; // a separator followed the new date's month
    bool m_skipPress = false; // a digit's key went down refused
    QList<Typed> m_typed;
};
