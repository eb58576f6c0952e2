// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/error/spinologerror.h"

// Error 91, "Object variable or With block variable not set": a service or
// database that the procedure needs is not there.
inline SpinologError ObjectNotSetError(const QString &source)
{
    return SpinologError(
        91, QStringLiteral("Object variable or With block variable not set"), source);
}
