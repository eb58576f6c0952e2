// SPDX-License-Identifier: GPL-2.0-or-later
#include "smartdatetyping.h"

#include <algorithm>
#include <utility>

namespace {

bool holdsDigit(const QString &text)
{
    const QStringView first = QStringView(text).left(SmartDateEngine::emptyText().size());
    return std::any_of(first.cbegin(), first.cend(), [](QChar c) { return c.isDigit(); });
}

// The keys the engine acts on when they go down, other than digits.
bool isCommand(int code)
{
    switch (code) {
    case FieldKeys::Left:
    case FieldKeys::Right:
    case FieldKeys::Up:
    case FieldKeys::Down:
    case FieldKeys::Space:
    case FieldKeys::Delete:
    case 'C':
        return true;
    default:
        return false;
    }
}

// What a field shows of the entry: the date's ten characters, and the sign
// and count of a relative entry; not the weekday, which a picker leaves out.
QStringView entryOf(const QString &text)
{
    const bool relative = text.size() > 11 && (text.at(11) == u'+' || text.at(11) == u'-');
    return QStringView(text).left(relative ? 13 : 10);
}

// The parts of the date: the month, the day and the year, each from its
// first place up to the place after it.
struct Part
{
    int from;
    int to;
};
constexpr Part Parts[] = { { 0, 2 }, { 3, 5 }, { 6, 10 } };

// The parts a selection of `selected` characters from `caret` touches made
// blank; the caret at the first of them. False when it touches none.
bool blankSelectedParts(QString &text, int &caret, int selected)
{
    const int end = caret + selected;
    int first = -1;
    for (const Part &part : Parts) {
        if (caret >= part.to || end <= part.from)
            continue;
        if (first < 0)
            first = part.from;
        for (int place = part.from; place < part.to && place < text.size(); ++place)
            text[place] = u' ';
    }
    if (first < 0)
        return false;
    caret = first;
    return true;
}

} // namespace

void SmartDateTyping::reset()
{
    m_newDate = false;
    m_separated = false;
    m_skipPress = false;
    m_skipBlank = false;
    m_short = -1;
    m_typed.clear();
}

QString SmartDateTyping::finish(const QString &text)
{
    const int place = std::exchange(m_short, -1);
    if (place < 1 || place >= text.size())
        return text;
    const QChar first = text.at(place - 1);
    const QChar second = text.at(place);
    if (!first.isDigit() || !(second.isDigit() || second == u' '))
        return text;
    QString read = text;
    read[place - 1] = u'0';
    read[place] = first;
    return read;
}

FieldEdit SmartDateTyping::handle(SmartDateEngine::Event event, const QString &text, int caret,
    int key, int shift, SmartDateEngine::Context context, int selected)
{
    using SmartDateEngine::Event;
    const bool keyDown = event == Event::KeyDown;
    const int code = FieldKeys::dateTimeKey(key, !keyDown);
    const bool digit = code >= '0' && code <= '9';
    if (!keyDown && std::exchange(m_skipPress, false) && digit)
        return FieldEdit { text, caret, 0, false };
    if (!keyDown && std::exchange(m_skipBlank, false) && code == FieldKeys::Space)
        return FieldEdit { text, caret, 0, false };
    const bool wholeSelected
        = selected > 0 && caret == 0 && selected >= SmartDateEngine::emptyText().size();

    // A blank in a new date: the separator at a separator's place, or the
    // beep; never the zero date over the digits typed.
    if (keyDown && code == FieldKeys::Space && m_newDate && !wholeSelected) {
        const bool place
            = SmartDateEngine::isSeparatorAt(text, caret) && (caret <= 3 || m_separated);
        if (!place) {
            m_skipBlank = true; // its character too
            return FieldEdit { text, caret, 0, true };
        }
        FieldEdit edit = handle(Event::KeyPress, text, caret, '-', 0, context, 0);
        m_skipBlank = !edit.beep;
        return edit;
    }
    // Backspace takes back the key typed last, while the field shows what
    // that key made of it.
    if (!keyDown && code == FieldKeys::Backspace && !m_typed.isEmpty()
        && entryOf(m_typed.last().after) == entryOf(text)) {
        const Typed last = m_typed.takeLast();
        m_short = -1;
        return FieldEdit { last.before, last.caret, 0, false };
    }

    QString from = text;
    int at = caret;
    bool starts = false;
    bool replaced = false;
    if (keyDown && digit) {
        // A digit typed over the whole date starts a new one; over a part
        // of it, that part is typed anew.
        if (wholeSelected) {
            from = SmartDateEngine::emptyText();
            at = 0;
        } else if (selected > 0) {
            from = entryOf(text).toString();
            replaced = blankSelectedParts(from, at, selected);
            if (!replaced) {
                from = text;
                at = caret;
            }
        }
        starts = wholeSelected || replaced || !holdsDigit(text);
    }
    const bool newDate = m_newDate || starts;
    const bool separates = !keyDown && SmartDateEngine::isSeparatorKey(code) && newDate
        && SmartDateEngine::isSeparatorAt(from, at) && (at <= 3 || m_separated);
    context.newDate = separates;
    FieldEdit edit = SmartDateEngine::handle(event, from, at, key, shift, context);
    if (edit.beep) {
        m_skipPress = keyDown && digit;
        return edit;
    }
    if (starts) {
        m_newDate = true;
        m_separated = replaced && at >= 3;
    }
    if (separates && at <= 3) {
        m_separated = true;
        // The day after the month's separator is typed anew.
        if (edit.caret == 3 && edit.text.size() >= 5
            && edit.text.mid(3, 2) != QLatin1String("  ")) {
            QString blanked = edit.text.left(SmartDateEngine::emptyText().size());
            blanked[3] = u' ';
            blanked[4] = u' ';
            edit.text = blanked;
        }
    }
    // A month or day begun with its first digit, its second not typed: the
    // digit alone if the field is left before the text or the caret changes.
    if (entryOf(edit.text) != entryOf(text) || edit.caret != caret)
        m_short = -1;
    if (keyDown && digit && (at == 0 || at == 3) && edit.caret == at + 1 && from.size() > at + 1
        && from.at(at + 1) == u' ')
        m_short = at + 1;
    if ((keyDown && digit) || separates) {
        m_typed.append(Typed { text, caret, edit.text });
    } else if (keyDown ? isCommand(code) : !digit) {
        m_newDate = false;
        m_typed.clear();
    }
    return edit;
}
