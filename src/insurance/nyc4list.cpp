// SPDX-License-Identifier: GPL-2.0-or-later
#include "nyc4list.h"

// Keeps the chart's entries by position; an unstored one enters at 0 with RecordID -1 until
// setStored() replaces it.
void NYC4List::OpenNC4Set(Db::Database &db, const QString &chart)
{
    m_entries = NYC4Reports::OpenNC4Set(db, chart);
}

void NYC4List::addNew(const QDateTime &created)
{
    m_entries.prepend({ -1, created });
}

void NYC4List::setStored(int position, qint32 recordId, const QDateTime &created)
{
    m_entries[position] = { recordId, created };
}
