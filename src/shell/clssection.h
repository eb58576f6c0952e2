// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/clswindow.h"

#include <QList>
#include <QString>

class QWidget;

// A section of the vertical menu with its windows, read from the local
// verbiage database the first time the section is displayed.
class clsSection
{
public:
    QString Caption;
    QString Description;
    qint32 id = 0;
    QString Name;
    QString Owner;
    QWidget *ParentForm = nullptr; // not owned
    qint16 Picture = 0;
    qint16 PictureType = 0;
    QString tooltip;
    qint16 Index = 0;

    // Displays the window at position WindowIndex + 1; false when there is none
    // or no patient is current.
    bool Click(int WindowIndex);
    void Destroy() { }
    // Reads the section's windows the first time.
    void Display();
    // Direction 0 reads the windows; any other does nothing. Always 0.
    int Serialize(int Direction);
    void Property() { }

    bool loaded() const { return m_loaded; }
    const QList<clsWindow> &windows() const { return m_windows; }

private:
    QList<clsWindow> m_windows;
    bool m_loaded = false;
};
