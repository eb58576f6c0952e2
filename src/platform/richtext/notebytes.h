// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The byte forms in which a note's rich text is stored: its n characters as n
// bytes of the ANSI code page (Windows-1252) and one zero byte, last for the
// note saved from the New page, first for an edited note and a note made or
// imported on the Prior page. Readers take both.
namespace NoteBytes {

// True when the bytes start with "{\rtf".
bool isRtf(QByteArrayView bytes);

// RTF text, already bytes, with the terminating zero appended.
QByteArray fromRtf(QByteArrayView rtf);
// RTF text, already bytes, after one zero byte: the form of an edited note.
QByteArray fromRtfAfterZero(QByteArrayView rtf);

// RTF text held as characters: each becomes its Windows-1252 byte ('?' when the
// code page has none, which RTF written by RtfWriter never needs), then the zero.
QByteArray fromRtfText(QStringView rtf);

// The RTF bytes of a stored note: one leading zero byte skipped (the form
// the edited-note writers of the programs sharing the table use), then
// everything before the next zero byte (all of it when there is none, as in
// notes stored without their terminator).
QByteArrayView toRtf(QByteArrayView stored);

// The stored note as characters, through Windows-1252.
QString toRtfText(QByteArrayView stored);

} // namespace NoteBytes
