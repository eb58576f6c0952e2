// SPDX-License-Identifier: GPL-2.0-or-later
#include "dbtypes.h"

namespace Db {

int TableInfo::columnIndex(const QString &column) const
{
    if (m_indexedColumns == columns.size()) {
        const auto exact = m_columnLookup.constFind(column);
        if (exact != m_columnLookup.constEnd())
            return exact.value();
        return m_columnLookup.value(column.toCaseFolded(), -1);
    }
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TableInfo::indexColumns()
{
    m_columnLookup.clear();
    for (int i = 0; i < columns.size(); ++i) {
        m_columnLookup.insert(columns.at(i).name, i);
        m_columnLookup.insert(columns.at(i).name.toCaseFolded(), i);
    }
    m_indexedColumns = columns.size();
}

const ColumnInfo *TableInfo::column(const QString &column) const
{
    const int i = columnIndex(column);
    return i < 0 ? nullptr : &columns.at(i);
}

const IndexInfo *TableInfo::index(const QString &indexName) const
{
    for (const IndexInfo &info : indexes) {
        if (info.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &info;
    }
    return nullptr;
}

bool TableInfo::isAutoIncrementKey() const
{
    if (primaryKey.size() != 1)
        return false;
    const ColumnInfo *info = column(primaryKey.first());
    return info && info->autoIncrement;
}

} // namespace Db
