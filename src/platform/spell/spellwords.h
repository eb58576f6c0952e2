// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The words of a text that the spelling checker looks at: runs of letters,
// with apostrophes inside a word ("patient's") kept and those at its ends
// left out. Words holding a digit ("C5", "2nd") and words in capitals
// throughout ("ROM", "SLR": the abbreviations of clinical notes) are skipped.
namespace SpellWords {

struct Word
{
    qsizetype start = 0; // index of its first character in the text
    qsizetype length = 0;
    QString text;
};

QList<Word> words(QStringView text);

// The checked word that contains the index or ends right at it; a word of
// length 0 when there is none.
Word wordAt(QStringView text, qsizetype index);

} // namespace SpellWords
