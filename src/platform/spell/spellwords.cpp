// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/spell/spellwords.h"

namespace SpellWords {

namespace {

// The typed apostrophe and the typographic one (U+2019) both count, so "don't" stays one word in
// either form.
bool isApostrophe(QChar c)
{
    return c == u'\'' || c == QChar(0x2019);
}

// Digits count here so that "C5" stays one run, which worthChecking() then rejects whole;
// combining marks count so that a separately encoded accent does not split its word.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.category() == QChar::Mark_NonSpacing;
}

bool worthChecking(QStringView word)
{
    bool hasLower = false;
    for (const QChar c : word) {
        if (c.isDigit())
            return false;
        hasLower = hasLower || c.isLower();
    }
    // A single capital ("I", "A") is a word; longer all-capital words are
    // abbreviations.
    return hasLower || word.size() == 1;
}

} // namespace

QList<Word> words(QStringView text)
{
    QList<Word> found;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (!isWordCharacter(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        // An apostrophe is taken only with a word character right after it: "patient's" is one
        // run, "patients' " ends before the apostrophe.
        while (i < n
            && (isWordCharacter(text[i])
                || (isApostrophe(text[i]) && i + 1 < n && isWordCharacter(text[i + 1]))))
            ++i;
        const QStringView word = text.sliced(start, i - start);
        if (worthChecking(word))
            found.append(Word { start, word.size(), word.toString() });
    }
    return found;
}

// The end counts as inside: in "to be", index 2 gives "to" and index 3 "be". At least one
// character separates two words, so no index fits both.
Word wordAt(QStringView text, qsizetype index)
{
    const QList<Word> all = words(text);
    for (const Word &word : all) {
        if (index >= word.start && index <= word.start + word.length)
            return word;
    }
    return Word {};
}

} // namespace SpellWords
