// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsdxinfo.h"

#include "core/datasession.h"
#include "patient/rowfields.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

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
    Db::Database &db = m_db ? *m_db : DataSession::publicDatabase(u"clsDXInfo"_s);
    // The code is a bound value: a quote in a typed code simply finds nothing.
    const QString sql = key == Key::Id
        ? u"SELECT * FROM \"tblDiagnosis\" WHERE \"ID\" = ?"_s
        : u"SELECT * FROM \"tblDiagnosis\" WHERE \"ICD\" = ? ORDER BY \"ID\""_s;
    Db::Recordset row = db.openRecordset(sql, Db::RecordsetType::ForwardOnly, { trimmed });
    if (row.eof())
        return;
    m_known = true;
    if (key == Key::Id)
        m_icd = RowFields::text(row, u"ICD"_s);
    else
        m_id = RowFields::text(row, u"ID"_s);
    WC = RowFields::text(row, u"WC"_s);
    MC = RowFields::text(row, u"MC"_s);
    Brief = RowFields::text(row, u"Brief"_s);
    Full = RowFields::text(row, u"Full"_s);
    Narrative = RowFields::text(row, u"Narrative"_s);
}
