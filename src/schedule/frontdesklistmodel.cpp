// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesklistmodel.h"

#include "platform/widgets/unboundgrid.h"

#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

// Feeds one grid from one recordset through m_source, which reads m_records and is handed to the
// grid in the constructor. A reload replaces the records under the grid and finds the old row
// again by its key. The sort column is chosen beforehand through chooseSort; the reload does not
// sort, it marks the heading of that column.
const QString SortedStyle = u"Sorted"_s;

} // namespace

FrontDeskListModel::FrontDeskListModel(
    UnboundGrid *grid, RecordsetRowSource::RowReader reader, const QString &keyField)
    : m_grid(grid)
    , m_keyField(keyField)
    , m_source(&m_records, std::move(reader))
{
    m_grid->setSource(&m_source);
    m_grid->addStyleSet(SortedStyle, { {}, {}, true, false });
}

FrontDeskListModel::~FrontDeskListModel()
{
    // The grid stops reading from these records before they go.
    m_grid->releaseSource(&m_source);
}

void FrontDeskListModel::reload(Db::Recordset fresh)
{
    QVariant key;
    // Read before the swap, because the bookmark is a position in the old records.
    if (m_grid->currentRow() >= 0 && m_source.moveTo(m_grid->bookmark()))
        key = m_records.value(m_keyField);
    const int scroll = m_grid->verticalScrollBar()->value();
    m_records = std::move(fresh);
    if (!m_records.eof())
        m_records.moveLast();
    m_grid->rebind();
    if (!key.isNull()) {
        // When the key is gone, the search ends on the last record and no row is chosen.
        for (int position = 0; position < m_source.recordCount(); ++position) {
            m_records.setAbsolutePosition(position);
            if (m_records.value(m_keyField) == key) {
                m_grid->setCurrentBookmark(position);
                break;
            }
        }
    }
    // Comes after the row is chosen, which may scroll the grid.
    m_grid->verticalScrollBar()->setValue(scroll);
    m_grid->setEnabled(m_source.recordCount() > 0);
    // The heading of the sort column shows that the list is sorted by it.
    for (const int column : FrontDeskLists::SortColumn::Sortable)
        m_grid->setHeadStyleSet(column, column == m_sort.column() ? SortedStyle : QString());
}

bool FrontDeskListModel::syncToGrid()
{
    if (m_grid->currentRow() < 0)
        return false;
    return m_source.moveTo(m_grid->bookmark());
}
