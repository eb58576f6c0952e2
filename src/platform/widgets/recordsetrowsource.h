// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/unboundrowsource.h"

#include <QVariantList>

#include <functional>

namespace Db {
class Recordset;
}

// Feeds an unbound grid from a read-only recordset: each row's bookmark is
// its record's position, and a row filter may pass records over (they fill
// no row and are not counted). The recordset belongs to the window and may
// be replaced between reads; the grid is rebound afterwards.
class RecordsetRowSource : public UnboundRowSource
{
public:
    // The cells of the record; false passes the record over.
    using RowReader = std::function<bool(const Db::Recordset &record, QVariantList &cells)>;

    RecordsetRowSource(Db::Recordset *recordset, RowReader reader); // recordset not owned

    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override;

    // Moves the recordset to the row of the bookmark; false when the
    // bookmark is Null or outside the recordset.
    bool moveTo(const QVariant &bookmark) const;
    // The records the recordset holds (0 when it is not open).
    int recordCount() const;

private:
    Db::Recordset *m_recordset; // not owned
    RowReader m_reader;
};
