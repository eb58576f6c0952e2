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

} // namespace

void SmartDateTyping::reset()
{
    m_newDate = false;
    m_separated = false;
    m_skipPress = false;
    m_typed.clear();
}

FieldEdit SmartDateTyping::handle(SmartDateEngine::Event event, const QString &text, int caret,
    int key, int shift, SmartDateEngine::Context context, bool wholeSelected)
{
    using SmartDateEngine::Event;
    const bool keyDown = event == Event::KeyDown;
    const int code = FieldKeys::dateTimeKey(key, !keyDown);
    const bool digit = code >= '0' && code <= '9';
    if (!keyDown && std::exchange(m_skipPress, false) && digit)
        return FieldEdit { text, caret, 0, false };
    // Backspace takes back the key typed last, while the field shows what
    // that key made of it.
    if (!keyDown && code == FieldKeys::Backspace && !m_typed.isEmpty()
        && entryOf(m_typed.last().after) == entryOf(text)) {
        const Typed last = m_typed.takeLast();
        return FieldEdit { last.before, last.caret, 0, false };
    }

    QString from = text;
    bool starts = false;
    if (keyDown && digit) {
        // A digit typed over the whole date starts a new one.
        if (wholeSelected)
            from = SmartDateEngine::emptyText();
        starts = wholeSelected || !holdsDigit(text);
    }
    const int at = from == text ? caret : 0;
    const bool newDate = m_newDate || starts;
    const bool separates = !keyDown && SmartDateEngine::isSeparatorKey(code) && newDate
        && SmartDateEngine::isSeparatorAt(from, at) && (at <= 3 || m_separated);
    context.newDate = separates;
    const FieldEdit edit = SmartDateEngine::handle(event, from, at, key, shift, context);
    if (edit.beep) {
        m_skipPress = keyDown && digit;
        return edit;
    }
    if (starts) {
        m_newDate = true;
        m_separated = false;
    }
    if (separates && at <= 3)
        m_separated = true;
    if ((keyDown && digit) || separates) {
        m_typed.append(Typed { text, caret, edit.text });
    } else if (keyDown ? isCommand(code) : !digit) {
        m_newDate = false;
        m_typed.clear();
    }
    return edit;
}
