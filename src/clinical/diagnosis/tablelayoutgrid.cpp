// SPDX-License-Identifier: GPL-2.0-or-later
#include "tablelayoutgrid.h"

#include <QTableWidget>

#include <utility>

TableLayoutGrid::TableLayoutGrid(QTableWidget *table, QStringList names)
    : m_table(table)
    , m_names(std::move(names))
{ }

QTableView *TableLayoutGrid::layoutView() const
{
    return m_table;
}

int TableLayoutGrid::layoutColumnCount() const
{
    return m_table ? qMin(m_table->columnCount(), int(m_names.size())) : 0;
}

QString TableLayoutGrid::layoutColumnName(int column) const
{
    return m_names.value(column);
}
