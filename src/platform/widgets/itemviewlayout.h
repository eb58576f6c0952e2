// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QAbstractItemView;

// An item view whose rows change (read again, a new model, a new window)
// lays them out on a zero timer, after it has been painted once with them:
// the user waits for two paints of the list, the first with its scroll bars
// as they were. Laid out at once, it is painted once.
namespace ItemViewLayout {

// Lays the view's items out now, and the layout that one may ask for (the
// scroll bars' new range moves the viewport).
void layOutNow(QAbstractItemView &view);

} // namespace ItemViewLayout
