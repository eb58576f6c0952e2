// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "coretestsession.h"
#include "scriptedattendant.h"

#include "shell/modmain.h"
#include "shell/shellsession.h"

#include <memory>

class InMemoryOpenPatients;
class UnboundGrid;
class frmMDI;

// A workstation as the shell sees it during a test: the core test session
// (data folder on the engine under test, scripted message boxes, counted
// beeps), a shell session whose attendant answers from a script, and an
// in-memory open-patient table with known patient names (or, with
// `realPatients`, the patient session's table the program uses). Nothing is
// started yet.
class ShellTestSession
{
public:
    explicit ShellTestSession(bool demo = true, bool realPatients = false);
    ~ShellTestSession();
    ShellTestSession(const ShellTestSession &) = delete;
    ShellTestSession &operator=(const ShellTestSession &) = delete;

    bool isValid() const { return m_core.isValid(); }
    QString skipReason() const { return m_core.skipReason(); }

    CoreTestSession &core() { return m_core; }
    ShellSession &shell() { return *m_shell; }
    // What the attendant made at start-up will answer.
    ScriptedAttendant::Script script;
    // The attendant of the session object, once made.
    ScriptedAttendant *attendant() const;

    // Runs the start-up.
    StartRoad start(const QString &commandLine = QString());
    frmMDI *mainWindow() const;
    // The main window, no longer maximised, in the room a maximised window
    // has on the clinics' smallest screen (1366x768 less the task bar and
    // the title); null before the start-up made it.
    frmMDI *placeMainOnSmallestScreen() const;
    // Opens the charts in the open-patient table (in-memory: names "Patient <chart>").
    void openPatients(const QStringList &charts, bool autoOpen = false);
    // Serves the window key with a window of the test's own making; the
    // kind's other settings stay as registered.
    void serveWindow(const QString &key, PatientWindowKind::Factory factory);

    // Runs the deletions that closing windows left pending.
    static void settle();
    // Makes the grid's row whose first cell is the chart current; false
    // when no row has it.
    static bool selectChart(UnboundGrid *grid, const QString &chart);

private:
    CoreTestSession m_core;
    std::unique_ptr<InMemoryOpenPatients> m_fakePatients;
    std::unique_ptr<ShellSession> m_shell;
};
