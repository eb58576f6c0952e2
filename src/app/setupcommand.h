// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStringList>

// "spinolog --setup DIR [--demo] [--public-server HOST[:PORT]/DATABASE USER]
// [--admin-from-stdin]": writes the settings, creates the data folder and
// databases and, when the public database has no user yet, the first
// administrator, whose name and password the person setting up chooses: asked
// on the terminal (the password without echo), or read from two lines of
// standard input when it is not a terminal or --admin-from-stdin is given.
// Runs without a display; prints what it did. Returns the process exit code.
int runSetupCommand(const QStringList &arguments);

bool isSetupCommand(const QStringList &arguments);
