// SPDX-License-Identifier: GPL-2.0-or-later
#include "scriptedattendant.h"

ScriptedAttendant::ScriptedAttendant(Script s)
    : script(std::move(s))
{ }

ScriptedAttendant::~ScriptedAttendant() = default;

QString ScriptedAttendant::UserName()
{
    asked.append(QStringLiteral("UserName"));
    return script.user;
}

QString ScriptedAttendant::SiteName()
{
    asked.append(QStringLiteral("SiteName"));
    return script.site;
}

bool ScriptedAttendant::AllowStart()
{
    asked.append(QStringLiteral("AllowStart"));
    return script.allowStart;
}

bool ScriptedAttendant::AllowNewPatient()
{
    asked.append(QStringLiteral("AllowNewPatient"));
    return script.allowNewPatient;
}

bool ScriptedAttendant::AllowPatientEdit()
{
    asked.append(QStringLiteral("AllowPatientEdit"));
    return script.allowPatientEdit;
}

bool ScriptedAttendant::AllowCompleteMessage()
{
    asked.append(QStringLiteral("AllowCompleteMessage"));
    return script.allowCompleteMessage;
}

bool ScriptedAttendant::AllowCustomize()
{
    asked.append(QStringLiteral("AllowCustomize"));
    return script.allowCustomize;
}

void ScriptedAttendant::ChangeUser(QWidget *)
{
    asked.append(QStringLiteral("ChangeUser"));
    if (script.changeUserTo.isEmpty())
        return;
    script.user = script.changeUserTo;
    Q_EMIT UserChange(script.user);
}

bool ScriptedAttendant::requestTerminate()
{
    bool cancel = false;
    Q_EMIT Terminate(cancel);
    return cancel;
}
