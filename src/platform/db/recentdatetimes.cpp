// SPDX-License-Identifier: GPL-2.0-or-later
#include "recentdatetimes.h"

#include "platform/db/sqldialect.h"

#include <algorithm>

namespace Db::Internal {

QVariant RecentDateTimes::value(const QString &text)
{
    for (int i = 0; i < m_filled; ++i) {
        if (m_entries[i].text == text)
            return m_entries[i].value;
    }
    Entry &entry = m_entries[m_next];
    entry.text = text;
    entry.value = SqlDialect::dateTimeFromStorage(text);
    m_next = (m_next + 1) % Size;
    m_filled = std::max(m_filled, m_next == 0 ? Size : m_next);
    return entry.value;
}

} // namespace Db::Internal
