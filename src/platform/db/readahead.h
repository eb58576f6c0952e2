// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QVariant>
#include <QVector>

#include <deque>
#include <optional>

namespace Db::Internal {

// Rows read ahead of a cursor's current row while it walks one way, so that
// a walk costs a statement per batch rather than per row. Consecutive moves
// in one direction ask for ever larger batches (1, 8, 64, then MaxRows);
// a move the other way starts over at one row.
//
// The rows are served as the dynaset serves the rows it keeps: not after this
// connection wrote to their table since they were read, and not once they are
// older than the connection's refresh time; then the batches start small
// again. Whatever repositions the cursor or writes through it calls drop().
class ReadAhead
{
public:
    static constexpr int MaxRows = 256;

    // The next row of a move in this direction, if the batch holds it fresh;
    // `writes` is the table's write count now.
    std::optional<QVector<QVariant>> take(bool forward, quint64 writes, int refreshMs);

    // How many rows the read for a move in this direction asks for.
    int nextSize(bool forward, int refreshMs) const;
    // Keeps the rows a read returned beyond the one the cursor moved to.
    void keep(bool forward, int asked, QVector<QVector<QVariant>> rows, quint64 writes);

    // The cursor was positioned or written through: the batch goes, and the
    // next move starts a new walk.
    void drop();

private:
    std::deque<QVector<QVariant>> m_rows; // the next row first
    bool m_forward = true;
    int m_lastSize = 0; // rows the last read of this walk asked for; 0: none yet
    quint64 m_writes = 0;
    QElapsedTimer m_readAt;
};

} // namespace Db::Internal
