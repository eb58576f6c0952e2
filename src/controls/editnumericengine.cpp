// SPDX-License-Identifier: GPL-2.0-or-later
#include "editnumericengine.h"

#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/singletext.h"

#include <QRegularExpression>

#include <limits>

using namespace Qt::StringLiterals;

namespace EditNumericEngine {

namespace {

// Ctrl+A as the box's key-press sees it.
constexpr int SelectAllKey = 1;

// The largest currency amount, in ten-thousandths.
const QString LargestTicks = u"9223372036854775807"_s;

int decimalsOf(const QString &text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

// True when the digits of the text (grouping ignored, at most four decimals)
// make an amount a currency value holds.
bool withinCurrency(const QString &text)
{
    QString plain = text;
    plain.remove(u',');
    const qsizetype point = plain.indexOf(u'.');
    QString whole = point < 0 ? plain : plain.left(point);
    const QString fraction = point < 0 ? QString() : plain.mid(point + 1);
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    QString ticks = whole + fraction.leftJustified(4, u'0', true);
    while (ticks.startsWith(u'0'))
        ticks.remove(0, 1);
    if (ticks.size() != LargestTicks.size())
        return ticks.size() < LargestTicks.size();
    return ticks <= LargestTicks;
}

NumericEdit unchanged(const Typing &typing)
{
    NumericEdit edit;
    edit.text = typing.text;
    edit.caret = typing.caret;
    edit.fractionRefused = typing.fractionRefused;
    return edit;
}

NumericEdit refused(const Typing &typing, bool fractionRefused)
{
    NumericEdit edit = unchanged(typing);
    edit.beep = true;
    edit.fractionRefused = fractionRefused;
    return edit;
}

// A digit or a point: it replaces the selection, or else goes to the end.
NumericEdit typed(const QString &format, const Limit &limit, const Typing &typing, QChar typed)
{
    QString result = typing.text;
    qsizetype at = result.size();
    if (typing.selectionLength > 0) {
        result.remove(typing.caret, typing.selectionLength);
        at = typing.caret;
    }
    if (typed == u'.') {
        if (!format.contains(u'.') || result.contains(u'.'))
            return refused(typing, true);
        result.insert(at, typed);
        if (decimalsOf(result) > 2)
            return refused(typing, true);
    } else {
        if (typing.fractionRefused)
            return refused(typing, true);
        result.insert(at, typed);
        if (decimalsOf(result) > 2 || !withinCurrency(result))
            return refused(typing, false);
    }
    NumericEdit edit;
    if (typed != u'.')
        edit.message = checkMax(limit, result);
    edit.text = result;
    edit.caret = int(result.size());
    return edit;
}

} // namespace

NumericEdit keyPress(const QString &format, const Limit &limit, const Typing &typing, int charCode)
{
    if ((charCode >= '0' && charCode <= '9') || charCode == '.')
        return typed(format, limit, typing, QChar(charCode));
    NumericEdit edit = unchanged(typing);
    if (charCode == FieldKeys::Backspace || charCode == SelectAllKey) {
        edit.keyCode = charCode;
        edit.fractionRefused = false;
        return edit;
    }
    if (charCode == FieldKeys::Enter) {
        edit.focusNext = true;
        edit.fractionRefused = false;
        return edit;
    }
    edit.beep = true;
    return edit;
}

NumericEdit keyDown(const Typing &typing, int keyCode)
{
    NumericEdit edit = unchanged(typing);
    switch (keyCode) {
    case FieldKeys::Tab:
        edit.fractionRefused = false;
        return edit;
    case FieldKeys::Delete:
        edit.text.clear();
        edit.caret = 0;
        edit.fractionRefused = false;
        return edit;
    case FieldKeys::PageUp:
    case FieldKeys::PageDown:
    case FieldKeys::End:
    case FieldKeys::Home:
    case FieldKeys::Left:
    case FieldKeys::Up:
    case FieldKeys::Right:
    case FieldKeys::Down:
    case FieldKeys::Insert:
        // The caret moves (or the value steps): a refused fraction is over.
        edit.fractionRefused = false;
        edit.keyCode = keyCode;
        return edit;
    default:
        edit.keyCode = keyCode;
        return edit;
    }
}

NumericEdit paste(
    const QString &format, const Limit &limit, const Typing &typing, const QString &pasted)
{
    // A paste is an edit: a fraction refused before it is over.
    Typing start = typing;
    start.fractionRefused = false;
    QString text = pasted.trimmed();
    // An amount as a whole-number field shows it: its grouping goes.
    static const QRegularExpression Grouped(u"^[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]*)?$"_s);
    if (Grouped.match(text).hasMatch())
        text.remove(u',');
    // Read whole first, the maximum aside: a character a key would refuse
    // refuses all of it, wherever it stands.
    const auto typeAll = [&](const Limit &applied) {
        Typing now = start;
        NumericEdit edit = unchanged(start);
        for (const QChar c : std::as_const(text)) {
            // A control character in a paste (a line break) types nothing.
            edit = c.isPrint() ? keyPress(format, applied, now, c.unicode()) : refused(now, false);
            if (edit.beep || !edit.message.isEmpty())
                break; // refused, or the text is the maximum now
            now = Typing { edit.text, edit.caret, 0, false };
        }
        edit.keyCode = 0;
        edit.fractionRefused = false;
        return edit;
    };
    if (typeAll(Limit()).beep) {
        NumericEdit kept = unchanged(start);
        kept.pasteRefused = true;
        return kept;
    }
    return typeAll(limit);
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
    // The grouping the field shows is read as nothing, wherever an edit
    // left it (",234" once the 1 of "1,234" is deleted is 234).
    QString plain = text;
    plain.remove(u',');
    try {
        if (Vb::isNumeric(plain))
            return Vb::cCur(plain);
    } catch (const SpinologError &) { }
    return Currency();
}

QString formatValue(const QString &format, const Currency &amount)
{
    return Vb::format(amount, format);
}

} // namespace EditNumericEngine
