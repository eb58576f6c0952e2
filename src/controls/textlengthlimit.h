// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QPlainTextEdit;

// Keeps a multi-line box at `maxLength` characters as the user types or
// pastes: what goes beyond the limit is refused where it was entered, and the
// text already in the box stays as it was.
void limitTextLength(QPlainTextEdit *box, int maxLength);
