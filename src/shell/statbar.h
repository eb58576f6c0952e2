// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <optional>

// The status procedures of the main window. The status text steers the
// mouse pointer ("Opening window..." and "Working... " the hourglass,
// "Ready" the normal pointer); only a message of a command's outcome shows
// on the main window's status bar. Both are the shell session's; without one
// these procedures do nothing.

// Without a text the stored text toggles between "Ready" and "Working... ".
void SetStatusText(const std::optional<QString> &Text = std::nullopt);
// Kept for its callers; shows nothing.
void RefreshStatusBar(const QString &Text);
// Tells the user what a command did where they look for it: the text
// becomes the status text and shows on the main window's status bar for
// half a minute.
void ShowStatusMessage(const QString &text);
void SetStatusFlag(bool Value, const QString &Letter);
// The last status text.
QString StatusText();

// The program's mouse pointer: the hourglass while busy, the normal pointer
// otherwise. Setting it busy twice needs one reset; the end of the shell
// session resets it.
void SetMousePointerBusy(bool busy);
bool MousePointerBusy();
