// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace Db {
class QueryDef;
}

// Patterns for "LIKE ? ESCAPE '\'" made from what the user typed: a "%", "_"
// or "\" in the text matches itself, never stands for other text.
namespace LikePattern {

// The text with "%", "_" and "\" escaped.
QString escaped(QStringView typed);
// Texts that start with the typed text.
QString startsWith(QStringView typed);
// Texts that contain the typed text.
QString contains(QStringView typed);

// The index range that holds every text starting with `prefix` (compared by
// code point, as a binary collation does): from <= text < to. A query gives
// it alongside the LIKE so that the engine reads only that part of the index.
struct Range
{
    QString from;
    QString to;
};
Range startsWithRange(QStringView prefix);

// Sets the parameter `name` to the starts-with pattern of the typed text and
// `name` + "From" / `name` + "To" to its range, as the saved finders take them.
void setStartsWith(Db::QueryDef &query, const QString &name, QStringView typed);

} // namespace LikePattern
