// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinic/benchclinic.h"

#include <vector>

namespace BenchClinic {

class Workstation;

// The cases of the running program, each started as the user starts it
// (the shell's menu commands, ShowPatientForm, OpenPatient, a click or
// key on the window) and timed until the event loop is idle and the window
// painted. One function per area; bench/shell_main.cpp lists them.
using AddShellCases = void (*)(Workstation &workstation, std::vector<Case> &cases);
void addBookShellCases(Workstation &workstation, std::vector<Case> &cases);
void addDeskShellCases(Workstation &workstation, std::vector<Case> &cases);
void addChartShellCases(Workstation &workstation, std::vector<Case> &cases);
void addOfficeShellCases(Workstation &workstation, std::vector<Case> &cases);
void addWindowBuildShellCases(Workstation &workstation, std::vector<Case> &cases);

// A patient window shown by ShowPatientForm with its key until painted,
// closed before each run with its patient open; the raw side reads rows.
Case patientWindowCase(Workstation &workstation, const QString &name, const QString &chart,
    const QString &key, std::vector<Statement> rows);

// A page of a patient window chosen on its tab bar (the tab widget
// `tabsName`, the page `pageName`) until the window is painted; the window
// opened afresh and painted before each run (not timed), its patient open.
Case pageSwitchCase(Workstation &workstation, const QString &name, const QString &chart,
    const QString &key, const QString &tabsName, const QString &pageName,
    std::vector<Statement> rows);

// The raw side of the policy window: the policies with their carriers and
// plans, the policy's counters, the newest C-4 report.
std::vector<Statement> policyWindowRows(const QString &chart);

// Not a timing: the heap and the resident size over open/close cycles of
// the book, three long patients with all their windows, the policy and
// messages windows.
void runHeapCyclesShell(Workstation &workstation, int cycles);

} // namespace BenchClinic
