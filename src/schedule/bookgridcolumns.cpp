// SPDX-License-Identifier: GPL-2.0-or-later
#include "bookgridcolumns.h"

#include "controls/fieldsupport.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "schedule/appointmentcells.h"
#include "schedule/bookcellpainter.h"

#include <QHeaderView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The grid's columns as designed; the layouts of the two views replace
// their captions.
struct DesignedColumn
{
    const char *name;
    const char *caption;
};
constexpr DesignedColumn DesignedColumns[] = {
    { "#Provider", "Provider" },
    { "#Time", "Time" },
    { "#Slot_Status", "Slots" },
    { "#Slot", "Slot" },
    { "#Patient", "Patient" },
    { "#Plan", "Treatment Plan/Remark" },
};

// What a cell of each column must have room for, beyond its caption, in
// the day view and in the history.
constexpr const char *WidestDayCell[] = { "WW", "00:00", "(00)", "(00)", "", "" };
constexpr const char *WidestHistoryCell[]
    = { "WW", "Wed 12-31-2026 12:00p", "MISSED", "(00)", "", "" };
// The widest the patient column grows for long names.
constexpr int PatientColumnMost = 320;
constexpr int NameMargin = 16;

void setColumn(UnboundGrid &grid, const char *const widestCells[], int column, int twips,
    const QString &caption, Qt::Alignment alignment, int widestName = 0)
{
    const QFontMetrics header = grid.horizontalHeader()->fontMetrics();
    const QFontMetrics cells = grid.fontMetrics();
    int width = std::max(
        { FieldSupport::twipsToPixels(twips, &grid), header.horizontalAdvance(caption) + 18,
            cells.horizontalAdvance(QLatin1String(widestCells[column])) + 16 });
    // Long names (a potential patient's with the phone) are shown whole.
    if (widestName > 0)
        width = std::max(width, widestName + NameMargin);
    grid.setColumnWidth(column, width);
    grid.setColumnCaption(column, caption);
    grid.setColumnAlignment(column, alignment | Qt::AlignVCenter);
    grid.setColumnHidden(column, false);
}

} // namespace

namespace BookGridColumns {

void setUp(UnboundGrid &grid)
{
    for (const DesignedColumn &designed : DesignedColumns) {
        UnboundGridColumn column;
        column.name = QLatin1String(designed.name);
        column.caption = QLatin1String(designed.caption);
        column.locked = true;
        grid.addColumn(column);
    }
    grid.setAllowUpdate(false);
    grid.setMultiSelect(true);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.horizontalHeader()->setStretchLastSection(true);
    // Compact rows: a provider's whole morning in view.
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 8);
    grid.addStyleSet(AppointmentCells::Overloaded,
        GridStyleSet { QColor(Qt::white), QColor(192, 0, 0), true, false });
    grid.addStyleSet(AppointmentCells::Blackout,
        GridStyleSet { QColor(224, 224, 224), QColor(64, 64, 64), false, true });
    // The day can be long: the rows come in as they are needed.
    grid.gridModel()->setBatchSize(100);
    // The book is read only: its cells are painted, never edited, and
    // their painter draws their grid lines.
    grid.setItemDelegate(new BookCellPainter(&grid));
    grid.setShowGrid(false);
}

void layOutDay(UnboundGrid &grid, int widestName)
{
    setColumn(grid, WidestDayCell, 0, 510, u"Prv"_s, Qt::AlignLeft);
    setColumn(grid, WidestDayCell, 1, 510, u"Time"_s, Qt::AlignLeft);
    setColumn(grid, WidestDayCell, 2, 600, u"Open"_s, Qt::AlignRight);
    setColumn(grid, WidestDayCell, 3, 500, u"Slots"_s, Qt::AlignRight);
    setColumn(grid, WidestDayCell, AppointmentCells::PatientColumn, 2500, u"Patient"_s,
        Qt::AlignLeft, widestName);
    setColumn(grid, WidestDayCell, 5, 5700, u"Treatment Plan / Remarks"_s, Qt::AlignLeft);
}

void layOutHistory(UnboundGrid &grid)
{
    setColumn(grid, WidestHistoryCell, 1, 1750, u"Appointment"_s, Qt::AlignRight);
    setColumn(grid, WidestHistoryCell, 2, 725, u"Status"_s, Qt::AlignLeft);
    setColumn(grid, WidestHistoryCell, 3, 500, u"Slots"_s, Qt::AlignRight);
    grid.setColumnHidden(AppointmentCells::PatientColumn, true);
    setColumn(grid, WidestHistoryCell, 5, 6100, u"Treatment Plan / Remarks"_s, Qt::AlignLeft);
}

int widestNameMeasured()
{
    return PatientColumnMost - NameMargin;
}

} // namespace BookGridColumns
