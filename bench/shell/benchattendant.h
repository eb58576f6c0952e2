// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/attendantserver.h"

// The attendant of the bench's workstation: user "DOC" at site "Main",
// allowed everything; a change of user changes nothing.
class BenchAttendant : public AttendantServer
{
    Q_OBJECT

public:
    using AttendantServer::AttendantServer;
    ~BenchAttendant() override;

    QString UserName() override;
    QString SiteName() override;
    bool AllowStart() override { return true; }
    bool AllowNewPatient() override { return true; }
    bool AllowPatientEdit() override { return true; }
    bool AllowCompleteMessage() override { return true; }
    bool AllowCustomize() override { return true; }
    void ChangeUser(QWidget *) override { }
};
