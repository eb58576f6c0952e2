// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStringList>

class QComboBox;

// Fills the box with the captions at once and makes it as wide as the
// longest of them, measured once: a box of a chart's records may list
// thousands of dates, which the box would otherwise measure one by one.
void fillComboToLongest(QComboBox &box, const QStringList &captions);
// Makes the box at least as wide as the longest of the captions (and the
// first of them) as well, never narrower than it is: for entries that join
// a list as it is read on.
void widenComboTo(QComboBox &box, const QStringList &captions);
