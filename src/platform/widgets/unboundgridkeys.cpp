// SPDX-License-Identifier: GPL-2.0-or-later
#include "unboundgridkeys.h"

#include "unboundgrid.h"
#include "unboundgridmodel.h"

#include <QKeyEvent>

namespace UnboundGridKeys {

// Hands each key to the grid or its model and returns false wherever the view should still see it,
// as with Escape or Enter when no row is being edited.
bool handle(UnboundGrid &grid, const QKeyEvent &event)
{
    UnboundGridModel &model = *grid.gridModel();
    switch (event.key()) {
    case Qt::Key_Delete:
        if (!model.allowDelete() || event.modifiers() != Qt::NoModifier)
            return false;
        grid.deleteCurrentRow();
        return true;
    case Qt::Key_Escape:
        if (!model.isEditing())
            return false;
        grid.cancelRow();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!model.isEditing())
            return false;
        grid.updateRow();
        return true;
    case Qt::Key_End:
        if (!(event.modifiers() & Qt::ControlModifier))
            return false;
        grid.moveLast();
        return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        // Reads on before the view moves: with 50 rows and row 49 current, 49 >= 49 holds, and the
        // false below lets the view step down.
        if (grid.currentRow() >= model.rowCount() - 1)
            model.readAll();
        return false;
    default:
        return false;
    }
}

} // namespace UnboundGridKeys
