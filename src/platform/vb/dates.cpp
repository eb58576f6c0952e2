// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/vb/dates.h"

#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/vb/errors.h"

#include <QList>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Vb {

namespace {

// Reads, builds, shifts, compares and takes apart dates from the year 100 to 9999. Arithmetic
// turns a date into an integer, either milliseconds from Julian day 0 or a count of months, and
// comes back through a range check that raises. Text runs through tokenize, then takeTime, which
// removes the time of day from the token list, then readDate on what remains. A text that cannot
// be read gives an empty optional, which cDate turns into an error. Serial numbers count days from
// 30 December 1899, and a time without a date is placed on that day.
constexpr qint64 MsecsPerDay = 86400000;
constexpr int FirstYear = 100;
constexpr int LastYear = 9999;

// Indexed by month - 1, and used both to write and to recognise names. The first three letters
// serve as the short form, so they must stay distinct.
const std::array<const char16_t *, 12> MonthNames = {
    u"January",
    u"February",
    u"March",
    u"April",
    u"May",
    u"June",
    u"July",
    u"August",
    u"September",
    u"October",
    u"November",
    u"December",
};

// Sunday comes first so that index day - 1 matches the numbering in which 1 is Sunday.
const std::array<const char16_t *, 7> WeekdayNames = {
    u"Sunday",
    u"Monday",
    u"Tuesday",
    u"Wednesday",
    u"Thursday",
    u"Friday",
    u"Saturday",
};

// The Julian day of serial number 0, which is 2415019.
qint64 zeroJulianDay()
{
    return QDate(1899, 12, 30).toJulianDay();
}

// C++ division drops the fraction towards zero, which would put values just below zero in the
// wrong period. Here -1 / 12 gives -1, not 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    // Truncation differs from the floor only when there is a remainder and the signs differ.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// For a positive b the result lies from 0 to b - 1: floorMod(-1, 12) is 11, which as a month index
// is December.
qint64 floorMod(qint64 a, qint64 b)
{
    return a - floorDiv(a, b) * b;
}

// QDate accepts years far outside these limits, so its own validity test is not enough.
bool inRange(int year)
{
    return year >= FirstYear && year <= LastYear;
}

// A point in time as a count of milliseconds from the start of Julian day 0.
qint64 toMsecs(const QDateTime &date)
{
    if (!isValidDateTime(date))
        raise(ErrorNumber::InvalidUseOfNull);
    // The date and the clock time are taken as they read, so time zones and daylight saving do not
    // enter the count. The year 9999 comes to about 4.6e14, well inside 64 bits.
    return date.date().toJulianDay() * MsecsPerDay + date.time().msecsSinceStartOfDay();
}

// The floor division and its remainder belong together: they keep the time of day non-negative
// even for a negative count. The caller chooses the error number, since a bad serial number and a
// bad argument raise different errors.
QDateTime fromMsecs(qint64 msecs, int error)
{
    const QDate day = QDate::fromJulianDay(floorDiv(msecs, MsecsPerDay));
    if (!inRange(day.year()))
        raise(error);
    return QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(floorMod(msecs, MsecsPerDay))));
}

// The month count year * 12 + month - 1 as a date, the day clamped to the month's end.
QDateTime fromMonthCount(qint64 months, int day, QTime time)
{
    // February 2024 is 2024 * 12 + 1 = 24289, which splits back into year 2024 and remainder 1,
    // and so month 2.
    const qint64 year = floorDiv(months, 12);
    if (year < FirstYear || year > LastYear)
        raise(ErrorNumber::InvalidProcedureCall);
    const int month = int(floorMod(months, 12)) + 1;
    const QDate first(int(year), month, 1);
    // Moving 31 January 2024 on by one month asks for day 31 of February and gets the 29th.
    return QDateTime(QDate(int(year), month, std::min(day, first.daysInMonth())), time);
}

qint64 monthCount(QDate date)
{
    return qint64(date.year()) * 12 + date.month() - 1;
}

// 0 for Sunday ... 6 for Saturday.
int sundayIndex(QDate date)
{
    // Qt numbers the days from Monday 1 to Sunday 7, so the remainder moves only Sunday, to 0.
    return date.dayOfWeek() % 7;
}

// 0 asks for the default and becomes 1, Sunday. Later formulas subtract 1 from the result and rely
// on it being 1 to 7.
int checkedFirstDay(int firstDayOfWeek)
{
    if (firstDayOfWeek == 0)
        return 1;
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7)
        raise(ErrorNumber::InvalidProcedureCall);
    return firstDayOfWeek;
}

// Julian day of the first day of the week holding jd.
qint64 weekStart(qint64 jd, int firstDayOfWeek)
{
    const int index = sundayIndex(QDate::fromJulianDay(jd));
    // Adding 7 keeps the dividend from going negative. With Monday first (2), a Wednesday goes
    // back (3 - 1 + 7) % 7 = 2 days and a Sunday goes back (0 - 1 + 7) % 7 = 6.
    return jd - (index - (firstDayOfWeek - 1) + 7) % 7;
}

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// The whole name must match, ignoring case, so "y" is not taken for "yyyy" nor "w" for "ww". "m"
// is months; minutes are "n".
Interval interval(QStringView text)
{
    static const std::array<std::pair<const char16_t *, Interval>, 10> names = { {
        { u"yyyy", Interval::Year },
        { u"q", Interval::Quarter },
        { u"m", Interval::Month },
        { u"y", Interval::DayOfYear },
        { u"d", Interval::Day },
        { u"w", Interval::Weekday },
        { u"ww", Interval::Week },
        { u"h", Interval::Hour },
        { u"n", Interval::Minute },
        { u"s", Interval::Second },
    } };
    for (const auto &[name, value] : names) {
        if (text.compare(QStringView(name), Qt::CaseInsensitive) == 0)
            return value;
    }
    raise(ErrorNumber::InvalidProcedureCall);
}

// Reading date texts.

struct Token
{
    enum Kind { Number, Word, Separator };
    Kind kind;
    QString text; // the digits, the letters, or the separator (" " for any blanks)
};

// Cuts the text into runs of digits, letters and blanks and single punctuation marks. One
// character outside these groups makes the whole text unreadable.
std::optional<QList<Token>> tokenize(QStringView text)
{
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        qsizetype j = i + 1;
        if (c.isDigit()) {
            while (j < text.size() && text[j].isDigit())
                ++j;
            // Nine digits are at most 999999999, which fits an int, so the later toInt calls
            // cannot overflow.
            if (j - i > 9)
                return std::nullopt;
            tokens.append({ Token::Number, text.mid(i, j - i).toString() });
        } else if (c.isLetter()) {
            while (j < text.size() && text[j].isLetter())
                ++j;
            tokens.append({ Token::Word, text.mid(i, j - i).toString() });
        } else if (c.isSpace()) {
            while (j < text.size() && text[j].isSpace())
                ++j;
            tokens.append({ Token::Separator, u" "_s });
        } else if (c == u'/' || c == u'-' || c == u'.' || c == u',' || c == u':') {
            tokens.append({ Token::Separator, QString(c) });
        } else {
            return std::nullopt;
        }
        i = j;
    }
    return tokens;
}

// The index is checked first, so callers may look beyond the last token without a test of their
// own.
bool isSeparator(const QList<Token> &tokens, qsizetype i, QStringView separator)
{
    return i < tokens.size() && tokens[i].kind == Token::Separator && tokens[i].text == separator;
}

bool isNumberAt(const QList<Token> &tokens, qsizetype i)
{
    return i < tokens.size() && tokens[i].kind == Token::Number;
}

// 0 for none, 1 for AM, 2 for PM.
int meridiem(const QList<Token> &tokens, qsizetype i)
{
    if (i >= tokens.size() || tokens[i].kind != Token::Word)
        return 0;
    const QString word = tokens[i].text.toUpper();
    if (word == u"AM" || word == u"A")
        return 1;
    if (word == u"PM" || word == u"P")
        return 2;
    return 0;
}

// Accepts the full name or its first three letters, in any case. "Sept" is neither of these and
// needs its own test.
int monthOfName(const QString &word)
{
    for (int m = 0; m < 12; ++m) {
        const QString name = QString::fromUtf16(MonthNames[m]);
        if (word.compare(name, Qt::CaseInsensitive) == 0
            || word.compare(QStringView(name).left(3), Qt::CaseInsensitive) == 0)
            return m + 1;
    }
    if (word.compare(u"Sept", Qt::CaseInsensitive) == 0)
        return 9;
    return 0;
}

// Weekday names are recognised only so that they can be ignored; the day named is not compared
// with the date.
bool isWeekdayName(const QString &word)
{
    for (const char16_t *name : WeekdayNames) {
        const QStringView full(name);
        if (word.compare(full, Qt::CaseInsensitive) == 0
            || word.compare(full.left(3), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Finds and removes the time of day: h:n[:s[.fff]] [AM|PM|A|P] or h AM|PM.
// Returns false when a time is there but invalid.
bool takeTime(QList<Token> &tokens, std::optional<QTime> &time)
{
    // Each number is tried as an hour until one is followed by a colon and a number, or by an AM
    // or PM marker. In "3/5/2024 9:05 PM" the numbers 3, 5 and 2024 are passed over and 9 begins
    // the time.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!isNumberAt(tokens, i))
            continue;
        int hour = tokens[i].text.toInt();
        int minute = 0;
        int second = 0;
        int msec = 0;
        qsizetype end = i + 1;
        const bool clock = isSeparator(tokens, end, u":") && isNumberAt(tokens, end + 1);
        if (clock) {
            minute = tokens[end + 1].text.toInt();
            end += 2;
            if (isSeparator(tokens, end, u":") && isNumberAt(tokens, end + 1)) {
                second = tokens[end + 1].text.toInt();
                end += 2;
                // The fraction is cut or filled with zeros on the right to three digits: ".5"
                // becomes 500 milliseconds and ".1239" becomes 123.
                if (isSeparator(tokens, end, u".") && isNumberAt(tokens, end + 1)) {
                    msec = QStringView(tokens[end + 1].text)
                               .left(3)
                               .toString()
                               .leftJustified(3, u'0')
                               .toInt();
                    end += 2;
                }
            }
        }
        // One blank token may stand before the marker, so "9PM" and "9 PM" read alike. end moves
        // past the blank only when a marker follows.
        qsizetype markerAt = end;
        if (isSeparator(tokens, markerAt, u" "))
            ++markerAt;
        const int marker = meridiem(tokens, markerAt);
        if (!clock && marker == 0)
            continue;
        if (marker != 0)
            end = markerAt + 1;
        if (marker != 0) {
            if (hour > 12)
                return false;
            // The remainder turns 12 into 0 before the afternoon is added: 12 AM is 0, 12 PM is 12
            // and 9 PM is 21.
            hour = hour % 12 + (marker == 2 ? 12 : 0);
        }
        if (hour > 23 || minute > 59 || second > 59)
            return false;
        time = QTime(hour, minute, second, msec);
        // Only the first time is taken out. A second one stays in the list, where readDate finds
        // no date in it and the text is refused.
        tokens.remove(i, end - i);
        return true;
    }
    // Finding no time is a success too; time then stays empty.
    return true;
}

// Only years written with one or two digits are moved into a century: "24" is 2024 and "99" is
// 1999. "0024" stays 24, which makeDate then refuses as out of range.
std::optional<int> yearOf(const Token &token)
{
    const int digits = int(token.text.size());
    if (digits > 4)
        return std::nullopt;
    const int year = token.text.toInt();
    return digits <= 2 ? windowYear(year) : year;
}

// An empty year passes straight through as no date, so callers can hand over yearOf's result
// unchecked. QDate rejects days the month does not have, such as 30 February.
std::optional<QDate> makeDate(std::optional<int> year, int month, int day)
{
    if (!year || !inRange(*year) || month < 1 || month > 12 || day < 1)
        return std::nullopt;
    const QDate date(*year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// The date part, once the time is taken out: m/d/y, y-m-d, "Mar 5, 2024" or "5 Mar 2024".
std::optional<QDate> readDate(const QList<Token> &tokens)
{
    // Numbers and month names, with the separators between them; weekday names dropped.
    struct Item
    {
        enum Kind { Number, Month, Separator } kind;
        // Points into the caller's token list, which must stay unchanged while the items are in
        // use.
        const Token *token;
        int month;
        QString separators;
    };
    QList<Item> items;
    for (const Token &token : tokens) {
        switch (token.kind) {
        case Token::Number:
            items.append({ Item::Number, &token, 0, {} });
            break;
        case Token::Word:
            if (const int month = monthOfName(token.text)) {
                items.append({ Item::Month, &token, month, {} });
            } else if (!isWeekdayName(token.text)) {
                return std::nullopt;
            }
            break;
        case Token::Separator:
            // Neighbouring separators merge into one item, so the comma and the blank in "Mar 5,
            // 2024" count once and the text keeps its five-item shape.
            if (!items.isEmpty() && items.last().kind == Item::Separator)
                items.last().separators += token.text;
            else
                items.append({ Item::Separator, &token, 0, token.text });
            break;
        }
    }
    // Separators at the ends are left over from a removed time or a dropped weekday name, as in
    // "Tue, Mar 5, 2024".
    while (!items.isEmpty() && items.first().kind == Item::Separator)
        items.removeFirst();
    while (!items.isEmpty() && items.last().kind == Item::Separator)
        items.removeLast();
    // Exactly three values with a separator between each pair are required, so "Mar 2024" and
    // "5Mar2024" are both refused.
    if (items.size() != 5 || items[1].kind != Item::Separator || items[3].kind != Item::Separator)
        return std::nullopt;
    const Item &a = items[0];
    const Item &b = items[2];
    const Item &c = items[4];
    if (a.kind == Item::Number && b.kind == Item::Number && c.kind == Item::Number) {
        static const QString dateSeparators = u"/-."_s;
        // Dates made of numbers alone need exactly one mark in each gap, so blanks or commas
        // between the numbers are refused. The two marks need not be the same.
        for (const QString &separator : { items[1].separators, items[3].separators }) {
            if (separator.size() != 1 || !dateSeparators.contains(separator))
                return std::nullopt;
        }
        if (a.token->text.size() >= 3) // year first, as 2024-03-05
            return makeDate(yearOf(*a.token), b.token->text.toInt(), c.token->text.toInt());
        // The month comes first: 3/5/2024 is 5 March. The numbers are not swapped when that fails,
        // so 13/5/2024 is no date.
        return makeDate(yearOf(*c.token), a.token->text.toInt(), b.token->text.toInt());
    }
    if (a.kind == Item::Month && b.kind == Item::Number && c.kind == Item::Number)
        return makeDate(yearOf(*c.token), a.month, b.token->text.toInt());
    if (a.kind == Item::Number && b.kind == Item::Month && c.kind == Item::Number)
        return makeDate(yearOf(*c.token), b.month, a.token->text.toInt());
    return std::nullopt;
}

double serialOf(const QVariant &value)
{
    return cDbl(value);
}

} // namespace

// The two parts are tested instead of QDateTime::isValid, whose answer can also depend on the time
// zone, as with a clock time skipped by daylight saving.
bool isValidDateTime(const QDateTime &date)
{
    return date.date().isValid() && date.time().isValid();
}

QDateTime zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// 29 becomes 2029 and 30 becomes 1930. Negative years and years from 100 up pass unchanged.
int windowYear(int year)
{
    if (year >= 0 && year <= 29)
        return 2000 + year;
    if (year >= 30 && year <= 99)
        return 1900 + year;
    return year;
}

double toSerial(const QDateTime &date)
{
    if (!isValidDateTime(date))
        raise(ErrorNumber::InvalidUseOfNull);
    const double days = double(date.date().toJulianDay() - zeroJulianDay());
    const double fraction = double(date.time().msecsSinceStartOfDay()) / double(MsecsPerDay);
    // Before day zero the time is subtracted, so the digits after the point give the time of day
    // whatever the sign. 6:00 on 29 December 1899 is -1 - 0.25 = -1.25.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromSerial(double serial)
{
    // Beyond the valid dates by a margin, before any conversion to integers.
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        raise(ErrorNumber::Overflow);
    // Undoes toSerial by splitting off the whole days and reading the size of the rest as the
    // time: 2.5 is noon on 1 January 1900, and -1.25 is 6:00 on 29 December 1899. Consequently
    // -0.25 and 0.25 give the same moment.
    const double whole = std::trunc(serial);
    qint64 day = zeroJulianDay() + qint64(whole);
    qint64 msecs = std::llround(std::fabs(serial - whole) * double(MsecsPerDay));
    // Rounding to milliseconds can fill the whole day, as with 1.999999999999, so the carry makes
    // it midnight of the next day.
    if (msecs >= MsecsPerDay) {
        ++day;
        msecs -= MsecsPerDay;
    }
    return fromMsecs(day * MsecsPerDay + msecs, ErrorNumber::Overflow);
}

// The time has to be taken out before the date is read, because readDate accepts nothing beyond
// the three date values and their separators.
std::optional<QDateTime> parseDate(QStringView text)
{
    auto tokens = tokenize(text.trimmed());
    if (!tokens || tokens->isEmpty())
        return std::nullopt;
    std::optional<QTime> time;
    if (!takeTime(*tokens, time))
        return std::nullopt;
    // A weekday name alone does not count as a date, so it cannot send the text to readDate.
    bool anyDatePart = false;
    for (const Token &token : std::as_const(*tokens)) {
        if (token.kind != Token::Separator
            && !(token.kind == Token::Word && isWeekdayName(token.text)))
            anyDatePart = true;
    }
    if (!anyDatePart) {
        if (!time)
            return std::nullopt;
        // A time alone (weekday names and separators around it are not a date).
        for (const Token &token : std::as_const(*tokens)) {
            // A word still here is a weekday name, so "Mon 9:05" gives nothing while "9:05" alone
            // is accepted.
            if (token.kind == Token::Word)
                return std::nullopt;
        }
        return QDateTime(zeroDate().date(), *time);
    }
    const auto date = readDate(*tokens);
    if (!date)
        return std::nullopt;
    return QDateTime(*date, time.value_or(QTime(0, 0)));
}

// Numbers are not dates here, although cDate converts them as serial numbers.
bool isDate(const QVariant &value)
{
    if (isNull(value))
        return false;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return isValidDateTime(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().isValid();
    case QMetaType::QTime:
        return value.toTime().isValid();
    case QMetaType::QString:
        return parseDate(value.toString()).has_value();
    default:
        return false;
    }
}

QDateTime cDate(const QVariant &value)
{
    if (isNull(value))
        raise(ErrorNumber::InvalidUseOfNull);
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        if (!isValidDateTime(date))
            raise(ErrorNumber::InvalidUseOfNull);
        // Building the value anew from its two parts drops any time zone it carried.
        return QDateTime(date.date(), date.time());
    }
    case QMetaType::QDate:
        if (!value.toDate().isValid())
            raise(ErrorNumber::InvalidUseOfNull);
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        if (!value.toTime().isValid())
            raise(ErrorNumber::InvalidUseOfNull);
        return QDateTime(zeroDate().date(), value.toTime());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const auto date = parseDate(value.toString());
        if (!date)
            raise(ErrorNumber::TypeMismatch);
        return *date;
    }
    default:
        if (!isNumeric(value))
            raise(ErrorNumber::TypeMismatch);
        return fromSerial(serialOf(value));
    }
}

// Months and days outside their usual range carry over. Month 14 of 2024 gives 24301 months, which
// is February 2025, and day 0 of March 2024 is one day before the 1st, 29 February.
QDateTime dateSerial(int year, int month, int day)
{
    const qint64 months = qint64(windowYear(year)) * 12 + qint64(month) - 1;
    const qint64 firstYear = floorDiv(months, 12);
    // A generous guard so that the first of the month is a valid QDate; the day
    // offset may still bring the result back into range.
    if (firstYear < 1 || firstYear > LastYear + 1)
        raise(ErrorNumber::InvalidProcedureCall);
    const QDate first(int(firstYear), int(floorMod(months, 12)) + 1, 1);
    const QDate date = first.addDays(qint64(day) - 1);
    // The final year is checked only after the days are added, since they can move the date into
    // or out of the range.
    if (!inRange(date.year()))
        raise(ErrorNumber::InvalidProcedureCall);
    return QDateTime(date, QTime(0, 0));
}

// The parts are summed as seconds, so they may be negative or too large: 9 hours and -30 minutes
// is 8:30, and 25 hours is 1:00 on 31 December 1899.
QDateTime timeSerial(int hour, int minute, int second)
{
    const qint64 seconds = qint64(hour) * 3600 + qint64(minute) * 60 + second;
    return fromMsecs(
        zeroJulianDay() * MsecsPerDay + seconds * 1000, ErrorNumber::InvalidProcedureCall);
}

QDateTime dateValue(const QDateTime &date)
{
    if (!isValidDateTime(date))
        raise(ErrorNumber::InvalidUseOfNull);
    return QDateTime(date.date(), QTime(0, 0));
}

// The time is placed on day zero, so its serial number is the fraction alone: noon is 0.5.
QDateTime timeValue(const QDateTime &date)
{
    if (!isValidDateTime(date))
        raise(ErrorNumber::InvalidUseOfNull);
    return QDateTime(zeroDate().date(), date.time());
}

// Years, quarters and months move the month count and keep the clock time, while the other units
// add a fixed number of milliseconds.
QDateTime dateAdd(QStringView intervalName, qint64 number, const QDateTime &date)
{
    const Interval unit = interval(intervalName);
    const qint64 start = toMsecs(date);
    // Far beyond the span of the valid dates, so that the sums below cannot overflow.
    constexpr qint64 SpanMonths = qint64(LastYear + 1) * 12;
    constexpr qint64 SpanMsecs = qint64(LastYear + 1) * 366 * MsecsPerDay;
    // The limit is divided by the unit instead of multiplying number, so the test itself cannot
    // overflow. The result can still fall outside the valid years, which fromMonthCount checks.
    const auto addMonths = [&](qint64 unitMonths) {
        if (number > SpanMonths / unitMonths || number < -SpanMonths / unitMonths)
            raise(ErrorNumber::InvalidProcedureCall);
        return fromMonthCount(
            monthCount(date.date()) + number * unitMonths, date.date().day(), date.time());
    };
    const auto addMsecs = [&](qint64 unitMsecs) {
        if (number > SpanMsecs / unitMsecs || number < -SpanMsecs / unitMsecs)
            raise(ErrorNumber::InvalidProcedureCall);
        return fromMsecs(start + number * unitMsecs, ErrorNumber::InvalidProcedureCall);
    };
    switch (unit) {
    case Interval::Year:
        return addMonths(12);
    case Interval::Quarter:
        return addMonths(3);
    case Interval::Month:
        return addMonths(1);
    case Interval::DayOfYear:
    case Interval::Day:
    // "w" moves by single calendar days, just as "d" and "y" do; weekends are not skipped.
    case Interval::Weekday:
        return addMsecs(MsecsPerDay);
    case Interval::Week:
        return addMsecs(7 * MsecsPerDay);
    case Interval::Hour:
        return addMsecs(3600000);
    case Interval::Minute:
        return addMsecs(60000);
    case Interval::Second:
        return addMsecs(1000);
    }
    raise(ErrorNumber::InvalidProcedureCall);
}

// Most units count the boundaries crossed from date1 to date2, not the full periods elapsed: 31
// December 2023 to 1 January 2024 is one year. The result is negative when date2 is the earlier.
qint64 dateDiff(
    QStringView intervalName, const QDateTime &date1, const QDateTime &date2, int firstDayOfWeek)
{
    const Interval unit = interval(intervalName);
    const int firstDay = checkedFirstDay(firstDayOfWeek);
    const qint64 msecs1 = toMsecs(date1);
    const qint64 msecs2 = toMsecs(date2);
    const QDate day1 = date1.date();
    const QDate day2 = date2.date();
    switch (unit) {
    case Interval::Year:
        return qint64(day2.year()) - day1.year();
    case Interval::Quarter:
        // Numbers the quarters without a break across years: December 2023 is 8095 and January
        // 2024 is 8096, a difference of 1.
        return (qint64(day2.year()) * 4 + (day2.month() - 1) / 3)
            - (qint64(day1.year()) * 4 + (day1.month() - 1) / 3);
    case Interval::Month:
        return monthCount(day2) - monthCount(day1);
    case Interval::DayOfYear:
    case Interval::Day:
        return day2.toJulianDay() - day1.toJulianDay();
    // Unlike "ww", this counts full spans of seven days and drops the rest towards zero: 13 days
    // give 1 and -13 give -1.
    case Interval::Weekday:
        return (day2.toJulianDay() - day1.toJulianDay()) / 7;
    case Interval::Week:
        // Both week starts fall on the same weekday, so the division is exact. From a Saturday to
        // the next day is one week when weeks begin on Sunday.
        return (weekStart(day2.toJulianDay(), firstDay) - weekStart(day1.toJulianDay(), firstDay))
            / 7;
    case Interval::Hour:
        // Each side is floored before subtracting, so 9:59 to 10:01 counts as one hour although
        // two minutes passed.
        return floorDiv(msecs2, 3600000) - floorDiv(msecs1, 3600000);
    case Interval::Minute:
        return floorDiv(msecs2, 60000) - floorDiv(msecs1, 60000);
    case Interval::Second:
        return floorDiv(msecs2, 1000) - floorDiv(msecs1, 1000);
    }
    raise(ErrorNumber::InvalidProcedureCall);
}

int datePart(QStringView intervalName, const QDateTime &date, int firstDayOfWeek)
{
    const Interval unit = interval(intervalName);
    const int firstDay = checkedFirstDay(firstDayOfWeek);
    if (!isValidDateTime(date))
        raise(ErrorNumber::InvalidUseOfNull);
    const QDate day = date.date();
    switch (unit) {
    case Interval::Year:
        return day.year();
    case Interval::Quarter:
        return (day.month() - 1) / 3 + 1;
    case Interval::Month:
        return day.month();
    case Interval::DayOfYear:
        return day.dayOfYear();
    case Interval::Day:
        return day.day();
    case Interval::Weekday:
        return weekday(date, firstDay);
    case Interval::Week: {
        // Week 1 is the one holding 1 January, however few of its days belong to the year. 1
        // January 2024 is a Monday, so with Sunday first the 7th already starts week 2.
        const qint64 jan1 = QDate(day.year(), 1, 1).toJulianDay();
        return int((weekStart(day.toJulianDay(), firstDay) - weekStart(jan1, firstDay)) / 7) + 1;
    }
    case Interval::Hour:
        return date.time().hour();
    case Interval::Minute:
        return date.time().minute();
    case Interval::Second:
        return date.time().second();
    }
    raise(ErrorNumber::InvalidProcedureCall);
}

// Gives 1 for the chosen first day up to 7 for the day before it. With Monday first, a Sunday is
// (0 - 1 + 7) % 7 + 1 = 7.
int weekday(const QDateTime &date, int firstDayOfWeek)
{
    const int firstDay = checkedFirstDay(firstDayOfWeek);
    if (!isValidDateTime(date))
        raise(ErrorNumber::InvalidUseOfNull);
    return (sundayIndex(date.date()) - (firstDay - 1) + 7) % 7 + 1;
}

QString monthName(int month, bool abbreviate)
{
    if (month < 1 || month > 12)
        raise(ErrorNumber::InvalidProcedureCall);
    const QString name = QString::fromUtf16(MonthNames[month - 1]);
    return abbreviate ? name.left(3) : name;
}

// Here 1 is Sunday regardless of any first day of the week, so a number from weekday fits only
// when that was computed with Sunday first.
QString weekdayName(int day, bool abbreviate)
{
    if (day < 1 || day > 7)
        raise(ErrorNumber::InvalidProcedureCall);
    const QString name = QString::fromUtf16(WeekdayNames[day - 1]);
    return abbreviate ? name.left(3) : name;
}

} // namespace Vb
