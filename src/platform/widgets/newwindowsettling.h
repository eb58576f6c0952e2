// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Does now, for a window just made and shown, what its widgets left for the
// event loop: each new widget's request to be polished (a polished push
// button asks its parent to lay out again) and the layout requests that
// climb the window one level per round of the loop. Left to the loop, the
// window is painted first and then again at each level: a tab widget or a
// scrolling area repaints all it holds whenever it is laid out.
void settleNewWindow();
