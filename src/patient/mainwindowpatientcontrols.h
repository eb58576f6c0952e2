// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QPointer>

#include <functional>

class QAction;
class QWidget;

// The main window's controls that follow the open patients; the main window
// registers them with the patient session, and every refresh of the patient
// panel sets them. Controls left empty are skipped.
struct MainWindowPatientControls
{
    QPointer<QAction> mnuFileExit; // enabled only while no patient is open
    QPointer<QAction> mnuFileClosePatient;
    QPointer<QAction> mnuFileCloseAllPatient;
    QPointer<QAction> mnuPatientDocProcessing;
    QPointer<QAction> mnuPatientSendMail;
    // The Patient menu's window list; separators are left as they are.
    QList<QPointer<QAction>> mnuPatientItem;
    QPointer<QWidget> cQuaddle; // the step-through note button
    QPointer<QWidget> VMPat; // the vertical menu: visible only while a patient is open
    std::function<void(int group)> setVMPatGroup; // chooses the vertical menu's group
    QPointer<QAction> mnuFileNewPatient; // enabled while fewer than three patients are open
};

// The rule the controls follow: Exit only while no patient is open; closing,
// the Patient menu, the note button and the vertical menu while one is; New
// Patient while fewer than three are.
void applyOpenPatientCount(const MainWindowPatientControls &controls, int openCount);
