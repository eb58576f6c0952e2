// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/mainwindowpatientcontrols.h"
#include "patient/officewindows.h"

#include <QMainWindow>

#include <memory>

class FrontDeskAccess;
class MainWindowChildren;
class MainWindowMenus;
class MainWindowPanel;
class QMdiArea;
class QMenu;
class QTimer;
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
// marked working. The menus, the panel and the children in its area are
// objects of their own; the window wires them and runs its own loading,
// closing and timers.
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
    OfficeWindows &officeWindows();
    const OfficeWindows &officeWindows() const;
    // The front desk, or nullptr when it is not loaded.
    FrontDeskAccess *frontDesk() const;
    // Shows the front desk (loading it when needed) and gives it the focus;
    // nothing once the children have closed as the program ends, nor while
    // it is held back.
    void ShowFrontDesk();
    // Holds the front desk back (a count): a window closing meanwhile that
    // shows the front desk as it closes brings nothing forward.
    void holdFrontDesk(bool hold) { m_frontDeskHeld += hold ? 1 : -1; }
    bool isFrontDeskHeld() const { return m_frontDeskHeld > 0; }
    // Closes every child window (their own closing runs) as the program
    // ends; no child is shown again after it.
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

    QMenu *patientMenu() const;
    QMenu *toolsMenu() const;
    ToolsMenu *toolsCommands() const;
    VerticalMenu *verticalMenu() const;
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
    // Starts the optional drag-and-drop editor (its application object), or
    // says that it is not recognized on this workstation.
    void LoadWordmere();
    // The range-of-motion generation order, also kept as the user's option.
    QString GetROMSortOrder();
    // The rich-text menu's item on the SOAP note window that showed the
    // menu, or on the active child window without one.
    void SOAPMainItemHandler(int Index, QWidget *origin = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The office windows of the folders, each on the host the shell makes
    // for it.
    void registerOfficeWindows();
    // The menu items and panel controls the patient session sets.
    void registerPatientControls();
    void GetMainWindowPos();
    void SaveMainWindowPos();
    void cToolBarButton_Click(int Index);

    QMdiArea *m_mdiArea = nullptr; // child
    // The front desk and the other windows of the whole office, in the area;
    // goes before the area's children.
    std::unique_ptr<MainWindowChildren> m_children;
    MainWindowPanel *m_panel = nullptr; // child
    MainWindowMenus *m_menus = nullptr; // child
    QTimer *m_OpenTimer = nullptr; // child
    QTimer *m_cMainTimer = nullptr; // child
    StepThroughNote *m_stepThrough = nullptr; // child
    clsVoiceNotes *m_VoiceNote = nullptr; // child
    frmRecorder *m_frmRecorder = nullptr; // child, a tool window shown by the recorder button
    frmImages *m_frmImages = nullptr; // child, never shown
    frmSharedImages *m_frmSharedImages = nullptr; // child, never shown
    bool m_closePending = false;
    int m_frontDeskHeld = 0; // ShowFrontDesk brings nothing forward while above 0
    // The controls that follow the open patients.
    MainWindowPatientControls m_patientControls;
};
