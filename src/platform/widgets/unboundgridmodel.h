// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/gridstylesets.h"
#include "platform/widgets/unboundgridcolumn.h"
#include "platform/widgets/unboundgridrow.h"
#include "platform/widgets/unboundsourcerequests.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>

class UnboundRowSource;

// The rows of an unbound grid, read from their owner in batches by bookmark
// and kept as a cache. Edits of a row are held as a pending row edit and
// reach the owner only when the row is committed: BeforeUpdate (which may
// veto and keep the row in editing), then UnboundWriteData with the changed
// columns only, or UnboundAddData for the add-new row at the end.
//
// Errors raised by the owner are caught here: a read stops, an edit stays
// pending, and UnboundError names the request that failed.
class UnboundGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit UnboundGridModel(QObject *parent = nullptr);
    ~UnboundGridModel() override;

    void setSource(UnboundRowSource *source); // not owned
    UnboundRowSource *source() const { return m_requests.source(); }

    // Columns.
    int addColumn(const UnboundGridColumn &column);
    void clearColumns();
    const UnboundGridColumn &column(int column) const { return m_columns.at(column); }
    void setColumnCaption(int column, const QString &caption);
    void setColumnValueList(int column, const QStringList &values);
    void setColumnLocked(int column, bool locked);
    void setColumnAlignment(int column, Qt::Alignment alignment);
    // The column of that Name (letter case ignored), or -1.
    int columnIndex(const QString &name) const;

    // What the user may do.
    bool allowAddNew() const { return m_allowAddNew; }
    void setAllowAddNew(bool allow);
    bool allowUpdate() const { return m_allowUpdate; }
    void setAllowUpdate(bool allow) { m_allowUpdate = allow; }
    bool allowDelete() const { return m_allowDelete; }
    void setAllowDelete(bool allow) { m_allowDelete = allow; }
    // Rows asked of the owner at a time.
    static constexpr int DefaultBatchSize = 100;
    int batchSize() const { return m_batchSize; }
    void setBatchSize(int rows);

    // Rows. The add-new row, when allowed, follows the last row once every
    // row has been read.
    int loadedRowCount() const { return int(m_rows.size()); }
    bool allRowsRead() const { return m_atEnd; }
    int addNewRow() const; // -1 when there is none (yet)
    bool isAddNewRow(int row) const { return row >= 0 && row == addNewRow(); }
    QVariant bookmark(int row) const; // Null for the add-new row
    int rowOfBookmark(const QVariant &bookmark) const; // -1 when not read
    // A cell as the user sees it: the pending value while the row is edited.
    QVariant value(int row, int column) const;
    QString text(int row, int column) const;

    // Drops the rows and reads them again from the first.
    void rebind();
    // Reads the rows not read yet, from the last one backwards, so that the
    // end of the list (and the add-new row) is known.
    void readAll();
    // Reads one row again from its owner after a write.
    void refreshRow(int row);

    // Editing.
    bool isEditing() const { return m_editRow >= 0; }
    // BeforeUpdate or a write of the pending edit is under way.
    bool isCommitting() const { return m_committing; }
    int editingRow() const { return m_editRow; }
    bool isColumnChanged(int column) const;
    bool isEditable(int row, int column) const;
    // Puts a value into the row's pending edit (starting one). False when the
    // cell cannot be edited or another row is being edited.
    bool setValue(int row, int column, const QVariant &value);
    // Commits the pending edit; false when BeforeUpdate vetoed it or the
    // owner refused or failed it (the row stays in editing).
    bool commitRow();
    void cancelRow();
    // Asks the owner to remove the row, then reads the rows again (bookmarks
    // that are positions move up). The add-new row only drops its edit.
    bool deleteRow(int row);

    // Named styles.
    void addStyleSet(const QString &name, const GridStyleSet &style);
    void setRowStyleSet(int row, const QString &name);
    void setCellStyleSet(int row, int column, const QString &name);
    // A column heading's look ("Sorted" ...); empty for the grid's own.
    void setHeadStyleSet(int column, const QString &name);
    QString headStyleSet(int column) const { return m_headStyles.value(column); }
    // The highlighted rows (selected bookmarks).
    void setRowMarked(int row, bool marked);
    void clearMarks();
    QVariantList markedBookmarks() const;

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // A row has been read (or read again).
    void RowLoaded(const QVariant &bookmark);
    // The add-new row was stored as the row `row`.
    void rowAdded(int row);
    // A pending edit was stored (written or added) as the row `row`.
    void rowCommitted(int row);
    // The user changed a cell of the pending edit.
    void cellEdited(int row, int column);
    // The pending edit began or ended.
    void editingChanged(bool editing);
    void UnboundError(int number, const QString &description, const QString &request);

private:
    void endEdit();
    void emitRowChanged(int row);
    const GridStyleSet *styleFor(int row, int column) const;

    UnboundSourceRequests m_requests;
    QVector<UnboundGridColumn> m_columns;
    QVector<UnboundGridRow> m_rows;
    bool m_atEnd = false;
    bool m_allowAddNew = false;
    bool m_allowUpdate = true;
    bool m_allowDelete = false;
    int m_batchSize = DefaultBatchSize;

    bool m_committing = false;
    bool m_changing = false; // rows are being inserted or reset
    int m_editRow = -1;
    QVector<QVariant> m_editValues;
    QVector<bool> m_changed;

    GridStyleSets m_styleSets;
    QHash<int, QString> m_headStyles; // by column
};
