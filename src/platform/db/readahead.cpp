// SPDX-License-Identifier: GPL-2.0-or-later
#include "readahead.h"

#include <algorithm>

namespace Db::Internal {

std::optional<QVector<QVariant>> ReadAhead::take(bool forward, quint64 writes, int refreshMs)
{
    if (m_rows.empty())
        return std::nullopt;
    if (forward != m_forward)
        return std::nullopt; // nextSize() starts the walk the other way over
    if (writes != m_writes || m_readAt.elapsed() >= refreshMs) {
        // Read again, and only as far as the walk then goes on.
        drop();
        return std::nullopt;
    }
    QVector<QVariant> row = std::move(m_rows.front());
    m_rows.pop_front();
    return row;
}

int ReadAhead::nextSize(bool forward, int refreshMs) const
{
    // Rows that may not be served again are not read ahead.
    if (forward != m_forward || m_lastSize == 0 || refreshMs <= 0)
        return 1;
    return std::min(m_lastSize * 8, MaxRows);
}

void ReadAhead::keep(bool forward, int asked, QVector<QVector<QVariant>> rows, quint64 writes)
{
    m_forward = forward;
    m_lastSize = asked;
    m_writes = writes;
    m_rows.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    m_readAt.start();
}

void ReadAhead::drop()
{
    m_rows.clear();
    m_lastSize = 0;
}

} // namespace Db::Internal
