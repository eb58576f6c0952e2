// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsdxinfo.h"

#include "core/datasession.h"
#include "patient/rowfields.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

clsDXInfo::clsDXInfo(Db::Database *db)
    : m_db(db)
{ }

void clsDXInfo::setId(const QString &id)
{
    lookUp(Key::Id, id);
}

void clsDXInfo::setICD(const QString &icd)
{
    lookUp(Key::Icd, icd);
}

void clsDXInfo::Clear()
{
    m_id.clear();
    m_icd.clear();
    m_known = false;
    WC.clear();
    MC.clear();
    Brief.clear();
    Full.clear();
    Narrative.clear();
    Modifier.clear();
}

void clsDXInfo::lookUp(Key key, const QString &code)
{
    Clear();
    const QString trimmed = code.trimmed();
    (key == Key::Id ? m_id : m_icd) = trimmed;
    if (trimmed.isEmpty())
        return;
    Db::Database &db = m_db ? *m_db : DataSession::publicDatabase(QStringLiteral("clsDXInfo"));
    // The code is a bound value: a quote in a typed code simply finds nothing.
    const QString sql = key == Key::Id
        ? QStringLiteral("SELECT * FROM \"tblDiagnosis\" WHERE \"ID\" = ?")
        : QStringLiteral("SELECT * FROM \"tblDiagnosis\" WHERE \"ICD\" = ? ORDER BY \"ID\"");
    Db::Recordset row = db.openRecordset(sql, Db::RecordsetType::ForwardOnly, { trimmed });
    if (row.eof())
        return;
    m_known = true;
    if (key == Key::Id)
        m_icd = RowFields::text(row, QStringLiteral("ICD"));
    else
        m_id = RowFields::text(row, QStringLiteral("ID"));
    WC = RowFields::text(row, QStringLiteral("WC"));
    MC = RowFields::text(row, QStringLiteral("MC"));
    Brief = RowFields::text(row, QStringLiteral("Brief"));
    Full = RowFields::text(row, QStringLiteral("Full"));
    Narrative = RowFields::text(row, QStringLiteral("Narrative"));
}
