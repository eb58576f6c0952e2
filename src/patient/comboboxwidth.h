// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStringList>

class QComboBox;

// Fills the box with the captions at once and makes it as wide as the
// longest of them, measured once: a box of a chart's records may list
// thousands of dates, which the box would otherwise measure one by one.
void fillComboToLongest(QComboBox &box, const QStringList &captions);
