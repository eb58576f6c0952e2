// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/vb/errors.h"

#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

namespace Vb {

// A number without a case of its own falls to the general text, so a new error needs a case here
// to be described.
QString errorDescription(int number)
{
    switch (number) {
    case ErrorNumber::InvalidProcedureCall:
        return u"Invalid procedure call or argument"_s;
    case ErrorNumber::Overflow:
        return u"Overflow"_s;
    case ErrorNumber::TypeMismatch:
        return u"Type mismatch"_s;
    case ErrorNumber::InvalidUseOfNull:
        return u"Invalid use of Null"_s;
    default:
        return u"Application-defined or object-defined error"_s;
    }
}

void raise(int number)
{
    // The description is looked up from the same number, so the two in the thrown error agree.
    throw SpinologError(number, errorDescription(number));
}

} // namespace Vb
