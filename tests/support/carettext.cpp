// SPDX-License-Identifier: GPL-2.0-or-later
#include "carettext.h"

void CaretText::selectAll(bool backwards)
{
    anchor = backwards ? text.size() : 0;
    cursor = backwards ? 0 : text.size();
}

bool CaretText::moveCaret(KeyStep::Kind kind)
{
    switch (kind) {
    case KeyStep::Home:
        moveTo(0);
        return true;
    case KeyStep::End:
        moveTo(text.size());
        return true;
    case KeyStep::Left:
        moveTo(std::max<qsizetype>(0, cursor - 1));
        return true;
    case KeyStep::Right:
        moveTo(std::min(text.size(), cursor + 1));
        return true;
    default:
        return false;
    }
}

void CaretText::backspace()
{
    if (hasSelection()) {
        const qsizetype start = selectionStart();
        text.remove(start, selectionEnd() - start);
        moveTo(start);
    } else if (cursor > 0) {
        text.remove(cursor - 1, 1);
        moveTo(cursor - 1);
    }
}

void CaretText::deleteForward()
{
    if (hasSelection()) {
        const qsizetype start = selectionStart();
        text.remove(start, selectionEnd() - start);
        moveTo(start);
    } else if (cursor < text.size()) {
        text.remove(cursor, 1);
    }
}
