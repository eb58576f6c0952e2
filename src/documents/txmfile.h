// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The page layout that documents share, and the ".txm" file that carries it:
// a 32-bit version (23; 20 for the older form without layout), for version 23
// the layout block (four margins, the page height, the page width, all 32-bit
// twips, then a 16-bit value carried along), then the editor's own data. All
// integers are little-endian.
namespace TxmFile {

inline constexpr qint32 CurrentVersion = 23;
inline constexpr qint32 OldVersion = 20;
inline constexpr int CurrentDataOffset = 30;
inline constexpr int OldDataOffset = 4;

struct PageSetup
{
    qint32 Margin1 = 720;
    qint32 Margin2 = 720;
    qint32 Margin3 = 720;
    qint32 Margin4 = 720;
    qint32 PageHeight = 15840; // 11 inches
    qint32 PageWidth = 12240; // 8.5 inches
    qint16 Tail = 3; // kept with the layout, never applied
    friend bool operator==(const PageSetup &, const PageSetup &) = default;
};

// What a file holds: the layout (none for version 20) and the editor's data.
struct Contents
{
    std::optional<PageSetup> layout;
    QByteArray editorData;
};

// The whole file: version 23, the layout, then the editor's data.
QByteArray compose(const PageSetup &layout, QByteArrayView editorData);
// Nothing when the bytes are shorter than their header or of another version.
std::optional<Contents> parse(QByteArrayView bytes);

} // namespace TxmFile
