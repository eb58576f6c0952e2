// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class NoteEditor;
class QTextDocument;

// What every user of a note editor calls instead of driving the editor
// itself. They keep no state; a failing editor call reaches the caller.

// Selects the whole document; the caret stands at its end.
void TerSelectAll(NoteEditor &editor);
// Empties the document (title "Spinolog").
void TerClearText(NoteEditor &editor);
// The document as RTF; empty for nothing at all.
QByteArray TerGetText(const NoteEditor &editor);
// True for an empty document or one of blanks only; line breaks and tabs
// are text. Leaves the caret at the end with nothing selected.
bool TerIsBlank(NoteEditor &editor);
// Removes blanks, tabs, line and paragraph ends, form feeds and vertical tabs
// from the end of the document; true when something was removed. The caret
// ends at the end of the document.
bool TerTrimTrailingSpace(NoteEditor &editor);
// The same for a document that no editor shows.
bool TrimTrailingSpace(QTextDocument &document);
// Clears the tab stops of every paragraph and sets the standard ones: 2, 2.5,
// 3.5, 4, 4.5 and 5 inches.
void TerSetTabStops(NoteEditor &editor);
// Shows a note: its text as SetContent takes it, with the standard tab stops
// set before it is laid out; the spelling marks of the part shown first come
// with it, the others as their paragraphs are shown.
void TerLoadNote(NoteEditor &editor, QByteArrayView rtf, const QString &title);
// Brings the fitted view into the wanted state; nothing happens when it is.
void TerSyncToggle(NoteEditor &editor, bool wanted);
