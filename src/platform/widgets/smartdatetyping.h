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
// - A digit typed over a selection replaces the parts selected (month, day,
//   year): they are typed anew from the first of them, as a new date. A
//   digit over the whole date starts a new date over it.
// - In a new date the day after the month's separator is typed anew, and a
//   blank at a separator's place is that separator; elsewhere in a new date
//   a blank beeps (outside one it is the zero date).
// - A month or a day typed one digit short, the field then left before the
//   text or the caret changes, is that digit: "1/3" is 01-03, not the 01-30
//   shown while the next digit may come (finish()).
// - A key refused with the beep changes nothing, the typing state included.
class SmartDateTyping
{
public:
    // One event, as SmartDateEngine::handle, the caret at the start of the
    // selection; `selected`: how many characters are selected from it.
    FieldEdit handle(SmartDateEngine::Event event, const QString &text, int caret, int key,
        int shift, SmartDateEngine::Context context, int selected);
    // The text as the entry means it when the field is left: a part typed
    // one digit short is that digit. The text itself when nothing is short.
    QString finish(const QString &text);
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
    bool m_skipBlank = false; // a blank's key went down as a separator
    int m_short = -1; // the place of the second digit of a part typed short
    QList<Typed> m_typed;
};
