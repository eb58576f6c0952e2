// SPDX-License-Identifier: GPL-2.0-or-later
#include "editnumericengine.h"

#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/singletext.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace EditNumericEngine {

namespace {

// Ctrl+A as the box's key-press sees it.
constexpr int SelectAllKey = 1;

int decimalsOf(const QString &text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

} // namespace

NumericEdit keyPress(const QString &format, const Limit &limit, const QString &text, int caret,
    int selectionLength, int charCode)
{
    NumericEdit edit;
    edit.text = text;
    edit.caret = caret;
    const bool digit = charCode >= '0' && charCode <= '9';
    if (digit || charCode == '.') {
        // The character replaces the selection, or else goes to the end of
        // the text; one that would make a second point or a third decimal is
        // dropped without a sound.
        QString result = text;
        qsizetype at = text.size();
        if (selectionLength > 0) {
            result.remove(caret, selectionLength);
            at = caret;
        }
        if (charCode == '.' && (!format.contains(u'.') || result.contains(u'.')))
            return edit;
        result.insert(at, QChar(charCode));
        if (decimalsOf(result) > 2)
            return edit;
        if (digit)
            edit.message = checkMax(limit, result);
        edit.text = result;
        edit.caret = int(result.size());
        return edit;
    }
    if (charCode == FieldKeys::Backspace || charCode == SelectAllKey) {
        edit.keyCode = charCode;
        return edit;
    }
    if (charCode == FieldKeys::Enter) {
        edit.focusNext = true;
        return edit;
    }
    edit.beep = true;
    return edit;
}

NumericEdit keyDown(const QString &text, int caret, int keyCode)
{
    NumericEdit edit;
    edit.text = text;
    edit.caret = caret;
    switch (keyCode) {
    case FieldKeys::Tab:
        return edit;
    case FieldKeys::Delete:
        edit.text.clear();
        edit.caret = 0;
        return edit;
    default:
        edit.keyCode = keyCode;
        return edit;
    }
}

float leadingNumber(const QString &text)
{
    QString plain = text;
    plain.remove(u',');
    try {
        return float(Vb::val(plain));
    } catch (const SpinologError &) {
        return std::numeric_limits<float>::infinity(); // too large for any maximum
    }
}

QString maxText(float max)
{
    return Vb::singleText(max);
}

QString checkMax(const Limit &limit, QString &text)
{
    if (!limit.test || !(leadingNumber(text) > limit.max))
        return QString();
    text = maxText(limit.max);
    return u"Value cannot exceed "_s + text;
}

Currency valueOf(const QString &text)
{
    try {
        if (Vb::isNumeric(text))
            return Vb::cCur(text);
    } catch (const SpinologError &) { }
    return Currency();
}

QString formatValue(const QString &format, const Currency &amount)
{
    return Vb::format(amount, format);
}

} // namespace EditNumericEngine
