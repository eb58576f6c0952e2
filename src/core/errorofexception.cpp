// SPDX-License-Identifier: GPL-2.0-or-later
#include "errorofexception.h"

// dynamic_cast recovers a SpinologError with its own number; for other exceptions what() is
// decoded as local 8-bit text.
SpinologError errorOfException(const std::exception &caught)
{
    if (const auto *error = dynamic_cast<const SpinologError *>(&caught))
        return *error;
    return SpinologError(ErrorNumber::GenericEngine, QString::fromLocal8Bit(caught.what()));
}
