// SPDX-License-Identifier: GPL-2.0-or-later
#include "unboundgridselection.h"

#include "platform/widgets/unboundgridmodel.h"
#include "platform/widgets/unboundgridreading.h"

#include <QTableView>

// Keeps the highlight in one of two places: with several rows selectable, in the view's selection
// model, whose changes m_order records; otherwise in the marks of the grid model. add, clear and
// bookmarks branch on m_multi to pick the place. The view must already have its lasting selection
// model, since the signal is connected once, here.
UnboundGridSelection::UnboundGridSelection(QTableView &view, UnboundGridModel &model)
    : m_view(view)
    , m_model(model)
{
    QObject::connect(view.selectionModel(), &QItemSelectionModel::selectionChanged, &view,
        [this](const QItemSelection &selected, const QItemSelection &deselected) {
            if (m_multi)
                m_order.follow(selected, deselected, *m_view.selectionModel(), m_model);
        });
    // A reset drops the selection without telling.
    QObject::connect(&model, &QAbstractItemModel::modelReset, &view, [this] { m_order.clear(); });
}

void UnboundGridSelection::add(const QVariant &bookmark)
{
    if (!m_multi) {
        m_model.setRowMarked(m_model.rowOfBookmark(bookmark), true);
        return;
    }
    // Selecting needs an index of a loaded row, so batches are read until the bookmark turns up.
    const int row = UnboundGridReading::readUpTo(m_model, bookmark);
    if (row >= 0)
        m_view.selectionModel()->select(
            m_model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void UnboundGridSelection::clear()
{
    m_model.clearMarks();
    if (m_multi) {
        m_view.selectionModel()->clearSelection();
        m_order.clear();
    }
}

QVariantList UnboundGridSelection::bookmarks() const
{
    return m_multi ? m_order.bookmarks() : m_model.markedBookmarks();
}

void UnboundGridSelection::setMulti(bool multi)
{
    if (multi == m_multi)
        return;
    // Must run under the old mode: once m_multi is false, clear() would leave the view's selection
    // and m_order as they were.
    clear();
    m_multi = multi;
    m_view.setSelectionMode(
        multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    m_view.setSelectionBehavior(
        multi ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}
