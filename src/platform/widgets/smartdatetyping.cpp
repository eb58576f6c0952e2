// SPDX-License-Identifier: GPL-2.0-or-later
#include "smartdatetyping.h"

#include <algorithm>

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

} // namespace

FieldEdit SmartDateTyping::handle(SmartDateEngine::Event event, const QString &text, int caret,
    int key, int shift, SmartDateEngine::Context context, bool wholeSelected)
{
    using SmartDateEngine::Event;
    const int code = FieldKeys::dateTimeKey(key, event == Event::KeyPress);
    const bool digit = code >= '0' && code <= '9';
    QString from = text;
    if (event == Event::KeyDown && digit) {
        // A digit typed over the whole date starts a new one.
        if (wholeSelected)
            from = SmartDateEngine::emptyText();
        if (wholeSelected || !holdsDigit(text))
            m_newDate = true;
    }
    const int at = from == text ? caret : 0;
    const bool separates = event == Event::KeyPress && (code == '/' || code == '-') && m_newDate
        && SmartDateEngine::isSeparatorAt(from, at);
    context.newDate = separates;
    const FieldEdit edit = SmartDateEngine::handle(event, from, at, key, shift, context);
    if (event == Event::KeyDown ? isCommand(code) : !digit && !separates)
        m_newDate = false;
    return edit;
}
