// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/wordmereeditor.h"

#include <QObject>
#include <QPointer>

#include <functional>

class OfficeWindows;
class QAction;
class QMdiArea;
class QMenu;
class QWidget;
class clsVoiceNotes;
struct ShellCommands;

// The main window's Tools menu: the ink annotation and voice-note windows,
// voice recording, the appointment book, the drag-and-drop editor, the
// catalogue and report submenus, the refresh of the local verbiage database,
// the customisation browser and the workstation settings. The windows it
// makes are made on first use and shown again afterwards.
class ToolsMenu : public QObject
{
    Q_OBJECT

public:
    // Adds the items to the menu; the main window owns the windows made,
    // its office windows (shown in its area or beside it) and the
    // voice-note recorder.
    ToolsMenu(QMenu &menu, QWidget *mainWindow, clsVoiceNotes &recorder,
        OfficeWindows &officeWindows, QMdiArea &area);
    ~ToolsMenu() override;

    void mnuToolsPellornAnnotate_Click();
    void mnuToolsTellvaneVoiceNotes_Click();
    void mnuToolsRecord_Click();
    void mnuToolsWordmere_Click();
    void mnuToolsRefreshVerb_Click();
    void mnuToolsCustomize_Click();
    // Shows the one appointment book, made on first use, and gives it the focus.
    void ShowAppointmentWindow();

    // The drag-and-drop editor, kept from its start to the end of the window.
    WordmereEditor &wordmere() { return m_wordmere; }
    QWidget *annotationWindow() const;
    QWidget *transcriptionWindow() const;

Q_SIGNALS:
    // "Settings..." was chosen.
    void settingsRequested();

private:
    // Shows the office window of the key, made on first use, or says that
    // what it does is not available.
    void showOfficeWindow(
        const QString &key, const char *procedure, bool suppressDialog, const QString &what);
    // Shows the window of the field, made by the command on first use;
    // false when no folder offers it.
    bool showKept(QPointer<QWidget> &field, const char *procedure, bool suppressDialog,
        const std::function<QWidget *(QWidget *)> &make);

    // Runs the command other folders offer on the main window, or says
    // that what it does is not available.
    void runOffered(std::function<void(QWidget *)> ShellCommands::*command, const QString &what);

    QWidget *m_mainWindow; // not owned
    QAction *m_mnuToolsRecord = nullptr; // owned by the menu
    QAction *m_mnuToolsApt = nullptr; // owned by the menu; checked while the book is loaded
    QPointer<QWidget> m_appointmentBook;
    clsVoiceNotes &m_VoiceNote; // the main window's
    OfficeWindows &m_officeWindows; // the main window's
    QMdiArea &m_area; // the main window's
    WordmereEditor m_wordmere;
};
