// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "fieldkeys.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <functional>
#include <optional>

// The typing rules of the date field. The box shows "mm-dd-yyyy ddd", the
// empty date "  -  -    " or the zero date "00-00-0000"; every key is
// decided here from the box's text and caret, so that typing overwrites
// digits at fixed places, the arrows step the date, "+3W" or "-1M" move it,
// Space gives the zero date, Delete the empty date, C today and "/" the
// calendar. A date is read as typed ("2/14/90", "02141990"): while a new
// date is typed (Context::newDate), "/" or "-" just after a month or a day
// is its separator; a year typed replaces the one shown, and a day or month
// that cannot be stays as typed until leaving the field refuses it; no digit
// is moved or dropped. A step or a relative entry that would leave the dates
// the field can hold is refused with the beep and changes nothing.
//
// Each event reads the text into a 13-character buffer: 1-2 month, 3 "-",
// 4-5 day, 6 "-", 7-10 year, 11 blank, 12 the sign and 13 the count of a
// relative entry. The caret c is the number of characters before it.
namespace SmartDateEngine {

enum class Event { KeyDown, KeyPress };

// The first day every date field holds; an earlier date typed is refused as
// no valid date.
QDate firstDay();

struct Context
{
    QDateTime now; // today and the current year
    QDateTime maxDate; // the latest date the calendar offers
    // The first and the last date a step or a relative entry may reach: the
    // dates the field can hold.
    QDate firstDate = firstDay();
    QDate lastDate = QDate(9999, 12, 31);
    // A new date is being typed into the field (SmartDateTyping): only then
    // is a "/" or "-" after its month or day a separator. In a date shown
    // whole "/" opens the calendar and "-" starts a relative entry.
    bool newDate = false;
    // Shows the calendar on the default date with the latest selectable
    // date; the chosen day, or nothing when the user chose none.
    std::function<std::optional<QDate>(const QDateTime &defaultDate, const QDateTime &maxDate)>
        calendar;
};

QString emptyText(); // "  -  -    "
QString zeroText(); // "00-00-0000"
// 31 December 9999: the stored value of the zero date.
QDate noDate();

// The text, blanks around it ignored, as month, day and year separated by
// "-" or "/" naming an existing day; a one- or two-digit year through the
// two-digit-year window.
std::optional<QDate> formsDate(QStringView text);

// What Value (let) shows for a value: the empty date for Null, an empty text
// or anything that is no date; "00-00-0000" for 31 December 9999; otherwise
// "mm-dd-yyyy ddd".
QString display(const QVariant &value);
// What Value (get) reads from the box's first ten characters: the date (at
// midnight), 31 December 9999 for "00-00-0000", or Null.
QVariant valueOf(const QString &text);
// The message Validate shows for the box's text, empty when it passes: a
// date before firstDay() is no valid date.
QString validationMessage(const QString &text, const QDateTime &maxDate);

// The message for a paste refused whole: the field by its name (empty: one
// without a name).
QString pasteRefusal(const QString &fieldName);

// "/", "-", "." and ",": the keys that separate the parts of a date typed.
bool isSeparatorKey(int code);
// Whether a separator key typed at the caret of a new date being typed is the
// separator after its month or day.
bool isSeparatorAt(const QString &text, int caret);

// One event: a key code on key-down (with the shift state), a character code
// on key-press (0 for a click, "/" for a double click).
FieldEdit handle(
    Event event, const QString &text, int caret, int key, int shift, const Context &context);

} // namespace SmartDateEngine
