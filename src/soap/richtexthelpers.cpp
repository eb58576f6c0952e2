// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/richtexthelpers.h"

#include "soap/noteeditor.h"

#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Works on a note editor by moving the caret to both ends, reading where it lands and selecting
// between those points. The blank test and the trim therefore move the caret and replace the
// user's selection; both leave the caret at the end. A document without an editor is trimmed
// through a QTextCursor, with the same test for trailing space. Loading a note and setting its tab
// stops later share this one list, at 1440 units to the inch, so 2880 is 2 inches.
constexpr std::array StandardTabStops = { 2880, 3600, 5040, 5760, 6480, 7200 };

// Takes one character, or CR and LF together as a single line end. Empty text is not space, so a
// caret step that selects nothing ends the trim loop.
bool isTrailingSpace(const QString &text)
{
    static const QString CrLf = u"\r\n"_s;
    if (text == CrLf)
        return true;
    if (text.size() != 1)
        return false;
    switch (text.front().unicode()) {
    case u'\n':
    case u' ':
    case u'\r':
    case u'\f':
    case u'\t':
    case u'\v':
        return true;
    default:
        return false;
    }
}

} // namespace

void TerSelectAll(NoteEditor &editor)
{
    editor.MoveCaret(NoteEditor::CaretToStart);
    const NoteEditor::Caret first = editor.GetCaret();
    editor.MoveCaret(NoteEditor::CaretToEnd);
    const NoteEditor::Caret last = editor.GetCaret();
    editor.SelectRange(first.line, first.column, last.line, last.column);
}

void TerClearText(NoteEditor &editor)
{
    editor.SetContent(QByteArrayView(), u"Spinolog"_s);
}

QByteArray TerGetText(const NoteEditor &editor)
{
    return editor.GetContent();
}

bool TerIsBlank(NoteEditor &editor)
{
    editor.MoveCaret(NoteEditor::CaretToStart);
    const int start = editor.CaretPosition();
    editor.MoveCaret(NoteEditor::CaretToEnd);
    const NoteEditor::Caret end = editor.GetCaret();
    const int endPosition = editor.CaretPosition();
    // With -1 as the column, the first number is a position as CaretPosition gives it, not a line.
    editor.SelectRange(start, -1, endPosition, -1);
    QString text = editor.GetSelectionText();
    // Only blanks are chopped: three blanks end up empty and count as blank, while a tab followed
    // by a blank leaves the tab and does not.
    while (text.endsWith(u' '))
        text.chop(1);
    editor.SelectRange(end.line, end.column, end.line, end.column);
    return text.isEmpty();
}

bool TerTrimTrailingSpace(NoteEditor &editor)
{
    bool trimmed = false;
    editor.MoveCaret(NoteEditor::CaretToStart);
    const int start = editor.CaretPosition();
    editor.MoveCaret(NoteEditor::CaretToEnd);
    NoteEditor::Caret end = editor.GetCaret();
    int current = editor.CaretPosition();
    // Each pass selects the last caret step and deletes it if it is space. The bound keeps the
    // caret from stepping before the start, so an empty document gives false.
    while (current > start) {
        editor.SetCaretPosition(current - 1);
        const NoteEditor::Caret last = editor.GetCaret();
        editor.SelectRange(last.line, last.column, end.line, end.column);
        if (!isTrailingSpace(editor.GetSelectionText()))
            break;
        editor.DeleteSelection();
        trimmed = true;
        // The deletion moved the end, so line, column and position are read again before the next
        // step.
        editor.MoveCaret(NoteEditor::CaretToEnd);
        end = editor.GetCaret();
        current = editor.CaretPosition();
    }
    // When the loop stops at text, that last character is still selected; without this, typing
    // could replace it.
    editor.ClearSelection();
    editor.SetCaret(end.line, end.column);
    return trimmed;
}

bool TrimTrailingSpace(QTextDocument &document)
{
    bool trimmed = false;
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    while (end.position() > 0) {
        const QChar last = document.characterAt(end.position() - 1);
        // QTextDocument gives a paragraph end as U+2029, which isTrailingSpace does not list. For
        // "ab" and an empty paragraph, End is 3 and character 2 is the separator: it is deleted,
        // then "b" stops the loop.
        const bool space = last == QChar::ParagraphSeparator || last == QChar::LineSeparator
            || isTrailingSpace(QString(last));
        if (!space)
            break;
        end.deletePreviousChar();
        trimmed = true;
    }
    return trimmed;
}

void TerSetTabStops(NoteEditor &editor)
{
    // The stops are applied to the selection, so the whole document must be selected first; the
    // earlier selection is lost.
    TerSelectAll(editor);
    editor.SetTabStops(
        NoteEditor::TabLeft, QList<int>(StandardTabStops.cbegin(), StandardTabStops.cend()));
    editor.ClearSelection();
}

void TerLoadNote(NoteEditor &editor, QByteArrayView rtf, const QString &title)
{
    editor.SetContentWithTabStops(rtf, title, NoteEditor::TabLeft,
        QList<int>(StandardTabStops.cbegin(), StandardTabStops.cend()));
}

void TerSyncToggle(NoteEditor &editor, bool wanted)
{
    // The command toggles, so running it when the view is already as wanted would switch it the
    // wrong way.
    if (editor.IsCommandChecked(NoteEditor::CommandFittedView) != wanted)
        editor.RunCommand(NoteEditor::CommandFittedView);
}
