// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// Tells the user that another workstation deleted the appointment they were
// working on, followed by what became of their action ("Your changes were
// not saved.").
void TellAppointmentDeleted(const QString &consequence);
