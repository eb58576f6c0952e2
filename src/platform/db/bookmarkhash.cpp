// SPDX-License-Identifier: GPL-2.0-or-later
#include "bookmarkhash.h"

#include "keyset.h"

namespace Db {

// Hashes the bookmark's key through RowKey, passing on the caller's seed.
size_t qHash(const Bookmark &bookmark, size_t seed)
{
    return qHash(Internal::RowKey(bookmark.key()), seed);
}

} // namespace Db
