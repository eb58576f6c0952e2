// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <memory>

class QMenu;
class QObject;
class QString;
class QWidget;

// The windows and commands the main window's menus start that live outside
// the shell: the appointment book, the drag-and-drop editor's object, the
// catalogue and report commands, the customisation browser and its handlers. Each
// folder that offers one sets it at start-up; a menu item whose command is
// not set says that it is not available here.
struct ShellCommands
{
    // The appointment book, made on first use and kept for the life of the
    // main window (the main window owns it as its child).
    std::function<QWidget *(QWidget *mainWindow)> makeAppointmentBook;
    // The application object of an outside program by its program
    // identifier ("Wordmere.Application", the drag-and-drop editor); none
    // where the workstation does not have that program.
    std::function<std::shared_ptr<QObject>(const QString &programIdentifier)>
        createAutomationObject;
    // Fills the Tools menu's "Catalogs" and "Reports" submenus.
    std::function<void(QMenu *catalogs, QMenu *reports, QWidget *mainWindow)> fillCatalogMenus;
    std::function<void(QWidget *mainWindow)> showCustomizeBrowser;
    // The customisation items of the plan's pop-up menus (1 visit statuses,
    // 2 modalities, 3 regions).
    std::function<void(int index)> planItemHandler;
};
