// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/spell/spellhighlighter.h"

#include "platform/spell/spellchecker.h"
#include "platform/spell/spellwords.h"

#include <QTextCharFormat>

#include <algorithm>

SpellHighlighter::SpellHighlighter(QTextDocument *document, SpellChecker *checker)
    : QSyntaxHighlighter(document)
{
    setChecker(checker);
}

void SpellHighlighter::setChecker(SpellChecker *checker)
{
    if (m_checker == checker)
        return;
    disconnect(m_wordsChanged);
    m_checker = checker;
    if (checker) {
        m_wordsChanged
            = connect(checker, &SpellChecker::wordsChanged, this, &SpellHighlighter::rehighlight);
    }
    rehighlight();
}

void SpellHighlighter::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    rehighlight();
}

void SpellHighlighter::setPaused(bool paused)
{
    m_pauses = std::max(0, m_pauses + (paused ? 1 : -1));
    if (!paused && m_pauses == 0)
        rehighlight();
}

void SpellHighlighter::highlightBlock(const QString &text)
{
    if (!m_enabled || !m_checker || m_pauses > 0)
        return;
    QTextCharFormat mark;
    mark.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    mark.setUnderlineColor(Qt::red);
    const QList<SpellWords::Word> words = SpellWords::words(text);
    for (const SpellWords::Word &word : words) {
        if (!m_checker->isCorrect(word.text))
            setFormat(int(word.start), int(word.length), mark);
    }
}
