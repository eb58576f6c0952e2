// SPDX-License-Identifier: GPL-2.0-or-later
#include "smartdateengine.h"

#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace SmartDateEngine {

namespace {

constexpr int BufferSize = 13;

// Dates are written and read here as days, never as moments of the local
// time zone: a key is handled without asking the system for its zone.
QString shortFormat(const QDate &date)
{
    const auto digits
        = [](int number, int width) { return QString::number(number).rightJustified(width, u'0'); };
    return digits(date.month(), 2) + u'-' + digits(date.day(), 2) + u'-' + digits(date.year(), 4);
}

QString longFormat(const QDate &date)
{
    return shortFormat(date) + u' ' + Vb::weekdayName(date.dayOfWeek() % 7 + 1, true);
}

enum class Unit { Days, Months, Years };

// The date moved by the count; months and years keep the day where the month
// has it and take the month's last day otherwise. Nothing when the result
// lies outside the dates the field can hold.
std::optional<QDate> moved(const QDate &date, Unit unit, int count, const Context &context)
{
    QDate result;
    switch (unit) {
    case Unit::Days:
        result = date.addDays(count);
        break;
    case Unit::Months:
        result = date.addMonths(count);
        break;
    case Unit::Years:
        result = date.addYears(count);
        break;
    }
    if (!result.isValid() || result < context.firstDate || result > context.lastDate)
        return std::nullopt;
    return result;
}

// The buffer and caret of one event.
class Entry
{
public:
    Entry(const QString &text, int caret)
        : buffer(text.left(BufferSize).leftJustified(BufferSize, u' '))
        , c(caret)
    {
        relative = at(12) == u'+' || at(12) == u'-';
    }

    QChar at(int position) const { return buffer.at(position - 1); }
    void set(int position, QChar ch) { buffer[position - 1] = ch; }
    bool isDigitAt(int position) const { return at(position).isDigit(); }
    void setBuffer(const QString &text)
    {
        buffer = text.left(BufferSize).leftJustified(BufferSize, u' ');
    }
    std::optional<QDate> date() const { return formsDate(QStringView(buffer).left(10)); }

    QString buffer;
    int c;
    bool relative = false;
};

void caretRules(Entry &entry, int code, Event event)
{
    int &c = entry.c;
    const bool left = (event == Event::KeyPress && code == FieldKeys::Backspace)
        || (event == Event::KeyDown && code == FieldKeys::Left);
    const bool right = event == Event::KeyDown && code == FieldKeys::Right;
    if (left) {
        if (c == 3 || c == 6 || c == 11)
            c -= 2;
        else if (c > 0)
            c -= 1;
    } else if (right) {
        if (c == 1 || c == 4)
            c += 2;
        else if (c == 9)
            c = entry.relative ? 11 : 9;
        else if (c != 14)
            c += 1;
    }
    if (c == 2 || c == 5)
        c += 1;
    else if (c == 10)
        c = entry.relative ? 11 : 9;
    else if (c >= 11 && c <= 13 && !entry.relative)
        c = 9;
    else if (c > 13)
        c = entry.relative ? 13 : 9;
}

// False for a digit typed where no digit goes: after the year, on a
// separator, after the count, or where a count goes outside a relative entry.
bool digitEntry(Entry &entry, int d, const QDateTime &now)
{
    const QChar digit = QChar(u'0' + d);
    int &c = entry.c;
    switch (c) {
    case 0:
        if (d == 0) {
            entry.set(1, u'0');
            c = 1;
            if (entry.at(2) == u'0')
                entry.set(2, u'1');
        } else if (d == 1) {
            entry.set(1, u'1');
            if (entry.isDigitAt(2) && entry.at(2) > u'2')
                entry.set(2, u'0');
            c = 1;
        } else {
            entry.set(1, u'0');
            entry.set(2, digit);
            c = 3;
        }
        if (entry.at(2) == u' ')
            entry.set(2, u'0');
        break;
    case 1:
        if (d == 0) {
            entry.set(1, u'1');
            entry.set(2, u'0');
        } else if (d <= 2 || entry.at(1) == u'1') {
            // A month of 13 or more stays as typed and is refused when the
            // field is left, never read as another month.
            entry.set(2, digit);
        } else {
            entry.set(1, u'0');
            entry.set(2, digit);
        }
        c = 3;
        break;
    case 3:
        if (d == 0) {
            entry.set(4, u'0');
            c = 4;
            if (entry.at(5) == u'0')
                entry.set(5, u'1');
        } else if (d <= 3) {
            entry.set(4, digit);
            c = 4;
        } else {
            entry.set(4, u'0');
            entry.set(5, digit);
            c = 6;
        }
        // The rest of the day and the year empty: the current year.
        if (entry.buffer.mid(4, 4) == QLatin1String(" -  ")) {
            entry.set(5, u'0');
            entry.set(6, u'-');
            const QString year = QString::number(now.date().year()).rightJustified(4, u'0');
            for (int i = 0; i < 4; ++i)
                entry.set(7 + i, year.at(i));
        }
        break;
    case 4:
        // The day as typed: one that the month does not have is refused when
        // the field is left, never by moving the digits that follow.
        entry.set(5, digit);
        c = 6;
        break;
    case 6:
        // A year typed anew: the digits typed are the year, so that 90 reads
        // as 1990 and 1990 as itself, not as digits laid over the year shown.
        entry.set(7, digit);
        for (int position = 8; position <= 10; ++position)
            entry.set(position, u' ');
        c = 7;
        break;
    case 7:
    case 8:
    case 9:
        entry.set(c + 1, digit);
        c += 1;
        break;
    case 12:
        if (!entry.relative)
            return false;
        entry.set(13, digit);
        c = 13;
        break;
    default:
        return false;
    }
    return true;
}

// A "/", "-", "." or "," typed just after a month or a day is the separator that
// follows it: a one-digit month or day gets its leading 0 and the caret goes
// on to the next part; on the separator's own place it is passed over.
// Elsewhere the two keep their meaning (the calendar, a relative entry).
bool separates(const Entry &entry)
{
    if (entry.relative)
        return false;
    switch (entry.c) {
    case 1:
    case 4:
        return entry.isDigitAt(entry.c);
    case 3:
    case 6:
        return entry.isDigitAt(entry.c - 1);
    default:
        return false;
    }
}

bool separator(Entry &entry)
{
    if (!separates(entry))
        return false;
    if (entry.c == 1 || entry.c == 4) {
        entry.set(entry.c + 1, entry.at(entry.c));
        entry.set(entry.c, u'0');
        entry.c += 2;
    }
    return true;
}

void setDate(Entry &entry, const QDate &date)
{
    entry.setBuffer(shortFormat(date));
    entry.relative = false;
}

// False, the entry unchanged, when the result lies outside the dates the
// field can hold.
bool relativeEntry(Entry &entry, int unit, const Context &context)
{
    const QDate base = entry.date().value_or(context.now.date());
    const int count = int(Vb::val(entry.buffer.mid(11)));
    std::optional<QDate> result;
    switch (unit) {
    case 'D':
        result = moved(base, Unit::Days, count, context);
        break;
    case 'W':
        result = moved(base, Unit::Days, count * 7, context);
        break;
    case 'M':
        result = moved(base, Unit::Months, count, context);
        break;
    default:
        result = moved(base, Unit::Years, count, context);
        break;
    }
    if (!result)
        return false;
    setDate(entry, *result);
    entry.c = 0;
    return true;
}

bool dateStep(Entry &entry, int direction, int shift, const Context &context)
{
    const QDate base = entry.date().value_or(context.now.date());
    std::optional<QDate> result;
    switch (shift) {
    case FieldKeys::ShiftMask:
        result = moved(base, Unit::Days, 7 * direction, context);
        break;
    case FieldKeys::CtrlMask:
        result = moved(base, Unit::Months, direction, context);
        break;
    case FieldKeys::ShiftMask | FieldKeys::CtrlMask:
        result = moved(base, Unit::Years, direction, context);
        break;
    default:
        result = moved(base, Unit::Days, direction, context);
        break;
    }
    if (!result)
        return false;
    setDate(entry, *result);
    return true;
}

void calendar(Entry &entry, const Context &context)
{
    if (!context.calendar)
        return;
    const QVariant value = valueOf(entry.buffer);
    const QDateTime defaultDate = value.isNull() ? context.now : value.toDateTime();
    if (const auto chosen = context.calendar(defaultDate, context.maxDate))
        setDate(entry, *chosen);
}

QString redisplay(const Entry &entry)
{
    if (entry.relative)
        return entry.buffer;
    const QString first = entry.buffer.left(10);
    // A year still being typed shows as typed: writing it out in full would
    // put the next digit in the wrong place.
    const bool wholeYear
        = std::all_of(first.cbegin() + 6, first.cend(), [](QChar c) { return c.isDigit(); });
    if (const auto date = formsDate(first); date && wholeYear)
        return longFormat(*date);
    return first;
}

} // namespace

QString emptyText()
{
    return u"  -  -    "_s;
}

QString zeroText()
{
    return u"00-00-0000"_s;
}

QDate noDate()
{
    return QDate(9999, 12, 31);
}

QDate firstDay()
{
    return QDate(1752, 9, 15);
}

std::optional<QDate> formsDate(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    // Month, day and year: one or two, one or two, and one to four digits,
    // with "-" or "/" between them.
    int parts[3] = {};
    int digits[3] = {};
    int part = 0;
    for (qsizetype i = from; i < to; ++i) {
        const QChar ch = text.at(i);
        if (ch >= u'0' && ch <= u'9') {
            if (++digits[part] > (part == 2 ? 4 : 2))
                return std::nullopt;
            parts[part] = parts[part] * 10 + (ch.unicode() - u'0');
        } else if ((ch == u'-' || ch == u'/') && part < 2 && digits[part] > 0) {
            ++part;
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || digits[2] == 0)
        return std::nullopt;
    const int year = digits[2] <= 2 ? Vb::windowYear(parts[2]) : parts[2];
    if (year < 100 || year > 9999)
        return std::nullopt;
    const QDate date(year, parts[0], parts[1]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString display(const QVariant &value)
{
    if (Vb::isNull(value) || !Vb::isDate(value))
        return emptyText();
    const QDate date = Vb::cDate(value).date();
    if (date == noDate())
        return zeroText();
    return longFormat(date);
}

QVariant valueOf(const QString &text)
{
    const QString first = text.left(10);
    if (const auto date = formsDate(first))
        return QDateTime(*date, QTime(0, 0));
    if (first == zeroText())
        return QDateTime(noDate(), QTime(0, 0));
    return QVariant();
}

QString validationMessage(const QString &text, const QDateTime &maxDate)
{
    const QString first = text.left(10);
    // A box never typed into holds no text at all: the empty date too.
    if (first.trimmed().isEmpty() || first == emptyText() || first == QLatin1String("  -  -  ")
        || first == zeroText() || first == QLatin1String("00-00-00"))
        return QString();
    const auto date = formsDate(first);
    if (!date || *date < firstDay())
        return u"Please enter a valid date."_s;
    if (*date > maxDate.date())
        return u"Please enter a date less than "_s + shortFormat(maxDate.date());
    return QString();
}

QString pasteRefusal(const QString &fieldName)
{
    const QString field
        = fieldName.isEmpty() ? u"this date field"_s : u"the field \"%1\""_s.arg(fieldName);
    return u"The text pasted is no date %1 can take.  Nothing was pasted."_s.arg(field);
}

bool isSeparatorKey(int code)
{
    return code == '/' || code == '-' || code == '.' || code == ',';
}

bool isSeparatorAt(const QString &text, int caret)
{
    return separates(Entry(text, caret));
}

FieldEdit handle(
    Event event, const QString &text, int caret, int key, int shift, const Context &context)
{
    Entry entry(text, caret);
    // A key that means nothing where it is typed, or a step out of the dates
    // the field can hold: the beep, and nothing else.
    const FieldEdit refused { text, caret, 0, true };
    const int code = FieldKeys::dateTimeKey(key, event == Event::KeyPress);

    int given = 0;
    if (event == Event::KeyDown) {
        switch (code) {
        case FieldKeys::Left:
        case FieldKeys::Right:
            caretRules(entry, code, event);
            break;
        case FieldKeys::Up:
        case FieldKeys::Down:
            if (!dateStep(entry, code == FieldKeys::Up ? 1 : -1, shift, context))
                return refused;
            break;
        case FieldKeys::Insert:
            given = code;
            break;
        case FieldKeys::Space:
            entry.setBuffer(zeroText());
            entry.relative = false;
            entry.c = 0;
            break;
        case FieldKeys::Delete:
            entry.setBuffer(emptyText());
            entry.relative = false;
            entry.c = 0;
            break;
        case 'C':
            setDate(entry, context.now.date());
            entry.c = 0;
            given = code;
            break;
        default:
            if (code >= '0' && code <= '9' && !digitEntry(entry, code - '0', context.now))
                return refused;
            break;
        }
    } else {
        if (isSeparatorKey(code) && context.newDate && separator(entry)) {
            const QString shown = redisplay(entry);
            return FieldEdit { shown, qBound(0, entry.c, int(shown.size())), 0, false };
        }
        switch (code) {
        case '/':
        case '?':
            calendar(entry, context);
            break;
        case FieldKeys::Enter:
        case FieldKeys::Escape:
            given = code;
            break;
        case '+':
        case '-':
            entry.set(12, QChar(code));
            entry.set(13, u' ');
            entry.c = 12;
            entry.relative = true;
            caretRules(entry, code, event);
            break;
        case 'D':
        case 'W':
        case 'M':
        case 'Y':
            if (!entry.relative || !relativeEntry(entry, code, context))
                return refused;
            caretRules(entry, code, event);
            break;
        default:
            // A character that means nothing here: a letter other than the
            // units of a relative entry, "." or "," away from a separator's
            // place, any other sign. Digits act as the key goes down, Space
            // and C too.
            if (code > FieldKeys::Space && !(code >= '0' && code <= '9') && code != 'C')
                return refused;
            // A click into a field that holds no date yet starts at its
            // beginning, where typing a date begins.
            if (code == 0
                && !std::any_of(entry.buffer.cbegin(), entry.buffer.cbegin() + 10,
                    [](QChar c) { return c.isDigit(); }))
                entry.c = 0;
            caretRules(entry, code, event);
            break;
        }
    }
    const QString shown = redisplay(entry);
    return FieldEdit { shown, qBound(0, entry.c, int(shown.size())), given, false };
}

} // namespace SmartDateEngine
