// SPDX-License-Identifier: GPL-2.0-or-later
#include "gridcolumns.h"

#include <QAbstractItemView>
#include <QHeaderView>

namespace GridColumns {

// Adds the columns in the order given, each locked, then sets the whole grid up as a list for
// selecting single rows. Sections are numbered from 0 here, so the grid is to have no columns
// before the call.
void addReadOnly(UnboundGrid *grid, std::initializer_list<Spec> columns)
{
    int index = 0;
    for (const Spec &spec : columns) {
        UnboundGridColumn column;
        column.name = QLatin1String(spec.name);
        column.caption = QLatin1String(spec.caption);
        column.style = spec.style;
        column.locked = true;
        // For a width of 0 the column keeps the default of UnboundGridColumn.
        if (spec.width > 0)
            column.width = spec.width;
        grid->addColumn(column);
        // The resize mode belongs to an existing header section, so it is set only after the
        // column is added.
        if (spec.width == 0)
            grid->horizontalHeader()->setSectionResizeMode(index, QHeaderView::Stretch);
        ++index;
    }
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setSectionsClickable(true);
}

} // namespace GridColumns
