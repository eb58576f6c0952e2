// SPDX-License-Identifier: GPL-2.0-or-later
#include "unboundrowguard.h"

// Asks m_mayLeave before the current index changes and remembers a refusal in m_vetoed, because a
// view handles one click as a setCurrentIndex and a separate select. While the refusal stands,
// select drops selections that leave out the current index.
UnboundRowGuard::UnboundRowGuard(QAbstractItemModel *model, MayLeave mayLeave, QObject *parent)
    : QItemSelectionModel(model, parent)
    , m_mayLeave(std::move(mayLeave))
{ }

UnboundRowGuard::~UnboundRowGuard() = default;

void UnboundRowGuard::setCurrentIndex(const QModelIndex &index, SelectionFlags command)
{
    if (!m_mayLeave(index)) {
        m_vetoed = true;
        return;
    }
    // An allowed move ends the refusal, so later selections pass again.
    m_vetoed = false;
    QItemSelectionModel::setCurrentIndex(index, command);
}

void UnboundRowGuard::select(const QItemSelection &selection, SelectionFlags command)
{
    // A click on another row that was refused selects nothing there.
    if (m_vetoed && !selection.contains(currentIndex()))
        return;
    QItemSelectionModel::select(selection, command);
}
