// SPDX-License-Identifier: GPL-2.0-or-later
#include "checklistgrid.h"

#include "core/coresession.h"

#include <utility>

// Keeps the factory for check list objects in the core session: setFactory() swaps a new one in
// and hands back the old, and create() calls it, giving null when there is no session or factory.
CheckListGrid::~CheckListGrid() = default;

CheckListGrid::Factory CheckListGrid::setFactory(Factory factory)
{
    CoreSession *core = CoreSession::current();
    // Stops debug builds only; otherwise a call without a session drops the factory passed and
    // returns an empty one.
    Q_ASSERT_X(core, "CheckListGrid::setFactory", "the factory is the core session's");
    return core ? std::exchange(core->controlServices.createCheckListGrid, std::move(factory))
                : Factory();
}

std::unique_ptr<CheckListGrid> CheckListGrid::create()
{
    const CoreSession *core = CoreSession::current();
    if (!core || !core->controlServices.createCheckListGrid)
        return nullptr;
    return core->controlServices.createCheckListGrid();
}
