// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/vb/strings.h"

#include "platform/error/spinologerror.h"
#include "platform/vb/errors.h"
#include "platform/vb/windows1252.h"

namespace Vb {

namespace {

// String functions that count characters from 1, built on QString, which counts from 0. A bad
// length or position raises InvalidProcedureCall before text is cut or searched, and searches
// answer 0 for no match. Each function returns a new value and leaves its arguments unchanged.
// Trimming removes just this blank, so tabs and line breaks stay.
constexpr QChar Blank = u' ';

Qt::CaseSensitivity sensitivity(Compare compare)
{
    return compare == Compare::Text ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

void requireNonNegative(qsizetype value)
{
    if (value < 0)
        raise(ErrorNumber::InvalidProcedureCall);
}

void requirePositive(qsizetype value)
{
    if (value < 1)
        raise(ErrorNumber::InvalidProcedureCall);
}

} // namespace

QString trim(const QString &text)
{
    return lTrim(rTrim(text));
}

QString lTrim(const QString &text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text[begin] == Blank)
        ++begin;
    return text.mid(begin);
}

QString rTrim(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == Blank)
        --end;
    return text.left(end);
}

QString left(const QString &text, qsizetype length)
{
    requireNonNegative(length);
    return text.left(length);
}

QString right(const QString &text, qsizetype length)
{
    requireNonNegative(length);
    return text.right(length);
}

QString mid(const QString &text, qsizetype start)
{
    requirePositive(start);
    // A start past the end is allowed and gives an empty text: with "abc", 3 gives "c" and 4 gives
    // nothing.
    return start > text.size() ? QString() : text.mid(start - 1);
}

QString mid(const QString &text, qsizetype start, qsizetype length)
{
    requirePositive(start);
    requireNonNegative(length);
    return start > text.size() ? QString() : text.mid(start - 1, length);
}

qsizetype inStr(const QString &text, const QString &search, Compare compare)
{
    return inStr(1, text, search, compare);
}

qsizetype inStr(qsizetype start, const QString &text, const QString &search, Compare compare)
{
    requirePositive(start);
    // Tested before the empty search, so an empty text gives 0 even when the search is empty too.
    if (start > text.size())
        return 0;
    if (search.isEmpty())
        return start;
    // Adding 1 turns the index into a position and the -1 of a failed search into 0.
    return text.indexOf(search, start - 1, sensitivity(compare)) + 1;
}

qsizetype inStrRev(const QString &text, const QString &search, qsizetype start, Compare compare)
{
    if (start == -1)
        start = text.size();
    // Start 0 passes only for an empty text, where the default -1 has just become 0.
    if (start < 1 && !(start == 0 && text.isEmpty()))
        raise(ErrorNumber::InvalidProcedureCall);
    if (start > text.size())
        return 0;
    if (search.isEmpty())
        return start;
    // The whole match must end at or before start: "bc" in "abcabc" from 5 gives 2, since the
    // later match ends at 6.
    const qsizetype from = start - search.size();
    // A negative index would make lastIndexOf count from the end of the text, so a search longer
    // than start is answered here.
    if (from < 0)
        return 0;
    return text.lastIndexOf(search, from, sensitivity(compare)) + 1;
}

QString replace(const QString &text, const QString &find, const QString &replacement,
    qsizetype start, qsizetype count, Compare compare)
{
    requirePositive(start);
    if (count < -1)
        raise(ErrorNumber::InvalidProcedureCall);
    if (start > text.size())
        return QString();
    // The result begins at start and the text before it is dropped: replacing "b" by "x" in
    // "abcabc" from 3 gives "caxc".
    const QString rest = text.mid(start - 1);
    // An empty find would match without moving from forward, and with count -1 the loop would not
    // end.
    if (find.isEmpty() || count == 0)
        return rest;
    QString result;
    qsizetype from = 0;
    qsizetype done = 0;
    while (count == -1 || done < count) {
        const qsizetype at = rest.indexOf(find, from, sensitivity(compare));
        if (at < 0)
            break;
        result += QStringView(rest).mid(from, at - from);
        result += replacement;
        // The search goes on behind the match, so inserted text is not searched again: "aa" to "b"
        // turns "aaa" into "ba".
        from = at + find.size();
        ++done;
    }
    result += QStringView(rest).mid(from);
    return result;
}

QString space(qsizetype count)
{
    return string(count, Blank);
}

QString string(qsizetype count, QChar c)
{
    requireNonNegative(count);
    return QString(count, c);
}

QString string(qsizetype count, const QString &text)
{
    // An empty text has no first character to repeat, so it raises even when count is 0.
    if (text.isEmpty())
        raise(ErrorNumber::InvalidProcedureCall);
    return string(count, text.front());
}

QString uCase(const QString &text)
{
    return text.toUpper();
}

QString lCase(const QString &text)
{
    return text.toLower();
}

int asc(const QString &text)
{
    if (text.isEmpty())
        raise(ErrorNumber::InvalidProcedureCall);
    // A character with no Windows-1252 byte gives the code of "?", 63.
    const auto byte = Windows1252::fromUnicode(text.front().unicode());
    return byte ? int(*byte) : int('?');
}

int ascW(const QString &text)
{
    if (text.isEmpty())
        raise(ErrorNumber::InvalidProcedureCall);
    return text.front().unicode();
}

QString chr(int code)
{
    if (code < 0 || code > 255)
        raise(ErrorNumber::InvalidProcedureCall);
    return QString(QChar(Windows1252::toUnicode(static_cast<unsigned char>(code))));
}

QString chrW(int code)
{
    if (code < -32768 || code > 65535)
        raise(ErrorNumber::InvalidProcedureCall);
    // Negative codes are the signed form of 16-bit ones: -1 and 65535 give the same character.
    return QString(QChar(char16_t(code & 0xFFFF)));
}

} // namespace Vb
