// SPDX-License-Identifier: GPL-2.0-or-later
#include "unboundgridreading.h"

#include "platform/widgets/unboundgridmodel.h"

namespace UnboundGridReading {

// Fetches through the model's canFetchMore and fetchMore until a wanted row has arrived, checking
// again after each batch.
int readUpTo(UnboundGridModel &model, const QVariant &bookmark)
{
    int row = model.rowOfBookmark(bookmark);
    while (row < 0 && model.canFetchMore(QModelIndex())) {
        const int before = model.loadedRowCount();
        model.fetchMore(QModelIndex());
        // A fetch that adds no row ends the search even if the model still offers more; otherwise
        // the loop could ask for the same batch forever.
        if (model.loadedRowCount() == before)
            break;
        row = model.rowOfBookmark(bookmark);
    }
    return row;
}

void readRows(UnboundGridModel &model, int count)
{
    while (model.loadedRowCount() < count && model.canFetchMore(QModelIndex())) {
        const int before = model.loadedRowCount();
        model.fetchMore(QModelIndex());
        if (model.loadedRowCount() == before)
            break;
    }
}

void readPast(UnboundGridModel &model, int row)
{
    while (row >= model.rowCount() && model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
}

} // namespace UnboundGridReading
