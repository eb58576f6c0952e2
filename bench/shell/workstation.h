// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinic/benchclinic.h"

#include "platform/services/platformservices.h"

#include <QTemporaryDir>

#include <memory>

class QWidget;
class ShellSession;
class frmMDI;

namespace BenchClinic {

class DialogCloser;

// The program as a clinic's workstation runs it on the large clinic: a data
// folder set up by the program's own set-up around the generated public
// database (a file in it, or the clinic's database on the server), the
// program started through its own start-up (attendant user "DOC"; the
// clinic counting visits by their charges), the main
// window in the room of a maximised window on a 1366x768 screen. Message
// boxes are answered No; the first is printed, and how many at the end. A
// modal dialog (the due pop-up messages when a patient opens) is closed as
// soon as it shows, unless a case keeps dialogs of its name to work them
// itself; the first of each title is printed.
class Workstation
{
public:
    Workstation(Db::Engine engine, const ClinicSize &size);
    ~Workstation();
    Workstation(const Workstation &) = delete;
    Workstation &operator=(const Workstation &) = delete;

    Clinic &clinic() { return *m_clinic; }
    frmMDI &mainWindow() const;
    ShellSession &shell() const { return *m_shell; }

    // Modal dialogs of the object name are left to the case.
    void keepDialog(const QString &objectName);

    // The chart open as the only patient and current, as the front desk
    // opens it (without the user's default windows).
    void openOnly(const QString &chart);
    // Every patient closed.
    void closePatients();
    // The window closed as its close box does, and the deletes it left run.
    static void closeWindow(QWidget *window);

    // Runs the event loop until nothing is pending: deferred deletes,
    // posted events, zero timers, and the paints they asked for.
    static void settle();
    // settle(), and until the window has been painted at least once since
    // `painted` was reset (the window must be visible).
    static void untilPainted(QWidget *window);

private:
    // The workstation's settings folder and hooks, installed before the shell
    // session starts, which then uses them; they outlive it.
    PlatformServices m_services;
    PlatformServices::Installation m_servicesInstallation { &m_services };
    QTemporaryDir m_dir;
    std::unique_ptr<Clinic> m_clinic;
    std::unique_ptr<ShellSession> m_shell;
    std::unique_ptr<DialogCloser> m_dialogCloser;
    int m_messageBoxes = 0;
};

} // namespace BenchClinic
