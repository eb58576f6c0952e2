// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/errortrap.h"

#include <QString>

#include <functional>
#include <memory>

class ListEditorLibrary;
class OpenPatientAccess;
class ProcessingWindow;
class QProcess;

// The program-wide state of the core services that is not data: the
// workstation's names that the logs and the error dialog write, and the
// services that higher layers register for core to use (progress window,
// list-editor library, open-patient table, the closing of their catalogues).
// The program owns exactly one for the whole run; while it exists every error
// trap reports through GlobalErrorHandler.
class CoreSession
{
public:
    // Fills the names from the operating system and installs the handler.
    CoreSession();
    ~CoreSession();
    CoreSession(const CoreSession &) = delete;
    CoreSession &operator=(const CoreSession &) = delete;

    // The one instance, or nullptr before start-up and after shut-down.
    static CoreSession *current();

    QString gComputerName;
    QString gWindowsUserName;

    using ProcessingWindowFactory = std::function<std::unique_ptr<ProcessingWindow>()>;
    void setProcessingWindowFactory(ProcessingWindowFactory factory);
    // A new progress window; a quiet one when no factory is registered.
    std::unique_ptr<ProcessingWindow> createProcessingWindow() const;

    void setListEditorLibrary(ListEditorLibrary *library) { m_listEditor = library; } // not owned
    ListEditorLibrary *listEditorLibrary() const { return m_listEditor; }

    void setOpenPatientAccess(OpenPatientAccess *access) { m_openPatients = access; } // not owned
    OpenPatientAccess *openPatientAccess() const { return m_openPatients; }

    // Called, in this order, when the desktop data close; each must be safe
    // when its subject was never opened. Empty ones are skipped.
    struct DesktopCloseHooks
    {
        std::function<void()> CloseSubjective;
        std::function<void()> CloseTreatmentPlan;
        std::function<void()> UnloadSOAPDialog;
    };
    DesktopCloseHooks desktopCloseHooks;

    // The on-screen keyboard program, once started (see ShowScreenKeyboard).
    QProcess *screenKeyboard() const { return m_screenKeyboard.get(); }
    QProcess &startScreenKeyboardProcess();

private:
    ErrorTrap::Handler m_previousHandler;
    ProcessingWindowFactory m_processingFactory;
    ListEditorLibrary *m_listEditor = nullptr; // not owned
    OpenPatientAccess *m_openPatients = nullptr; // not owned
    std::unique_ptr<QProcess> m_screenKeyboard;
};

// The running program's CoreSession; asserts that it exists.
CoreSession &coreSession();
