// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtfcharformats.h"

#include "platform/richtext/rtfcharstate.h"
#include "platform/richtext/rtfcolortable.h"
#include "platform/richtext/rtffonttable.h"
#include "platform/richtext/rtftextdecoder.h"

// Turns a character state into a QTextCharFormat by looking up its font and colour indexes in the
// document's tables, and keeps the last result. That result is not tied to the state it came from:
// format() returns it whatever state is passed, so invalidate() must follow a change of state or
// table. symbolFormat() goes past the kept result. The tables are held by reference and must
// outlive this object.
RtfCharFormats::RtfCharFormats(const RtfFontTable &fonts, const RtfColorTable &colors)
    : m_fonts(fonts)
    , m_colors(colors)
{ }

const QTextCharFormat &RtfCharFormats::format(const RtfCharState &chars)
{
    if (!m_valid) {
        m_format = make(chars, false);
        m_valid = true;
    }
    return m_format;
}

// Formats are always built in the same order: QTextFormat compares its
// properties in the order they were set.
QTextCharFormat RtfCharFormats::make(const RtfCharState &chars, bool fromSymbolFont) const
{
    QTextCharFormat format;
    // Text already mapped to Unicode takes the default font, index -1, instead of its own. When
    // the default is itself a symbol font, no family is set.
    const RtfFontTable::Font *entry = m_fonts.font(fromSymbolFont ? -1 : chars.font);
    if (entry && !entry->name.isEmpty()
        && !(fromSymbolFont && entry->codepage == RtfTextDecoder::SymbolCodepage))
        format.setFontFamilies({ entry->name });
    format.setFontPointSize(chars.halfPoints / 2.0);
    if (chars.bold)
        format.setFontWeight(QFont::Bold);
    if (chars.italic)
        format.setFontItalic(true);
    if (chars.underline != QTextCharFormat::NoUnderline)
        format.setUnderlineStyle(chars.underline);
    if (chars.strike)
        format.setFontStrikeOut(true);
    // An invalid colour leaves the property unset instead of painting the text black.
    if (const QColor foreground = m_colors.color(chars.color); foreground.isValid())
        format.setForeground(foreground);
    if (const QColor background = m_colors.color(chars.background); background.isValid())
        format.setBackground(background);
    if (chars.verticalAlignment != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(chars.verticalAlignment);
    if (chars.capitalization != QFont::MixedCase)
        format.setFontCapitalization(chars.capitalization);
    if (!chars.href.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(chars.href);
    }
    return format;
}
