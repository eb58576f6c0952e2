// SPDX-License-Identifier: GPL-2.0-or-later
#include "carestatuslist.h"

#include "controls/checklistcatalogue.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

// Reads the shared care statuses once into a list and translates between drop-down positions and
// status ids. fill() puts a blank entry at position 0, so idAt() subtracts one and listIndexOf()
// adds one; the three must change together.
CareStatusList CareStatusList::read(Db::Database &db)
{
    Db::QueryDef query = db.queryDef(u"qrySGVGetCareStatus"_s);
    query.setParameter(u"Owner"_s, CheckListCatalogue::SharedOwner);
    CareStatusList list;
    for (Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot); !rows.eof();
         rows.moveNext()) {
        const QVariant description = rows.value(u"Description"_s);
        // A Null id becomes an empty string; the entry stays in the list so that the positions
        // still match the drop-down.
        list.m_entries.append({ rows.value(u"ID"_s).toString(),
            description.isNull() ? u"<Empty>"_s : description.toString() });
    }
    return list;
}

void CareStatusList::fill(QComboBox *combo) const
{
    combo->clear();
    combo->addItem(QString());
    for (const Entry &entry : m_entries)
        combo->addItem(entry.description, entry.id);
}

QString CareStatusList::idAt(int listIndex) const
{
    // With three statuses, positions 1 to 3 give entries 0 to 2; 0, 4 and the -1 of a combo
    // without a selection give an empty id.
    return listIndex >= 1 && listIndex <= m_entries.size() ? m_entries.at(listIndex - 1).id
                                                           : QString();
}

QStringList CareStatusList::ids() const
{
    QStringList result;
    for (const Entry &entry : m_entries) {
        if (!entry.id.isEmpty())
            result.append(entry.id);
    }
    return result;
}

int CareStatusList::listIndexOf(const QString &id) const
{
    // Without this an empty id would match the first status stored without one.
    if (id.isEmpty())
        return -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).id == id)
            return i + 1;
    }
    return -1;
}
