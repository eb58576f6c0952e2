// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/fieldkeys.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QVariant>

#include <optional>

// The typing rules of the time field on the 12-hour clock, "hh:nn:ss AM/PM".
// Each event reads the text into an 11-character buffer (1-2 hours, 3 ":",
// 4-5 minutes, 6 ":", 7-8 seconds, 9 blank, 10-11 "AM" or "PM"); a text of
// ten characters (a one-digit hour) gets a "0" in front first. A key with no
// meaning where it is typed (a digit its place refuses, a letter, Up) comes
// back with `beep` set and the text and caret unchanged. docs/typed-times.md
// writes the reading down.
namespace SmartTimeEngine {

enum class Event { KeyDown, KeyPress };

QString emptyText(); // "  :  :   AM"
QString zeroText(); // "00:00:00 AM"

// Hours 0 to 12, minutes and seconds 0 to 59, a blank and "AM" or "PM".
std::optional<QTime> formsTime(QStringView text);
// The box's text as the buffer sees it (11 characters).
QString bufferOf(const QString &text);

// What Value (let) shows: the empty time for Null, an empty text or anything
// that is no time; "00:00:00 AM" for the time 0 (midnight without a date);
// otherwise the time of day as "hh:nn:ss AM/PM".
QString display(const QVariant &value);
// The time of day on the zero date, or Null.
QVariant valueOf(const QString &text);
// The box's time as "hh:nn:ss AM/PM", or the empty time.
QString textOf(const QString &text);
// True for the empty time, the zero time and any time.
bool isAcceptable(const QString &text);
// A time typed free-hand into a plain box, as a clinic's staff type it:
// "11:46 pm", "11:46p", "9 am", or the clock figures alone, "1146p", "930a",
// "2330" (the last two figures are the minutes; with "a" or "p" the hour is
// 1 to 12, without it 0 to 23). Nothing for a text that is no time of day.
std::optional<QTime> typedTime(QStringView text);

FieldEdit handle(Event event, const QString &text, int caret, int key, const QDateTime &now);

// Text put into the box at the caret by any means (a paste, the middle-click
// selection, an input method): a whole time ("9:05:00 PM") is that time;
// anything else is read as its characters typed in turn, a ":" after the
// minutes' or seconds' colon and the blank before the half of the day only
// confirming the pattern, line breaks passed over. Nothing when a character
// would be refused where it comes: the text is refused whole.
std::optional<FieldEdit> insert(
    const QString &text, int caret, QStringView inserted, const QDateTime &now);

} // namespace SmartTimeEngine
