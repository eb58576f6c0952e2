// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class UnboundGrid;

// The appointment book grid's six columns: as designed, with the book's cell
// styles, and as laid out for the day view and for a patient's history.
// Each column is as wide as its design, its caption and what its cells must
// hold, whichever is widest.
namespace BookGridColumns {

// The designed columns, the cell styles and the grid's fixed behaviour.
void setUp(UnboundGrid &grid);

// The day view; the patient column grows to the widest name shown
// (widestName in pixels, 0 when the day is empty) up to a limit.
void layOutDay(UnboundGrid &grid, int widestName);

// A patient's history: no patient column.
void layOutHistory(UnboundGrid &grid);

// The most the day view's patient column grows for long names, less its
// margin: what a name is measured up to.
int widestNameMeasured();

} // namespace BookGridColumns
