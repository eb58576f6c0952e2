// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QTextBlock>

#include <utility>

class QMenu;
class QTextDocument;
class QTextEdit;
class SpellChecker;
class SpellHighlighter;

// The spelling of a note editor: misspelt words underlined as one types and,
// in a loaded note, as its paragraphs come into view; the search for the next
// misspelt word; the suggestions of the right-button menu.
//
// A long note is marked as far as it is read, not to its end: the paragraphs
// about to be painted are marked first, and while the note is still being
// laid out when idle they wait for that to end.
class NoteSpelling : public QObject
{
    Q_OBJECT

public:
    // Marks the editor's document; a child of the editor.
    explicit NoteSpelling(QTextEdit *editor);
    ~NoteSpelling() override;

    // Not owned; nullptr switches the underlining and the suggestions off.
    void setChecker(SpellChecker *checker);
    SpellChecker *checker() const;
    // Holds back the underlining; it is marked once when the last pause
    // ends. Pauses nest.
    void setPaused(bool paused);
    // Marks the paragraphs shown first of a document not laid out yet.
    void markFirstShown(const QTextDocument &note);
    // Marks the paragraphs of the viewport's area before it is painted.
    void markBeforePaint(const QRect &area);
    // Selects the next misspelt word after the caret (from the start again
    // when none follows) and returns true, or returns false when there is none.
    bool selectNextMisspelling();
    // Puts the suggestions and "Ignore All" for a misspelt word under the
    // point of the viewport at the top of the menu.
    void addSuggestions(QMenu &menu, const QPoint &viewportPos);

private:
    // Whether the document is laid out to its end.
    bool isLaidOut() const;
    // The first and last paragraph that show in the viewport's area.
    std::pair<QTextBlock, QTextBlock> blocksWithin(const QRect &area) const;

    QTextEdit *m_editor; // the parent
    QPointer<SpellChecker> m_checker;
    SpellHighlighter *m_highlighter; // owned by the document
    bool m_markWhenLaidOut = false; // a paint left paragraphs to mark
};
