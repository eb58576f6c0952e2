// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtfrowdefinitionreader.h"

#include "platform/richtext/rtfcolortable.h"

#include <algorithm>

namespace {

// Builds a row definition one control word at a time. Cell words collect in a pending cell, which
// the cell-edge word appends to the row and then clears, so they take effect only when they come
// before that edge. Borders take two steps: one word selects the cell or the row as target, and a
// later style word sets the flag there.
constexpr int MaxLength = 31680; // 22 inches in twips: bound for cell edges

int clampLength(int twips)
{
    return std::clamp(twips, -MaxLength, MaxLength);
}

} // namespace

bool RtfRowDefinitionReader::apply(
    RtfKeywords::Keyword keyword, int parameter, const RtfColorTable &colors)
{
    using K = RtfKeywords::Keyword;
    switch (keyword) {
    case K::RowDefaults:
        m_row = {};
        m_cell = {};
        m_borderTarget = BorderTarget::None;
        return true;
    case K::CellRight:
        // Past MaxRowCells the cell is dropped, but the pending state below is still cleared, so
        // its flags do not pass to the next cell.
        if (m_row.cells.size() < MaxRowCells) {
            m_cell.right = clampLength(parameter);
            m_row.cells.append(m_cell);
        }
        m_cell = {};
        m_borderTarget = BorderTarget::None;
        return true;
    case K::MergeFirst:
        m_cell.mergeFirst = true;
        return true;
    case K::Merge:
        m_cell.merged = true;
        return true;
    case K::VerticalMergeFirst:
        m_cell.verticalFirst = true;
        return true;
    case K::VerticalMerge:
        m_cell.verticalMerged = true;
        return true;
    case K::CellBorder:
        m_borderTarget = BorderTarget::Cell;
        return true;
    case K::RowBorder:
        m_borderTarget = BorderTarget::Row;
        return true;
    // Paragraph borders are not recorded here. Clearing the target keeps the style word that
    // follows from marking a cell or the row.
    case K::ParagraphBorder:
        m_borderTarget = BorderTarget::None;
        return true;
    case K::BorderNone:
        m_borderTarget = BorderTarget::None;
        return true;
    case K::BorderStyle:
        if (m_borderTarget == BorderTarget::Cell)
            m_cell.border = true;
        else if (m_borderTarget == BorderTarget::Row)
            m_row.border = true;
        return true;
    case K::CellBackground:
        m_cell.background = colors.color(parameter);
        return true;
    case K::RowGap:
        m_row.gap = clampLength(parameter);
        return true;
    case K::RowAlignLeft:
        m_row.alignment = Qt::AlignLeft;
        return true;
    case K::RowAlignCenter:
        m_row.alignment = Qt::AlignHCenter;
        return true;
    case K::RowAlignRight:
        m_row.alignment = Qt::AlignRight;
        return true;
    // False leaves the state untouched, so the caller can try the word elsewhere.
    default:
        return false;
    }
}
