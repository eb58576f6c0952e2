// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStringList>

// "spinolog --help" and "spinolog --version": print what the program takes,
// or its version, to standard output and end without starting the program.
bool isInfoCommand(const QStringList &arguments);
// Prints the text; returns the process exit code.
int runInfoCommand(const QStringList &arguments);
