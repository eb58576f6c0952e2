// SPDX-License-Identifier: GPL-2.0-or-later
#include "listrowsmodel.h"

// Serves a table view from rows held in memory as plain values. The constructor fixes the headers,
// and with them the number of columns, while setRows swaps all rows at once and resets the
// attached views. Cell text comes from one function, called on each request for display, and the
// row's key is handed out beside it under Qt::UserRole.
ListRowsModel::ListRowsModel(QStringList headers, CellText cellText, QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
    , m_cellText(std::move(cellText))
{
    if (!m_cellText) {
        m_cellText = [](const QVariantList &values, int column) {
            return column < values.size() ? values.at(column).toString() : QString();
        };
    }
}

void ListRowsModel::setRows(QList<Row> rows)
{
    // The swap must lie between the two reset calls. A reset drops a view's current row and
    // selection; key() before and rowOf() after can find the row again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QVariant ListRowsModel::key(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).key : QVariant();
}

int ListRowsModel::rowOf(const QVariant &key) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).key == key)
            return row;
    }
    return -1;
}

int ListRowsModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant ListRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return m_cellText(row.values, index.column());
    case Qt::UserRole:
        return row.key;
    default:
        return QVariant();
    }
}

QVariant ListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_headers.size())
        return m_headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
