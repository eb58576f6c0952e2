// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/error/spinologerror.h"

#include <QString>

// What the front desk's files share: the window's name in the error trap and
// the way its handlers pass over a failing step.
namespace FrontDeskInternal {

inline const QString ObjectName = QStringLiteral("frmFrontDesk");

// Steps that the window runs with errors ignored: a failing step is skipped
// and the handler goes on, as every handler of the window does.
template<typename Step> void ignoringErrors(Step step)
{
    try {
        step();
    } catch (const SpinologError &) {
        // Skipped on purpose: the next step runs.
    }
}

} // namespace FrontDeskInternal
