// SPDX-License-Identifier: GPL-2.0-or-later
#include "errornumber.h"

#include "platform/error/spinologerror.h"

// Runs the action and turns a SpinologError into its number; other exceptions pass through.
int errorNumberOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const SpinologError &error) {
        return error.number();
    }
    return 0;
}
