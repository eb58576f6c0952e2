// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>

// The computer's physical memory, for the main window's hardware advice.
namespace SystemMemory {

// Bytes of physical memory; 0 when it cannot be found out.
qint64 physicalBytes();
// Tests: answer with this instead, for the rest of the shell session (which
// must exist). An empty function asks the system again.
using Probe = std::function<qint64()>;
Probe setProbe(Probe probe);

} // namespace SystemMemory
