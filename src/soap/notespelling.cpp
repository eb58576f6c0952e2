// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/notespelling.h"

#include "platform/spell/spellchecker.h"
#include "platform/spell/spellhighlighter.h"
#include "platform/spell/spellwords.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

namespace {

constexpr int MaxSuggestions = 8;
constexpr int MinimumLineHeight = 8; // pixels

} // namespace

NoteSpelling::NoteSpelling(QTextEdit *editor)
    : QObject(editor)
    , m_editor(editor)
    , m_highlighter(new SpellHighlighter(editor->document())) // the document owns it
{
    // A long note is marked as far as it is read, not to its end.
    m_highlighter->setMarkWhenIdle(false);
    connect(editor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
        this, [this] {
            if (m_markWhenLaidOut && isLaidOut()) {
                m_markWhenLaidOut = false;
                m_editor->viewport()->update();
            }
        });
}

NoteSpelling::~NoteSpelling() = default;

void NoteSpelling::setChecker(SpellChecker *checker)
{
    m_checker = checker;
    m_highlighter->setChecker(checker);
}

SpellChecker *NoteSpelling::checker() const
{
    return m_checker;
}

void NoteSpelling::setPaused(bool paused)
{
    m_highlighter->setPaused(paused);
}

void NoteSpelling::markFirstShown(const QTextDocument &note)
{
    // The paragraphs the viewport shows from the top, counted generously: a
    // paragraph is a line at least, and no line is less than MinimumLineHeight.
    const int lines = m_editor->viewport()->height() / MinimumLineHeight + 1;
    QTextBlock last = note.begin();
    for (int line = 1; line < lines && last.next().isValid(); ++line)
        last = last.next();
    m_highlighter->markShown(note.begin(), last);
}

void NoteSpelling::markBeforePaint(const QRect &area)
{
    // Marking a paragraph while the document is still being laid out when
    // idle would end the layout early: the paint waits for it instead.
    if (!m_highlighter->isMarking())
        return;
    if (isLaidOut()) {
        const auto [first, last] = blocksWithin(area);
        m_highlighter->markShown(first, last);
    } else {
        m_markWhenLaidOut = true;
    }
}

bool NoteSpelling::isLaidOut() const
{
    return m_editor->document()->lastBlock().layout()->lineCount() > 0;
}

std::pair<QTextBlock, QTextBlock> NoteSpelling::blocksWithin(const QRect &area) const
{
    // Found by their bounding boxes from the top, not by hit-testing, which
    // may land in the paragraphs not laid out yet. What is not laid out yet
    // is not painted either.
    const int scrolled = m_editor->verticalScrollBar()->value();
    const qreal top = area.top() + scrolled;
    const qreal bottom = area.bottom() + scrolled;
    const QTextDocument *document = m_editor->document();
    const QAbstractTextDocumentLayout *layout = document->documentLayout();
    QTextBlock first;
    QTextBlock last;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        const QRectF box = layout->blockBoundingRect(block);
        if (block.layout()->lineCount() == 0 || box.top() > bottom)
            break;
        if (box.bottom() < top)
            continue;
        if (!first.isValid())
            first = block;
        last = block;
    }
    return { first, last };
}

bool NoteSpelling::selectNextMisspelling()
{
    if (!m_checker)
        return false;
    const QTextDocument *document = m_editor->document();
    const int from = m_editor->textCursor().selectionEnd();
    const QTextBlock start = document->findBlock(from);
    // Two rounds: from the caret to the end, then from the start to the caret.
    for (int round = 0; round < 2; ++round) {
        for (QTextBlock block = round == 0 ? start : document->begin(); block.isValid();
             block = block.next()) {
            const QList<SpellWords::Word> words = SpellWords::words(block.text());
            for (const SpellWords::Word &word : words) {
                const int position = block.position() + int(word.start);
                if (round == 0 && position < from)
                    continue;
                if (round == 1 && position >= from)
                    return false;
                if (m_checker->isCorrect(word.text))
                    continue;
                QTextCursor cursor = m_editor->textCursor();
                cursor.setPosition(position);
                cursor.setPosition(position + int(word.length), QTextCursor::KeepAnchor);
                m_editor->setTextCursor(cursor);
                return true;
            }
            if (round == 1 && block == start)
                return false;
        }
    }
    return false;
}

void NoteSpelling::addSuggestions(QMenu &menu, const QPoint &viewportPos)
{
    if (!m_checker)
        return;
    const QTextCursor at = m_editor->cursorForPosition(viewportPos);
    const QTextBlock block = at.block();
    const SpellWords::Word word = SpellWords::wordAt(block.text(), at.positionInBlock());
    if (word.length == 0 || m_checker->isCorrect(word.text))
        return;

    QAction *first = menu.actions().value(0);
    const int start = block.position() + int(word.start);
    const int end = start + int(word.length);
    QStringList suggestions = m_checker->suggestions(word.text);
    if (suggestions.size() > MaxSuggestions)
        suggestions.resize(MaxSuggestions);
    for (const QString &suggestion : std::as_const(suggestions)) {
        auto *action = new QAction(suggestion, &menu);
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
        connect(action, &QAction::triggered, m_editor, [editor = m_editor, start, end, suggestion] {
            QTextCursor cursor = editor->textCursor();
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.insertText(suggestion);
            editor->setTextCursor(cursor);
        });
        menu.insertAction(first, action);
    }
    if (suggestions.isEmpty()) {
        auto *none = new QAction(tr("(No spelling suggestions)"), &menu);
        none->setEnabled(false);
        menu.insertAction(first, none);
    }
    auto *ignore = new QAction(tr("Ignore All"), &menu);
    connect(ignore, &QAction::triggered, this, [checker = m_checker, text = word.text] {
        if (checker)
            checker->addSessionWord(text);
    });
    menu.insertAction(first, ignore);
    menu.insertSeparator(first);
}
