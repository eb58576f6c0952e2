// SPDX-License-Identifier: GPL-2.0-or-later
#include "barecoresession.h"

std::unique_ptr<CoreSession> bareCoreSession()
{
    auto core = std::make_unique<CoreSession>();
    core->setTrapHandler({});
    return core;
}
