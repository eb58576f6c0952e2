// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <map>

// Turns the bytes of RTF text into characters by the code page of the
// document or of the font: Windows-1252 by its own table, other code pages
// (Greek, Cyrillic, the double-byte Asian ones) through Qt's converters.
class RtfTextDecoder
{
public:
    // The code page of symbol fonts, whose bytes are glyph numbers.
    static constexpr int SymbolCodepage = -2;

    // The code page of a font's \fcharset; 0 for the document's own.
    static int codepageOfCharset(int charset);

    // The character of a glyph of a symbol font, for the glyphs bullets are
    // written in; other glyphs are read as Windows-1252.
    static char16_t symbolCharacter(const QString &family, unsigned char byte);

    // Bytes of one code page (not the symbol one). A code page that is not
    // available here is read as Windows-1252, and `known` is set false.
    QString decode(QByteArrayView bytes, int codepage, bool *known);

private:
    static constexpr std::size_t MaxDecoders = 8;
    std::map<int, QStringDecoder> m_decoders;
};
