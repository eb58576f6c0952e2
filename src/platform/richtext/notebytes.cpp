// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/notebytes.h"

#include "platform/vb/windows1252.h"

namespace NoteBytes {

// Converts between RTF and a note's stored bytes: the writers add one zero byte before or after
// the text and toRtf() strips either. The test here looks at the very first byte, so a note stored
// with a leading zero passes only after toRtf().
bool isRtf(QByteArrayView bytes)
{
    return bytes.startsWith("{\\rtf");
}

QByteArray fromRtf(QByteArrayView rtf)
{
    QByteArray bytes;
    bytes.reserve(rtf.size() + 1);
    bytes.append(rtf);
    bytes.append('\0');
    return bytes;
}

QByteArray fromRtfAfterZero(QByteArrayView rtf)
{
    QByteArray bytes;
    bytes.reserve(rtf.size() + 1);
    bytes.append('\0');
    bytes.append(rtf);
    return bytes;
}

QByteArray fromRtfText(QStringView rtf)
{
    QByteArray bytes = Windows1252::encode(rtf);
    bytes.append('\0');
    return bytes;
}

// The result is a view into `stored`, whose bytes must outlive it. The bytes 0 'a' 'b' 0 'c' give
// "ab".
QByteArrayView toRtf(QByteArrayView stored)
{
    if (stored.startsWith('\0'))
        stored = stored.sliced(1);
    const qsizetype zero = stored.indexOf('\0');
    return zero < 0 ? stored : stored.first(zero);
}

QString toRtfText(QByteArrayView stored)
{
    return Windows1252::decode(toRtf(stored));
}

} // namespace NoteBytes
