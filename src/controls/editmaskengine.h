// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/fieldkeys.h"

#include <QString>

#include <optional>

// The typing rules of the masked field: the box always shows the whole
// pattern, typing overwrites one placeholder at a time and the caret never
// rests on a literal; a key with no meaning where it is typed is refused
// (the edit says to beep) and changes nothing. docs/typed-masks.md is the
// reading, key by key. Positions are 1-based; the caret p is the number of
// characters before it, so the character at the caret is at position p + 1.
namespace EditMaskEngine {

struct Mask
{
    QString mask; // "#" a digit, "&" any printable character, others literal
    QString display; // the format pattern that shows a value: "!" and "@"
};

// Types 0 to 4: seven-digit phone, phone, phone with extension, ZIP+4, social
// security number; nothing for any other type.
std::optional<Mask> maskOfType(int type);

bool isPlaceholder(const Mask &mask, int position);
// The value shown in the pattern; an empty value shows the bare pattern.
QString formatValue(const Mask &mask, const QString &value);
// The characters at placeholder positions up to the text's end.
QString valueOf(const Mask &mask, const QString &text);
// The text as shown up to its last placeholder that holds a character: an
// extension left blank, and the " x" before it, are not part of it.
QString filledText(const Mask &mask, const QString &text);

int nextPlaceholder(const Mask &mask, const QString &text, int caret);
int previousPlaceholder(const Mask &mask, int caret);
// Off a literal onto the next placeholder; on a placeholder the caret stays.
int insertPosition(const Mask &mask, const QString &text, int caret);

// A character typed at the caret. With text selected (`selectionLength`
// characters from the caret), typing replaces the selection.
FieldEdit keyPress(
    const Mask &mask, const QString &text, int caret, int charCode, int selectionLength = 0);
// A pasted text, read as its characters typed one after another (line
// breaks and other control characters passed over): it ends a selection when
// any was taken. When a typed key would refuse any of them the paste is
// refused whole and nothing changes.
struct PasteEdit
{
    FieldEdit edit;
    bool taken = false;
    bool refused = false;
};
PasteEdit paste(const Mask &mask, const QString &text, int caret, const QString &pasted,
    int selectionLength = 0);
FieldEdit keyDown(const Mask &mask, const QString &text, int caret, int keyCode);

} // namespace EditMaskEngine
