// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "smartdateengine.h"

// The keys of one date field through SmartDateEngine, and whether they are
// typing a new date: one begun by a digit typed into a field that holds no
// date or over its whole date selected. Only while such a date is typed is a
// "/" or "-" after its month or day its separator ("2/4/90"); once another
// key comes (a step, an arrow, a click, a letter), and in a date shown whole,
// "/" opens the calendar and "-" starts a relative entry.
class SmartDateTyping
{
public:
    // One event, as SmartDateEngine::handle; `wholeSelected`: the field's
    // whole date is selected, so that a digit starts a new date over it.
    FieldEdit handle(SmartDateEngine::Event event, const QString &text, int caret, int key,
        int shift, SmartDateEngine::Context context, bool wholeSelected);
    // The field's date was set anew (by the program, or the field was left).
    void reset() { m_newDate = false; }
    bool typingNewDate() const { return m_newDate; }

private:
    bool m_newDate = false;
};
