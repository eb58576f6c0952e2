// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxcodelist.h"

#include "core/datasession.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

const QList<DxCodeList::Row> &DxCodeList::rows(Order order)
{
    if (m_order == order)
        return m_rows;
    // Texts compare without regard to case, the status as the codes: "ACTIVE"
    // is active too. Codes without an ICD code come first in the ICD order,
    // as the old engine sorted them; the id breaks ties.
    const QString sql = order == Order::ById
        ? u"SELECT \"ID\", \"ICD\", \"Brief\" FROM \"tblDiagnosis\" "
          "WHERE UPPER(\"Status\") = 'ACTIVE' ORDER BY UPPER(\"ID\"), \"ID\""_s
        : u"SELECT \"ID\", \"ICD\", \"Brief\" FROM \"tblDiagnosis\" "
          "WHERE UPPER(\"Status\") = 'ACTIVE' "
          "ORDER BY UPPER(\"ICD\") NULLS FIRST, \"ICD\", UPPER(\"ID\"), \"ID\""_s;
    Db::Recordset found = DataSession::publicDatabase(u"frmPatDX"_s)
                              .openRecordset(sql, Db::RecordsetType::ForwardOnly);
    QList<Row> read;
    for (; !found.eof(); found.moveNext())
        read.append(
            { found.value(0).toString(), Db::textOf(found.value(1)), Db::textOf(found.value(2)) });
    ++m_reads;
    m_rows = std::move(read);
    m_order = order;
    return m_rows;
}
