// SPDX-License-Identifier: GPL-2.0-or-later
#include "customizecommands.h"

#include "shell/catalogue/customizehandlers.h"
#include "shell/catalogue/frmcustomize.h"

#include <QWidget>

// Keeps one customisation browser per main window by searching its direct children before building
// another, so a null main window gets a new browser at each call; plan-item edits go through a
// temporary CustomizeHandlers.
void ShowCustomizeBrowser(QWidget *mainWindow)
{
    frmCustomize *browser = mainWindow
        ? mainWindow->findChild<frmCustomize *>(QString(), Qt::FindDirectChildrenOnly)
        : nullptr;
    if (!browser)
        browser = new frmCustomize(mainWindow); // deletes itself when closed
    browser->show();
    browser->raise();
    browser->activateWindow();
    browser->setFocus();
}

void PlanItemHandler(QWidget *mainWindow, int Index)
{
    CustomizeHandlers handlers(mainWindow);
    handlers.PlanItemHandler(Index);
}
