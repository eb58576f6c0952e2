// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clsgrid.h"

#include <QObject>

#include <memory>

class FrontDeskCommands;
class FrontDeskHost;
class QMenu;
class QPoint;
class UnboundGrid;
class frmFrontDesk;

// The front desk's pop-up menus on its three grids and the shared Grid menu
// with the layouts it customises, and what the keys and the mouse do on the
// grids: Enter opens the row's patient, the right button, the menu key and
// Shift+F10 open the row's menu.
class FrontDeskMenus : public QObject
{
    Q_OBJECT

public:
    // Builds the menus and follows the keys and the mouse of the window's
    // grids; the commands and the host are the window's, which owns this
    // object and destroys it before its controls.
    FrontDeskMenus(frmFrontDesk &desk, FrontDeskCommands &commands, FrontDeskHost &host);
    ~FrontDeskMenus() override;

    // The menu of that name ("mnuScheduled", "mnuSignIn", "mnuPatList",
    // "mnuGrid"); nullptr for any other.
    QMenu *menu(const char *name) const;
    // The Grid menu's items on the grid of the page in front:
    // 0 Customize..., 2 Default Settings, 3 Save Settings.
    void GridMenu(int index);

private:
    void gridKeyDown(UnboundGrid *grid, int &key, Qt::KeyboardModifiers modifiers);
    void gridMouseUp(UnboundGrid *grid, Qt::MouseButton button, const QPoint &position);
    void popUp(QMenu *menu, const QPoint &globalPosition);
    void SetScheduledMenuItems();

    frmFrontDesk &m_desk;
    FrontDeskCommands &m_commands;
    FrontDeskHost &m_host;
    UnboundGrid *m_schedule; // the window's
    UnboundGrid *m_signedIn; // the window's
    UnboundGrid *m_findPatient; // the window's
    clsGrid m_scheduledLayout;
    clsGrid m_findLayout;
    std::unique_ptr<QMenu> m_mnuScheduled;
    std::unique_ptr<QMenu> m_mnuSignIn;
    std::unique_ptr<QMenu> m_mnuPatList;
    std::unique_ptr<QMenu> m_mnuGrid;
};
