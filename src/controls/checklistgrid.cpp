// SPDX-License-Identifier: GPL-2.0-or-later
#include "checklistgrid.h"

#include <utility>

namespace {

CheckListGrid::Factory &registeredFactory()
{
    static CheckListGrid::Factory factory;
    return factory;
}

} // namespace

CheckListGrid::~CheckListGrid() = default;

CheckListGrid::Factory CheckListGrid::setFactory(Factory factory)
{
    return std::exchange(registeredFactory(), std::move(factory));
}

std::unique_ptr<CheckListGrid> CheckListGrid::create()
{
    const Factory &factory = registeredFactory();
    return factory ? factory() : nullptr;
}
