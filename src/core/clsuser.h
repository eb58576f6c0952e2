// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

namespace Db {
class Database;
}

// The session's user record. Other parts read only its id, the signed-in
// user's tblUser "id" as text, which stamps who entered or completed a
// message; it is empty while the record holds no user (the logged-on user's
// name and rights come from the attendant).
class clsUser
{
public:
    QString id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }

    // The id of the user of that name in the users table of the database;
    // empty when no user has the name.
    static QString idOfUser(Db::Database &database, const QString &name);

private:
    QString m_id;
};
