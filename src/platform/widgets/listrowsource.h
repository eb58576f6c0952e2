// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/unboundrowsource.h"

#include <QVariantList>

#include <functional>

// Feeds an unbound grid from rows the owner holds in memory: a row's
// bookmark is its position, and the owner gives the count and each row's
// cells. Reading forwards or backwards stops early at either end.
class ListRowSource : public UnboundRowSource
{
public:
    using Count = std::function<int()>;
    using Cells = std::function<QVariantList(int position)>;

    ListRowSource(Count count, Cells cells);

    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override;

    // The position of a bookmark; -1 when it names no row.
    int positionOf(const QVariant &bookmark) const;

private:
    Count m_count;
    Cells m_cells;
};
