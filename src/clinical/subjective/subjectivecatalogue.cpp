// SPDX-License-Identifier: GPL-2.0-or-later
#include "subjectivecatalogue.h"

#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

// Reads a saved query into memory and answers lookups between ids, positions and descriptions
// without going back to the database. A row's position is its index in m_rows, and m_positions
// maps an id to the first row that has it. Lookups do not throw for unknown input: find answers
// -1, which id and description turn into an empty text.
SubjectiveCatalogue SubjectiveCatalogue::read(Db::Database &db, const QString &query)
{
    Db::QueryDef def = db.queryDef(query);
    def.setParameter(u"Owner"_s, u"*PUBLIC"_s);
    SubjectiveCatalogue catalogue;
    for (Db::Recordset rows = def.openRecordset(Db::RecordsetType::Snapshot); !rows.eof();
         rows.moveNext()) {
        const QVariant id = rows.value(u"ID"_s);
        // A row without an id is listed, but no id finds it.
        if (!id.isNull() && !catalogue.m_positions.contains(id.toString()))
            catalogue.m_positions.insert(id.toString(), int(catalogue.m_rows.size()));
        catalogue.m_rows.append({ id.toString(), rows.value(u"Description"_s) });
    }
    return catalogue;
}

int SubjectiveCatalogue::find(const QString &id) const
{
    return m_positions.value(id, -1);
}

QString SubjectiveCatalogue::id(int position) const
{
    return position >= 0 && position < m_rows.size() ? m_rows.at(position).id : QString();
}

QString SubjectiveCatalogue::description(int position, const QString &nullText) const
{
    if (position < 0 || position >= m_rows.size())
        return QString();
    const QVariant &text = m_rows.at(position).description;
    return text.isNull() ? nullText : text.toString();
}

QString SubjectiveCatalogue::descriptionOf(const QString &id) const
{
    // An unknown id passes through as position -1, which description answers with an empty text.
    return description(find(id));
}
