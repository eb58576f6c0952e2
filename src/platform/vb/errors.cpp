// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/vb/errors.h"

#include "platform/error/spinologerror.h"

namespace Vb {

QString errorDescription(int number)
{
    switch (number) {
    case ErrorNumber::InvalidProcedureCall:
        return QStringLiteral("Invalid procedure call or argument");
    case ErrorNumber::Overflow:
        return QStringLiteral("Overflow");
    case ErrorNumber::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case ErrorNumber::InvalidUseOfNull:
        return QStringLiteral("Invalid use of Null");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

void raise(int number)
{
    throw SpinologError(number, errorDescription(number));
}

} // namespace Vb
