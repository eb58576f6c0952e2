// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>

class QMenu;
struct MainWindowPatientControls;

// The main window's Patient menu: the current patient's windows by key, each
// also switching the vertical menu to the menu that lists it; "Document
// Processing", whose command the main window connects; and "Send Email" to
// the current patient.
namespace PatientMenu {

// Chooses the vertical menu's current menu (1 to 4).
using SetVerticalMenu = std::function<void(int menu)>;

// Adds the items to the menu and records those that follow the open
// patients in the controls.
void build(QMenu &menu, MainWindowPatientControls &controls, SetVerticalMenu setVerticalMenu);
// The command of item Index (0 to 25): opens its window of the current
// patient and switches the vertical menu. Separators and no current patient:
// nothing.
void mnuPatientItem_Click(int Index, const SetVerticalMenu &setVerticalMenu);
// Mails the current patient; errors are passed over.
void mnuPatientSendMail_Click();

} // namespace PatientMenu
