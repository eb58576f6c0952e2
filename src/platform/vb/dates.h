// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

// The Basic runtime's dates on QDateTime in local time (no time-zone arithmetic:
// a value is its calendar date and clock time). The zero date 30 December 1899
// carries time-only values; valid dates run from 1 January 100 to 31 December 9999.
//
// Intervals, as the runtime spells them: "yyyy" year, "q" quarter, "m" month,
// "y" day of year, "d" day, "w" weekday, "ww" week, "h" hour, "n" minute,
// "s" second. An unknown interval raises "Invalid procedure call or argument" (5).
// Days of the week count from 1, Sunday by default (firstDayOfWeek 1 = Sunday ...
// 7 = Saturday; 0 means the system's, Sunday).
namespace Vb {

// A date value: a valid calendar date and time of day. Unlike QDateTime::isValid
// this holds for the local times that a daylight-saving change skips (02:30 on
// the spring-forward night), which the program, keeping no time zones, treats as
// ordinary dates; every function here reads a date by its date() and time().
bool isValidDateTime(const QDateTime &date);

// 30 December 1899, 00:00:00.
QDateTime zeroDate();

// The two-digit-year window: 0 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999;
// other years are returned as they are.
int windowYear(int year);

// The runtime's serial number: days since the zero date, the time of day as the
// fraction. Before the zero date the fraction still counts forward from the
// day's midnight: -1.25 is 29 December 1899, 06:00.
double toSerial(const QDateTime &date);
// Raises "Overflow" (6) outside the valid dates.
QDateTime fromSerial(double serial);

// A date or date-time text as the program shows and exchanges them, blanks
// around it ignored: "12/31/2026", "12-31-26", "12/31/9999 11:59:59",
// "mm/dd/yyyy hh:nn:ss", "Mar 5, 2024", "March 5 2024", "5-Mar-2024",
// "2024-03-05[ 14:30:00]", a leading or trailing weekday name, a time alone
// ("14:30", "09:30 PM", "9:30pm", "9 AM"; on the zero date). The day must exist
// in its month and year; a one- or two-digit year goes through windowYear, a
// three- or four-digit year is taken as written.
std::optional<QDateTime> parseDate(QStringView text);

// True for a valid QDateTime, QDate or QTime and for a text that parseDate reads.
bool isDate(const QVariant &value);
// Dates as they are, date texts parsed, numbers as serial numbers. Null raises
// "Invalid use of Null" (94); anything else "Type mismatch" (13).
QDateTime cDate(const QVariant &value);

// Month and day overflow roll over: (2024, 13, 1) is 1 January 2025, day 0 the
// last day of the month before. Years 0 to 99 go through windowYear.
QDateTime dateSerial(int year, int month, int day);
// On the zero date; overflow rolls over into the days around it.
QDateTime timeSerial(int hour, int minute, int second);
// The same day at midnight; the time of day on the zero date.
QDateTime dateValue(const QDateTime &date);
QDateTime timeValue(const QDateTime &date);

// Month steps keep the day where the month has it and take the month's last day
// otherwise (31 January + 1 month is 28 or 29 February).
QDateTime dateAdd(QStringView interval, qint64 number, const QDateTime &date);
// The number of interval boundaries crossed from date1 to date2 (negative when
// date2 is earlier): 31 December 2023 to 1 January 2024 is 1 "yyyy"; "ww" counts
// first days of the week, "w" whole weeks.
qint64 dateDiff(
    QStringView interval, const QDateTime &date1, const QDateTime &date2, int firstDayOfWeek = 1);
// "ww": week of the year, the first week holding 1 January.
int datePart(QStringView interval, const QDateTime &date, int firstDayOfWeek = 1);
int weekday(const QDateTime &date, int firstDayOfWeek = 1);

// English names, as the program shows them: month 1 = "January" ("Jan"),
// weekday 1 = "Sunday" ("Sun").
QString monthName(int month, bool abbreviate = false);
QString weekdayName(int weekday, bool abbreviate = false);

} // namespace Vb
