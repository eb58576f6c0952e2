// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QVariant>

class QItemSelection;
class QItemSelectionModel;
class UnboundGridModel;

// The bookmarks of a grid's selected rows in the order they were selected
// (the rows of a Shift range from top to bottom), followed change by change.
class SelectionOrder
{
public:
    // Takes in the rows that the change selected and lets go of those it
    // left with no cell selected.
    void follow(const QItemSelection &selected, const QItemSelection &deselected,
        const QItemSelectionModel &selection, const UnboundGridModel &model);
    void clear() { m_bookmarks.clear(); }
    const QVariantList &bookmarks() const { return m_bookmarks; }

private:
    QVariantList m_bookmarks;
};
