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
    // The code is a bound value: a quote in a typed code simply finds nothing.
    const QString sql = key == Key::Id
        ? u"SELECT * FROM \"tblDiagnosis\" WHERE \"ID\" = ?"_s
        : u"SELECT * FROM \"tblDiagnosis\" WHERE \"ICD\" = ? ORDER BY \"ID\""_s;
    Db::Recordset row = database().openRecordset(sql, Db::RecordsetType::ForwardOnly, { trimmed });
    if (!row.eof())
        take(row, key);
}

void clsDXInfo::setIds(std::span<clsDXInfo> infos, std::span<const QString> ids)
{
    QVariantList wanted;
    for (size_t place = 0; place < infos.size(); ++place) {
        clsDXInfo &info = infos[place];
        info.Clear();
        info.m_id = place < ids.size() ? ids[place].trimmed() : QString();
        if (!info.m_id.isEmpty() && !wanted.contains(info.m_id))
            wanted.append(info.m_id);
    }
    if (wanted.isEmpty())
        return;
    QStringList marks(wanted.size(), u"?"_s);
    Db::Recordset rows = infos.front().database().openRecordset(
        u"SELECT * FROM \"tblDiagnosis\" WHERE \"ID\" IN ("_s + marks.join(u", "_s) + u')',
        Db::RecordsetType::ForwardOnly, wanted);
    for (; !rows.eof(); rows.moveNext()) {
        const QString found = RowFields::text(rows, u"ID"_s);
        for (clsDXInfo &info : infos) {
            if (info.m_id == found)
                info.take(rows, Key::Id);
        }
    }
}

Db::Database &clsDXInfo::database() const
{
    return m_db ? *m_db : DataSession::publicDatabase(u"clsDXInfo"_s);
}

void clsDXInfo::take(const Db::Recordset &row, Key key)
{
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
