// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// Start-up and shut-down of the program.

// How a start ended.
enum class StartRoad {
    SecondInstance, // another instance runs: a beep
    QuietRunNotAllowed, // "-QUIETRUN_ALL" where the workstation does not allow it
    NoAttendant, // the attendant could not be reached
    NoUserOrSite, // the attendant gave no user or no site: a beep
    Refused, // the attendant refused the start
    PublicDataFailed,
    VerbiageNotCreated,
    DesktopDataFailed,
    Failed, // an error no step handled itself
    Normal, // the main window is shown
};

// The start-up: decides whether the program may start for the user signed in
// at the attendant, takes the user and site, opens the data, creates the
// program-wide objects of the current ShellSession (which must exist) and
// loads the main window. `CommandLine` is the program's arguments joined by
// blanks ("-QUIETRUN_ALL", "-NOSPLASH").
StartRoad Main(const QString &CommandLine);

// Unloads every window, closes the desktop and the public data and releases
// the program-wide objects. Safe when nothing is open; ignores every error.
void ExitApplication();

// The workstation setting that lets "-QUIETRUN_ALL" start without the
// attendant ("OptionsDataFile", "AllowQuietRun" = "1"; off by default).
bool QuietRunAllowed();
