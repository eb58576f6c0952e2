// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/selectionorder.h"

#include <QVariant>

class QTableView;
class UnboundGridModel;

// The rows an unbound grid highlights, by bookmark. With several rows
// selectable they are the view's selected rows, reported in the order they
// were selected (the rows of a Shift range from top to bottom); otherwise
// they are the rows the window marked.
class UnboundGridSelection
{
public:
    // Follows the view's selection model, which the view keeps from now on.
    UnboundGridSelection(QTableView &view, UnboundGridModel &model);

    void add(const QVariant &bookmark);
    void clear();
    QVariantList bookmarks() const;
    // Whole rows, several at a time with Shift and Ctrl.
    bool isMulti() const { return m_multi; }
    void setMulti(bool multi);

private:
    QTableView &m_view; // not owned: the grid owns its selection
    UnboundGridModel &m_model; // not owned
    bool m_multi = false;
    SelectionOrder m_order; // followed while m_multi
};
