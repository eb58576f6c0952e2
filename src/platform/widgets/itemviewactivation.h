// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// An item view paints all it shows again whenever its window becomes active
// or inactive, so that the style may draw its selection in the inactive
// colours. Where the view's palette has the same colours for both, the
// pixels come out the same: every list and grid of the main window was
// painted twice more for each message box or dialog shown over it. From
// `install()` on, such a view lets its window's activation pass to what it
// holds (an open cell editor) without painting again; a view whose palette
// tells active from inactive still does.
namespace ItemViewActivation {

// For every item view of the program from now on, until the installed
// PlatformServices end; once is enough. Without installed services nothing
// changes.
void install();

} // namespace ItemViewActivation
