// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsuser.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"

QString clsUser::idOfUser(Db::Database &database, const QString &name)
{
    if (name.isEmpty())
        return QString();
    const Db::Recordset user = database.openRecordset(
        QStringLiteral("SELECT \"id\" FROM \"tblUser\" WHERE \"Name\" = ?"),
        Db::RecordsetType::Snapshot, { name });
    if (!user.hasCurrent() || user.isNull(QStringLiteral("id")))
        return QString();
    return Vb::cStr(user.value(QStringLiteral("id")));
}
