// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringView>

class NoteEditor;
class QDropEvent;
class QPlainTextEdit;

// The spacing around text dropped into a note: two blanks after a period or
// a colon (in the note editors also after a question or exclamation mark),
// one between words, none at the start of a line.

// --- Plain text boxes --------------------------------------------------------

// Inserts the event's text at the drop point with the blanks it needs before
// and after, in one step. A drop onto the box's selection replaces it. Drag
// data without text changes nothing. Returns true: the drop is handled.
bool InsertDroppedText(QPlainTextEdit *box, const QDropEvent *event);

// The blanks in front of dropped text, from the (up to) two characters before
// the insertion point, and behind it, from the dropped text and the (up to)
// two characters after the insertion point.
QString droppedTextPrefix(QStringView before);
QString droppedTextSuffix(QStringView dropped, QStringView after);

// --- Note editors ------------------------------------------------------------

// Before a drop inserts: blanks in front of the drop point; returns the caret
// position behind them, where the dropped text will start.
int TocLeadingPunctuation(NoteEditor &editor);
// After a drop inserted its text between dropStart and the caret: replaces
// the text by its cleaned form and puts the blanks behind it.
void TocDropPunctuation(NoteEditor &editor, int &dropStart);
// Puts the caret back at its own position and shows it.
void TocEngageCaret(NoteEditor &editor);

// Inserts the blanks that belong in front of the position; true when it
// inserted any, and the position then moves on by their number.
bool TerLeadingPunctuation(NoteEditor &editor, int &position);
// Inserts the blanks that belong behind the position (after a sentence end
// when sentenceEnd is set); true when it inserted any.
bool TerTrailingPunctuation(NoteEditor &editor, int position, bool sentenceEnd);

// The rules themselves. The window holds the (up to) three characters before
// or after the position, one character per position with paragraph ends as
// line feeds.
QString leadingBlanks(QStringView window);
QString trailingBlanks(QStringView window, bool sentenceEnd);

// Dropped text loses white space (blanks, tabs, line ends) at its start and
// at its end.
QString kvLeadingWhiteSpace(QStringView text);
QString kvTrailingWhiteSpace(QStringView text);
