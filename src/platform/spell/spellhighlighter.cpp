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

// The round a paragraph was last marked in.
class MarkedRound : public QTextBlockUserData
{
public:
    explicit MarkedRound(int markedIn)
        : round(markedIn)
    { }
    // Compared with m_round: a different number means the paragraph's underlines are out of date.
    int round;
};

} // namespace

SpellHighlighter::SpellHighlighter(QTextDocument *document, SpellChecker *checker)
    : QSyntaxHighlighter(document)
{
    // A zero interval fires once the event loop has handled its waiting events, so marking gives
    // way to typing and painting.
    m_marking.setInterval(0);
    connect(&m_marking, &QTimer::timeout, this, &SpellHighlighter::markSomeBlocks);
    setChecker(checker);
}

void SpellHighlighter::rehighlightAll()
{
    m_marking.stop();
    rehighlight();
    // Held back, nothing was marked: the pause's end marks it.
    if (m_pauses == 0)
        m_stale = false;
}

bool SpellHighlighter::isActive() const
{
    // The later parts use m_checker without a test of their own, relying on this one.
    return m_enabled && m_checker && m_pauses == 0;
}

bool SpellHighlighter::waitsToBeMarked(const QTextBlock &block) const
{
    const auto *marked = dynamic_cast<const MarkedRound *>(block.userData());
    return !marked || marked->round != m_round;
}

SpellChecker *SpellHighlighter::checker() const
{
    return m_checker;
}

// The old checker is disconnected before the swap, so its word changes no longer start a pass over
// this document.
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
    // When switched off, this pass takes the underlines away: highlightBlock() returns early and
    // sets no format.
    rehighlightAll();
}

void SpellHighlighter::setPaused(bool paused)
{
    // Pauses nest: after two calls with true, the first false goes from 2 to 1 and stays paused,
    // the second reaches 0 and resumes. The count never drops below 0.
    m_pauses = std::max(0, m_pauses + (paused ? 1 : -1));
    if (m_pauses > 0) {
        m_marking.stop();
        return;
    }
    // Without a checker, or switched off, there is nothing to mark.
    if (!paused && isActive()) {
        // Makes every earlier mark stale without visiting a paragraph: one marked in round 3 waits
        // again once the round is 4.
        ++m_round;
        m_stale = true;
        if (m_markWhenIdle) {
            m_nextBlock = 0;
            m_marking.start();
        }
    }
}

// Marks the given paragraphs ahead of the idle steps, which then skip them. The document stays
// stale, since the rest may still wait. `last` must not come before `first`, or the loop runs to
// the document's end.
void SpellHighlighter::markShown(const QTextBlock &first, const QTextBlock &last)
{
    if (!m_stale || !isActive())
        return;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (waitsToBeMarked(block))
            rehighlightBlock(block);
        if (block == last)
            break;
    }
}

void SpellHighlighter::markSomeBlocks()
{
    QTextDocument *marked = document();
    QTextBlock block = marked ? marked->findBlockByNumber(m_nextBlock) : QTextBlock();
    QElapsedTimer step;
    step.start();
    while (block.isValid()) {
        if (waitsToBeMarked(block))
            rehighlightBlock(block);
        block = block.next();
        // Tested after the paragraph, so each step gets through at least one even if that alone
        // takes longer than the limit.
        if (step.nsecsElapsed() >= MarkingStepNs)
            break;
    }
    if (block.isValid()) {
        m_nextBlock = block.blockNumber();
    } else {
        m_marking.stop();
        // The end was reached, so markShown() can return at once until a pause ends again.
        m_stale = false;
    }
}

void SpellHighlighter::highlightBlock(const QString &text)
{
    // Returning before the round is recorded keeps a paragraph edited during a pause waiting for
    // its marks.
    if (!isActive())
        return;
    // An existing record is updated in place; a new one belongs to the text block, which deletes
    // it.
    if (auto *marked = dynamic_cast<MarkedRound *>(currentBlockUserData()))
        marked->round = m_round;
    else
        setCurrentBlockUserData(new MarkedRound(m_round));
    QTextCharFormat mark;
    mark.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    mark.setUnderlineColor(Qt::red);
    const QList<SpellWords::Word> words = SpellWords::words(text);
    for (const SpellWords::Word &word : words) {
        if (!m_checker->isCorrect(word.text))
            setFormat(int(word.start), int(word.length), mark);
    }
}
