// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <exception>

// Runs a step whose failure the procedure passes over, as the office
// program's "On Error Resume Next" around a statement: clean-up at shut-down,
// best-effort refreshes of what the user sees. Use it only where the caller's
// comment says why an error may be dropped. True when the step ran through.
template<typename Step> bool ignoringErrors(Step &&step)
{
    try {
        step();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
