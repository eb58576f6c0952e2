// SPDX-License-Identifier: GPL-2.0-or-later
#include "shellsoapnotehost.h"

#include "shell/clsspinologoptions.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"
#include "shell/shellsession.h"

// Answers the SOAP note window's requests through the current shell session and its main window,
// looked up again when a request needs them. Without a session, the option and the user name fall
// back to the base class's answers, and the front desk and cancel requests do nothing.
bool ShellSoapNoteHost::SaveAndCloseOtherPatientForms(const QString &chart)
{
    // The leading :: picks the global function; without it this member would call itself without
    // end.
    return ::SaveAndCloseOtherPatientForms(chart);
}

QVariant ShellSoapNoteHost::GetOption(int index) const
{
    ShellSession *shell = ShellSession::current();
    if (shell && shell->gOptions)
        return shell->gOptions->GetOption(index);
    return SoapNoteHost::GetOption(index);
}

QString ShellSoapNoteHost::currentUserName() const
{
    ShellSession *shell = ShellSession::current();
    return shell ? shell->gCurrentUserName : SoapNoteHost::currentUserName();
}

void ShellSoapNoteHost::ShowFrontDesk()
{
    ShellSession *shell = ShellSession::current();
    if (shell && shell->mainWindow())
        shell->mainWindow()->ShowFrontDesk();
}

void ShellSoapNoteHost::CancelQuaddle()
{
    ShellSession *shell = ShellSession::current();
    if (shell && shell->mainWindow())
        shell->mainWindow()->CancelQuaddle();
}
