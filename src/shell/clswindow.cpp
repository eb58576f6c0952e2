// SPDX-License-Identifier: GPL-2.0-or-later
#include "clswindow.h"

#include "core/openpatienttable.h"
#include "shell/modpatientspinolog.h"
#include "shell/shellsession.h"

// Turns a menu window's key into a patient form, but only when a shell session exists and its
// gActivePatient is not negative.
bool clsWindow::Display() const
{
    const ShellSession *shell = ShellSession::current();
    const OpenPatientTable *patients = shell ? shell->openPatientTable() : nullptr;
    if (!patients || patients->gActivePatient() < 0)
        return false;
    ShowPatientForm(Name);
    return true;
}
