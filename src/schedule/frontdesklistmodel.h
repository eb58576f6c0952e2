// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"
#include "platform/widgets/recordsetrowsource.h"
#include "schedule/frontdesklists.h"

#include <QString>

#include <optional>

class UnboundGrid;

// The records behind one of the front desk's lists (the scheduled and the
// signed-in patients) and the grid that shows them: the sort column, the
// reload that keeps the row in front and the scroll position, and the
// record of the grid's current row. The model feeds its grid from creation
// to destruction.
class FrontDeskListModel
{
public:
    // The grid is the window's; `keyField` tells a row again after a reload.
    FrontDeskListModel(UnboundGrid *grid, RecordsetRowSource::RowReader reader,
        const QString &keyField = QStringLiteral("RecordID"));
    ~FrontDeskListModel();
    FrontDeskListModel(const FrontDeskListModel &) = delete;
    FrontDeskListModel &operator=(const FrontDeskListModel &) = delete;

    UnboundGrid *grid() const { return m_grid; }
    Db::Recordset &records() { return m_records; }
    const Db::Recordset &records() const { return m_records; }
    // The records the list holds, those the reader passes over included.
    int recordCount() const { return m_source.recordCount(); }

    // Whether the list must be loaded for this header click (none: always),
    // and the sort column to load it in.
    bool chooseSort(std::optional<int> clicked) { return m_sort.choose(clicked); }
    int sortColumn() const { return m_sort.column(); }

    // Replaces the records with fresh ones; the row in front and the scroll
    // position outlive the reload. The grid is enabled while there are
    // records.
    void reload(Db::Recordset fresh);
    // Moves the records to the grid's current row; false without one.
    bool syncToGrid();

private:
    UnboundGrid *m_grid; // not owned
    const QString m_keyField;
    Db::Recordset m_records;
    RecordsetRowSource m_source;
    FrontDeskLists::SortColumn m_sort;
};
