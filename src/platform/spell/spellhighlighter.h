// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTimer>

class SpellChecker;

// Underlines the misspelt words of a document with the spell-check wave
// while it is typed. The marks live in the layout only: they are never part
// of the document's formats, so they are not saved, copied or undone.
class SpellHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // The checker is not owned; without one nothing is marked.
    explicit SpellHighlighter(QTextDocument *document, SpellChecker *checker = nullptr);

    SpellChecker *checker() const { return m_checker; }
    void setChecker(SpellChecker *checker);

    // Marks can be switched off (a read-only pane, say) and on again.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // While a document is loaded or reformatted as a whole, marking is held
    // back; when the last pause ends, the document is marked from its start
    // a few paragraphs at a time whenever the program is idle, so that a long
    // document shows at once. What is typed meanwhile is marked as it is
    // typed. Pauses nest.
    void setPaused(bool paused);
    // Whether paragraphs wait to be marked after a pause.
    bool isMarking() const { return m_marking.isActive(); }

protected:
    void highlightBlock(const QString &text) override;

private:
    void markSomeBlocks();
    void rehighlightAll();

    QTimer m_marking; // idle steps after a pause
    int m_nextBlock = 0; // the first paragraph not yet marked after a pause
    QPointer<SpellChecker> m_checker;
    QMetaObject::Connection m_wordsChanged;
    bool m_enabled = true;
    int m_pauses = 0;
};
