// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QWidget;

// Small helpers that the field editors and dialogs share.
namespace FieldSupport {

// The caret as the editors count it: the characters before it, or the start
// of the selection when text is selected.
int caretOf(const QLineEdit &box);
// Shows the text (written only when it differs) and puts the caret at the
// position, which is kept within the text.
void showText(QLineEdit &box, const QString &text, int caret);
// A value set by the program: the text, with the caret at its start.
void setValueText(QLineEdit &box, const QString &text);
// A box whose text only its editor changes: nothing is dropped into it, and
// its own menu (cut, paste, undo) is not offered; the editor's paste keys
// read a paste as the same keys typed.
void keepTextToEditor(QLineEdit &box);

// Appends the texts to the combo's list. A list without a selection keeps
// none (a combo box would otherwise select its first item by itself).
void appendItems(QComboBox &combo, const QStringList &texts);
// Inserts the text at the position, keeping "no selection" the same way.
void insertItem(QComboBox &combo, int position, const QString &text);

// The program's error beep (silent where the system has none).
void errorBeep();

// The field a text box is to the user: a combo box's own line edit is the
// combo, which takes its keys and its label.
QWidget *fieldOf(QWidget *box);
// The field as the user knows it, for a message about what it refused:
// "the field \"Deductible\"" (its label, or its accessible name), or "this
// field".
QString fieldCalled(QWidget *box);
// A paste (the clipboard's text, the X11 selection a middle-click pastes, a
// drop, an input method's text) that the field's reading refuses is refused
// whole: the field keeps its text, and a message says so, naming the field.
void refusePaste(QWidget *box, const QString &pasted);

// The caption of the program's windows and message boxes.
QString applicationTitle();

// Twips (1440 to the inch) to the widget's pixels, and back.
int twipsToPixels(int twips, const QWidget *widget = nullptr);
int pixelsToTwips(int pixels, const QWidget *widget = nullptr);

} // namespace FieldSupport
