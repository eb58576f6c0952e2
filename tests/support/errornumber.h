// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>

// The number of the SpinologError that `action` raised, or 0 when it raised none.
int errorNumberOf(const std::function<void()> &action);
