// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/txmfile.h"

#include <QtEndian>

namespace TxmFile {

namespace {

// Converts between a page layout with editor data and the bytes of a file. compose() writes the
// header by appending one field after another, while parse() reads each field back at a fixed
// offset, so the order of the appends and the offsets in parse() have to change together. Both go
// through the little-endian helpers, which make the bytes the same on any processor.
template<typename T> void append(QByteArray &bytes, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(T));
}

template<typename T> T readAt(QByteArrayView bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.data() + offset);
}

} // namespace

QByteArray compose(const PageSetup &layout, QByteArrayView editorData)
{
    QByteArray bytes;
    bytes.reserve(CurrentDataOffset + editorData.size());
    append<qint32>(bytes, CurrentVersion);
    for (qint32 value : { layout.Margin1, layout.Margin2, layout.Margin3, layout.Margin4,
             layout.PageHeight, layout.PageWidth })
        append<qint32>(bytes, value);
    append<qint16>(bytes, layout.Tail);
    bytes.append(editorData.data(), editorData.size());
    return bytes;
}

std::optional<Contents> parse(QByteArrayView bytes)
{
    // Four bytes are enough for the version, and for a version 20 file whose editor data is empty.
    if (bytes.size() < OldDataOffset)
        return std::nullopt;
    const auto version = readAt<qint32>(bytes, 0);
    Contents contents;
    if (version == OldVersion) {
        contents.editorData = bytes.sliced(OldDataOffset).toByteArray();
        return contents;
    }
    // The length is checked before the fixed offsets are read: 4 bytes of version, six values of 4
    // and a Tail of 2 make 30.
    if (version != CurrentVersion || bytes.size() < CurrentDataOffset)
        return std::nullopt;
    PageSetup layout;
    layout.Margin1 = readAt<qint32>(bytes, 4);
    layout.Margin2 = readAt<qint32>(bytes, 8);
    layout.Margin3 = readAt<qint32>(bytes, 12);
    layout.Margin4 = readAt<qint32>(bytes, 16);
    layout.PageHeight = readAt<qint32>(bytes, 20);
    layout.PageWidth = readAt<qint32>(bytes, 24);
    layout.Tail = readAt<qint16>(bytes, 28);
    contents.layout = layout;
    contents.editorData = bytes.sliced(CurrentDataOffset).toByteArray();
    return contents;
}

} // namespace TxmFile
