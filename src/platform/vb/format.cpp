// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/vb/format.h"
#include "platform/vb/generaldate.h"

#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/vb/currency.h"
#include "platform/vb/dates.h"
#include "platform/vb/decimalnumber.h"
#include "platform/vb/errors.h"
#include "platform/vb/numbertext.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

using namespace Vb::Internal;

namespace Vb {

namespace {

// Reading formats.

bool startsWithAt(QStringView text, qsizetype at, QStringView what)
{
    // Past the end, mid() gives an empty view, so a format that breaks off early simply does not
    // match.
    return text.mid(at).startsWith(what, Qt::CaseInsensitive);
}

// The sections of a format, split at ";" outside quotes and escapes.
QStringList splitSections(const QString &formatText)
{
    // Quotes and backslashes stay in the sections, because the section parsers read them again. A
    // format of 0;"a;b" gives two sections, 0 and "a;b" with its quotes.
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < formatText.size(); ++i) {
        const QChar c = formatText[i];
        if (quoted) {
            current += c;
            quoted = c != u'"';
        } else if (c == u'"') {
            current += c;
            quoted = true;
        } else if (c == u'\\' && i + 1 < formatText.size()) {
            // The escaped character is copied along with its backslash, so an escaped ";" does not
            // split and an escaped quote does not open a quotation.
            current += c;
            current += formatText[++i];
        } else if (c == u';') {
            sections.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // Added even when empty, so there is at least one section and callers may read the first
    // without a check.
    sections.append(current);
    return sections;
}

// The kinds of placeholders a format holds, outside quotes and escapes.
struct FormatKinds
{
    bool number = false;
    bool date = false;
    bool text = false;
};

// Looks at the whole format, all sections together, and may set several flags at once. formatValue
// then decides by the value's type which kind wins.
FormatKinds kindsOf(QStringView formatText)
{
    FormatKinds kinds;
    for (qsizetype i = 0; i < formatText.size(); ++i) {
        const QChar c = formatText[i];
        if (c == u'"') {
            const qsizetype close = formatText.indexOf(u'"', i + 1);
            // The loop's own increment steps over the closing quote; without one, the rest of the
            // format counts as quoted and the scan ends.
            i = close < 0 ? formatText.size() : close;
            continue;
        }
        if (c == u'\\') {
            ++i;
            continue;
        }
        // Unquoted words count as well: "0 days" sets both number and date. For a numeric value
        // formatValue tests the number flag first, so the zero still acts as a digit placeholder
        // there.
        switch (c.toLower().unicode()) {
        case u'0':
        case u'#':
            kinds.number = true;
            break;
        case u'@':
        case u'&':
        case u'<':
        case u'>':
        case u'!':
            kinds.text = true;
            break;
        case u'd':
        case u'm':
        case u'y':
        case u'h':
        case u'n':
        case u's':
        case u'w':
        case u'q':
        case u'c':
            kinds.date = true;
            break;
        case u'a':
            // A lone "a" is plain text; it takes one of the three spellings that parseDateFormat
            // also knows. The two lists must stay the same.
            if (startsWithAt(formatText, i, u"am/pm") || startsWithAt(formatText, i, u"a/p")
                || startsWithAt(formatText, i, u"ampm"))
                kinds.date = true;
            break;
        case u't':
            // Fewer than five are literal text, as in parseDateFormat.
            if (startsWithAt(formatText, i, u"ttttt"))
                kinds.date = true;
            break;
        default:
            break;
        }
    }
    return kinds;
}

// Dates.

enum class DateField {
    Literal,
    Day,
    Weekday,
    WeekOfYear,
    Month,
    // Comes from "n", or from "m" and "mm" when the field before is an hour.
    Minute,
    Quarter,
    DayOfYear,
    Year,
    Hour,
    Second,
    Meridiem,
    GeneralDate,
    LongTime,
};

// One piece of a date format. For a field, width is the number of letters it took and selects its
// form: Day is a number at 1 or 2, a weekday name at 3 or 4, the short date at 5 and the long date
// at 6.
struct DateToken
{
    DateField field = DateField::Literal;
    int width = 0;
    QString text; // a literal; for the half of the day, the "am" form
    QString pm; // for the half of the day, the "pm" form
};

// Cuts the format into literals and fields in one pass from left to right, then goes over the
// fields again to tell minutes from months, which depends on the field before.
QList<DateToken> parseDateFormat(QStringView formatText)
{
    QList<DateToken> tokens;
    const auto literal = [&tokens](QStringView text) {
        // Neighbouring literal characters are joined into one token.
        if (!tokens.isEmpty() && tokens.last().field == DateField::Literal)
            tokens.last().text += text;
        else
            tokens.append({ DateField::Literal, 0, text.toString(), {} });
    };
    qsizetype i = 0;
    while (i < formatText.size()) {
        const QChar c = formatText[i];
        // Length of the run of the same letter from here on, in either case; it picks the field
        // and its width.
        qsizetype run = 1;
        while (i + run < formatText.size() && formatText[i + run].toLower() == c.toLower())
            ++run;
        const auto field = [&](DateField kind, qsizetype width) {
            // Consumes just the letters the field uses. The rest of a long run is read again as a
            // new field: seven "d" are a long date followed by a day number.
            tokens.append({ kind, int(width), {}, {} });
            i += width;
        };
        if (c == u'"') {
            qsizetype close = formatText.indexOf(u'"', i + 1);
            // An unclosed quotation runs to the end of the format; i then lands past the end and
            // the loop stops.
            if (close < 0)
                close = formatText.size();
            literal(formatText.mid(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (c == u'\\') {
            literal(formatText.mid(i + 1, 1));
            i += 2;
            continue;
        }
        // The three spellings must be tried before the single letters, or "a" would become a
        // literal and the "m" after it a month. The first two keep the format's own case, so
        // "am/pm" shows "pm" and "AM/PM" shows "PM".
        if (startsWithAt(formatText, i, u"am/pm")) {
            tokens.append({ DateField::Meridiem, 0, formatText.mid(i, 2).toString(),
                formatText.mid(i + 3, 2).toString() });
            i += 5;
            continue;
        }
        if (startsWithAt(formatText, i, u"a/p")) {
            tokens.append({ DateField::Meridiem, 0, formatText.mid(i, 1).toString(),
                formatText.mid(i + 2, 1).toString() });
            i += 3;
            continue;
        }
        if (startsWithAt(formatText, i, u"ampm")) {
            tokens.append({ DateField::Meridiem, 0, u"AM"_s, u"PM"_s });
            i += 4;
            continue;
        }
        switch (c.toLower().unicode()) {
        case u'd':
            field(DateField::Day, std::min<qsizetype>(run, 6));
            continue;
        case u'w':
            // One "w" is the day of the week, two are the week of the year; a third starts a new
            // field.
            field(
                run >= 2 ? DateField::WeekOfYear : DateField::Weekday, std::min<qsizetype>(run, 2));
            continue;
        case u'm':
            field(DateField::Month, std::min<qsizetype>(run, 4));
            continue;
        case u'q':
            field(DateField::Quarter, 1);
            continue;
        case u'y':
            // Three letters give a two-digit year followed by the day of the year, five a
            // four-digit year followed by the day of the year.
            if (run >= 4)
                field(DateField::Year, 4);
            else if (run >= 2)
                field(DateField::Year, 2);
            else
                field(DateField::DayOfYear, 1);
            continue;
        case u'h':
            field(DateField::Hour, std::min<qsizetype>(run, 2));
            continue;
        case u'n':
            field(DateField::Minute, std::min<qsizetype>(run, 2));
            continue;
        case u's':
            field(DateField::Second, std::min<qsizetype>(run, 2));
            continue;
        case u'c':
            field(DateField::GeneralDate, 1);
            continue;
        case u't':
            // A shorter run leaves the switch and is added as literal text, one letter at a time.
            if (run >= 5) {
                field(DateField::LongTime, 5);
                continue;
            }
            break;
        default:
            break;
        }
        literal(formatText.mid(i, 1));
        ++i;
    }
    // m and mm right after an hour are minutes ("hh:mm").
    DateField previous = DateField::Literal;
    // Literals are skipped, so the colon in "hh:mm" does not matter, but another field in between
    // does. In "mm/dd hh:mm" the first "mm" follows no hour and stays the month, while the second
    // becomes minutes. Three or more letters remain a month name.
    for (DateToken &token : tokens) {
        if (token.field == DateField::Literal)
            continue;
        if (token.field == DateField::Month && token.width <= 2 && previous == DateField::Hour)
            token.field = DateField::Minute;
        previous = token.field;
    }
    return tokens;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString fourDigitYear(int year)
{
    return QString::number(year).rightJustified(4, u'0');
}

// Midnight and noon both show as 12: hour 0 gives 12, 12 gives 12 and 13 gives 1.
int twelveHour(int hour)
{
    return hour % 12 == 0 ? 12 : hour % 12;
}

// Appends `n` in at least `width` digits, zeros in front. The named date
// formats write whole lists of dates: one string grows instead of a string
// per part.
void appendNumber(QString &text, int n, int width = 1)
{
    // The digit loop below needs n to be non-negative, since n % 10 would be negative too. QDate
    // has negative years, so the case can occur.
    if (n < 0) {
        text += QString::number(n).rightJustified(width, u'0');
        return;
    }
    // Room for the ten digits of the largest int.
    char16_t digits[12];
    int count = 0;
    // Runs at least once, so that zero yields the digit 0. The digits come out lowest first and
    // are appended in reverse below.
    do {
        digits[count++] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (int i = count; i < width; ++i)
        text += u'0';
    while (count > 0)
        text += QChar(digits[--count]);
}

// Fixed order and separators, independent of the system's locale: 5 March 2024 is "3/5/2024", and
// year 150 is written "0150".
void appendShortDate(QString &text, QDate date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    appendNumber(text, month);
    text += u'/';
    appendNumber(text, day);
    text += u'/';
    appendNumber(text, year, 4);
}

void appendLongTime(QString &text, QTime time)
{
    const int hour = time.hour();
    appendNumber(text, twelveHour(hour));
    text += u':';
    appendNumber(text, time.minute(), 2);
    text += u':';
    appendNumber(text, time.second(), 2);
    text += hour < 12 ? u" AM" : u" PM";
}

QString shortDate(QDate date)
{
    QString text;
    // The longest form with a four-digit year is "12/31/9999", ten characters.
    text.reserve(10);
    appendShortDate(text, date);
    return text;
}

QString longDate(QDate date)
{
    // Qt counts Monday as 1 and Sunday as 7, weekdayName counts Sunday as 1: 7 % 7 + 1 is 1, and
    // Monday becomes 2. The result reads "Tuesday, March 5, 2024".
    return weekdayName(date.dayOfWeek() % 7 + 1) + u", "_s + monthName(date.month()) + u' '
        + QString::number(date.day()) + u", "_s + fourDigitYear(date.year());
}

QString longTime(QTime time)
{
    QString text;
    // The longest form is "12:59:59 PM", eleven characters.
    text.reserve(11);
    appendLongTime(text, time);
    return text;
}

// The date, and the time when it is not midnight; the time alone on the zero date.
QString generalDate(QDate day, QTime time)
{
    // Worked out once and kept, since lists of dates come through here for each entry. The zero
    // date is tested before midnight, so zero date and midnight together show "12:00:00 AM" rather
    // than a date.
    static const QDate ZeroDay = zeroDate().date();
    if (day == ZeroDay)
        return longTime(time);
    // Compared in milliseconds: half a second past midnight still shows its time.
    if (time.msecsSinceStartOfDay() == 0)
        return shortDate(day);
    QString text;
    // Ten for the date, one for the blank and eleven for the time.
    text.reserve(22);
    appendShortDate(text, day);
    text += u' ';
    appendLongTime(text, time);
    return text;
}

QString generalDate(const QDateTime &date)
{
    return generalDate(date.date(), date.time());
}

// The day and the time of a date value as cDate reads them. A valid
// QDateTime gives its own: making a new local QDateTime of them, as cDate
// does, works the zone's offset out again (a mktime per date in lists of
// thousands).
struct DateParts
{
    QDate day;
    QTime time;
};

DateParts dateParts(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime) {
        // Reads the QDateTime inside the variant in place, without a copy; the type check above
        // makes the cast valid.
        const auto *date = static_cast<const QDateTime *>(value.constData());
        DateParts parts { date->date(), date->time() };
        // Tests the two parts and not QDateTime::isValid, so that a local time skipped by a
        // daylight-saving change still counts as a date. Anything else goes through cDate, which
        // raises an error for what it cannot convert.
        if (parts.day.isValid() && parts.time.isValid())
            return parts;
    }
    const QDateTime date = cDate(value);
    return { date.date(), date.time() };
}

// Writes the date token by token. The format is parsed anew at each call, which is why formatNamed
// answers the commonest named formats without coming here.
QString renderDate(const QDateTime &date, QStringView formatText)
{
    const QList<DateToken> tokens = parseDateFormat(formatText);
    // Has to be known before the first token is written: the half of the day usually follows the
    // hour it changes. A single such field switches each hour in the format to the twelve-hour
    // clock.
    const bool twelveHourClock = std::any_of(tokens.cbegin(), tokens.cend(),
        [](const DateToken &t) { return t.field == DateField::Meridiem; });
    const QDate day = date.date();
    const QTime time = date.time();
    const auto number
        = [](int n, int width) { return width >= 2 ? twoDigits(n) : QString::number(n); };
    QString result;
    for (const DateToken &token : tokens) {
        switch (token.field) {
        case DateField::Literal:
            result += token.text;
            break;
        case DateField::Day:
            // Widths 1 and 2 are the day number, 3 and 4 the weekday's short and full name, 5 the
            // short date and 6 the long date.
            switch (token.width) {
            case 1:
            case 2:
                result += number(day.day(), token.width);
                break;
            case 3:
            case 4:
                result += weekdayName(day.dayOfWeek() % 7 + 1, token.width == 3);
                break;
            case 5:
                result += shortDate(day);
                break;
            default:
                result += longDate(day);
                break;
            }
            break;
        case DateField::Weekday:
            result += QString::number(weekday(date));
            break;
        case DateField::WeekOfYear:
            result += QString::number(datePart(u"ww", date));
            break;
        case DateField::Month:
            if (token.width <= 2)
                result += number(day.month(), token.width);
            else
                result += monthName(day.month(), token.width == 3);
            break;
        case DateField::Minute:
            result += number(time.minute(), token.width);
            break;
        case DateField::Quarter:
            // Months 1 to 3 give 1; May gives (5 - 1) / 3 + 1 = 2.
            result += QString::number((day.month() - 1) / 3 + 1);
            break;
        case DateField::DayOfYear:
            result += QString::number(day.dayOfYear());
            break;
        case DateField::Year:
            // The two-digit form keeps its leading zero: 1905 shows "05".
            result += token.width == 4 ? fourDigitYear(day.year()) : twoDigits(day.year() % 100);
            break;
        case DateField::Hour:
            result += number(twelveHourClock ? twelveHour(time.hour()) : time.hour(), token.width);
            break;
        case DateField::Second:
            result += number(time.second(), token.width);
            break;
        case DateField::Meridiem:
            result += time.hour() < 12 ? token.text : token.pm;
            break;
        case DateField::GeneralDate:
            result += generalDate(date);
            break;
        case DateField::LongTime:
            result += longTime(time);
            break;
        }
    }
    return result;
}

// Numbers.

struct NumberItem
{
    // Comma exists just while a section is being parsed; by the end each one has been removed or
    // turned into a Literal.
    enum Kind { Literal, IntegerDigit, FractionDigit, Point, Percent, Comma };
    Kind kind;
    QChar placeholder; // "0" or "#"
    QString text;
};

// A number section ready for layout: its items in the order written, and the totals that must be
// known before the first digit can be placed. One parsed section can render different numbers.
struct NumberSection
{
    QList<NumberItem> items;
    int integerPlaceholders = 0;
    int firstIntegerZero = -1; // index among the integer placeholders of the first "0"
    int decimals = 0;
    bool grouping = false;
    int thousandsScale = 0; // divide by 1000 this many times
    // Each "%" multiplies the value by 100, besides being shown.
    int percents = 0;
    bool hasPoint = false;
};

// Works in two passes, because what a comma means depends on the placeholders after it, which are
// not known when it is read.
NumberSection parseNumberSection(QStringView text)
{
    NumberSection section;
    auto &items = section.items;
    const auto literal = [&items](QStringView s) {
        if (!items.isEmpty() && items.last().kind == NumberItem::Literal)
            items.last().text += s;
        else
            items.append({ NumberItem::Literal, QChar(), s.toString() });
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            qsizetype close = text.indexOf(u'"', i + 1);
            if (close < 0)
                close = text.size();
            literal(text.mid(i + 1, close - i - 1));
            i = close;
        } else if (c == u'\\') {
            literal(text.mid(i + 1, 1));
            ++i;
        } else if (c == u'0' || c == u'#') {
            // The first point divides the placeholders: those after it count as decimals and set
            // the rounding.
            if (section.hasPoint) {
                items.append({ NumberItem::FractionDigit, c, {} });
                ++section.decimals;
            } else {
                // Just the first "0" is recorded, since each integer place to its right has to
                // show a digit, even one written "#". "#0#" records index 1 of 3 and so shows at
                // least two digits.
                if (c == u'0' && section.firstIntegerZero < 0)
                    section.firstIntegerZero = section.integerPlaceholders;
                items.append({ NumberItem::IntegerDigit, c, {} });
                ++section.integerPlaceholders;
            }
        } else if (c == u'.' && !section.hasPoint) {
            // Later points, and commas after this one, are treated as literal text.
            section.hasPoint = true;
            items.append({ NumberItem::Point, c, {} });
        } else if (c == u',' && !section.hasPoint) {
            items.append({ NumberItem::Comma, c, {} });
        } else if (c == u'%') {
            ++section.percents;
            items.append({ NumberItem::Percent, c, {} });
        } else {
            literal(text.mid(i, 1));
        }
    }
    // A comma between integer placeholders groups thousands; right after the last
    // one it scales by a thousand; before any it is plain text.
    for (qsizetype i = 0; i < items.size();) {
        if (items[i].kind != NumberItem::Comma) {
            ++i;
            continue;
        }
        const auto isIntegerDigit
            = [](const NumberItem &item) { return item.kind == NumberItem::IntegerDigit; };
        // The search covers the whole section on either side, not just the neighbours. "#,##0"
        // groups; "0,," scales by a thousand twice; in "0,.0" the comma has no integer placeholder
        // after it, so it scales as well.
        const bool digitBefore = std::any_of(items.cbegin(), items.cbegin() + i, isIntegerDigit);
        const bool digitAfter = std::any_of(items.cbegin() + i + 1, items.cend(), isIntegerDigit);
        if (digitBefore && digitAfter) {
            section.grouping = true;
            items.remove(i);
        } else if (digitBefore) {
            ++section.thousandsScale;
            items.remove(i);
        } else {
            items[i] = { NumberItem::Literal, QChar(), u","_s };
            ++i;
        }
    }
    return section;
}

// The magnitude as the section shows it, before it is laid out.
DecimalNumber scaledAndRounded(const NumberSection &section, const DecimalNumber &magnitude)
{
    // Shared by renderNumber and the zero test in formatNumber, so that both see the same value.
    // Scaling comes before rounding: 0.1256 under "0.0%" becomes 12.56 and then 12.6, and 1234567
    // under "0," becomes 1234.567 and then 1235.
    return magnitude.shifted(2 * section.percents - 3 * section.thousandsScale)
        .rounded(section.decimals);
}

// Lays out one number by one section. The number's own sign is dropped; a minus appears when the
// caller asks for it, and it goes before any leading literal: -5 under "$0.00" is "-$5.00".
QString renderNumber(const NumberSection &section, const DecimalNumber &magnitude, bool minus)
{
    const DecimalNumber value = scaledAndRounded(section, magnitude.abs());
    QString integer = value.integerDigits();
    // Places from the first "0" rightwards must be filled: "000" shows 7 as "007". With "#" alone
    // the minimum is 0, and a value below 1 has no integer digits at all, so "#.##" shows 0.5 as
    // ".5".
    const int minimumDigits
        = section.firstIntegerZero < 0 ? 0 : section.integerPlaceholders - section.firstIntegerZero;
    if (integer.size() < minimumDigits)
        integer = integer.rightJustified(minimumDigits, u'0');
    const QString fraction = value.fractionDigits(section.decimals);

    QString result = minus ? u"-"_s : QString();
    const qsizetype count = integer.size();
    // Appends the digit whose place, counted from the right, is q.
    const auto appendDigit = [&](qsizetype q) {
        result += integer[count - 1 - q];
        // The separator follows a digit with a multiple of three digits still to come: in 1234567
        // it is written after place 6 and after place 3, giving 1,234,567.
        if (section.grouping && q > 0 && q % 3 == 0)
            result += u',';
    };
    const auto appendDigitsFrom = [&](qsizetype q) {
        // Writes nothing when the number has no digit at place q or above.
        for (qsizetype k = count - 1; k >= q; --k)
            appendDigit(k);
    };
    // Trailing zeros at "#" places of the fraction are not shown.
    QList<QChar> fractionPlaceholders;
    for (const NumberItem &item : section.items) {
        if (item.kind == NumberItem::FractionDigit)
            fractionPlaceholders.append(item.placeholder);
    }
    // Trimming stops at a "0" placeholder or a digit other than zero: 1.5 under "0.0##" has the
    // fraction 500 and shows one decimal, while "0.#0" keeps both of its places.
    qsizetype shownDecimals = section.decimals;
    while (shownDecimals > 0 && fractionPlaceholders[shownDecimals - 1] == u'#'
        && fraction[shownDecimals - 1] == u'0')
        --shownDecimals;

    int integerIndex = 0;
    int fractionIndex = 0;
    for (const NumberItem &item : section.items) {
        switch (item.kind) {
        case NumberItem::Literal:
            result += item.text;
            break;
        case NumberItem::IntegerDigit: {
            const qsizetype place = section.integerPlaceholders - 1 - integerIndex;
            // The first placeholder also takes the digits that have no placeholder of their own.
            // 12345 under "0-00" writes 123 at the first place, then the dash, then 4 and 5:
            // "123-45". Later places beyond the number's digits stay empty.
            if (integerIndex == 0)
                appendDigitsFrom(place);
            else if (place < count)
                appendDigit(place);
            ++integerIndex;
            break;
        }
        case NumberItem::Point:
            // A format that starts with the point still shows the whole part: 12.5 under ".00" is
            // "12.50".
            if (section.integerPlaceholders == 0)
                appendDigitsFrom(0);
            // The point is written even when all decimals after it were trimmed: 5 under "0.##" is
            // "5.".
            result += u'.';
            break;
        case NumberItem::FractionDigit:
            if (fractionIndex < shownDecimals)
                result += fraction[fractionIndex];
            ++fractionIndex;
            break;
        case NumberItem::Percent:
            result += u'%';
            break;
        // parseNumberSection leaves no such item behind; the case completes the switch.
        case NumberItem::Comma:
            break;
        }
    }
    return result;
}

// Picks a section by sign: the first for positive values, the second for negative ones, the third
// for zero. A section that is absent or empty falls back to the first.
QString formatNumber(const DecimalNumber &number, const QString &formatText)
{
    const QStringList sections = splitSections(formatText);
    const auto usable
        = [&sections](int index) { return index < sections.size() && !sections[index].isEmpty(); };
    const NumberSection first = parseNumberSection(sections[0]);
    const bool negative = number.isNegative();
    int index = 0;
    if (number.isZero() && usable(2))
        index = 2;
    else if (negative && usable(1))
        index = 1;
    const NumberSection chosen = index == 0 ? first : parseNumberSection(sections[index]);
    // A value that the chosen section shows as zero is shown as zero.
    if (!number.isZero() && scaledAndRounded(chosen, number.abs()).isZero()) {
        if (usable(2))
            return renderNumber(parseNumberSection(sections[2]), DecimalNumber(), false);
        return renderNumber(first, DecimalNumber(), false);
    }
    // A minus is added when a negative number has to use the first section. A section of its own
    // supplies its own marks: -1234.5 under the Currency pattern is "($1,234.50)".
    return renderNumber(chosen, number, negative && index == 0);
}

// Texts.

QString formatString(const QString &value, const QString &formatText)
{
    const QStringList sections = splitSections(formatText);
    // An empty text takes the second section where there is one, even if that section is itself
    // empty.
    const QString section = value.isEmpty() && sections.size() >= 2 ? sections[1] : sections[0];

    struct Item
    {
        bool placeholder;
        QChar c; // "@" or "&" for a placeholder
        QString text;
    };
    QList<Item> items;
    // The case applies to the whole text wherever its mark stands; if both marks occur, the last
    // one wins.
    bool lower = false;
    bool upper = false;
    bool leftToRight = false;
    qsizetype placeholders = 0;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            qsizetype close = section.indexOf(u'"', i + 1);
            if (close < 0)
                close = section.size();
            items.append({ false, QChar(), section.mid(i + 1, close - i - 1) });
            i = close;
        } else if (c == u'\\') {
            items.append({ false, QChar(), section.mid(i + 1, 1) });
            ++i;
        } else if (c == u'@' || c == u'&') {
            items.append({ true, c, {} });
            ++placeholders;
        } else if (c == u'<') {
            lower = true;
            upper = false;
        } else if (c == u'>') {
            upper = true;
            lower = false;
        } else if (c == u'!') {
            leftToRight = true;
        } else {
            items.append({ false, QChar(), QString(c) });
        }
    }
    // Changed before the length is taken, since upper case can lengthen a text: "ß" becomes "SS".
    const QString text = lower ? value.toLower() : upper ? value.toUpper() : value;
    const qsizetype length = text.size();
    QString result;
    // With no placeholders the whole text comes first and the literals follow it, so ">" alone
    // simply gives upper case.
    if (placeholders == 0) {
        result = text;
        for (const Item &item : std::as_const(items))
            result += item.text;
        return result;
    }
    // Placeholder j takes character j (from the left) or j - (placeholders - length).
    const qsizetype offset = leftToRight ? 0 : length - placeholders;
    qsizetype j = 0;
    for (const Item &item : std::as_const(items)) {
        if (!item.placeholder) {
            result += item.text;
            continue;
        }
        const qsizetype at = j + offset;
        // Surplus characters are kept, not cut. "abcd" under "@@" has offset 2: "ab" is written
        // before the first placeholder, which then takes "c".
        if (!leftToRight && j == 0 && offset > 0)
            result += QStringView(text).left(offset);
        if (at >= 0 && at < length)
            result += text[at];
        else if (item.c == u'@')
            result += u' ';
        // Filled from the left, the surplus follows the last placeholder: "abcd" under "!@@" still
        // gives "abcd".
        if (leftToRight && j == placeholders - 1 && length > placeholders)
            result += QStringView(text).mid(placeholders);
        ++j;
    }
    return result;
}

// Values.

enum class ValueKind { Number, Date, Text, Other };

// Decided by the stored type. A text stays a text here even if it reads as a number or a date; the
// callers try those readings themselves.
ValueKind kindOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return ValueKind::Date;
    case QMetaType::QString:
        return ValueKind::Text;
    default:
        return isNumeric(value) ? ValueKind::Number : ValueKind::Other;
    }
}

DecimalNumber numberOf(const QVariant &value)
{
    const auto number = decimalOf(value);
    // raise does not return, so the optional below holds a value.
    if (!number)
        raise(ErrorNumber::TypeMismatch);
    return *number;
}

DecimalNumber numberOfDate(const QDateTime &date)
{
    // Read without a test, so the serial number must be finite: fromDouble gives nothing for
    // infinity or NaN.
    return *DecimalNumber::fromDouble(toSerial(date));
}

QString firstSection(const QString &formatText)
{
    // Dates use the first section; sections after it have no effect on them.
    return splitSections(formatText).constFirst();
}

// The format's own text for Null: its fourth section for a number, its second
// for a text; otherwise nothing.
QString formatNull(const QString &formatText, const FormatKinds &kinds)
{
    const QStringList sections = splitSections(formatText);
    if (kinds.text && sections.size() >= 2)
        return formatString(QString(), formatText);
    if (kinds.number && sections.size() >= 4)
        return renderNumber(parseNumberSection(sections[3]), DecimalNumber(), false);
    return QString();
}

// The order matters: formatNamed takes each kind up to ShortTime as a date format and the rest as
// number formats. A new date name belongs before GeneralNumber.
enum class Named {
    GeneralDate,
    LongDate,
    MediumDate,
    ShortDate,
    LongTime,
    MediumTime,
    ShortTime,
    GeneralNumber,
    Currency,
    Fixed,
    Standard,
    Percent,
    YesNo,
    TrueFalse,
    OnOff,
};

struct NamedFormat
{
    QStringView name; // its length known without counting
    Named kind;
    // Zero-terminated, as QString::fromUtf16 needs when it is given no length. It is empty for the
    // names that formatNamed answers without a pattern.
    const char16_t *pattern;
};

constexpr NamedFormat NamedFormats[] = {
    { u"General Date", Named::GeneralDate, u"c" },
    { u"Long Date", Named::LongDate, u"dddddd" },
    { u"Medium Date", Named::MediumDate, u"dd-mmm-yy" },
    { u"Short Date", Named::ShortDate, u"ddddd" },
    { u"Long Time", Named::LongTime, u"ttttt" },
    { u"Medium Time", Named::MediumTime, u"hh:nn AM/PM" },
    { u"Short Time", Named::ShortTime, u"hh:nn" },
    { u"General Number", Named::GeneralNumber, u"" },
    { u"Currency", Named::Currency, u"$#,##0.00;($#,##0.00)" },
    { u"Fixed", Named::Fixed, u"0.00" },
    { u"Standard", Named::Standard, u"#,##0.00" },
    { u"Percent", Named::Percent, u"0.00%" },
    { u"Yes/No", Named::YesNo, u"" },
    { u"True/False", Named::TrueFalse, u"" },
    { u"On/Off", Named::OnOff, u"" },
};

const NamedFormat *namedFormat(const QString &formatText)
{
    for (const NamedFormat &named : NamedFormats) {
        // Names of another length never match: a list of thousands of dates
        // asks for one name at every date.
        if (named.name.size() == formatText.size()
            && formatText.compare(named.name, Qt::CaseInsensitive) == 0)
            return &named;
    }
    // Tells formatValue to read the text as a pattern of its own; a match instead points into the
    // constant table and stays valid.
    return nullptr;
}

// Turns the value into a date or a number, whichever the name calls for, and applies the name's
// pattern. A text that cannot be read that way is returned unchanged instead of raising an error.
QString formatNamed(const QVariant &value, const NamedFormat &named)
{
    if (isNull(value))
        return QString();
    const ValueKind kind = kindOf(value);
    if (kind == ValueKind::Other)
        return value.toString();
    // The commonest cases, in lists of thousands of dates: no pattern to read.
    if (kind == ValueKind::Date) {
        switch (named.kind) {
        case Named::GeneralDate: {
            const DateParts parts = dateParts(value);
            return generalDate(parts.day, parts.time);
        }
        case Named::ShortDate:
            return shortDate(dateParts(value).day);
        case Named::LongTime:
            return longTime(dateParts(value).time);
        default:
            break;
        }
    }
    const QString pattern = QString::fromUtf16(named.pattern);
    // Relies on the order of Named. Numbers are taken as serial numbers, so 45356 under "Short
    // Date" is "3/5/2024"; one outside the valid dates raises "Overflow". A text is tried as a
    // date first and as a number second.
    if (named.kind <= Named::ShortTime) {
        QDateTime date;
        if (kind == ValueKind::Date) {
            date = cDate(value);
        } else if (kind == ValueKind::Number) {
            date = fromSerial(numberOf(value).toDouble());
        } else if (const auto parsed = parseDate(value.toString())) {
            date = *parsed;
        } else if (const auto number = readNumber(value.toString())) {
            date = fromSerial(number->toDouble());
        } else {
            return value.toString();
        }
        return renderDate(date, pattern);
    }
    DecimalNumber number;
    if (kind == ValueKind::Date) {
        // Under a number format a date stands for its serial number, with the time of day as the
        // fraction.
        number = numberOfDate(cDate(value));
    } else if (kind == ValueKind::Number) {
        number = numberOf(value);
    } else if (const auto parsed = readNumber(value.toString())) {
        number = *parsed;
    } else {
        return value.toString();
    }
    switch (named.kind) {
    case Named::GeneralNumber:
        return generalNumber(number);
    case Named::YesNo:
        // Any value other than zero counts as yes, negative ones and fractions included; the same
        // holds for the two kinds below.
        return number.isZero() ? u"No"_s : u"Yes"_s;
    case Named::TrueFalse:
        return number.isZero() ? u"False"_s : u"True"_s;
    case Named::OnOff:
        return number.isZero() ? u"Off"_s : u"On"_s;
    default:
        return formatNumber(number, pattern);
    }
}

// The common path of the public format() overloads. Names are looked up first, then Null and
// values of other types are dealt with; after that the value's type and the placeholders in the
// format choose the renderer.
QString formatValue(const QVariant &value, const QString &formatText)
{
    if (const NamedFormat *named = namedFormat(formatText))
        return formatNamed(value, *named);
    const FormatKinds kinds = kindsOf(formatText);
    // Null must be caught before the value's kind is asked for, since a format can have a section
    // of its own for it.
    if (isNull(value))
        return formatNull(formatText, kinds);
    const ValueKind kind = kindOf(value);
    if (kind == ValueKind::Other)
        return value.toString();
    if (formatText.isEmpty())
        return cStr(value);
    switch (kind) {
    case ValueKind::Number:
        // The value's own kind wins in a mixed format. One without any placeholders also goes to
        // formatNumber, which then shows its literal text.
        if (kinds.number || (!kinds.date && !kinds.text))
            return formatNumber(numberOf(value), formatText);
        if (kinds.date)
            return renderDate(fromSerial(numberOf(value).toDouble()), firstSection(formatText));
        return formatString(cStr(value), formatText);
    case ValueKind::Date:
        // The mirror of the number case: date placeholders win, and digit placeholders format the
        // serial number.
        if (kinds.date || (!kinds.number && !kinds.text))
            return renderDate(cDate(value), firstSection(formatText));
        if (kinds.number)
            return formatNumber(numberOfDate(cDate(value)), formatText);
        return formatString(cStr(value), formatText);
    case ValueKind::Text: {
        const QString text = value.toString();
        if (kinds.text)
            return formatString(text, formatText);
        // Not an else chain: when the text is no number, a format that also has date letters still
        // gets its try below. A text that fits none of them is returned as it is.
        if (kinds.number) {
            if (const auto number = readNumber(text))
                return formatNumber(*number, formatText);
        }
        if (kinds.date) {
            // Read as a date before it is tried as a serial number.
            if (const auto date = parseDate(text))
                return renderDate(*date, firstSection(formatText));
            if (const auto number = readNumber(text))
                return renderDate(fromSerial(number->toDouble()), firstSection(formatText));
        }
        return text;
    }
    case ValueKind::Other:
        break;
    }
    return value.toString();
}

} // namespace

QString format(const QVariant &value, const QString &formatText)
{
    return formatValue(value, formatText);
}

QString format(const Currency &amount, const QString &formatText)
{
    return formatValue(QVariant::fromValue(amount), formatText);
}

QString format(const QDateTime &date, const QString &formatText)
{
    // Tested with isValidDateTime, so a time skipped by a daylight-saving change is still
    // formatted; an invalid date is passed on as an empty variant.
    return formatValue(isValidDateTime(date) ? QVariant(date) : QVariant(), formatText);
}

QString formatGeneralDate(QDate day, QTime time)
{
    return generalDate(day, time);
}

// Counts the characters generalDate would write, without building the string. It repeats that
// function's branches and layouts, so a change to either must be made in both.
qsizetype generalDateSize(QDate day, QTime time)
{
    static const QDate ZeroDay = zeroDate().date();
    // Counts decimal digits, but at least width of them. It holds for values from zero up.
    const auto digits = [](int n, int width) {
        int count = 1;
        for (; n >= 10; n /= 10)
            ++count;
        return std::max(count, width);
    };
    // "h:nn:ss AM"
    const auto timeSize = [&digits](QTime at) { return digits(twelveHour(at.hour()), 1) + 9; };
    if (day == ZeroDay)
        return timeSize(time);
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    day.getDate(&year, &month, &dayOfMonth);
    // The sign of a negative year is beyond the digit count, so here the text is built and
    // measured.
    if (year < 0)
        return generalDate(day, time).size();
    // "m/d/yyyy"
    const qsizetype dateSize = digits(month, 1) + digits(dayOfMonth, 1) + digits(year, 4) + 2;
    if (time.msecsSinceStartOfDay() == 0)
        return dateSize;
    // One for the blank between the two. "3/5/2024 2:05:09 PM" counts 1 + 1 + 4 + 2 = 8 for the
    // date, 1 for the blank and 1 + 9 = 10 for the time: 19.
    return dateSize + 1 + timeSize(time);
}

} // namespace Vb
