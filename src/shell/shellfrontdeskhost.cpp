// SPDX-License-Identifier: GPL-2.0-or-later
#include "shellfrontdeskhost.h"

#include "platform/vb/dates.h"
#include "shell/clspreference.h"
#include "shell/modglobalshared.h"
#include "shell/modpatientspinolog.h"
#include "shell/shellsession.h"

int ShellFrontDeskHost::refreshSeconds() const
{
    const ShellSession *shell = ShellSession::current();
    return shell && shell->gPreference ? shell->gPreference->FDRefreshSeconds()
                                       : FrontDeskHost::refreshSeconds();
}

int ShellFrontDeskHost::lookAheadMinutes() const
{
    const ShellSession *shell = ShellSession::current();
    return shell && shell->gPreference ? shell->gPreference->FDLookAheadMinutes()
                                       : FrontDeskHost::lookAheadMinutes();
}

QDate ShellFrontDeskHost::workingDate() const
{
    const std::optional<QDateTime> date = Vb::parseDate(GetFrontDeskDate(false));
    return date ? date->date() : FrontDeskHost::workingDate();
}

void ShellFrontDeskHost::showPatientForm(const QString &key, const QString &chart)
{
    ShowPatientForm(key, chart);
}

void ShellFrontDeskHost::resetSearchFields()
{
    ResetSearchFields();
}

bool ShellFrontDeskHost::setWorking(bool working)
{
    // Nothing to mark before the session object exists.
    ShellSession *shell = ShellSession::current();
    if (!shell || !shell->hasSpinolog())
        return false;
    const bool was = shell->gSpinolog().Working();
    shell->gSpinolog().setWorking(working);
    return was;
}
