// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/columnlayoutgrid.h"

#include <QPointer>
#include <QStringList>

class QTableWidget;

// A table widget's columns as the grid-layout keeper sees them, under the
// Names given ("*" for the columns that always show).
class TableLayoutGrid : public ColumnLayoutGrid
{
public:
    TableLayoutGrid(QTableWidget *table, QStringList names);

    QTableView *layoutView() const override;
    int layoutColumnCount() const override;
    QString layoutColumnName(int column) const override;

private:
    QPointer<QTableWidget> m_table;
    QStringList m_names;
};
