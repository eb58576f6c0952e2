// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

// The rows of a read-only list of the messages window: each row's texts and
// its key. The rows are replaced as a whole (one reset) and the view reads
// the texts it paints: a patient can have hundreds of projects, and an item
// per cell cost as much as reading them.
class ListRowsModel : public QAbstractTableModel
{
public:
    struct Row
    {
        QStringList cells;
        QVariant key;
    };

    explicit ListRowsModel(QStringList headers, QObject *parent = nullptr);

    // The rows shown; a row shorter than the headers shows blank cells.
    void setRows(QList<Row> rows);
    // The row's key (Qt::UserRole of any of its cells); Null outside the rows.
    QVariant key(int row) const;

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    QList<Row> m_rows;
};
