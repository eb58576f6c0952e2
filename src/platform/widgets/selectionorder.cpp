// SPDX-License-Identifier: GPL-2.0-or-later
#include "selectionorder.h"

#include "unboundgridmodel.h"

#include <QItemSelectionModel>

// Applies one selection change to the list: rows let go leave first, then new ones join at the
// end, so a row dropped and selected again later comes last.
void SelectionOrder::follow(const QItemSelection &selected, const QItemSelection &deselected,
    const QItemSelectionModel &selection, const UnboundGridModel &model)
{
    for (const QItemSelectionRange &range : deselected) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (!selection.isRowSelected(row, QModelIndex()))
                m_bookmarks.removeIf(
                    [bookmark = model.bookmark(row)](const QVariant &b) { return b == bookmark; });
        }
    }
    for (const QItemSelectionRange &range : selected) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const QVariant bookmark = model.bookmark(row);
            // A row can come again, as when its cells arrive in several ranges; it keeps its first
            // place.
            if (!bookmark.isNull() && !m_bookmarks.contains(bookmark))
                m_bookmarks.append(bookmark);
        }
    }
}
