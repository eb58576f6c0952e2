// SPDX-License-Identifier: GPL-2.0-or-later
#include "recordsetrowsource.h"

#include "platform/db/recordset.h"
#include "platform/widgets/unboundrowbuffer.h"

// Pages through the recordset by absolute position, which doubles as each row's bookmark, so a
// bookmark handed back tells where to read on. Both reading and moveTo move the recordset's own
// current record.
RecordsetRowSource::RecordsetRowSource(Db::Recordset *recordset, RowReader reader)
    : m_recordset(recordset)
    , m_reader(std::move(reader))
{ }

int RecordsetRowSource::recordCount() const
{
    return m_recordset->isOpen() ? m_recordset->recordCount() : 0;
}

bool RecordsetRowSource::moveTo(const QVariant &bookmark) const
{
    if (bookmark.isNull())
        return false;
    bool ok = false;
    const int position = bookmark.toInt(&ok);
    if (!ok || position < 0 || position >= recordCount())
        return false;
    m_recordset->setAbsolutePosition(position);
    return true;
}

void RecordsetRowSource::UnboundReadData(
    UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows)
{
    const int count = recordCount();
    const int step = readPriorRows ? -1 : 1;
    int position = readPriorRows ? count - 1 : 0;
    // The start row itself is not returned: from bookmark 4, reading on begins at 5 and reading
    // back at 3.
    if (!startLocation.isNull())
        position = startLocation.toInt() + step;
    int row = 0;
    QVariantList cells;
    for (; row < rowBuf.capacity() && position >= 0 && position < count; position += step) {
        m_recordset->setAbsolutePosition(position);
        cells.clear();
        // A record passed over advances the position but not the row, so the buffer has no gaps:
        // with record 1 of 0 to 2 refused, rows 0 and 1 carry bookmarks 0 and 2.
        if (!m_reader(*m_recordset, cells))
            continue;
        for (int column = 0; column < cells.size() && column < rowBuf.columnCount(); ++column)
            rowBuf.setValue(row, column, cells.at(column));
        rowBuf.setBookmark(row, position);
        ++row;
    }
    rowBuf.setRowCount(row);
}
