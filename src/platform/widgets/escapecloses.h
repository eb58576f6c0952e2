// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QWidget;

// Escape closes a window that is no dialog (a dialog's Escape is its
// Cancel), as the close box does: the window's closing question is asked
// all the same. A control that uses the key itself keeps it.
namespace EscapeCloses {

void install(QWidget *window);

} // namespace EscapeCloses
