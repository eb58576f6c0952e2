// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace Db {
class Database;
}

// The users who may sign in, as the user picker lists them.
namespace UserRows {

struct ListedUser
{
    QString id;
    QString name; // empty for a Null name
};

// Every user, by name (saved query qryUsers). Throws SpinologError.
QList<ListedUser> listed(Db::Database &db);

} // namespace UserRows
