// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosisrows.h"

#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace DiagnosisRows {

QList<Code> activeCodes(Db::Database &db, Order order)
{
    const QString sql = order == Order::ById
        ? u"SELECT \"ID\", \"ICD\", \"Brief\" FROM \"tblDiagnosis\" "
          "WHERE UPPER(\"Status\") = 'ACTIVE' ORDER BY UPPER(\"ID\"), \"ID\""_s
        : u"SELECT \"ID\", \"ICD\", \"Brief\" FROM \"tblDiagnosis\" "
          "WHERE UPPER(\"Status\") = 'ACTIVE' "
          "ORDER BY UPPER(\"ICD\") NULLS FIRST, \"ICD\", UPPER(\"ID\"), \"ID\""_s;
    Db::Recordset found = db.openRecordset(sql, Db::RecordsetType::ForwardOnly);
    QList<Code> codes;
    for (; !found.eof(); found.moveNext())
        codes.append(
            { found.value(0).toString(), Db::textOf(found.value(1)), Db::textOf(found.value(2)) });
    return codes;
}

} // namespace DiagnosisRows
