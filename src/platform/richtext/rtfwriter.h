// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

class QTextCursor;
class QTextDocument;

// Writes a QTextDocument as RTF 1.x: "\ansi\ansicpg1252" with a font and a
// colour table, characters outside Windows-1252 as \uN with a "?" fallback,
// the character and paragraph formatting RtfReader reads, tables, hyperlinks
// and pictures (as PNG). The output is plain ASCII and depends only on the
// document, so the same document always gives the same bytes. List items are
// written with their bullet or number as text.
class RtfWriter
{
public:
    static QByteArray write(const QTextDocument &document);

    // The cursor's selection, as a copy would put it on the clipboard: the last
    // paragraph gets a paragraph end only when the selection includes it.
    static QByteArray writeSelection(const QTextCursor &cursor);

    // Plain text in one font, as a plain rich-text box turns text into RTF: each
    // line (ended by CR LF, LF or CR) becomes a paragraph.
    static QByteArray fromPlainText(QStringView text, const QString &fontFamily, qreal pointSize);
};
