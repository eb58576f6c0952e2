// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/appointmentrecord.h"

#include <QList>
#include <QStringList>

#include <array>

// A weekly repeat pattern of appointments: the checked weekdays (Monday to
// Saturday), how many weeks apart, how many visits.
namespace AppointmentPattern {

// "Every week" ... "Every 8 weeks", and the weeks of each.
QStringList frequencyTexts();
int frequencyWeeks(int position); // 1 for a position outside the list

// The appointments of the pattern, in date order: the checked weekdays of
// the working appointment's week from its own day on, then of every
// `weeks`-th week after, until `visits` are filled; each keeps the
// appointment's time of day, chart, name, provider and plan lines, takes the
// slot count and remark given and has no RecordID. No day checked: none.
QList<AppointmentRecord> create(const AppointmentRecord &working, const std::array<bool, 6> &days,
    int weeks, int visits, int slot, const QString &remark);

// The pattern grid's "Appointment" text: "09:30 07, Mar (Tue)".
QString appointmentText(const QDateTime &apt);

} // namespace AppointmentPattern
