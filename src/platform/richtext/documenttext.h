// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class QTextDocument;

namespace DocumentText {

// The document's text as the rich-text editors hand it out: paragraphs and
// line breaks end in carriage return and line feed (none after the last
// paragraph), table cells are separated by tabs and rows by line ends, and
// pictures leave no character.
QString plainText(const QTextDocument &document);

} // namespace DocumentText
