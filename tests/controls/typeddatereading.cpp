// SPDX-License-Identifier: GPL-2.0-or-later
#include "typeddatereading.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace TypedDateReading {

namespace {

const QString Empty = u"  -  -    "_s;
const QDate FirstDay(1752, 9, 15);
const QDate LastDay(9999, 12, 31);

// Month, day and year as typed: one or two digits, one or two, one to four,
// with "-" or "/" between; a year of one or two digits is 2000 to 2029 or
// 1930 to 1999.
std::optional<QDate> dateOf(QString text)
{
    text = text.trimmed();
    text.replace(u'/', u'-');
    const QStringList parts = text.split(u'-');
    if (parts.size() != 3)
        return std::nullopt;
    const int widths[] = { 2, 2, 4 };
    for (int i = 0; i < 3; ++i) {
        const QString &part = parts.at(i);
        if (part.isEmpty() || part.size() > widths[i]
            || !std::all_of(
                part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
    }
    int year = parts.at(2).toInt();
    if (parts.at(2).size() <= 2)
        year += year < 30 ? 2000 : 1900;
    const QDate date(year, parts.at(0).toInt(), parts.at(1).toInt());
    if (year < 100 || !date.isValid())
        return std::nullopt;
    return date;
}

QString written(const QDate &date)
{
    return date.toString(u"MM-dd-yyyy"_s);
}

struct Typed
{
    QString before;
    int caret = 0;
    QString after;
};

class Reading
{
public:
    Reading(Field field, const Start &start)
        : m_field(field)
        , m_start(start)
        , m_taken(start.held)
    {
        m_text = (start.held.isValid() ? written(start.held) : Empty).leftJustified(13, u' ');
    }

    void step(const KeyStep &step);
    Outcome leave() const;

private:
    QChar at(int position) const { return m_text.at(position - 1); }
    void set(int position, QChar c) { m_text[position - 1] = c; }
    bool relative() const { return at(12) == u'+' || at(12) == u'-'; }
    bool digitAt(int position) const { return at(position).isDigit(); }
    QString entry(const QString &text) const
    {
        const bool rel = text.at(11) == u'+' || text.at(11) == u'-';
        return text.left(rel ? 13 : 10);
    }
    // The text the field shows, as the next key reads it.
    void shown()
    {
        if (!relative())
            m_text = m_text.left(10);
        m_text = m_text.leftJustified(13, u' ');
        const int length = m_field == Field::Picker ? (relative() ? 13 : 10)
            : relative()                            ? 13
            : (dateOf(m_text.left(10)) && digitAt(7) && digitAt(8) && digitAt(9) && digitAt(10))
            ? 14
            : 10;
        m_caret = qBound(0, m_caret, length);
    }
    int caret() const
    {
        if (m_field == Field::Picker && m_text.left(10) == Empty)
            return 0;
        return m_all ? 0 : m_caret;
    }
    // A picker showing no date (blank, or the zero date a space gives) is
    // typed into as an empty one.
    void pickerReads()
    {
        if (m_field == Field::Picker && noDate(m_text.left(10)))
            m_text = Empty.leftJustified(13, u' ');
    }
    void endTyping()
    {
        m_newDate = false;
        m_typed.clear();
    }
    void caretRules(bool left, bool right);
    bool digit(int d);
    void character(QChar c);
    bool step(int direction, int unit);
    bool moveBy(int sign, int count, QChar unit);
    void setDate(const QDate &date) { m_text = written(date).leftJustified(13, u' '); }
    // A picker takes a date shown whole as it is typed; a digit only once
    // the caret reached the year's end.
    void pickerTakes(bool typedDigit)
    {
        if (m_field != Field::Picker)
            return;
        const QString first = m_text.left(10);
        if (noDate(first)) {
            if (!typedDigit)
                m_taken = QDate();
            return;
        }
        static const QRegularExpression whole(u"^\\d\\d-\\d\\d-\\d{4}$"_s);
        const auto date = dateOf(first);
        if (whole.match(first).hasMatch() && date && *date >= FirstDay
            && (!typedDigit || m_caret >= 9))
            m_taken = *date;
    }
    static bool noDate(const QString &first)
    {
        if (!std::any_of(first.begin(), first.end(), [](QChar c) { return c.isDigit(); }))
            return true;
        static const QRegularExpression zero(u"^00-00-(0000|00)$"_s);
        return zero.match(first.trimmed()).hasMatch();
    }

    Field m_field;
    Start m_start;
    QString m_text;
    int m_caret = 0;
    bool m_all = false;
    bool m_newDate = false;
    bool m_separated = false;
    QList<Typed> m_typed;
    QDate m_taken; // a picker's value as the keys leave it
};

void Reading::caretRules(bool left, bool right)
{
    int &c = m_caret;
    const bool rel = relative();
    if (left) {
        if (c == 3 || c == 6 || c == 11)
            c -= 2;
        else if (c > 0)
            c -= 1;
    } else if (right) {
        if (c == 1 || c == 4)
            c += 2;
        else if (c == 9)
            c = rel ? 11 : 9;
        else if (c != 14)
            c += 1;
    }
    if (c == 2 || c == 5)
        c += 1;
    else if (c == 10)
        c = rel ? 11 : 9;
    else if (c >= 11 && c <= 13 && !rel)
        c = 9;
    else if (c > 13)
        c = rel ? 13 : 9;
}

// A digit going down: false when it has no place at the caret.
bool Reading::digit(int d)
{
    const QString before = m_text;
    const int caretBefore = caret();
    const bool starts = m_all
        || !std::any_of(m_text.begin(), m_text.begin() + 10, [](QChar c) { return c.isDigit(); });
    if (m_all)
        m_text = Empty.leftJustified(13, u' ');
    int c = m_all ? 0 : caret();
    const QChar ch(u'0' + d);
    switch (c) {
    case 0:
        if (d == 0) {
            set(1, u'0');
            if (at(2) == u'0')
                set(2, u'1');
            c = 1;
        } else if (d == 1) {
            set(1, u'1');
            if (digitAt(2) && at(2) > u'2')
                set(2, u'0');
            c = 1;
        } else {
            set(1, u'0');
            set(2, ch);
            c = 3;
        }
        if (at(2) == u' ')
            set(2, u'0');
        break;
    case 1:
        if (d == 0) {
            set(1, u'1');
            set(2, u'0');
        } else if (d <= 2 || at(1) == u'1') {
            set(2, ch);
        } else {
            set(1, u'0');
            set(2, ch);
        }
        c = 3;
        break;
    case 3:
        if (d == 0) {
            set(4, u'0');
            if (at(5) == u'0')
                set(5, u'1');
            c = 4;
        } else if (d <= 3) {
            set(4, ch);
            c = 4;
        } else {
            set(4, u'0');
            set(5, ch);
            c = 6;
        }
        if (m_text.mid(4, 4) == u" -  "_s)
            m_text.replace(4, 6, u"0-"_s + QString::number(m_start.today.year()));
        break;
    case 4:
        set(5, ch);
        c = 6;
        break;
    case 6:
        m_text.replace(6, 4, QString(ch) + u"   "_s);
        c = 7;
        break;
    case 7:
    case 8:
    case 9:
        set(c + 1, ch);
        c += 1;
        break;
    case 12:
        if (!relative()) {
            m_text = before;
            return false;
        }
        set(13, ch);
        c = 13;
        break;
    default:
        m_text = before;
        return false;
    }
    if (starts) {
        m_newDate = true;
        m_separated = false;
    }
    m_all = false;
    m_caret = c;
    shown();
    m_typed.append(Typed { before, caretBefore, m_text });
    return true;
}

bool Reading::moveBy(int sign, int count, QChar unit)
{
    const QDate base = dateOf(m_text.left(10)).value_or(m_start.today);
    QDate moved;
    switch (unit.unicode()) {
    case 'D':
        moved = base.addDays(sign * count);
        break;
    case 'W':
        moved = base.addDays(7 * sign * count);
        break;
    case 'M':
        moved = base.addMonths(sign * count);
        break;
    default:
        moved = base.addYears(sign * count);
        break;
    }
    if (!moved.isValid() || moved < FirstDay || moved > LastDay)
        return false;
    setDate(moved);
    return true;
}

void Reading::character(QChar typed)
{
    pickerReads();
    const QChar c = typed.toUpper();
    if (c.isDigit()) {
        if (digit(c.digitValue())) {
            caretRules(false, false);
            shown();
            pickerTakes(true);
        }
        return;
    }
    if (c == u' ' || c == u'C') {
        // Acts as the key goes down: the zero date, or today.
        m_text = (c == u' ' ? u"00-00-0000"_s : written(m_start.today)).leftJustified(13, u' ');
        m_caret = 0;
        m_all = false;
        endTyping();
        shown();
        caretRules(false, false); // the character that follows
        pickerTakes(false);
        return;
    }
    const bool separatorKey = c == u'/' || c == u'-' || c == u'.' || c == u',';
    const int at0 = caret();
    const bool separatorPlace = !relative()
        && (((at0 == 1 || at0 == 4) && digitAt(at0))
            || ((at0 == 3 || at0 == 6) && digitAt(at0 - 1)));
    if (separatorKey && m_newDate && separatorPlace && (at0 <= 3 || m_separated)) {
        const QString before = m_text;
        m_caret = at0;
        if (at0 == 1 || at0 == 4) {
            set(at0 + 1, at(at0));
            set(at0, u'0');
            m_caret += 2;
        }
        if (at0 <= 3)
            m_separated = true;
        m_all = false;
        shown();
        m_typed.append(Typed { before, at0, m_text });
        pickerTakes(false);
        return;
    }
    if (c == u'/') {
        // The calendar, closed without a choice: the caret stays.
        endTyping();
        pickerTakes(false);
        return;
    }
    if (c == u'+' || c == u'-') {
        set(12, c);
        set(13, u' ');
        m_caret = 12;
        m_all = false;
        endTyping();
        shown();
        pickerTakes(false);
        return;
    }
    if ((c == u'D' || c == u'W' || c == u'M' || c == u'Y') && relative()) {
        const int sign = at(12) == u'+' ? 1 : -1;
        const int count = digitAt(13) ? at(13).digitValue() : 0;
        if (!moveBy(sign, count, c))
            return; // refused: the beep
        m_caret = 0;
        m_all = false;
        endTyping();
        shown();
        pickerTakes(false);
        return;
    }
    // Anything else means nothing here: the beep, nothing changes.
}

bool Reading::step(int direction, int unit)
{
    m_caret = caret();
    if (!moveBy(direction, 1, QChar(unit)))
        return false;
    endTyping();
    shown();
    m_all = false;
    pickerTakes(false);
    return true;
}

void Reading::step(const KeyStep &key)
{
    pickerReads();
    switch (key.kind) {
    case KeyStep::Type:
        character(key.text.at(0));
        break;
    case KeyStep::Paste:
        for (const QChar c : key.text) {
            if (c.unicode() >= 32)
                character(c);
        }
        break;
    case KeyStep::SelectAll:
        m_all = true;
        break;
    case KeyStep::Home:
    case KeyStep::End:
        // A date field's own caret keys are the arrows; a picker's line
        // takes Home and End.
        if (m_field == Field::Picker) {
            m_all = false;
            m_caret = key.kind == KeyStep::Home ? 0 : (relative() ? 13 : 10);
        }
        break;
    case KeyStep::Left:
    case KeyStep::Right: {
        const int before = caret();
        m_caret = before;
        caretRules(key.kind == KeyStep::Left, key.kind == KeyStep::Right);
        if (m_caret != before)
            m_all = false;
        endTyping();
        shown();
        pickerTakes(false);
        break;
    }
    case KeyStep::Backspace:
        if (!m_typed.isEmpty() && entry(m_typed.last().after) == entry(m_text)) {
            const Typed last = m_typed.takeLast();
            // Taking back a key that left the text as it was changes
            // nothing: the selection stays.
            if (last.before != m_text || last.caret != caret())
                m_all = false;
            m_text = last.before;
            m_caret = last.caret;
            shown();
        } else {
            const int before = caret();
            m_caret = before;
            caretRules(true, false);
            if (m_caret != before)
                m_all = false;
            endTyping();
            shown();
        }
        pickerTakes(false);
        break;
    case KeyStep::Delete:
        m_text = Empty.leftJustified(13, u' ');
        m_caret = 0;
        m_all = false;
        endTyping();
        if (m_field == Field::Picker)
            m_taken = QDate();
        break;
    case KeyStep::Up:
    case KeyStep::Down:
        step(key.kind == KeyStep::Up ? 1 : -1, 'D');
        break;
    }
}

Outcome Reading::leave() const
{
    const QString first = m_text.left(10);
    const QDate kept = m_field == Field::Picker ? m_taken : m_start.held;
    if (m_field == Field::Picker && noDate(first))
        return Outcome { false, QDate() };
    if (first.trimmed().isEmpty() || first == Empty)
        return Outcome { false, QDate() };
    if (first == u"00-00-0000"_s)
        return Outcome { false, m_field == Field::Picker ? QDate() : LastDay };
    const auto date = dateOf(first);
    if (!date || *date < FirstDay || *date > m_start.maxDate)
        return Outcome { true, kept };
    return Outcome { false, *date };
}

} // namespace

Outcome read(Field field, const KeySequence &keys, const Start &start)
{
    Reading reading(field, start);
    for (const KeyStep &key : keys)
        reading.step(key);
    return reading.leave();
}

} // namespace TypedDateReading
