// SPDX-License-Identifier: GPL-2.0-or-later
#include "referredpatients.h"

#include "controls/fieldprocedures.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace ReferredPatients {

// Lists the patients whose ReferredBy equals the given chart, reading them in one forward pass.
// The CASE puts rows without an admission date first whatever the database's own ordering of Null.
// ReferredBy also holds attorney ids and the query does not look at the type, so the match is by
// text alone.
QList<Patient> of(Db::Database &db, const QString &chart)
{
    Db::Recordset rows = db.openRecordset(
        u"SELECT \"Admit\", \"Chart\", \"Last\", \"First\", \"MI\", \"title\", \"SFX\", \"DOB\" "
        "FROM \"SG_DP\" WHERE \"ReferredBy\" = ? ORDER BY "
        "CASE WHEN \"Admit\" IS NULL THEN 0 ELSE 1 END, \"Admit\", "
        "\"Last\", \"First\", \"MI\""_s,
        Db::RecordsetType::ForwardOnly, { chart });
    QList<Patient> referred;
    for (; !rows.eof(); rows.moveNext()) {
        referred.append({ rows.value(0), rows.value(1).toString(),
            BuildFullName(
                rows.value(2), rows.value(3), rows.value(4), rows.value(5), rows.value(6)),
            rows.value(7) });
    }
    return referred;
}

} // namespace ReferredPatients
