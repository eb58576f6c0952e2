// SPDX-License-Identifier: GPL-2.0-or-later
#include "claimnumberrows.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace ClaimNumberRows {

QList<Match> policiesCarrying(Db::Database &db, const QString &claimNumber)
{
    QList<Match> found;
    if (claimNumber.isEmpty())
        return found;
    // The number is a value, compared exactly but for letter case: quotes,
    // "%" and "_" included. The names come in the order of their letters,
    // whatever their case and the engine's collation.
    const QString name = u"COALESCE(p.\"Last\", '') || ', ' || COALESCE(p.\"First\", '')"_s;
    Db::Recordset rows = db.openRecordset(u"SELECT tp.\"ClmNum\", tp.\"Chart\", "_s + name
            + u" AS \"Name\" FROM \"SG_DP\" p INNER JOIN \"tblThirdParty\" tp "
              "ON p.\"Chart\" = tp.\"Chart\" WHERE UPPER(tp.\"ClmNum\") = UPPER(?) "
              "ORDER BY UPPER("_s
            + name + u"), "_s + name + u", tp.\"Chart\", tp.\"RecordID\""_s,
        Db::RecordsetType::ForwardOnly, { claimNumber });
    for (; !rows.eof(); rows.moveNext())
        found.append({ rows.value(1).toString(), rows.value(2).toString() });
    return found;
}

} // namespace ClaimNumberRows
