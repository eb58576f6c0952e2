// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/droppunctuation.h"

#include "soap/noteeditor.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace {

// Decides how many blanks belong around text dropped into a note and puts them there. The deciding
// is done by functions that see only a few characters and answer with none, one or two blanks; the
// functions that take a box or an editor collect those characters and insert the answer. A plain
// text box gets prefix, text and suffix in a single insertion. A note editor needs two calls
// around the drop: TocLeadingPunctuation before it, whose result is the dropStart to pass to
// TocDropPunctuation once the text is in.
const QString OneBlank = u" "_s;
const QString TwoBlanks = u"  "_s;

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool isAnyOf(QChar c, QStringView marks)
{
    return marks.contains(c);
}

// Blanks only, as the text boxes trim.
QStringView trimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

bool isWhiteSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

// Painting waits while the punctuation reads and changes the text.
class RedrawHold
{
public:
    explicit RedrawHold(NoteEditor &editor)
        : m_editor(editor)
    {
        m_editor.SetRedraw(false);
    }
    // Runs on every way out of a function, early returns included, so painting does not stay
    // switched off.
    ~RedrawHold() { m_editor.SetRedraw(true); }
    // A copy would switch painting on when it goes, possibly while the first hold is still needed.
    RedrawHold(const RedrawHold &) = delete;
    RedrawHold &operator=(const RedrawHold &) = delete;

private:
    NoteEditor &m_editor;
};

} // namespace

// --- Plain text boxes --------------------------------------------------------

QString droppedTextPrefix(QStringView before)
{
    if (before.isEmpty())
        return QString();
    const QStringView two = before.right(2);
    const QChar last = two.back();
    // A sentence may end in a period and a closing quotation mark. The last character alone would
    // show only the quotation mark, so here both are compared.
    if (last == u':' || last == u'.' || two == u".\"")
        return TwoBlanks;
    // One of the two blanks is already there. This test has to come before the one for a plain
    // blank, which would add nothing and leave the gap one short.
    if (two == u": " || two == u". ")
        return OneBlank;
    // After "Pain.  " both characters are blanks, so this line also covers a gap that is already
    // complete.
    if (last == u' ' || isLineEnd(last))
        return QString();
    return OneBlank;
}

QString droppedTextSuffix(QStringView dropped, QStringView after)
{
    if (after.isEmpty())
        return QString();
    const QStringView two = after.left(2);
    if (!dropped.isEmpty() && (dropped.back() == u':' || dropped.back() == u'.')) {
        if (two == u"  ")
            return QString();
        if (two == u" ")
            return OneBlank;
        return TwoBlanks;
    }
    return two.front() == u' ' ? QString() : OneBlank;
}

bool InsertDroppedText(QPlainTextEdit *box, const QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data || !data->hasText())
        return true;
    // data->text() is a temporary that lives until the end of this statement, so the trimmed view
    // must be copied into a string here.
    const QString dropped = trimmedBlanks(data->text()).toString();

    QTextCursor cursor = box->textCursor();
    const QTextCursor dropPoint = box->cursorForPosition(event->position().toPoint());
    // Both ends count as part of the selection: a drop exactly at its edge replaces it too.
    const bool ontoSelection = cursor.hasSelection()
        && dropPoint.position() >= cursor.selectionStart()
        && dropPoint.position() <= cursor.selectionEnd();
    if (!ontoSelection)
        cursor = dropPoint;

    // Read before the insertion, because start and end are positions in this text. A paragraph
    // break takes one position in the text and in the cursor alike.
    const QString text = box->toPlainText();
    const qsizetype start = cursor.selectionStart();
    const qsizetype end = cursor.selectionEnd();
    const QString prefix = droppedTextPrefix(QStringView(text).first(start).right(2));
    const QString suffix = droppedTextSuffix(dropped, QStringView(text).sliced(end).left(2));
    // With "Pain." in the box, "Worse" dropped at its end gets two blanks in front and none
    // behind: "Pain.  Worse".
    cursor.insertText(prefix + dropped + suffix);
    box->setTextCursor(cursor);
    return true;
}

// --- Note editors ------------------------------------------------------------

QString leadingBlanks(QStringView window)
{
    if (window.isEmpty())
        return QString();
    // Closer than three characters to the document's start, the marks and
    // line ends the rows look for are not where they look: one blank.
    if (window.size() < 3)
        return OneBlank;
    // Positions count from 1, the third being the character right before the
    // drop point.
    const QString w = window.toString();
    for (const QStringView mark : { u".  ", u"!  ", u"?  ", u":  " }) {
        if (w.contains(mark))
            return QString();
    }
    const QStringView fromSecond = QStringView(w).sliced(1);
    if (fromSecond == u"\r\n")
        return QString();
    // The window "s. " already has one blank after the mark, so one more makes the two.
    if (fromSecond == u". " || fromSecond == u"! " || fromSecond == u"? " || fromSecond == u": ")
        return OneBlank;
    if (fromSecond == u", " || fromSecond == u"; ")
        return QString();
    const QChar third = w.at(2);
    if (isLineEnd(third))
        return QString();
    if (isAnyOf(third, u".!?:"))
        return TwoBlanks;
    if (third == u' ')
        return QString();
    return OneBlank;
}

QString trailingBlanks(QStringView window, bool sentenceEnd)
{
    if (window.isEmpty())
        return QString();
    const QStringView three = window.left(3);
    for (const QStringView mark : { u".  ", u"!  ", u"?  ", u":  " }) {
        if (three == mark)
            return QString();
    }
    const QStringView two = window.left(2);
    if (two == u"\r\n")
        return QString();
    if (two == u". " || two == u"! " || two == u"? " || two == u": ")
        return OneBlank;
    if (two == u"  ")
        return QString();
    const QChar first = window.front();
    // Punctuation that follows closes up to the dropped text: "pain" dropped in front of a comma
    // stays "pain,".
    if (isLineEnd(first) || isAnyOf(first, u".!?:,"))
        return QString();
    if (first == u';')
        return OneBlank;
    // Two blanks were dealt with above, so a single one stands here: enough between words, one
    // short after a sentence end.
    if (first == u' ')
        return sentenceEnd ? OneBlank : QString();
    return sentenceEnd ? TwoBlanks : OneBlank;
}

QString kvLeadingWhiteSpace(QStringView text)
{
    while (!text.isEmpty() && isWhiteSpace(text.front()))
        text = text.sliced(1);
    return text.toString();
}

QString kvTrailingWhiteSpace(QStringView text)
{
    while (!text.isEmpty() && isWhiteSpace(text.back()))
        text.chop(1);
    return text.toString();
}

bool TerLeadingPunctuation(NoteEditor &editor, int &position)
{
    const RedrawHold hold(editor);
    editor.SetCaretPosition(position);
    // Near the start of the document the window is shorter than three characters, and at position
    // 0 it is empty; leadingBlanks tells these cases apart.
    editor.SelectRange(std::max(0, position - 3), -1, position, -1);
    const QString blanks = leadingBlanks(editor.GetSelectionText());
    editor.ClearSelection();
    if (blanks.isEmpty())
        return false;
    editor.InsertText(blanks);
    // With two blanks inserted at position 10 the caller goes on from 12, where the dropped text
    // will start.
    position += int(blanks.size());
    return true;
}

bool TerTrailingPunctuation(NoteEditor &editor, int position, bool sentenceEnd)
{
    const RedrawHold hold(editor);
    const int end = editor.endPosition();
    editor.SetCaretPosition(position);
    // The window stops at the document's end: with the end at 20 and the position at 18, two
    // characters are read.
    editor.SelectRange(position, -1, std::min(position + 3, end), -1);
    const QString blanks = trailingBlanks(editor.GetSelectionText(), sentenceEnd);
    editor.ClearSelection();
    if (blanks.isEmpty())
        return false;
    editor.InsertText(blanks);
    return true;
}

int TocLeadingPunctuation(NoteEditor &editor)
{
    int position = editor.CaretPosition();
    // The returned bool is not needed, since position has already moved past any blanks inserted.
    TerLeadingPunctuation(editor, position);
    return position;
}

void TocDropPunctuation(NoteEditor &editor, int &dropStart)
{
    const RedrawHold hold(editor);
    const int currentEnd = editor.CaretPosition();
    editor.SelectRange(dropStart, -1, currentEnd, -1);
    const QString dropped = editor.GetSelectionText();
    editor.ClearSelection();
    if (dropped.isEmpty())
        return;
    const QString cleaned = kvTrailingWhiteSpace(kvLeadingWhiteSpace(trimmedBlanks(dropped)));
    // A drop of " Pain. " followed by a line feed is cleaned to "Pain." and counts as a sentence
    // end. A drop of white space alone is cleaned to nothing and does not.
    const bool sentenceEnd = !cleaned.isEmpty() && isAnyOf(cleaned.back(), u".!?");
    // The blanks go in behind the text before the text itself is replaced. Until then dropStart
    // and currentEnd still mark the dropped text; cleaning it first would shorten it and make
    // currentEnd wrong.
    TerTrailingPunctuation(editor, currentEnd, sentenceEnd);
    // The caret ends behind the cleaned text, in front of the blanks after it.
    // Text that needs no cleaning keeps its own formatting.
    if (cleaned != dropped) {
        editor.SetCaretPosition(dropStart);
        editor.SelectRange(dropStart, -1, currentEnd, -1);
        editor.DeleteSelection();
        editor.InsertText(cleaned);
    } else {
        editor.SetCaretPosition(currentEnd);
    }
    editor.SelectRange(-1, -1, -1, -1);
}

void TocEngageCaret(NoteEditor &editor)
{
    editor.SetCaret(editor.CaretPosition(), -1);
    editor.EngageCaret();
}
