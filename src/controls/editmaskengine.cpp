// SPDX-License-Identifier: GPL-2.0-or-later
#include "editmaskengine.h"

#include "platform/vb/format.h"

using namespace Qt::StringLiterals;

namespace EditMaskEngine {

std::optional<Mask> maskOfType(int type)
{
    switch (type) {
    case 0:
        return Mask { u"###-####"_s, u"!@@@-@@@@"_s };
    case 1:
        return Mask { u"(###) ###-####"_s, u"!(@@@) @@@-@@@@"_s };
    case 2:
        return Mask { u"(###) ###-#### x&&&&&"_s, u"!(@@@) @@@-@@@@ x@@@@@"_s };
    case 3:
        return Mask { u"#####-####"_s, u"!@@@@@-@@@@"_s };
    case 4:
        return Mask { u"###-##-####"_s, u"!@@@-@@-@@@@"_s };
    default:
        return std::nullopt;
    }
}

namespace {

QChar maskAt(const Mask &mask, int position)
{
    if (position < 1 || position > mask.mask.size())
        return QChar();
    return mask.mask.at(position - 1);
}

bool isDigitCode(int code)
{
    return code >= '0' && code <= '9';
}

bool isPrintableCode(int code)
{
    return code >= 32 && code != 127 && code <= 0xFFFF;
}

FieldEdit unchanged(const QString &text, int caret, int keyCode = 0)
{
    return FieldEdit { text, caret, keyCode, false };
}

// The editing rules assume a text of the pattern's full length; a shorter one
// (a box whose value was never set) is first shown as the pattern.
QString fullText(const Mask &mask, const QString &text)
{
    if (text.size() >= mask.mask.size())
        return text;
    return formatValue(mask, valueOf(mask, text));
}

} // namespace

bool isPlaceholder(const Mask &mask, int position)
{
    const QChar c = maskAt(mask, position);
    return c == u'#' || c == u'&';
}

QString formatValue(const Mask &mask, const QString &value)
{
    if (mask.display.isEmpty())
        return value;
    return Vb::format(QVariant(value.isEmpty() ? u" "_s : value), mask.display);
}

QString valueOf(const Mask &mask, const QString &text)
{
    QString value;
    for (int position = 1; position <= text.size(); ++position) {
        if (isPlaceholder(mask, position))
            value += text.at(position - 1);
    }
    return value;
}

QString filledText(const Mask &mask, const QString &text)
{
    for (int position = int(text.size()); position >= 1; --position) {
        if (isPlaceholder(mask, position) && text.at(position - 1) != u' ')
            return text.left(position);
    }
    return QString();
}

int nextPlaceholder(const Mask &mask, const QString &text, int caret)
{
    int i = caret + 1;
    while (i <= mask.mask.size() && !isPlaceholder(mask, i + 1))
        ++i;
    return qMin(i, int(text.size()));
}

int previousPlaceholder(const Mask &mask, int caret)
{
    int i = caret;
    while (i >= 1 && !isPlaceholder(mask, i))
        --i;
    return i >= 1 ? i - 1 : caret;
}

int insertPosition(const Mask &mask, const QString &text, int caret)
{
    if (isPlaceholder(mask, caret + 1))
        return caret;
    return nextPlaceholder(mask, text, caret);
}

FieldEdit keyPress(
    const Mask &mask, const QString &shown, int caret, int charCode, int selectionLength)
{
    if (mask.mask.isEmpty())
        return unchanged(shown, caret);
    QString text = fullText(mask, shown);
    const auto replaced = [&text](int at, QChar c) {
        QString result = text;
        if (at >= 0 && at < result.size())
            result[at] = c;
        return result;
    };
    // Typing over a selection takes its place: its placeholders are blanked
    // first, and a character typed goes into the first of them.
    if (selectionLength > 0 && (charCode == FieldKeys::Backspace || isPrintableCode(charCode))) {
        // A letter where a digit belongs is refused before anything changes.
        if (charCode != FieldKeys::Backspace
            && maskAt(mask, insertPosition(mask, text, caret) + 1) == u'#'
            && !isDigitCode(charCode))
            return FieldEdit { text, caret, 0, true };
        const int end = qMin(caret + selectionLength, int(text.size()));
        for (int position = caret + 1; position <= end; ++position) {
            if (isPlaceholder(mask, position))
                text[position - 1] = u' ';
        }
        caret = insertPosition(mask, text, caret);
        if (charCode == FieldKeys::Backspace)
            return FieldEdit { text, caret, 0, false };
    }
    if (charCode == FieldKeys::Backspace) {
        const int p = previousPlaceholder(mask, caret);
        return FieldEdit { replaced(p, u' '), p, 0, false };
    }
    // A character typed on a literal goes into the placeholder that follows.
    if (isPrintableCode(charCode) && !isPlaceholder(mask, caret + 1))
        caret = insertPosition(mask, text, caret);
    const QChar at = maskAt(mask, caret + 1);
    if (at == u'#') {
        if (!isDigitCode(charCode))
            return FieldEdit { text, caret, 0, true };
        const QString result = replaced(caret, QChar(charCode));
        return FieldEdit { result, nextPlaceholder(mask, result, caret), 0, false };
    }
    if (at == u'&') {
        // Only printable characters: Enter or Esc must not land in the value.
        if (!isPrintableCode(charCode))
            return unchanged(text, caret);
        const QString result = replaced(caret, QChar(charCode));
        return FieldEdit { result, nextPlaceholder(mask, result, caret), 0, false };
    }
    return unchanged(text, caret);
}

FieldEdit keyDown(const Mask &mask, const QString &text, int caret, int keyCode)
{
    switch (keyCode) {
    case FieldKeys::Left:
        return unchanged(text, previousPlaceholder(mask, caret));
    case FieldKeys::Right:
        return unchanged(text, nextPlaceholder(mask, text, caret));
    case FieldKeys::Delete: {
        const QString empty = formatValue(mask, QString());
        return unchanged(empty, insertPosition(mask, empty, 0));
    }
    case FieldKeys::Home:
        return unchanged(text, insertPosition(mask, text, 0));
    case FieldKeys::End:
        return unchanged(text, int(text.size()));
    case FieldKeys::Tab:
        return unchanged(text, caret, FieldKeys::Tab);
    default:
        return unchanged(text, caret);
    }
}

} // namespace EditMaskEngine
