// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtftextdecoder.h"

#include "platform/vb/windows1252.h"

namespace {

// Maps RTF charset numbers to code pages and turns runs of bytes into text with them. Windows-1252
// goes through its own table; other code pages go through Qt decoders that are created by name on
// first use and kept per code page. Where no valid decoder is at hand, the bytes are read as
// Windows-1252 and the caller is told. Symbol fonts take a separate path, in which the font family
// and the byte together choose the character.
QByteArray codepageName(int codepage)
{
    switch (codepage) {
    case 10000:
        return "macintosh";
    case 65001:
        return "UTF-8";
    case 437:
    case 737:
    case 775:
    case 850:
    case 852:
    case 855:
    case 857:
    case 860:
    case 861:
    case 862:
    case 863:
    case 864:
    case 865:
    case 866:
    case 869:
        return "IBM" + QByteArray::number(codepage);
    default:
        return "windows-" + QByteArray::number(codepage);
    }
}

} // namespace

int RtfTextDecoder::codepageOfCharset(int charset)
{
    switch (charset) {
    case 2:
        return SymbolCodepage;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

char16_t RtfTextDecoder::symbolCharacter(const QString &family, unsigned char byte)
{
    if (family.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0) {
        if (byte == 0xB7)
            return 0x2022; // bullet
    } else if (family.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive)) {
        switch (byte) {
        case 0x6E:
            return 0x25A0; // black square
        case 0x71:
            return 0x2751; // shadowed square
        case 0x76:
            return 0x2756; // diamond
        case 0xA7:
            return 0x25AA; // small square
        case 0xD8:
            return 0x27A2; // arrowhead
        case 0xFC:
            return 0x2713; // check mark
        default:
            break;
        }
    }
    // Reached for other families and for glyphs without an entry above, such as 0x41, which gives
    // "A".
    return Windows1252::toUnicode(byte);
}

QString RtfTextDecoder::decode(QByteArrayView bytes, int codepage, bool *known)
{
    *known = true;
    if (codepage == 1252)
        return Windows1252::decode(bytes);
    auto found = m_decoders.find(codepage);
    // A decoder that turns out invalid is kept too, so its name is not looked up again. When
    // MaxDecoders are held, a further code page gets none and takes the fallback at the end.
    if (found == m_decoders.end() && m_decoders.size() < MaxDecoders)
        found = m_decoders.emplace(codepage, QStringDecoder(codepageName(codepage).constData()))
                    .first;
    if (found != m_decoders.end() && found->second.isValid()) {
        // The decoder is reused, so half a multi-byte character left by an earlier run must not
        // join the start of this one.
        found->second.resetState();
        return found->second.decode(bytes);
    }
    *known = false;
    return Windows1252::decode(bytes);
}
