// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The order in which the range-of-motion tables are written into the note:
// the shared tables' ids in their order, each followed by "~" ("3~1~12~").
// Stored in memory as the user's ROMORDER option and returned; empty when
// no table has an id, or when the tables cannot be read (after saying so).
QString GetROMSortOrder();
