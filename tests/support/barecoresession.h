// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/coresession.h"

#include <memory>

// The core session of a test that has no workstation data: it holds the hooks
// the test puts in (message boxes, beeps, chimes) and no error handler, so a
// trapped failure is only logged and its procedure leaves, as the traps do
// outside a session.
std::unique_ptr<CoreSession> bareCoreSession();
