// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// Small start-up procedures shared by several windows.

// Fills the core session's computer and operating-system user names.
void GetComputerAndUserName();
// The front desk's working date as text: the date of "UseDate" (section
// "FrontDesk" of "sgo.ini") when "DateOverride" is exactly "1", else today.
// WithTime gives "mm/dd/yyyy 12:00:00 AM" for the override and the general
// date form of now otherwise; without it, "mm-dd-yyyy".
QString GetFrontDeskDate(bool WithTime);
// An empty hook called once at start-up.
void InitializeEnvironment();
