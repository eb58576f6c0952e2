// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>

class QString;
class QStyle;
class QStyleOptionViewItem;

// What the delegates that paint a cell's line of text themselves (rather
// than through the style, which lays the text out three times a paint) must
// agree on with the style.
namespace ItemViewText {

// A text with no line break or tab: the style would lay it out as one line.
bool isOneLine(const QString &text);

// The styles that paint an item view's cell as the common style does (the
// program's own style over them changes only icons).
bool paintsCommonItems(const QStyle *style);

// The colour the style writes the cell's text in.
QColor textColour(const QStyleOptionViewItem &cell);

} // namespace ItemViewText
