// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTimer>

class SpellChecker;
class QTextBlock;

// Underlines the misspelt words of a document with the spell-check wave
// while it is typed. The marks live in the layout only: they are never part
// of the document's formats, so they are not saved, copied or undone.
class SpellHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // The checker is not owned; without one nothing is marked.
    explicit SpellHighlighter(QTextDocument *document, SpellChecker *checker = nullptr);

    SpellChecker *checker() const;
    void setChecker(SpellChecker *checker);

    // Marks can be switched off (a read-only pane, say) and on again.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // While a document is loaded or reformatted as a whole, marking is held
    // back. When the last pause ends, the document's paragraphs are marked as
    // they are shown: the view calls markShown() for the paragraphs it is
    // about to paint, so that a long document shows at once and no work goes
    // into pages never looked at. Without a view that does so (marking when
    // idle, the default), the document is marked from its start a few
    // paragraphs at a time whenever the program is idle. What is typed meanwhile is marked as it
    // is typed. Pauses nest.
    void setPaused(bool paused);
    // Whether paragraphs wait to be marked after a pause.
    bool isMarking() const { return m_stale; }
    // Marks the paragraphs from `first` to `last` that wait to be marked.
    void markShown(const QTextBlock &first, const QTextBlock &last);
    // The paragraphs are marked when idle after a pause rather than as a
    // view shows them; on by default.
    void setMarkWhenIdle(bool idle) { m_markWhenIdle = idle; }

protected:
    void highlightBlock(const QString &text) override;

private:
    void markSomeBlocks();
    void rehighlightAll();
    bool isActive() const;
    bool waitsToBeMarked(const QTextBlock &block) const;

    QTimer m_marking; // idle steps after a pause
    int m_nextBlock = 0; // the first paragraph not yet marked after a pause
    // Each pause's end starts a new round; a paragraph is marked for the
    // round it was last looked at in (QTextBlockUserData), and the paragraphs
    // of older rounds wait.
    int m_round = 0;
    bool m_stale = false; // paragraphs wait to be marked
    bool m_markWhenIdle = true;
    QPointer<SpellChecker> m_checker;
    QMetaObject::Connection m_wordsChanged;
    bool m_enabled = true;
    int m_pauses = 0;
};
