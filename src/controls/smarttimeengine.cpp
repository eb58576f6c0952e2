// SPDX-License-Identifier: GPL-2.0-or-later
#include "smarttimeengine.h"

#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace SmartTimeEngine {

namespace {

constexpr int BufferSize = 11;

QString timeFormat(const QTime &time)
{
    return Vb::format(QDateTime(Vb::zeroDate().date(), time), u"hh:nn:ss AM/PM"_s);
}

// The numeric value of a digit position; a blank counts 0.
int valueAt(const QString &buffer, int position)
{
    const QChar c = buffer.at(position - 1);
    return c.isDigit() ? c.digitValue() : 0;
}

void caretRules(int &c, int code, Event event)
{
    const bool left = (event == Event::KeyPress && code == FieldKeys::Backspace)
        || (event == Event::KeyDown && code == FieldKeys::Left);
    const bool right = event == Event::KeyDown && code == FieldKeys::Right;
    if (left) {
        if (c == 3 || c == 6 || c == 9)
            c -= 2;
        else if (c > 0)
            c -= 1;
    } else if (right) {
        if (c == 1 || c == 4 || c == 7)
            c += 2;
        else
            c += 1;
    }
    if (c == 2 || c == 5)
        c += 1;
    else if (c > 10)
        c = 10;
}

// Enters the digit at the caret; false when the caret's place refuses it.
bool digitEntry(QString &buffer, int &c, int d)
{
    const QChar digit = QChar(u'0' + d);
    const auto set = [&buffer](int position, QChar ch) { buffer[position - 1] = ch; };
    switch (c) {
    case 0:
        if (d == 0) {
            set(1, u'0');
            c = 1;
            if (buffer.at(1) == u'0')
                set(2, u'1');
            return true;
        }
        // A 1 only where the hour's second digit makes 10 to 12 of it: over
        // an hour 03 to 09 it is refused, 13 to 19 being no hours.
        if (d == 1 && valueAt(buffer, 2) < 3) {
            set(1, u'1');
            c = 1;
            return true;
        }
        return false;
    case 1:
        // After a first digit 1 only 0, 1 or 2; after a 0 any but 0.
        if (buffer.at(0) == u'0' ? d == 0 : (d > 2 && valueAt(buffer, 1) != 0))
            return false;
        set(2, digit);
        c = 3;
        return true;
    case 3:
    case 6:
        if (d > 5)
            return false;
        set(c + 1, digit);
        c += 1;
        return true;
    case 4:
    case 7:
        set(c + 1, digit);
        c += 2;
        return true;
    default:
        return false;
    }
}

} // namespace

QString emptyText()
{
    return u"  :  :   AM"_s;
}

QString zeroText()
{
    return u"00:00:00 AM"_s;
}

std::optional<QTime> formsTime(QStringView text)
{
    static const QRegularExpression shape(u"^(\\d{1,2}):(\\d{1,2}):(\\d{1,2}) (AM|PM)$"_s);
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    const int seconds = match.captured(3).toInt();
    if (hours > 12 || minutes > 59 || seconds > 59)
        return std::nullopt;
    const bool pm = match.captured(4) == QLatin1String("PM");
    return QTime((hours % 12) + (pm ? 12 : 0), minutes, seconds);
}

QString bufferOf(const QString &text)
{
    // A one-digit hour ("9:05:00 AM") gets its leading 0.
    QString buffer = text;
    if (Vb::rTrim(buffer).size() == 10 && buffer.at(1) == u':')
        buffer.prepend(u'0');
    return buffer.left(BufferSize).leftJustified(BufferSize, u' ');
}

QString display(const QVariant &value)
{
    if (Vb::isNull(value) || !Vb::isDate(value))
        return emptyText();
    const QDateTime time = Vb::cDate(value);
    if (time == Vb::zeroDate())
        return zeroText();
    return timeFormat(time.time());
}

QVariant valueOf(const QString &text)
{
    if (const auto time = formsTime(bufferOf(text)))
        return QDateTime(Vb::zeroDate().date(), *time);
    return QVariant();
}

QString textOf(const QString &text)
{
    if (const auto time = formsTime(bufferOf(text)))
        return timeFormat(*time);
    return emptyText();
}

bool isAcceptable(const QString &text)
{
    const QString buffer = bufferOf(text);
    return buffer == emptyText() || buffer == zeroText() || formsTime(buffer).has_value();
}

std::optional<QTime> typedTime(QStringView text)
{
    static const QRegularExpression figures(u"^(\\d{1,2})(\\d{2})\\s*(?:([ap])\\.?m?\\.?)?$"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed().toString();
    if (const QRegularExpressionMatch match = figures.match(trimmed); match.hasMatch()) {
        int hour = match.captured(1).toInt();
        const int minute = match.captured(2).toInt();
        const QString marker = match.captured(3).toLower();
        if (minute > 59)
            return std::nullopt;
        if (!marker.isEmpty()) {
            if (hour < 1 || hour > 12)
                return std::nullopt;
            hour = hour % 12 + (marker == u"p" ? 12 : 0);
        } else if (hour > 23) {
            return std::nullopt;
        }
        return QTime(hour, minute);
    }
    // Anything else the program reads as a time of day, without a date.
    const auto read = Vb::parseDate(trimmed);
    if (!read || read->date() != Vb::zeroDate().date())
        return std::nullopt;
    return read->time();
}

FieldEdit handle(Event event, const QString &text, int caret, int key, const QDateTime &now)
{
    QString buffer = bufferOf(text);
    int c = caret;
    const int code = FieldKeys::dateTimeKey(key, event == Event::KeyPress);

    int given = 0;
    bool refused = false;
    if (event == Event::KeyDown) {
        switch (code) {
        case FieldKeys::Left:
        case FieldKeys::Right:
            caretRules(c, code, event);
            break;
        case FieldKeys::Insert:
            given = code;
            break;
        case FieldKeys::Space:
            buffer = zeroText();
            c = 0;
            break;
        case FieldKeys::Delete:
            buffer = emptyText();
            c = 0;
            break;
        case 'A':
        case 'P':
            // The half of the day, wherever it is typed.
            buffer[9] = QChar(code);
            c = 10;
            given = code;
            break;
        case 'M':
            // Only after the half of the day's letter.
            refused = c != 10;
            if (!refused)
                buffer[10] = u'M';
            given = code;
            break;
        case 'C':
            buffer = timeFormat(now.time());
            c = 0;
            given = code;
            break;
        case FieldKeys::Home:
        case FieldKeys::End:
        case FieldKeys::Up:
        case FieldKeys::Down:
        case FieldKeys::PageUp:
        case FieldKeys::PageDown:
            refused = true;
            break;
        default:
            // Any other key types its character, if any, on key-press.
            if (code < '0' || code > '9')
                return FieldEdit { text, caret, 0, false };
            refused = !digitEntry(buffer, c, code - '0');
            break;
        }
    } else if (code == FieldKeys::Enter || code == FieldKeys::Escape) {
        given = code;
    } else {
        // The characters of the keys the key-down took, or refused, change
        // nothing more; any other has no place in a time.
        const bool taken = (code >= '0' && code <= '9') || code == 'A' || code == 'P' || code == 'M'
            || code == 'C' || code == FieldKeys::Space;
        if (taken)
            return FieldEdit { text, caret, 0, false };
        refused = code > FieldKeys::Space;
        if (!refused)
            caretRules(c, code, event);
    }
    // Every event ends showing the buffer, a time in its format, and the
    // caret at its place; a refused key changes nothing else.
    if (refused) {
        buffer = bufferOf(text);
        c = caret;
    }
    QString shown = buffer;
    if (const auto time = formsTime(buffer))
        shown = timeFormat(*time);
    return FieldEdit { shown, qBound(0, c, int(shown.size())), given, refused };
}

std::optional<FieldEdit> insert(
    const QString &text, int caret, QStringView inserted, const QDateTime &now)
{
    if (const auto time = formsTime(bufferOf(inserted.trimmed().toString().toUpper())))
        return FieldEdit { timeFormat(*time), 0, 0, false };
    // The caret first goes where a click there puts it.
    FieldEdit edit = handle(Event::KeyPress, text, caret, 0, now);
    for (const QChar typed : inserted) {
        const char16_t c = typed.toUpper().unicode();
        const bool confirms
            = (c == u':' && (edit.caret == 3 || edit.caret == 6)) || (c == u' ' && edit.caret == 9);
        if (confirms || c < FieldKeys::Space)
            continue;
        // A letter or figure is its key down and its character; any other
        // character has no key of its own here.
        const bool key = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u' ';
        if (key) {
            edit = handle(Event::KeyDown, edit.text, edit.caret, int(c), now);
            if (edit.beep)
                return std::nullopt;
        }
        edit = handle(Event::KeyPress, edit.text, edit.caret, int(c), now);
        if (edit.beep)
            return std::nullopt;
    }
    edit.keyCode = 0;
    return edit;
}

} // namespace SmartTimeEngine
