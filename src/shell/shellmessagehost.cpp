// SPDX-License-Identifier: GPL-2.0-or-later
#include "shellmessagehost.h"

#include "shell/attendantserver.h"
#include "shell/clspreference.h"
#include "shell/clsspinolog.h"
#include "shell/shellsession.h"

// Gives the patient messages the signed-in user's id, the right to complete a message and the
// save-tone setting, each read from the current shell session at the call.
QString ShellMessageHost::userId() const
{
    ShellSession *shell = ShellSession::current();
    return shell && shell->hasSpinolog() ? shell->gSpinolog().User().id() : QString();
}

bool ShellMessageHost::allowCompleteMessage() const
{
    ShellSession *shell = ShellSession::current();
    if (!shell || !shell->hasSpinolog())
        return false;
    // No attendant means no right here: a null pointer gives false.
    AttendantServer *attendant = shell->gSpinolog().Attendant();
    return attendant && attendant->AllowCompleteMessage();
}

bool ShellMessageHost::saveTone() const
{
    const ShellSession *shell = ShellSession::current();
    return !shell || !shell->gPreference || shell->gPreference->SaveTone != 0;
}
