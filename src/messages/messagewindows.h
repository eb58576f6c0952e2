// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPoint>

#include <functional>

class PatientWindowRegistry;
class QWidget;

// What the messages window asks of the shell.
struct MessageWindowServices
{
    // Shows the shared organizer menu for the window (`projects`: on its
    // Projects page) at the screen position; the chosen item comes back as
    // the window's ContextMenuEvent. Empty: the window shows a menu of its own.
    std::function<void(QWidget *window, const QPoint &globalPosition, bool projects)> organizerMenu;
};

// Registers the patient window kinds of the messages and projects: "MSG".
void registerMessageWindows(PatientWindowRegistry &registry, MessageWindowServices services = {});
