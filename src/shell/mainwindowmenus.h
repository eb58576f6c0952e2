// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>

class MainWindowChildren;
class QAction;
class QMenu;
class ToolsMenu;
class VerticalMenu;
class clsVoiceNotes;
class frmMDI;
struct MainWindowPatientControls;

// The main window's menu bar, File, Patient, Tools, Window and Help, and the
// commands of its File, Window and Help items; the Patient menu's items are
// the patient session's, the Tools menu's ToolsMenu's.
class MainWindowMenus : public QObject
{
    Q_OBJECT

public:
    // Fills the window's menu bar. The Patient menu's items go to the
    // controls the patient session sets; choosing a group there shows it
    // in the vertical menu.
    MainWindowMenus(frmMDI &window, MainWindowChildren &children,
        MainWindowPatientControls &patientControls, VerticalMenu &verticalMenu,
        clsVoiceNotes &voiceNotes);
    ~MainWindowMenus() override;

    QMenu *patientMenu() const { return m_mnuPatient; }
    QMenu *toolsMenu() const { return m_mnuTools; }
    ToolsMenu *toolsCommands() const { return m_toolsCommands; }
    // Lists the child windows below the Window menu's items.
    void updateWindowMenu();

private:
    void mnuFileNewPatient_Click();
    void mnuFileOpenPatient_Click();
    void mnuFileClosePatient_Click();
    void mnuFileCloseAllPatient_Click();
    void mnuFilePrinterSetup_Click();
    void mnuFileChangeUser_Click();
    void mnuFileExit_Click();
    void mnuPatientDocProcessing_Click();
    void mnuHelpBackups_Click();
    void mnuHelpAbout_Click();
    void mnuToolsSettings_Click();

    frmMDI &m_window;
    MainWindowChildren &m_children; // the window's
    QMenu *m_mnuPatient = nullptr; // owned by the menu bar
    QMenu *m_mnuTools = nullptr; // owned by the menu bar
    QMenu *m_mnuWindow = nullptr; // owned by the menu bar
    QAction *m_windowListStart = nullptr; // owned by the Window menu
    ToolsMenu *m_toolsCommands = nullptr; // child of the Tools menu
};
