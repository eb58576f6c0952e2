// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QVariant;
class UnboundGridModel;

// Reading an unbound grid's rows on from its owner, batch after batch, until
// the rows a move needs are there (or the owner has no more).
namespace UnboundGridReading {

// The row of the bookmark once read; -1 when the owner has no such row.
int readUpTo(UnboundGridModel &model, const QVariant &bookmark);
// Reads on until `count` rows are read.
void readRows(UnboundGridModel &model, int count);
// Reads on until the grid has a row past `row` (the add-new row counted).
void readPast(UnboundGridModel &model, int row);

} // namespace UnboundGridReading
