// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVariant>

// The chart prefixes of pseudo-patients and the next appointment of an open
// patient.

// True when the chart begins with "**" (a potential patient's placeholder).
// A Null chart raises "Invalid use of Null" (94).
bool HasDoubleStarPrefix(const QVariant &chart);
// True when the chart begins with "%%" (a pseudo-patient such as a blackout).
bool HasDoublePercentPrefix(const QVariant &chart);
// Stores the chart's next open appointment (status 0, from now on) in its
// open-patient entry; nothing happens when the chart is not open or has none.
void AppointmentNext(const QString &chart);
