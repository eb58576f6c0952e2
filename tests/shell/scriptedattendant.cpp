// SPDX-License-Identifier: GPL-2.0-or-later
#include "scriptedattendant.h"

using namespace Qt::StringLiterals;

// Answers the shell's questions from a public script, which a test may change between calls. Each
// question is added to the asked list before its answer is given, so a test can check what was
// asked and in which order. A change of user is written into the script before it is signalled, so
// listeners that ask for the name get the new one.
ScriptedAttendant::ScriptedAttendant(Script s)
    : script(std::move(s))
{ }

ScriptedAttendant::~ScriptedAttendant() = default;

QString ScriptedAttendant::UserName()
{
    asked.append(u"UserName"_s);
    return script.user;
}

QString ScriptedAttendant::SiteName()
{
    asked.append(u"SiteName"_s);
    return script.site;
}

bool ScriptedAttendant::AllowStart()
{
    asked.append(u"AllowStart"_s);
    return script.allowStart;
}

bool ScriptedAttendant::AllowNewPatient()
{
    asked.append(u"AllowNewPatient"_s);
    return script.allowNewPatient;
}

bool ScriptedAttendant::AllowPatientEdit()
{
    asked.append(u"AllowPatientEdit"_s);
    return script.allowPatientEdit;
}

bool ScriptedAttendant::AllowCompleteMessage()
{
    asked.append(u"AllowCompleteMessage"_s);
    return script.allowCompleteMessage;
}

bool ScriptedAttendant::AllowCustomize()
{
    asked.append(u"AllowCustomize"_s);
    return script.allowCustomize;
}

void ScriptedAttendant::ChangeUser(QWidget *)
{
    asked.append(u"ChangeUser"_s);
    if (script.changeUserTo.isEmpty())
        return;
    script.user = script.changeUserTo;
    Q_EMIT UserChange(script.user);
}

bool ScriptedAttendant::requestTerminate()
{
    // Stays false unless a slot sets it.
    bool cancel = false;
    Q_EMIT Terminate(cancel);
    return cancel;
}
