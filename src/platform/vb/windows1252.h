// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The Windows-1252 ("ANSI") code page, in which stored notes and RTF escapes
// are written. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the control characters of the same number, as the
// system's own conversion does, so that every byte survives a round trip.
namespace Windows1252 {

char16_t toUnicode(unsigned char byte);

// The byte of a character, or nothing when the code page has no such character.
std::optional<unsigned char> fromUnicode(char16_t character);

QString decode(QByteArrayView bytes);

// Characters without a byte become `replacement`; a surrogate pair becomes one
// replacement.
QByteArray encode(QStringView text, char replacement = '?');

} // namespace Windows1252
