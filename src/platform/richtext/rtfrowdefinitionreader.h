// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/richtext/rtfdocumentbuilder.h"
#include "platform/richtext/rtfkeywords.h"

class RtfColorTable;

// Reads the definition of a table row as RTF gives it before the row's
// text: \trowd starts it, each \cellx ends a cell's definition; merging,
// borders, cell colours, the gap between cells and the row's alignment.
class RtfRowDefinitionReader
{
public:
    static constexpr int MaxRowCells = 1024;

    // Applies a row or cell definition word; false when the word is none.
    bool apply(RtfKeywords::Keyword keyword, int parameter, const RtfColorTable &colors);

    const RtfRowDefinition &row() const { return m_row; }

private:
    enum class BorderTarget { None, Cell, Row };

    RtfRowDefinition m_row;
    RtfCellDefinition m_cell; // the cell whose \cellx is to come
    BorderTarget m_borderTarget = BorderTarget::None;
};
