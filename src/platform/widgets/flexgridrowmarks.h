// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QVariant>

class QTableWidget;
class QTableWidgetItem;

// What each row of a flex grid keeps in its (hidden) row heading item, so
// that it moves with the row when rows are sorted, inserted or removed: the
// row's value, its heading mark and its outline marks.
namespace FlexGridRowMarks {

enum class Mark { RowData, Subtotal, Level, Collapsed, Heading };

QVariant value(const QTableWidget &grid, int row, Mark mark);
// Rows out of range are left alone.
void setValue(QTableWidget &grid, int row, Mark mark, const QVariant &value);
// The row's heading item, made when the row has none yet; the grid owns it.
QTableWidgetItem *ensureItem(QTableWidget &grid, int row);

} // namespace FlexGridRowMarks
