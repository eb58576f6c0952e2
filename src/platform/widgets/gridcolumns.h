// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/unboundgrid.h"

#include <initializer_list>

// The read-only lists of the front office: whole rows selected one at a
// time, no typing, no adding or deleting rows.
namespace GridColumns {

struct Spec
{
    const char *name;
    const char *caption;
    int width; // 0 stretches
    UnboundGridColumn::Style style = UnboundGridColumn::Style::Edit;
};

void addReadOnly(UnboundGrid *grid, std::initializer_list<Spec> columns);

} // namespace GridColumns
