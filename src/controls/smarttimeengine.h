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
// ten characters (a one-digit hour) gets a "0" in front first.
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

FieldEdit handle(Event event, const QString &text, int caret, int key, const QDateTime &now);

} // namespace SmartTimeEngine
