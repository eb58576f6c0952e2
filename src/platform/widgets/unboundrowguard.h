// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QItemSelectionModel>

#include <functional>

// The selection of an unbound grid, which asks the grid before the current
// cell moves to another row, so that the row being edited is committed while
// it is still the current row (its BeforeUpdate sees it as the owner
// expects) and a veto keeps it current.
class UnboundRowGuard : public QItemSelectionModel
{
public:
    using MayLeave = std::function<bool(const QModelIndex &)>;

    UnboundRowGuard(QAbstractItemModel *model, MayLeave mayLeave, QObject *parent);
    ~UnboundRowGuard() override;

    void setCurrentIndex(const QModelIndex &index, SelectionFlags command) override;
    void select(const QItemSelection &selection, SelectionFlags command) override;
    using QItemSelectionModel::select;

private:
    MayLeave m_mayLeave;
    bool m_vetoed = false;
};
