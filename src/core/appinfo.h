// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// What the program says about itself: its title (used as the caption of
// message boxes and as the application name of the per-user settings), the
// name of its program file and its version.
namespace AppInfo {

QString title();
// The program file's name without extension, as it stands ("spinolog").
QString programBaseName();
// The same upper-cased, followed by ".EXE", as the logs write it.
QString programFileName();
// "major.minor.revision" of the program's version, plain decimal numbers.
QString version();

} // namespace AppInfo
