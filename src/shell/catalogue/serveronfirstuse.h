// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/msgbox.h"

#include <QString>

#include <functional>
#include <memory>

// The outside servers are made on their first use and kept until shut-down.
// Returns the server in `slot`, making it first when the slot is empty:
// `make` (nullptr, or an error, when it cannot be made: the user is told
// `unreachable` and nullptr is returned, so the next use tries again), then
// `initialize`. An error of the initialisation is thrown on and leaves the
// slot empty: a server that failed to initialise is never used as if it had.
template<class Server>
Server *serverOnFirstUse(std::unique_ptr<Server> &slot,
    const std::function<std::unique_ptr<Server>()> &make, const QString &unreachable,
    const std::function<void(Server &)> &initialize)
{
    if (slot)
        return slot.get();
    std::unique_ptr<Server> server;
    try {
        server = make ? make() : std::make_unique<Server>();
    } catch (const std::exception &) {
        server.reset();
    }
    if (!server) {
        MsgBox(unreachable, MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
        return nullptr;
    }
    initialize(*server);
    slot = std::move(server);
    return slot.get();
}
