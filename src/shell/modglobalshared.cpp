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

void GetComputerAndUserName()
{
    CoreSession *core = CoreSession::current();
    if (!core)
        return;
    // A name the system cannot give stays empty: the logs and the error
    // dialog show it so, and nothing else depends on it.
    if (!ignoringErrors([core] { core->gComputerName = System::computerName().trimmed(); }))
        core->gComputerName.clear();
    if (!ignoringErrors([core] { core->gWindowsUserName = System::userName().trimmed(); }))
        core->gWindowsUserName.clear();
}

QString GetFrontDeskDate(bool WithTime)
{
    const QString section = QStringLiteral("FrontDesk");
    const QString override = Settings::getSetting(
        Settings::SgoIni, section, QStringLiteral("DateOverride"), QStringLiteral("0"));
    if (override == QLatin1String("1")) {
        const QDateTime date
            = Vb::cDate(Settings::getSetting(Settings::SgoIni, section, QStringLiteral("UseDate")));
        if (WithTime)
            return Vb::format(date, QStringLiteral("mm/dd/yyyy")) + QLatin1String(" 12:00:00 AM");
        return Vb::format(date, QStringLiteral("mm-dd-yyyy"));
    }
    const QDateTime now = Clock::now();
    if (WithTime)
        return Vb::cStr(now);
    return Vb::format(now, QStringLiteral("mm-dd-yyyy"));
}

void InitializeEnvironment() { }
