// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/diagnosis/dxcodelist.h"
#include "platform/widgets/listtextdelegate.h"

#include <functional>

class SpinologError;

// The drop-down `cDBDXID` of the set grid's ID and ICD cells: the active
// catalogue diagnoses with their id, ICD code and brief text, listed by id
// in the ID column and by ICD code (that column first) in the ICD column.
// A code can still be typed; a row picked puts its code into the cell and
// ends the edit, so that the grid looks the diagnosis up at once.
//
// It paints the whole grid, its lines included, as a list's cells are
// painted (ListTextDelegate); the cells of other columns are edited as
// usual.
class DxCodeDropDown : public ListTextDelegate
{
    Q_OBJECT

public:
    // `idColumn` and `icdColumn` are the grid columns whose cells take ids
    // and ICD codes.
    DxCodeDropDown(QTableView *grid, int idColumn, int icdColumn);
    ~DxCodeDropDown() override;

    using FailureReporter = std::function<void(const SpinologError &)>;
    // A catalogue that cannot be read is reported here; the cell is then
    // edited without a list.
    void setFailureReporter(FailureReporter report) { m_report = std::move(report); }

    const DxCodeList &list() const { return m_list; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(
        QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    int m_idColumn;
    int m_icdColumn;
    mutable DxCodeList m_list;
    FailureReporter m_report;
};
