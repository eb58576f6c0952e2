// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QTextCharFormat>

class RtfColorTable;
class RtfFontTable;
struct RtfCharState;

// The character formats of an RTF document's text: made from a group's
// character state by the document's font and colour tables. The format of
// the state in force is kept until the state or a table changes.
class RtfCharFormats
{
public:
    RtfCharFormats(const RtfFontTable &fonts, const RtfColorTable &colors);

    // The format of text in `chars`, made once until invalidate().
    const QTextCharFormat &format(const RtfCharState &chars);
    // The format of text mapped from a symbol font's glyph numbers to
    // Unicode, which no longer needs that font.
    QTextCharFormat symbolFormat(const RtfCharState &chars) const { return make(chars, true); }
    // The state in force or a table changed.
    void invalidate() { m_valid = false; }

private:
    QTextCharFormat make(const RtfCharState &chars, bool fromSymbolFont) const;

    const RtfFontTable &m_fonts;
    const RtfColorTable &m_colors;
    QTextCharFormat m_format;
    bool m_valid = false;
};
