// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/spell/spellhighlighter.h"

#include "platform/spell/spellchecker.h"
#include "platform/spell/spellwords.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>

namespace {
// How long one idle step marks paragraphs for.
constexpr qint64 MarkingStepNs = 4'000'000;
} // namespace

SpellHighlighter::SpellHighlighter(QTextDocument *document, SpellChecker *checker)
    : QSyntaxHighlighter(document)
{
    m_marking.setInterval(0);
    connect(&m_marking, &QTimer::timeout, this, &SpellHighlighter::markSomeBlocks);
    setChecker(checker);
}

void SpellHighlighter::rehighlightAll()
{
    m_marking.stop();
    rehighlight();
}

void SpellHighlighter::setChecker(SpellChecker *checker)
{
    if (m_checker == checker)
        return;
    disconnect(m_wordsChanged);
    m_checker = checker;
    if (checker) {
        m_wordsChanged = connect(
            checker, &SpellChecker::wordsChanged, this, &SpellHighlighter::rehighlightAll);
    }
    rehighlightAll();
}

void SpellHighlighter::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    rehighlightAll();
}

void SpellHighlighter::setPaused(bool paused)
{
    m_pauses = std::max(0, m_pauses + (paused ? 1 : -1));
    if (m_pauses > 0) {
        m_marking.stop();
        return;
    }
    // Without a checker, or switched off, there is nothing to mark.
    if (!paused && m_enabled && m_checker) {
        m_nextBlock = 0;
        m_marking.start();
    }
}

void SpellHighlighter::markSomeBlocks()
{
    QTextDocument *marked = document();
    QTextBlock block = marked ? marked->findBlockByNumber(m_nextBlock) : QTextBlock();
    QElapsedTimer step;
    step.start();
    while (block.isValid()) {
        rehighlightBlock(block);
        block = block.next();
        if (step.nsecsElapsed() >= MarkingStepNs)
            break;
    }
    if (block.isValid())
        m_nextBlock = block.blockNumber();
    else
        m_marking.stop();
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
