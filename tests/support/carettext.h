// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "support/keysequence.h"

#include <QString>

#include <algorithm>

// A line edit's text and caret as the readings of typed keys in the tests
// keep them: the caret, the anchor of a selection, and the caret keys as a
// line edit moves them (a caret key drops the selection and moves from the
// caret).
struct CaretText
{
    QString text;
    qsizetype cursor = 0;
    qsizetype anchor = 0;

    qsizetype selectionStart() const { return std::min(cursor, anchor); }
    qsizetype selectionEnd() const { return std::max(cursor, anchor); }
    bool hasSelection() const { return cursor != anchor; }
    void moveTo(qsizetype at) { cursor = anchor = at; }
    // Ctrl+A: the whole text selected, the caret at its end, or at its start
    // where the field selects backwards (a spin box does).
    void selectAll(bool backwards = false);
    // Home, End, Left or Right moves the caret; false for any other step.
    bool moveCaret(KeyStep::Kind kind);
    // Backspace: the selection, or else the character before the caret.
    void backspace();
    // Delete in a plain line edit: the selection, or else the character
    // after the caret.
    void deleteForward();
};
