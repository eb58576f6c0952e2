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

bool isPlaceholderAt(const Mask &mask, int position)
{
    const QChar c = maskAt(mask, position);
    return c == u'#' || c == u'&';
}

bool isDigitCode(int code)
{
    return code >= '0' && code <= '9';
}

bool isPrintableCode(int code)
{
    return code >= 32 && code != 127 && code <= 0xFFFF;
}

// Whether the place at the position takes the character: a digit for "#",
// any printable character for "&".
bool takes(const Mask &mask, int position, int code)
{
    const QChar c = maskAt(mask, position);
    return (c == u'#' && isDigitCode(code)) || (c == u'&' && isPrintableCode(code));
}

// Whether the character is one of the literals around the caret: those
// just before it and those between it and the next place.
bool isLiteralAround(const Mask &mask, int caret, int code)
{
    for (int position = caret; position >= 1 && !isPlaceholderAt(mask, position); --position) {
        if (maskAt(mask, position).unicode() == code)
            return true;
    }
    for (int position = caret + 1; position <= mask.mask.size() && !isPlaceholderAt(mask, position);
         ++position) {
        if (maskAt(mask, position).unicode() == code)
            return true;
    }
    return false;
}

// The text with the places of the selection blanked.
QString blankPlaces(const Mask &mask, QString text, int caret, int selectionLength)
{
    const int end = qMin(caret + selectionLength, int(text.size()));
    for (int position = caret + 1; position <= end; ++position) {
        if (isPlaceholderAt(mask, position))
            text[position - 1] = u' ';
    }
    return text;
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
    return isPlaceholderAt(mask, position);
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
    if (charCode == FieldKeys::Backspace) {
        if (selectionLength > 0)
            return FieldEdit { blankPlaces(mask, text, caret, selectionLength),
                insertPosition(mask, text, caret), 0, false };
        int p = previousPlaceholder(mask, caret);
        // Nothing before the caret: the place after it is blanked, never a literal.
        if (p == caret)
            p = insertPosition(mask, text, caret);
        if (isPlaceholder(mask, p + 1))
            text[p] = u' ';
        return FieldEdit { text, p, 0, false };
    }
    if (!isPrintableCode(charCode))
        return unchanged(text, caret);
    // A character typed on a literal goes into the place that follows; one
    // the place refuses may still be a literal of the pattern, which it
    // only confirms. Anything else is refused and changes nothing.
    const int at = insertPosition(mask, text, caret);
    const bool placed = takes(mask, at + 1, charCode);
    if (!placed && !isLiteralAround(mask, caret, charCode))
        return FieldEdit { text, caret, 0, true };
    // Typing over a selection takes its place: its places are blanked first.
    if (selectionLength > 0)
        text = blankPlaces(mask, text, caret, selectionLength);
    if (!placed)
        return FieldEdit { text, at, 0, false };
    text[at] = QChar(charCode);
    return FieldEdit { text, nextPlaceholder(mask, text, at), 0, false };
}

PasteEdit paste(
    const Mask &mask, const QString &shown, int caret, const QString &pasted, int selectionLength)
{
    PasteEdit result { FieldEdit { fullText(mask, shown), caret, 0, false }, false };
    FieldEdit &edit = result.edit;
    for (const QChar c : pasted) {
        if (c.unicode() < FieldKeys::Space)
            continue; // line breaks and tabs of the copied text
        const FieldEdit typed = keyPress(
            mask, edit.text, edit.caret, c.unicode(), result.taken ? 0 : selectionLength);
        if (typed.beep) {
            // Refused whole: the field stays as it was.
            return PasteEdit { FieldEdit { shown, caret, 0, false }, false, true };
        }
        edit.text = typed.text;
        edit.caret = typed.caret;
        result.taken = true;
    }
    return result;
}

FieldEdit keyDown(const Mask &mask, const QString &text, int caret, int keyCode)
{
    switch (keyCode) {
    case FieldKeys::Left: {
        // Before the first place the caret goes to it, never onto a literal.
        const int before = previousPlaceholder(mask, caret);
        return unchanged(text, before == caret ? insertPosition(mask, text, caret) : before);
    }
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
