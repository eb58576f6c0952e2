// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Db {
class Database;
}

// What a user of the attendant may do.
struct AttendantRights
{
    bool AllowStart = false;
    bool AllowNewPatient = false;
    bool AllowPatientEdit = false;
    bool AllowCompleteMessage = false;
    // Edits the shared catalogues (lists, verbiage) every workstation reads.
    bool AllowCustomize = false;
    bool Administrator = false;

    // Every right, for the first administrator.
    static AttendantRights all();
};

// The users who may sign in at the site's workstations, kept in the public
// database (table "tblUser"): name, argon2id password hash, rights, and the
// count of wrong passwords that locks a user for a while. Every value goes
// into the SQL as a bound parameter; no password is kept or logged.
class AttendantUsers
{
public:
    explicit AttendantUsers(Db::Database &database); // not owned

    static QString tableName() { return QStringLiteral("tblUser"); }
    // Wrong passwords in a row that lock the user, and for how long.
    static constexpr int MaxFailedAttempts = 5;
    static constexpr int LockMinutes = 15;
    static constexpr int MinPasswordLength = 6;
    static constexpr int MaxNameLength = 50;

    bool tableExists() const;
    // Creates the users table from the program's schema when the database
    // was made before it had one.
    void ensureTable();
    bool hasUsers() const;
    bool exists(const QString &name) const;

    // Why a name or a password cannot be taken; empty when it can.
    static QString nameProblem(const QString &name);
    static QString passwordProblem(const QString &password);

    // Adds a user; throws SpinologError for a name or password that cannot be
    // taken (5) and for a name that exists (3022).
    void addUser(const QString &name, const QString &password, const AttendantRights &rights);

    struct LogOn
    {
        bool accepted = false;
        QString name; // as stored
        AttendantRights rights;
    };
    // Checks a log-on at the time of the program clock. Unknown names, wrong
    // passwords and locked users are all simply refused; the MaxFailedAttempts-th
    // wrong password in a row locks the user for LockMinutes.
    LogOn logOn(const QString &name, const QString &password);

    std::optional<AttendantRights> rights(const QString &name) const;
    // When the user is locked, until when; nothing otherwise.
    std::optional<QDateTime> lockedUntil(const QString &name) const;

private:
    Db::Database &m_database;
};
