// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QPalette;

// The colours of the policy window's point-and-click fields (cyan when the
// option is on, white when it is off). Each palette is made once for the
// application's palette and shared by every window: a style caches what
// it draws by palette, so a palette made anew at each opening would leave
// new drawings in the pixmap cache at each opening.
namespace PointAndClickColours {

// Boxes and lists: their base and button colours.
const QPalette &fields(bool cyan);
// A check box: its background (the button colour when the option is off).
const QPalette &checkBox(bool cyan);

} // namespace PointAndClickColours
