// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/attendantserver.h"
#include "shell/attendantusers.h"

#include <functional>
#include <memory>

class frmLogOn;
namespace Db {
class Database;
}

// The program's own attendant: a log-on at this workstation checked against
// the users of the site's public database, the site from the workstation's
// settings ("OptionsDataFile", "Site", default "Main") and the rights of the
// signed-in user. The log-on is shown when the user or the site is first
// asked for; ChangeUser shows it again for another person.
class UserAttendant : public AttendantServer
{
    Q_OBJECT

public:
    // Reaches the users of the public database named by the data settings.
    // Nothing, after telling the user why (the path it looked at included),
    // when they cannot be reached or there is no user yet.
    static std::unique_ptr<UserAttendant> create();
    ~UserAttendant() override;

    // The site of this workstation's settings.
    static QString siteSetting();

    QString UserName() override;
    QString SiteName() override;
    bool AllowStart() override;
    bool AllowNewPatient() override;
    bool AllowPatientEdit() override;
    bool AllowCompleteMessage() override;
    bool AllowCustomize() override;
    void ChangeUser(QWidget *owner) override;

    // Tests: run this attendant's log-on dialog through this instead of
    // exec() (return its exec() result). An empty function shows the dialog
    // again. Returns the runner it replaces.
    using LogOnRunner = std::function<int(frmLogOn &)>;
    LogOnRunner setLogOnRunner(LogOnRunner runner);

    // Made on an open database (tests); create() is the program's way.
    UserAttendant(std::unique_ptr<Db::Database> database, QString site);
    // The folder of the site's application log, where refused log-ons and
    // locked users are written; none writes nothing. create() sets it.
    void setApplicationLogFolder(const QString &folder) { m_logFolder = folder; }

private:
    void ensureSignedIn();
    // Writes a refused log-on (and the lock it left) to the application log.
    void logRefusal(const AttendantUsers &users, const QString &name) const;
    // Shows the log-on; true when someone signed in.
    bool signIn(QWidget *owner, const QString &caption);

    std::unique_ptr<Db::Database> m_database;
    QString m_site;
    QString m_logFolder;
    LogOnRunner m_logOnRunner;
    QString m_user;
    AttendantRights m_rights;
    bool m_asked = false;
};
