// SPDX-License-Identifier: GPL-2.0-or-later
#include "typeddatereading.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <array>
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
        if (start.caret >= 0) {
            // An empty picker is typed into from its beginning.
            const bool empty = field == Field::Picker && !start.held.isValid();
            m_caret = empty ? 0 : start.caret;
            m_selected = empty ? 0 : start.selected;
        } else if (field == Field::Picker && start.held.isValid()) {
            m_selected = 2;
        }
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
    // The date text as the field reads it when left: a part typed short
    // is its one digit.
    QString finished() const
    {
        QString text = m_text;
        if (m_short > 0 && text.at(m_short - 1).isDigit()
            && (text.at(m_short).isDigit() || text.at(m_short) == u' ')) {
            text[m_short] = text.at(m_short - 1);
            text[m_short - 1] = u'0';
        }
        return text;
    }
    // Whether leaving with `first` (the date's ten characters) is refused.
    bool refuses(const QString &first) const;
    void paste(const QString &text);
    // What one character typed means.
    void meaning(QChar typed);
    void separate(int at0);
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
    // Characters selected from the caret: a picker entered holding a date
    // has its month selected.
    int m_selected = 0;
    bool m_newDate = false;
    bool m_separated = false;
    QList<Typed> m_typed;
    QDate m_taken; // a picker's value as the keys leave it
    // The place of a month's or day's second digit while only its first is
    // typed: the part is that digit alone if the field is left now.
    int m_short = -1;
    bool m_shortTyped = false; // the character under way typed such a digit
    bool m_refusedKey = false; // a key of the paste under way beeped or asked for the calendar
    bool m_told = false; // a paste was refused with a word
};

// Where the caret goes, by the caret it starts from (0 to 14): the arrows
// and Backspace pass over the separators and the blank before a relative
// entry; then the caret rests on a digit's place, or on the sign or count
// of a relative entry.
void Reading::caretRules(bool left, bool right)
{
    static constexpr std::array<int, 15> afterLeft { 0, 0, 1, 1, 3, 4, 4, 6, 7, 8, 9, 9, 11, 12,
        13 };
    static constexpr std::array<int, 15> afterRight { 1, 3, 3, 4, 6, 6, 7, 8, 9, 9, 11, 12, 13, 14,
        14 };
    static constexpr std::array<int, 15> restsPlain { 0, 1, 3, 3, 4, 6, 6, 7, 8, 9, 9, 9, 9, 9, 9 };
    static constexpr std::array<int, 15> restsRelative { 0, 1, 3, 3, 4, 6, 6, 7, 8, 9, 11, 11, 12,
        13, 13 };
    const bool rel = relative();
    int place = qBound(0, m_caret, 14);
    if (left)
        place = afterLeft.at(place);
    else if (right)
        place = place == 9 && rel ? 11 : afterRight.at(place);
    m_caret = (rel ? restsRelative : restsPlain).at(place);
}

// A digit going down: false when it has no place at the caret.
bool Reading::digit(int d)
{
    const QString before = m_text;
    const int caretBefore = caret();
    // Typed over a part selected, the parts selected are typed anew.
    bool replaced = false;
    int c = m_all ? 0 : caret();
    if (!m_all && m_selected > 0) {
        const int end = c + m_selected;
        int first = -1;
        for (const auto &[from, to] : { std::pair { 0, 2 }, { 3, 5 }, { 6, 10 } }) {
            if (c >= to || end <= from)
                continue;
            if (first < 0)
                first = from;
            for (int place = from; place < to; ++place)
                m_text[place] = u' ';
        }
        replaced = first >= 0;
        if (replaced)
            c = first;
    }
    const bool starts = m_all || replaced
        || !std::any_of(before.begin(), before.begin() + 10, [](QChar ch) { return ch.isDigit(); });
    if (m_all)
        m_text = Empty.leftJustified(13, u' ');
    const int typedAt = c;
    const bool secondEmpty = (c == 0 || c == 3) && at(c + 2) == u' ';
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
        m_separated = replaced && typedAt >= 3;
    }
    if (secondEmpty && c == typedAt + 1) {
        m_short = c;
        m_shortTyped = true;
    }
    m_all = false;
    m_selected = 0;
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
    const QString textBefore = m_text;
    const int caretBefore = caret();
    meaning(typed);
    if (!m_shortTyped && (m_text != textBefore || caret() != caretBefore))
        m_short = -1;
    m_shortTyped = false;
}

void Reading::meaning(QChar typed)
{
    const QChar c = typed.toUpper();
    if (c.isDigit()) {
        if (digit(c.digitValue())) {
            caretRules(false, false);
            shown();
            pickerTakes(true);
        } else {
            m_refusedKey = true;
        }
        return;
    }
    const int place = caret();
    const bool separatorPlace = !relative()
        && (((place == 1 || place == 4) && digitAt(place))
            || ((place == 3 || place == 6) && digitAt(place - 1)));
    if (c == u' ' && m_newDate && !m_all) {
        // A blank in a date being typed: a separator, or the beep.
        if (separatorPlace && (place <= 3 || m_separated))
            separate(place);
        else
            m_refusedKey = true;
        return;
    }
    if (c == u' ' || c == u'C') {
        // Acts as the key goes down: the zero date, or today.
        m_text = (c == u' ' ? u"00-00-0000"_s : written(m_start.today)).leftJustified(13, u' ');
        m_caret = 0;
        m_all = false;
        m_selected = 0;
        endTyping();
        shown();
        caretRules(false, false); // the character that follows
        pickerTakes(false);
        return;
    }
    const bool separatorKey = c == u'/' || c == u'-' || c == u'.' || c == u',';
    if (separatorKey && m_newDate && separatorPlace && (place <= 3 || m_separated)) {
        separate(place);
        return;
    }
    if (c == u'/') {
        // The calendar, closed without a choice: the caret stays. A paste
        // asks for none.
        m_refusedKey = true;
        endTyping();
        pickerTakes(false);
        return;
    }
    if (c == u'+' || c == u'-') {
        set(12, c);
        set(13, u' ');
        m_caret = 12;
        m_all = false;
        m_selected = 0;
        endTyping();
        shown();
        pickerTakes(false);
        return;
    }
    if ((c == u'D' || c == u'W' || c == u'M' || c == u'Y') && relative()) {
        const int sign = at(12) == u'+' ? 1 : -1;
        const int count = digitAt(13) ? at(13).digitValue() : 0;
        if (!moveBy(sign, count, c)) {
            m_refusedKey = true; // the beep
            return;
        }
        m_caret = 0;
        m_all = false;
        m_selected = 0;
        endTyping();
        shown();
        pickerTakes(false);
        return;
    }
    // Anything else means nothing here: the beep, nothing changes.
    m_refusedKey = true;
}

// The separator after the month or the day: a part of one digit gets its
// 0; the day after the month's separator is typed anew.
void Reading::separate(int at0)
{
    const QString before = m_text;
    m_caret = at0;
    if (at0 == 1 || at0 == 4) {
        set(at0 + 1, at(at0));
        set(at0, u'0');
        m_caret += 2;
    }
    if (at0 <= 3) {
        m_separated = true;
        set(4, u' ');
        set(5, u' ');
    }
    m_all = false;
    m_selected = 0;
    shown();
    m_typed.append(Typed { before, at0, m_text });
    pickerTakes(false);
}

// A paste: its characters typed, or, when one beeps or asks for the
// calendar or they leave no date the field takes, nothing at all and a word.
void Reading::paste(const QString &text)
{
    if (text.isEmpty())
        return;
    const Reading before = *this;
    m_refusedKey = false;
    for (const QChar c : text) {
        if (c.unicode() >= 32)
            character(c);
        if (m_refusedKey)
            break;
    }
    if (!m_refusedKey && !refuses(finished().left(10)))
        return;
    *this = before;
    m_told = true;
}

bool Reading::step(int direction, int unit)
{
    m_caret = caret();
    if (!moveBy(direction, 1, QChar(unit)))
        return false;
    endTyping();
    shown();
    m_all = false;
    m_selected = 0;
    pickerTakes(false);
    return true;
}

void Reading::step(const KeyStep &key)
{
    pickerReads();
    // Every key the field's typing sees ends a part typed short; Ctrl+A and
    // a picker's Home and End are the line's own.
    const bool lineKey = key.kind == KeyStep::SelectAll
        || (m_field == Field::Picker && (key.kind == KeyStep::Home || key.kind == KeyStep::End))
        || (key.kind == KeyStep::Paste && key.text.isEmpty());
    const QString textBefore = m_text;
    const int caretBefore = caret();
    const int shortBefore = m_short;
    switch (key.kind) {
    case KeyStep::Type:
        character(key.text.at(0));
        break;
    case KeyStep::Paste:
        paste(key.text);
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
            m_selected = 0;
            m_caret = key.kind == KeyStep::Home ? 0 : (relative() ? 13 : 10);
        }
        break;
    case KeyStep::Left:
    case KeyStep::Right: {
        const int before = caret();
        m_caret = before;
        caretRules(key.kind == KeyStep::Left, key.kind == KeyStep::Right);
        if (m_caret != before) {
            m_all = false;
            m_selected = 0;
        }
        endTyping();
        shown();
        pickerTakes(false);
        break;
    }
    case KeyStep::Backspace:
        if (m_field == Field::Picker && m_all && !noDate(m_text.left(10))) {
            // Over the whole date a picker is emptied, as by Delete.
            m_text = Empty.leftJustified(13, u' ');
            m_caret = 0;
            m_all = false;
            m_selected = 0;
            endTyping();
            m_taken = QDate();
        } else if (!m_typed.isEmpty() && entry(m_typed.last().after) == entry(m_text)) {
            const Typed last = m_typed.takeLast();
            // Taking back a key that left the text as it was changes
            // nothing: the selection stays.
            if (last.before != m_text || last.caret != caret()) {
                m_all = false;
                m_selected = 0;
            }
            m_text = last.before;
            m_caret = last.caret;
            shown();
        } else {
            const int before = caret();
            m_caret = before;
            caretRules(true, false);
            if (m_caret != before) {
                m_all = false;
                m_selected = 0;
            }
            endTyping();
            shown();
        }
        pickerTakes(false);
        break;
    case KeyStep::Delete:
        m_text = Empty.leftJustified(13, u' ');
        m_caret = 0;
        m_all = false;
        m_selected = 0;
        endTyping();
        if (m_field == Field::Picker)
            m_taken = QDate();
        break;
    case KeyStep::Up:
    case KeyStep::Down:
        step(key.kind == KeyStep::Up ? 1 : -1, 'D');
        break;
    }
    // A part typed short ends as the text or the caret changes; Ctrl+A and
    // a picker's Home and End leave the typing as it is.
    if (lineKey)
        m_short = shortBefore;
    else if (key.kind != KeyStep::Type && key.kind != KeyStep::Paste
        && (m_text != textBefore || caret() != caretBefore))
        m_short = -1;
}

bool Reading::refuses(const QString &first) const
{
    if ((m_field == Field::Picker && noDate(first)) || first.trimmed().isEmpty() || first == Empty
        || first == u"00-00-0000"_s)
        return false;
    const auto date = dateOf(first);
    return !date || *date < FirstDay || *date > m_start.maxDate;
}

Outcome Reading::leave() const
{
    const QString first = finished().left(10);
    const QDate kept = m_field == Field::Picker ? m_taken : m_start.held;
    if (refuses(first))
        return Outcome { true, kept };
    if (m_field == Field::Picker && noDate(first))
        return Outcome { m_told, QDate() };
    if (first.trimmed().isEmpty() || first == Empty)
        return Outcome { m_told, QDate() };
    if (first == u"00-00-0000"_s)
        return Outcome { m_told, m_field == Field::Picker ? QDate() : LastDay };
    return Outcome { m_told, *dateOf(first) };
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
