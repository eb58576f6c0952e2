// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/officewindows.h"

#include <QObject>
#include <QPointer>

class FrontDeskAccess;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The main window's children in its area: the office windows (the front
// desk, the appointment book and the others each folder registers), a
// patient window's activation, the Window menu's arrangements and list of
// children, and Ctrl+F4, which closes the active child.
class MainWindowChildren : public QObject
{
    Q_OBJECT

public:
    // The area is the main window's, which owns this object and destroys it
    // before the area's children; the object follows the area's activations.
    explicit MainWindowChildren(QMdiArea &area);
    ~MainWindowChildren() override;

    OfficeWindows &officeWindows() { return m_officeWindows; }
    const OfficeWindows &officeWindows() const { return m_officeWindows; }
    // Shows the office window of the key (see OfficeWindows::show).
    QWidget *showOfficeWindow(const QString &key);
    // The front desk, or nullptr when it is not loaded.
    FrontDeskAccess *frontDesk() const;

    // Closes every child window (their own closing runs) as the program
    // ends: from then on no child is shown or activated again, so a window
    // closing late cannot bring back one that has already closed.
    void closeChildren();
    bool closingChildren() const { return m_closing; }
    // Closes the active child, as the close button of its title would; an
    // office window that stays open all day stays.
    void closeActiveChild();
    // The Window menu's arrangements: 0 cascade, 1 tiled horizontally (each
    // window the area's full width, one above the other); any other does
    // nothing.
    void arrange(int Index);
    // Lists the shown children below the menu's item `listStart`, replacing
    // the list there; the active one is checked, and choosing one makes it
    // the active child.
    void listChildren(QMenu &menu, QAction *listStart);

private:
    void tileHorizontally();
    void subWindowActivated(QMdiSubWindow *window);
    // Keeps the window in front maximised when the one before it was, as
    // the area's own rule would, without restoring the windows behind.
    void followMaximised(QMdiSubWindow *window);
    void subWindowStateChanged(Qt::WindowStates before, Qt::WindowStates now);

    QMdiArea &m_area; // the main window's
    OfficeWindows m_officeWindows;
    bool m_closing = false;
    QPointer<QMdiSubWindow> m_active; // the last activated
    // The last window whose activation ran: the same window taken again
    // after a pause (the program left for another) is no new activation.
    QPointer<QMdiSubWindow> m_activated;
};
