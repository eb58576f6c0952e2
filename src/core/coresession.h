// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/errortrap.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CheckListGrid;
class ListEditorLibrary;
struct MsgBoxRequest;
class OpenPatientTable;
class ProcessingWindow;
class QDropEvent;
class QPlainTextEdit;
class QPrinter;
class QProcess;
class QWidget;

// The program-wide state of the core services that is not data: the
// workstation's names that the logs and the error dialog write, the error
// traps' handler, and the services that higher layers register for the lower
// ones to use (progress window, list-editor library, open-patient table, the
// controls' text and check-list services, the closing of their catalogues).
// Everything registered here ends with the session. The program owns exactly
// one for the whole run; tests build one around each test.
class AudioBackend;

class CoreSession
{
public:
    // Fills the names from the operating system; the traps report through
    // GlobalErrorHandler.
    CoreSession();
    ~CoreSession();
    CoreSession(const CoreSession &) = delete;
    CoreSession &operator=(const CoreSession &) = delete;

    // The one instance, or nullptr before start-up and after shut-down.
    static CoreSession *current();

    QString gComputerName;
    QString gWindowsUserName;

    // The handler every ErrorTrap reports to. Returns the one it replaces;
    // an empty one logs the error and leaves the procedure.
    ErrorTrap::Handler setTrapHandler(ErrorTrap::Handler handler);
    const ErrorTrap::Handler &trapHandler() const { return m_trapHandler; }

    // What the controls' dialogs ask of the higher layers, registered at
    // start-up (see TextEntryServices and CheckListGrid); empty until then.
    struct ControlServices
    {
        // Makes a text box the target of the phrase glossary.
        std::function<void(QWidget *control)> setActiveControl;
        // Inserts a phrase dropped onto a text box; true when handled.
        std::function<bool(QPlainTextEdit *box, QDropEvent *event)> insertDroppedText;
        // Makes the object behind the check list dialog.
        std::function<std::unique_ptr<CheckListGrid>()> createCheckListGrid;
        // Sounds after a grid's layout was saved (see clsGrid::SaveSettings).
        std::function<void()> gridLayoutSaved;
        // Whether the logged-on user may change the shared catalogues (the
        // attendant's customisation right; see SharedRows). Unset: nobody may.
        std::function<bool()> allowsCustomize;
    };
    ControlServices controlServices;

    // Stand-ins that tests put in for what the workstation does itself (the
    // message boxes, the beep, the chimes, the printer and file dialogs, the
    // error-log window, the calendar); empty ones leave it to the system.
    struct Hooks
    {
        // Answers a message box instead of showing it (see setMsgBoxResponder).
        std::function<int(const MsgBoxRequest &request)> answerMsgBox;
        std::function<void()> beep;
        std::function<void(const QString &waveFile)> playChime;
        std::function<bool(QPrinter &printer)> choosePrinter;
        // Points a print without a dialog elsewhere (a PDF file).
        std::function<void(QPrinter &printer)> redirectDirectPrint;
        std::function<QString(const QString &caption, const QString &filter)> chooseSaveFile;
        std::function<QString(const QString &caption, const QString &filter, const QString &start)>
            chooseOpenFile;
        std::function<void(const QString &caption, const QString &text)> showErrorLog;
        // Answers the calendar instead of showing it (see frmCalendar::pick):
        // the day chosen, or nothing for a calendar closed without a choice.
        std::function<std::optional<QDate>(
            QWidget *parent, const QDateTime &defaultDate, const QDate &maxDate)>
            pickDate;
    };
    Hooks hooks;

    using ProcessingWindowFactory = std::function<std::unique_ptr<ProcessingWindow>()>;
    void setProcessingWindowFactory(ProcessingWindowFactory factory);
    // A new progress window; a quiet one when no factory is registered.
    std::unique_ptr<ProcessingWindow> createProcessingWindow() const;

    void setListEditorLibrary(ListEditorLibrary *library) { m_listEditor = library; } // not owned
    ListEditorLibrary *listEditorLibrary() const { return m_listEditor; }

    // The open-patient table (not owned); nullptr while no patient session runs.
    void setOpenPatientTable(OpenPatientTable *table) { m_openPatients = table; }
    OpenPatientTable *openPatientTable() const { return m_openPatients; }

    // Called, in this order, when the desktop data close; each must be safe
    // when its subject was never opened. Empty ones are skipped.
    struct DesktopCloseHooks
    {
        std::function<void()> CloseSubjective;
        std::function<void()> CloseTreatmentPlan;
        std::function<void()> UnloadSOAPDialog;
    };
    DesktopCloseHooks desktopCloseHooks;

    // The sound devices of the wave-audio device: the workstation's own
    // unless a test, or a workstation without sound, puts scripted ones in.
    std::shared_ptr<AudioBackend> audio() const;
    void setAudio(std::shared_ptr<AudioBackend> audio) { m_audio = std::move(audio); }

    // The on-screen keyboard program, once started (see ShowScreenKeyboard).
    QProcess *screenKeyboard() const { return m_screenKeyboard.get(); }
    QProcess &startScreenKeyboardProcess();

private:
    ErrorTrap::Handler m_trapHandler;
    ProcessingWindowFactory m_processingFactory;
    ListEditorLibrary *m_listEditor = nullptr; // not owned
    OpenPatientTable *m_openPatients = nullptr; // not owned
    std::unique_ptr<QProcess> m_screenKeyboard;
    mutable std::shared_ptr<AudioBackend> m_audio;
};

// The running program's CoreSession; asserts that it exists.
CoreSession &coreSession();

// The running session's hooks; nullptr outside a session, where none is set.
const CoreSession::Hooks *coreHooks();
