// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The attendant: knows who is signed in at this workstation and at which
// site, consents to the program's start, answers the user's rights, and asks
// the program to end or tells it that the user changed. The session object
// holds one (clsSpinolog::Attendant); the program's own implementation is
// UserAttendant, tests use a scripted one.
class AttendantServer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~AttendantServer() override;

    // The signed-in user; empty when nobody is signed in.
    virtual QString UserName() = 0;
    // The workstation's site; empty when it has none.
    virtual QString SiteName() = 0;
    // Consent to start; when it is refused the attendant has said why.
    virtual bool AllowStart() = 0;
    virtual bool AllowNewPatient() = 0;
    virtual bool AllowPatientEdit() = 0;
    virtual bool AllowCompleteMessage() = 0;
    // Editing the shared catalogues every workstation reads.
    virtual bool AllowCustomize() = 0;

    // Lets another person sign in at this workstation (owned by `owner`);
    // raises UserChange when someone did.
    virtual void ChangeUser(QWidget *owner) = 0;

Q_SIGNALS:
    // The attendant asks the program to end; the program sets Cancel to refuse.
    void Terminate(bool &Cancel);
    // Another user signed in; UserName gives the new user afterwards.
    void UserChange(const QString &NewUser);
};
