// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QSet>

class FlexGrid;

// Which cells of a flex grid show as one. With merging on, a heading row's
// texts each run on over the blank cells after them (no text, check box or
// picture); in a marked row, neighbours that hold the same non-empty text
// merge; then, in a marked column, so do cells one above the other that no
// row merge took.
class FlexGridMerging
{
public:
    explicit FlexGridMerging(FlexGrid &grid);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    bool row(int row) const { return m_rows.contains(row); }
    void setRow(int row, bool merge);
    bool col(int col) const { return m_cols.contains(col); }
    void setCol(int col, bool merge);
    // Whether a new text in the cell may change what merges.
    bool textCounts(int row, int col) const;

    // Shows the merged cells as the grid now holds them.
    void apply();

private:
    struct Span
    {
        int row = 0;
        int col = 0;
        int rows = 1;
        int cols = 1;
    };
    // Heading rows first, then the marked rows, then the marked columns.
    QList<Span> spans() const;
    bool isBlankCell(int row, int col) const;

    FlexGrid &m_grid; // not owned: the grid owns its merging
    bool m_on = false;
    QSet<int> m_rows;
    QSet<int> m_cols;
};
