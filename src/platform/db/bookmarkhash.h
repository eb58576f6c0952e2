// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

namespace Db {

// Bookmarks that compare equal hash alike (numbers by value whatever their
// type), for a QHash keyed by bookmarks.
size_t qHash(const Bookmark &bookmark, size_t seed = 0);

} // namespace Db
