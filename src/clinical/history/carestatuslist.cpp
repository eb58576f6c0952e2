// SPDX-License-Identifier: GPL-2.0-or-later
#include "carestatuslist.h"

#include "controls/checklistcatalogue.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

#include <QComboBox>

void CareStatusList::open(Db::Database &db)
{
    Db::QueryDef query = db.queryDef(QStringLiteral("qrySGVGetCareStatus"));
    query.setParameter(QStringLiteral("Owner"), CheckListCatalogue::SharedOwner);
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot);
    m_rows.clear();
    for (; !rows.eof(); rows.moveNext()) {
        const QVariant id = rows.value(QStringLiteral("ID"));
        if (id.isNull())
            continue;
        m_rows.append({ id.toString(), rows.value(QStringLiteral("Description")).toString() });
    }
}

void CareStatusList::fill(QComboBox *combo) const
{
    combo->clear();
    combo->addItem(QString());
    for (const auto &[id, description] : m_rows)
        combo->addItem(description);
}

QString CareStatusList::idAt(int listIndex) const
{
    return listIndex >= 1 && listIndex <= m_rows.size() ? m_rows.at(listIndex - 1).first : QString();
}

QStringList CareStatusList::ids() const
{
    QStringList result;
    for (const auto &[id, description] : m_rows)
        result.append(id);
    return result;
}

int CareStatusList::listIndexOf(const QString &id) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).first == id)
            return i + 1;
    }
    return -1;
}
