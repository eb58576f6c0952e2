// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStringList>

// "spinolog --setup DIR [--demo] [--public-server HOST:PORT/DATABASE USER]":
// writes the settings and creates the data folder and databases. Runs without
// a display; prints what it did. Returns the process exit code.
int runSetupCommand(const QStringList &arguments);

bool isSetupCommand(const QStringList &arguments);
