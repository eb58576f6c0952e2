// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/attendantserver.h"

#include <QStringList>

// An attendant that answers from a script: the user and site it reports, its
// consent and rights, and the user a change of user signs in. It records the
// questions it was asked.
class ScriptedAttendant : public AttendantServer
{
    Q_OBJECT

public:
    struct Script
    {
        bool reachable = true; // false: the attendant cannot be created
        QString user = QStringLiteral("drsmith");
        QString site = QStringLiteral("Main");
        bool allowStart = true;
        bool allowNewPatient = true;
        bool allowPatientEdit = true;
        bool allowCompleteMessage = true;
        bool allowCustomize = true;
        QString changeUserTo; // signed in by ChangeUser; empty: the change is cancelled
    };

    explicit ScriptedAttendant(Script script);
    ~ScriptedAttendant() override;

    Script script;
    QStringList asked; // the operations asked, in order

    QString UserName() override;
    QString SiteName() override;
    bool AllowStart() override;
    bool AllowNewPatient() override;
    bool AllowPatientEdit() override;
    bool AllowCompleteMessage() override;
    bool AllowCustomize() override;
    void ChangeUser(QWidget *owner) override;

    // Raises the attendant's terminate request; true when the program refused it.
    bool requestTerminate();
};
