// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArrayView>
#include <QStringList>

class QTextCursor;
class QTextDocument;

// Reads RTF into a QTextDocument: text through the document's code pages and
// Unicode escapes, fonts, colours, character and paragraph formatting, tab
// stops, simple tables, PNG and JPEG pictures and hyperlinks. Lists arrive as
// their bullet or number text; headers, footers, notes, the information group
// and unknown destinations are left out.
//
// Malformed input never fails: the reader keeps what it can and returns a
// warning for each kind of damage it met (unclosed groups, bad escapes,
// nesting deeper than MaxGroupDepth, truncated data). Text that does not start
// with "{\rtf" is read as plain Windows-1252 text, with a warning.
class RtfReader
{
public:
    static constexpr int MaxGroupDepth = 200;

    // Replaces the document's content; its undo history is cleared.
    static QStringList read(QByteArrayView rtf, QTextDocument *document);

    // Inserts at the cursor, replacing its selection, as a paste does: the
    // paragraph ends of the RTF text split the cursor's paragraph. One undo step.
    static QStringList insert(QByteArrayView rtf, QTextCursor &cursor);
};
