// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxpatternlookup.h"

#include "patient/rowfields.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

// Reads the patterns and the diagnoses of one pattern, and keeps the selection as a list of row
// positions in the order they were picked. The place shown in each row is derived from that list
// by renumber(), so a change to the selection has to go through it or clear the places itself.
void DxPatternLookup::loadPatterns(Db::Database &db)
{
    m_patterns.clear();
    Db::Recordset rows = db.openRecordset(
        u"SELECT \"id\", \"Pattern\" FROM \"tblDXPattern\" ORDER BY \"Pattern\", \"id\""_s,
        Db::RecordsetType::ForwardOnly);
    for (; !rows.eof(); rows.moveNext())
        m_patterns.append({ rows.value(0).toInt(), RowFields::text(rows, u"Pattern"_s) });
}

void DxPatternLookup::lookUp(Db::Database &db, qint32 patternId)
{
    // Rows and selection are cleared together, as m_order holds positions in m_rows. It happens
    // before the query, so a query that fails leaves no rows of the former pattern.
    m_rows.clear();
    m_order.clear();
    Db::Recordset rows = db.openRecordset(
        u"SELECT d.\"ID\", d.\"ICD\", d.\"Brief\" FROM \"tblDXPatternRelation\" r "
        "INNER JOIN \"tblDiagnosis\" d ON d.\"ID\" = r.\"dx\" "
        "WHERE r.\"Pattern\" = ? ORDER BY r.\"ZOrder\", r.\"RecordID\""_s,
        Db::RecordsetType::ForwardOnly, { patternId });
    for (; !rows.eof(); rows.moveNext())
        m_rows.append({ QString(), RowFields::text(rows, u"ID"_s), RowFields::text(rows, u"ICD"_s),
            RowFields::text(rows, u"Brief"_s) });
}

bool DxPatternLookup::select(int row)
{
    if (row < 0 || row >= m_rows.size() || m_order.contains(row))
        return false;
    if (m_order.size() >= MaxSelected)
        return false;
    m_order.append(row);
    renumber();
    return true;
}

void DxPatternLookup::deselect(int row)
{
    if (m_order.removeOne(row)) {
        // renumber() reaches only rows still selected, so the removed one is cleared here. With
        // rows 4, 0, 2 picked, taking out 0 leaves row 4 at " 1" and moves row 2 from " 3" to "
        // 2".
        m_rows[row].num.clear();
        renumber();
    }
}

void DxPatternLookup::selectAll()
{
    if (m_rows.isEmpty())
        return;
    // Places given earlier to rows past the eighth would otherwise stay on show.
    selectNone();
    for (int row = 0; row < m_rows.size() && row < MaxSelected; ++row)
        m_order.append(row);
    renumber();
}

void DxPatternLookup::selectNone()
{
    m_order.clear();
    for (Row &row : m_rows)
        row.num.clear();
}

QStringList DxPatternLookup::selectedIds() const
{
    QStringList ids;
    for (int row : m_order)
        ids.append(m_rows.at(row).id);
    return ids;
}

void DxPatternLookup::renumber()
{
    for (int place = 0; place < m_order.size(); ++place)
        m_rows[m_order.at(place)].num = u' ' + QString::number(place + 1);
}
