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

NumericEdit keyPress(const QString &format, const Limit &limit, const QString &text, int caret,
    bool hasSelection, int charCode)
{
    NumericEdit edit;
    edit.text = text;
    edit.caret = caret;
    if (charCode == '.') {
        // Given back, so the box inserts the point itself.
        if (format.contains(u'.') && !text.contains(u'.'))
            edit.keyCode = charCode;
        return edit;
    }
    if (charCode >= '0' && charCode <= '9') {
        QString result = text;
        int p = caret;
        if (hasSelection) {
            result.clear(); // the whole text, not only the selection
            p = 0;
        }
        const int d = int(result.indexOf(u'.')) + 1;
        if (d == 0 || p - d < 2) {
            result += QChar(charCode);
            edit.message = checkMax(limit, result);
        }
        edit.text = result;
        edit.caret = int(result.size());
        return edit;
    }
    if (charCode == FieldKeys::Backspace) {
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
    case FieldKeys::Left:
    case FieldKeys::Right:
    case FieldKeys::Home:
    case FieldKeys::End:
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
