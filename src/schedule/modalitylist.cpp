// SPDX-License-Identifier: GPL-2.0-or-later
#include "modalitylist.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "schedule/appointmentrows.h"

#include <QStringList>

using namespace Qt::StringLiterals;

// Reads the modalities into memory with one query and answers from that list afterwards.
// selectStatement() fixes the column order that load() reads by position, and the look-ups and the
// drop-down's paging walk m_rows, whose positions serve as bookmarks.
QString ModalityList::selectStatement()
{
    // Columns 0 to 2, then the eight procedure columns at 3 to 10: load() depends on this order.
    QString columns = u"\"ID\", \"Description\", \"Slot\""_s;
    for (int k = 0; k < 8; ++k)
        columns += u", \""_s + AppointmentRows::procedureColumn(k) + u'"';
    return u"SELECT "_s + columns
        + u" FROM \"tblSGVModality\" WHERE \"Inactive\" = 0 "
          "ORDER BY \"Description\" NULLS FIRST, \"ID\""_s;
}

void ModalityList::load(Db::Database &db)
{
    // Emptied first, so that a second load replaces the rows instead of adding to them.
    m_rows.clear();
    Db::Recordset rows = db.openRecordset(selectStatement(), Db::RecordsetType::Snapshot);
    for (; !rows.eof(); rows.moveNext()) {
        Modality modality;
        modality.ID = rows.value(0).toString();
        modality.Description = rows.value(1).toString();
        modality.Slot = rows.value(2).toInt();
        for (int k = 0; k < 8; ++k)
            modality.PID[k] = rows.value(3 + k).toString();
        m_rows.append(modality);
    }
}

int ModalityList::indexOf(const QString &id) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).ID == id)
            return i;
    }
    return -1;
}

int ModalityList::slotOf(const QString &id) const
{
    const int position = indexOf(id);
    return position < 0 ? 0 : m_rows.at(position).Slot;
}

QString ModalityList::procedures(const std::array<QString, 8> &entries)
{
    QStringList used;
    for (const QString &entry : entries) {
        if (!entry.isEmpty())
            used.append(entry);
    }
    return used.join(u", "_s);
}

void ModalityList::UnboundReadData(
    UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows)
{
    const int step = readPriorRows ? -1 : 1;
    // A null start begins at the end being read from; otherwise reading begins beside the
    // bookmark, which is itself left out. With 5 rows, null going back starts at 4, and bookmark 2
    // starts at 1 going back or 3 going on.
    int position
        = startLocation.isNull() ? (readPriorRows ? size() - 1 : 0) : startLocation.toInt() + step;
    int filled = 0;
    // A start outside the list fills nothing and gives a row count of 0.
    for (; filled < rowBuf.capacity() && position >= 0 && position < size(); ++filled) {
        const Modality &modality = m_rows.at(position);
        rowBuf.setValue(filled, 0, modality.ID);
        rowBuf.setValue(filled, 1, modality.Description);
        rowBuf.setValue(filled, 2, procedures(modality.PID));
        rowBuf.setValue(filled, 3, modality.Slot);
        rowBuf.setBookmark(filled, position);
        position += step;
    }
    rowBuf.setRowCount(filled);
}
