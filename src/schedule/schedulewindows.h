// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <memory>

class AppointmentBookHost;
class FrontDeskHost;
class OfficeWindows;

// The office-window keys of the front desk and the appointment book.
inline const QString FrontDeskKey = QStringLiteral("FrontDesk");
inline const QString AppointmentBookKey = QStringLiteral("Appointment");

// Registers the schedule folder's office windows, each on the host the
// shell makes for it: the front desk, which stays open for the whole
// session, maximised, and whose activation shows the current patient in the
// patient panel; the appointment book, maximised, made on first use and
// gone when closed, whose activation reads the current patient again.
void registerScheduleWindows(OfficeWindows &windows,
    std::function<std::unique_ptr<FrontDeskHost>()> frontDeskHost,
    std::function<std::unique_ptr<AppointmentBookHost>()> bookHost = {});
