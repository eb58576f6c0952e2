// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QTextOption>

class QTextDocument;

// The tab stops of a note's paragraphs. Positions are in twips (1440 an
// inch); the paragraphs changed are every one from the paragraph at `from`
// to the one at `to`, in one edit.
namespace ParagraphTabs {

enum Type { Left = 0, Right = 1, Center = 2, Decimal = 3 };

// Stops at these positions, all of the type, ordered by position.
QList<QTextOption::Tab> stops(int type, const QList<int> &twips);
void clear(QTextDocument &document, int from, int to);
// Adds the stop, in place of one at its position.
void add(QTextDocument &document, int from, int to, int type, int twips);
// Replaces the paragraphs' stops by these.
void replace(QTextDocument &document, int from, int to, const QList<QTextOption::Tab> &stops);

} // namespace ParagraphTabs
