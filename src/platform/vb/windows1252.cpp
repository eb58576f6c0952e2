// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows1252.h"

#include <array>

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

namespace Windows1252 {

// Each of the 256 bytes has an answer: byte 0x85 reads table entry 5 and gives U+2026, while 0xE9
// comes back unchanged as U+00E9.
char16_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControlRange[byte - 0x80];
    return byte;
}

std::optional<unsigned char> fromUnicode(char16_t character)
{
    // U+0080 to U+009F are left to the table search, because most of those numbers are not their
    // own byte: U+0081 is found at entry 1, but U+0080 is found nowhere and gives nothing.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    for (std::size_t i = 0; i < HighControlRange.size(); ++i) {
        if (HighControlRange[i] == character)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

QString decode(QByteArrayView bytes)
{
    // One UTF-16 unit per byte makes the size exact, so the loop fills all of the uninitialized
    // text.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char byte : bytes)
        *out++ = QChar(toUnicode(static_cast<unsigned char>(byte)));
    return text;
}

QByteArray encode(QStringView text, char replacement)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // Skipping the low half keeps a pair to one replacement, so the result can be shorter than
        // the text. A lone surrogate goes through fromUnicode, finds no byte and is replaced too.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append(replacement);
            ++i;
        } else if (const auto byte = fromUnicode(ch.unicode())) {
            bytes.append(static_cast<char>(*byte));
        } else {
            bytes.append(replacement);
        }
    }
    return bytes;
}

} // namespace Windows1252
