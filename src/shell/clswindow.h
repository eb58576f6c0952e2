// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class QWidget;

// One window of a vertical-menu section, as the section's row gives it.
struct clsWindow
{
    QString Caption;
    QString Description;
    qint32 id = 0;
    QString Name; // the window key
    QString Owner;
    QWidget *ParentForm = nullptr; // not owned
    qint16 Picture = -1;
    qint16 PictureType = -1;
    QString tooltip;

    void Destroy() { }
    void Property() { }
    // Opens or activates the current patient's window of this key; false
    // (and nothing opened) while no patient is current.
    bool Display() const;
};
