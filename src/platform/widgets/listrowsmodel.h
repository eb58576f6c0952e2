// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>

// The rows of a read-only list: each row's values as read and its key. The
// rows are replaced as a whole (one reset), and a cell's text is made only
// when the view asks for it: a list can hold thousands of rows, and an item
// per cell cost as much as reading them.
class ListRowsModel : public QAbstractTableModel
{
public:
    struct Row
    {
        QVariantList values;
        QVariant key;
    };
    // The text of a row's cell in a column.
    using CellText = std::function<QString(const QVariantList &values, int column)>;

    // Without a CellText a column shows the row's value of the same
    // position as text (blank when the row has none).
    explicit ListRowsModel(QStringList headers, CellText cellText = {}, QObject *parent = nullptr);

    void setRows(QList<Row> rows);
    const QList<Row> &rows() const { return m_rows; }
    // The row's key (Qt::UserRole of any of its cells); Null outside the rows.
    QVariant key(int row) const;
    // The first row with the key; -1 when no row has it.
    int rowOf(const QVariant &key) const;

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    CellText m_cellText;
    QList<Row> m_rows;
};
