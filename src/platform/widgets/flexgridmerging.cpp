// SPDX-License-Identifier: GPL-2.0-or-later
#include "flexgridmerging.h"

#include "flexgrid.h"

#include <QVector>

namespace {

// No text, check box or picture: a heading's text may run over it.
bool isBlankCell(const FlexGrid &grid, int row, int col)
{
    return grid.textMatrix(row, col).isEmpty()
        && grid.cellCheckState(row, col) == FlexGrid::Check::None
        && grid.cellPicture(row, col).isNull();
}

} // namespace

namespace FlexGridMerging {

QList<Span> spans(const FlexGrid &grid, const QSet<int> &mergeRows, const QSet<int> &mergeCols)
{
    QList<Span> spans;
    const int rowsNow = grid.rows();
    const int colsNow = grid.cols();
    QVector<QVector<bool>> spanned(rowsNow, QVector<bool>(colsNow, false));
    const auto spanRow = [&](int r, int c, int end) {
        spans.append({ r, c, 1, end - c });
        for (int k = c; k < end; ++k)
            spanned[r][k] = true;
    };
    for (int r = 0; r < rowsNow; ++r) {
        if (!grid.isHeadingRow(r))
            continue;
        int c = 0;
        while (c < colsNow) {
            int end = c + 1;
            if (!grid.textMatrix(r, c).isEmpty()) {
                while (end < colsNow && isBlankCell(grid, r, end))
                    ++end;
            }
            if (end - c > 1)
                spanRow(r, c, end);
            c = end;
        }
    }
    for (int r : mergeRows) {
        if (r < 0 || r >= rowsNow || grid.isHeadingRow(r))
            continue;
        int c = 0;
        while (c < colsNow) {
            const QString text = grid.textMatrix(r, c);
            int end = c + 1;
            while (!text.isEmpty() && end < colsNow && grid.textMatrix(r, end) == text)
                ++end;
            if (end - c > 1)
                spanRow(r, c, end);
            c = end;
        }
    }
    for (int c : mergeCols) {
        if (c < 0 || c >= colsNow)
            continue;
        int r = 0;
        while (r < rowsNow) {
            const QString text = grid.textMatrix(r, c);
            int end = r + 1;
            while (!text.isEmpty() && !spanned[r][c] && end < rowsNow && !spanned[end][c]
                && grid.textMatrix(end, c) == text)
                ++end;
            if (end - r > 1)
                spans.append({ r, c, end - r, 1 });
            r = end;
        }
    }
    return spans;
}

} // namespace FlexGridMerging
