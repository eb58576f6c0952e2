// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringView>

class QLineEdit;
class QPlainTextEdit;
class QWidget;
class UnboundGrid;

// The length limit of a text box, counted as its column counts: in
// characters, an emoji or another character outside the basic plane counting
// one. A key typed past the limit is refused with the error beep, as every
// field editor refuses a key; a paste (or a drop) that would not fit is
// refused whole, with a message that names the field and its limit, so that
// nothing is cut silently and no character is ever split. The character NUL,
// which no column keeps, is refused the same way.
namespace TextLimit {

// The characters of the text.
qsizetype characters(QStringView text);
// The text holds the character NUL (code 0).
bool holdsNul(QStringView text);
// The longest start of the text that holds at most `limit` characters and
// ends between two characters as the user sees them (no half of a pair, no
// accent without its letter).
QString fitted(const QString &text, qsizetype limit);

// Limits the box to `limit` characters (its maximum length when not given);
// a limit set again replaces the one before.
void apply(QLineEdit *box, int limit = -1);
void apply(QPlainTextEdit *box, int limit);
// Limits every text box under `part` that has a maximum length to it; a box
// with a validator of its own keeps it.
void applyToBoxes(QWidget *part);
// Limits the text cells of the grid's columns that have a size
// (UnboundGridColumn::maxLength) the same way, each time a cell is edited.
void applyToCells(UnboundGrid *grid);

} // namespace TextLimit
