// SPDX-License-Identifier: GPL-2.0-or-later
#include "flexgridmerging.h"

#include "flexgrid.h"

#include <QVector>

// Turns merge marks for rows and columns into spans on the grid. Each setter changes its mark and
// then calls apply(), which drops the grid's spans and sets those that spans() works out afresh
// from the present contents. The marks are kept while merging is off and take effect once it is
// turned on. They are plain row and column numbers, and spans() skips those outside the grid's
// present size.
FlexGridMerging::FlexGridMerging(FlexGrid &grid)
    : m_grid(grid)
{ }

void FlexGridMerging::setOn(bool on)
{
    m_on = on;
    apply();
}

void FlexGridMerging::setRow(int row, bool merge)
{
    if (merge)
        m_rows.insert(row);
    else
        m_rows.remove(row);
    apply();
}

void FlexGridMerging::setCol(int col, bool merge)
{
    if (merge)
        m_cols.insert(col);
    else
        m_cols.remove(col);
    apply();
}

bool FlexGridMerging::textCounts(int row, int col) const
{
    // A heading row counts in every column, marked or not, since a text put there can cut short
    // the run of the text to its left.
    return m_on && (m_rows.contains(row) || m_cols.contains(col) || m_grid.isHeadingRow(row));
}

void FlexGridMerging::apply()
{
    // Comes before the test of m_on, so that turning merging off also takes away the spans already
    // shown.
    m_grid.clearSpans();
    if (!m_on)
        return;
    const QList<Span> merged = spans();
    for (const Span &span : merged)
        m_grid.setSpan(span.row, span.col, span.rows, span.cols);
}

// No text, check box or picture: a heading's text may run over it.
bool FlexGridMerging::isBlankCell(int row, int col) const
{
    return m_grid.textMatrix(row, col).isEmpty()
        && m_grid.cellCheckState(row, col) == FlexGrid::Check::None
        && m_grid.cellPicture(row, col).isNull();
}

QList<FlexGridMerging::Span> FlexGridMerging::spans() const
{
    QList<Span> spans;
    const int rowsNow = m_grid.rows();
    const int colsNow = m_grid.cols();
    // Cells taken by a row's span, so that the column pass can keep clear of them and no two spans
    // overlap.
    QVector<QVector<bool>> spanned(rowsNow, QVector<bool>(colsNow, false));
    const auto spanRow = [&](int r, int c, int end) {
        spans.append({ r, c, 1, end - c });
        for (int k = c; k < end; ++k)
            spanned[r][k] = true;
    };
    for (int r = 0; r < rowsNow; ++r) {
        if (!m_grid.isHeadingRow(r))
            continue;
        int c = 0;
        while (c < colsNow) {
            int end = c + 1;
            // Blank cells before the first text stay single. The texts "A", "", "", "B" give one
            // span of three columns at 0, and "B" stays alone.
            if (!m_grid.textMatrix(r, c).isEmpty()) {
                while (end < colsNow && isBlankCell(r, end))
                    ++end;
            }
            if (end - c > 1)
                spanRow(r, c, end);
            c = end;
        }
    }
    for (int r : m_rows) {
        if (r < 0 || r >= rowsNow || m_grid.isHeadingRow(r))
            continue;
        int c = 0;
        while (c < colsNow) {
            const QString text = m_grid.textMatrix(r, c);
            int end = c + 1;
            while (!text.isEmpty() && end < colsNow && m_grid.textMatrix(r, end) == text)
                ++end;
            if (end - c > 1)
                spanRow(r, c, end);
            c = end;
        }
    }
    for (int c : m_cols) {
        if (c < 0 || c >= colsNow)
            continue;
        int r = 0;
        while (r < rowsNow) {
            const QString text = m_grid.textMatrix(r, c);
            int end = r + 1;
            // A cell taken by a row's span neither starts nor continues a run. With the same text
            // in rows 0 to 4 and row 2 taken, rows 0 and 1 merge, and so do rows 3 and 4.
            while (!text.isEmpty() && !spanned[r][c] && end < rowsNow && !spanned[end][c]
                && m_grid.textMatrix(end, c) == text)
                ++end;
            if (end - r > 1)
                spans.append({ r, c, end - r, 1 });
            r = end;
        }
    }
    return spans;
}
