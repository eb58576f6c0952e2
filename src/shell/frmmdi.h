// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/mainwindowpatientcontrols.h"
#include "patient/officewindows.h"

#include <QMainWindow>
#include <QPointer>

class FrontDeskAccess;
class LatchingToolButton;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolButton;
class StepThroughNote;
class ToolsMenu;
class VerticalMenu;
class clsVoiceNotes;
class frmRecorder;
class frmImages;
class frmSharedImages;

// The main window: a multiple-document window whose children are the front
// desk and the patient windows, with the File, Patient, Tools, Window and
// Help menus, and a panel along its left edge holding the select-patient
// button, the step-through button "Quaddle", the time since the current
// patient was opened, and the vertical menu. It has no tool bar and no
// status bar. Closing it ends the program, except while the session is
// marked working.
class frmMDI : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMDI(QWidget *parent = nullptr);
    ~frmMDI() override;

    // Loads the window once, at the end of start-up: position, desktop,
    // the front desk (which makes the window visible), the start line of
    // the application log. An error it cannot get past closes the window
    // at its next activation.
    void Form_Load();
    bool closePending() const { return m_closePending; }

    QMdiArea *mdiArea() const { return m_mdiArea; }
    // The front desk and the other windows of the whole office.
    const OfficeWindows &officeWindows() const { return m_officeWindows; }
    // The front desk, or nullptr when it is not loaded.
    FrontDeskAccess *frontDesk() const;
    // Shows the front desk (loading it when needed) and gives it the focus.
    void ShowFrontDesk();
    // Closes every child window (their own closing runs).
    void closeChildren();

    // Cmd 4 makes open patient Index the current one.
    void PatientListCommandHandler(qint16 Cmd, qint16 Index);
    // Prepares the vertical-menu sections for this window and the user.
    void InitializeDesktop();
    // The menus and the panel follow the open patients: closing them needs
    // one, exiting needs none, a new patient needs fewer than three.
    void RefreshMenuStates();
    // The 500 ms tick: the time since the current patient was opened,
    // green below 5 minutes and red from 5.
    void OpenTimer_Timer();
    // The 15 s tick: the front desk's timed refresh.
    void cMainTimer_Timer();
    // Lists the child windows below the Window menu's items.
    void updateWindowMenu();

    QMenu *patientMenu() const { return m_mnuPatient; }
    QMenu *toolsMenu() const { return m_mnuTools; }
    ToolsMenu *toolsCommands() const { return m_toolsCommands; }
    VerticalMenu *verticalMenu() const { return m_VMPat; }
    StepThroughNote *stepThroughNote() const { return m_stepThrough; }
    // The hidden windows holding the shared pop-up menus.
    frmImages *images() const { return m_frmImages; }
    frmSharedImages *sharedImages() const { return m_frmSharedImages; }

    // The voice-note recorder, from the window's creation to shut-down,
    // and its button bar.
    clsVoiceNotes &voiceNotes() const { return *m_VoiceNote; }
    frmRecorder *recorderBar() const { return m_frmRecorder; }
    // The recorder bar's and the recorder menu's commands: 0 rewind,
    // 1 forward, 2 play, 3 stop, 4 record, -2 the transcription window;
    // any other does nothing. Errors go to the error handler.
    void RecorderCommandHandler(int Index);

    // Ends the step-through note mode without saving.
    void CancelQuaddle();
    // Shows the appointment book and gives it the focus.
    void ShowAppointmentWindow();
    // Shows the appointment book in the window's area, making it on first
    // use; nullptr when it could not be made.
    QWidget *showAppointmentBook();
    // The range-of-motion generation order, also kept as the user's option.
    QString GetROMSortOrder();
    // The rich-text menu's item on the SOAP note window that showed the
    // menu, or on the active child window without one.
    void SOAPMainItemHandler(int Index, QWidget *origin = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildMenus();
    // The menu items and panel controls the patient session sets.
    void registerPatientControls();
    QWidget *buildPanel();
    void GetMainWindowPos();
    void SaveMainWindowPos();
    void subWindowActivated(QMdiSubWindow *window);
    void cToolBarButton_Click(int Index);

    void mnuFileNewPatient_Click();
    void mnuFileOpenPatient_Click();
    void mnuFileClosePatient_Click();
    void mnuFileCloseAllPatient_Click();
    void mnuFilePrinterSetup_Click();
    void mnuFileChangeUser_Click();
    void mnuFileExit_Click();
    void mnuPatientDocProcessing_Click();
    void mnuWindowItem_Click(int Index);
    void mnuHelpBackups_Click();
    void mnuHelpAbout_Click();
    void mnuToolsSettings_Click();

    QMdiArea *m_mdiArea = nullptr;
    QMenu *m_mnuPatient = nullptr;
    QMenu *m_mnuTools = nullptr;
    QMenu *m_mnuWindow = nullptr;
    QAction *m_windowListStart = nullptr;
    QTimer *m_OpenTimer = nullptr;
    QTimer *m_cMainTimer = nullptr;
    QLabel *m_lblOpenTimer = nullptr;
    QToolButton *m_cQuaddle = nullptr;
    LatchingToolButton *m_cToolBarButton = nullptr;
    VerticalMenu *m_VMPat = nullptr;
    StepThroughNote *m_stepThrough = nullptr; // child
    clsVoiceNotes *m_VoiceNote = nullptr; // child
    frmRecorder *m_frmRecorder = nullptr; // child, a tool window shown by m_cRecorder
    QToolButton *m_cRecorder = nullptr;
    ToolsMenu *m_toolsCommands = nullptr; // child of the Tools menu
    frmImages *m_frmImages = nullptr; // child, never shown
    frmSharedImages *m_frmSharedImages = nullptr; // child, never shown
    // The front desk and the other windows of the whole office.
    OfficeWindows m_officeWindows;
    bool m_closePending = false;
    // The controls that follow the open patients.
    MainWindowPatientControls m_patientControls;
};
