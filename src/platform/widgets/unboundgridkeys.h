// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QKeyEvent;
class UnboundGrid;

// The keys an unbound grid acts on itself while no cell is open for editing:
// Delete removes the current row (where deleting is allowed), Escape drops
// the row's pending edit, Enter commits it, Ctrl+End goes to the last row,
// and moving down from the last row read reads on, so that the add-new row
// can be reached from the keyboard.
namespace UnboundGridKeys {

// True when the key was used up; false when the view goes on with it.
bool handle(UnboundGrid &grid, const QKeyEvent &event);

} // namespace UnboundGridKeys
