// SPDX-License-Identifier: GPL-2.0-or-later
#include "modglobalshared.h"

#include "core/coresession.h"
#include "core/ignoreerrors.h"
#include "platform/clock/clock.h"
#include "platform/settings/settings.h"
#include "platform/system/system.h"
#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

using namespace Qt::StringLiterals;

// Supplies start-up with the computer and user names and other windows with the front desk's date.
// The names are written into the current core session, so that session has to exist first; without
// one the call does nothing. The date comes from the settings or the program's clock and is read
// anew on each call.
void GetComputerAndUserName()
{
    CoreSession *core = CoreSession::current();
    if (!core)
        return;
    // A name the system cannot give stays empty: the logs and the error
    // dialog show it so, and nothing else depends on it.
    if (!ignoringErrors([core] { core->gComputerName = System::computerName().trimmed(); }))
        core->gComputerName.clear();
    // Each name has its own guard, so a failure to read one leaves the other in place.
    if (!ignoringErrors([core] { core->gWindowsUserName = System::userName().trimmed(); }))
        core->gWindowsUserName.clear();
}

QString GetFrontDeskDate(bool WithTime)
{
    const QString section = u"FrontDesk"_s;
    const QString override
        = Settings::getSetting(Settings::SgoIni, section, u"DateOverride"_s, u"0"_s);
    // The comparison is with the text "1", so a value such as "01" or "true" leaves the override
    // off.
    if (override == QLatin1String("1")) {
        const QDateTime date
            = Vb::cDate(Settings::getSetting(Settings::SgoIni, section, u"UseDate"_s));
        if (WithTime)
            return Vb::format(date, u"mm/dd/yyyy"_s) + QLatin1String(" 12:00:00 AM");
        return Vb::format(date, u"mm-dd-yyyy"_s);
    }
    const QDateTime now = Clock::now();
    if (WithTime)
        return Vb::cStr(now);
    return Vb::format(now, u"mm-dd-yyyy"_s);
}

void InitializeEnvironment() { }
