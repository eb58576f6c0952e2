// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "support/keysequence.h"

#include <QDate>

// What keys typed into a date field mean, written out for the tests on its
// own, step by step, so that the field's engine can be checked against it:
// the buffer "mm-dd-yyyy" with a relative entry after it, the caret, the
// whole text selected or not, and the date being typed. The field is left
// at the end (Tab, Return or Save: all three take the text the same way).
namespace TypedDateReading {

enum class Field { SmartDate, Picker };

struct Start
{
    QDate held; // invalid: the field holds no date
    QDate today;
    QDate maxDate; // the latest date the field takes
    // Where the field is entered: -1 as the focus puts it (a picker holding
    // a date selects its month); else the caret there, with `selected`
    // characters selected from it (a click, a part selected).
    int caret = -1;
    int selected = 0;
};

struct Outcome
{
    bool refused = false; // left with a message, the value as it was
    QDate value; // the field's value afterwards; invalid: Null
};

Outcome read(Field field, const KeySequence &keys, const Start &start);

} // namespace TypedDateReading
