// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The Basic runtime's string functions with its rules: positions are 1-based,
// lengths beyond the text are safe, negative lengths and starts below 1 raise
// "Invalid procedure call or argument" (5).
namespace Vb {

enum class Compare {
    Binary, // exact
    Text, // case-insensitive
};

// Blanks (U+0020) only; tabs and line breaks stay.
QString trim(const QString &text);
QString lTrim(const QString &text);
QString rTrim(const QString &text);

QString left(const QString &text, qsizetype length);
QString right(const QString &text, qsizetype length);
// From start (1-based) to the end, or length characters from start.
QString mid(const QString &text, qsizetype start);
QString mid(const QString &text, qsizetype start, qsizetype length);

// 1-based position of search in text from start, 0 when absent or when start lies
// beyond the text (an empty text included). An empty search is found at start.
qsizetype inStr(const QString &text, const QString &search, Compare compare = Compare::Binary);
qsizetype inStr(
    qsizetype start, const QString &text, const QString &search, Compare compare = Compare::Binary);
// 1-based position of the last search that ends at or before start (-1: the end).
qsizetype inStrRev(const QString &text, const QString &search, qsizetype start = -1,
    Compare compare = Compare::Binary);

// As the runtime's Replace: the result begins at start (the text before it is
// dropped); count -1 replaces every occurrence.
QString replace(const QString &text, const QString &find, const QString &replacement,
    qsizetype start = 1, qsizetype count = -1, Compare compare = Compare::Binary);

QString space(qsizetype count);
// count times the character (for a text: its first character; empty raises 5).
QString string(qsizetype count, QChar c);
QString string(qsizetype count, const QString &text);

QString uCase(const QString &text);
QString lCase(const QString &text);

// The code page 1252 number of the first character; 63 ("?") for a character the
// code page lacks; an empty text raises 5.
int asc(const QString &text);
// The Unicode number of the first character; an empty text raises 5.
int ascW(const QString &text);
// The character of a code page 1252 number, 0 to 255 (Chr(128) is the euro sign).
QString chr(int code);
// The character of a Unicode number, -32768 to 65535 (negative ones as in the runtime).
QString chrW(int code);

} // namespace Vb
