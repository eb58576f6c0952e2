// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsuser.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"

using namespace Qt::StringLiterals;

// Looks up a user's id by name, passing the name as a bound parameter so that a quote in it cannot
// break the query.
QString clsUser::idOfUser(Db::Database &database, const QString &name)
{
    if (name.isEmpty())
        return QString();
    const Db::Recordset user
        = database.openRecordset(u"SELECT \"id\" FROM \"tblUser\" WHERE \"Name\" = ?"_s,
            Db::RecordsetType::Snapshot, { name });
    // A row whose id is null counts as no user.
    if (!user.hasCurrent() || user.isNull(u"id"_s))
        return QString();
    return Vb::cStr(user.value(u"id"_s));
}
