// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <memory>

class FrontDeskHost;
class OfficeWindows;

// The office-window key of the front desk.
inline const QString FrontDeskKey = QStringLiteral("FrontDesk");

// Registers the schedule folder's office windows: the front desk, which
// stays open for the whole session, maximised, on the host the shell makes
// for it; activating it shows the current patient in the patient panel.
void registerScheduleWindows(
    OfficeWindows &windows, std::function<std::unique_ptr<FrontDeskHost>()> frontDeskHost);
