// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "smartdatetyping.h"

#include <QString>

class NullableDateTimeEdit;
class QEvent;
class QKeyEvent;
class QLineEdit;
struct LineInsertion;

// The line of a date picker, typed as every date field of the program is
// (SmartDateEngine, docs/typed-dates.md): the keys, a paste typed key by key
// or refused whole with a message, and what the middle button or an input
// method puts in, read as a paste. The picker shows "MM/dd/yyyy"; the line's
// text is the engine's until it is a whole date, which becomes the picker's.
class PickerDateTyping
{
public:
    // The picker's "MM/dd/yyyy".
    static constexpr int DateLength = 10;

    // For the life of `picker`, whose line `box` is.
    PickerDateTyping(NullableDateTimeEdit &picker, QLineEdit &box);

    // One key typed, through the date fields' engine; false for a key the
    // picker handles as usual.
    bool typeKey(QKeyEvent *event);
    // A text pasted: typed character by character, or, when a character has
    // no place or it leaves no date the picker takes, refused whole with a
    // message, the picker as it was.
    void typePasted(const QString &pasted);
    // What the user put into the line without a key, read as a paste.
    void pasteInsertion(const LineInsertion &insertion);
    // The middle button's selection, an input method's commit or a paste
    // arriving at the line: read as a paste where it lands, at once, before
    // the line inserts it (true: handled here).
    bool readInsertion(QEvent *event);
    // A part typed one digit short is read as that digit as the entry ends.
    void finishTyping();
    // The picker's date was set anew, or the picker was left.
    void reset();

    // A text with no digit, or the zero date, is no date: the empty picker.
    // A month begun with 0 ("00/  /    ") is a date being typed.
    static bool holdsNoDate(const QString &text);
    // "MM/dd/yyyy" naming a day that exists and that the picker holds: a
    // date typed to its end.
    static bool isWholeDate(const QString &text);
    // The line's text as the engine reads it ("mm-dd-yyyy").
    static QString engineText(const QString &shown);

private:
    NullableDateTimeEdit &m_picker;
    QLineEdit &m_box;
    SmartDateTyping m_typing;
    bool m_pasting = false;
    bool m_pasteRefused = false; // a character of the paste had no place
};
