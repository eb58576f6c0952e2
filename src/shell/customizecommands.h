// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QWidget;

// Tools > Customize...: shows the customisation browser without making it
// modal and gives it the focus. There is one browser; a second call brings
// it forward. Closing it discards it, and the next call builds it anew.
void ShowCustomizeBrowser(QWidget *mainWindow);

// The plan-catalogue editing of the treatment plan window's pop-up menu
// ("Customize Modalities...", "Customize Regions..."): catalogue 0 care
// statuses, 1 visit statuses, 2 modalities, 3 regions; other numbers do nothing.
void PlanItemHandler(QWidget *mainWindow, int Index);
