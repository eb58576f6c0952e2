// SPDX-License-Identifier: GPL-2.0-or-later
#include "modspinologcommonfunctions.h"

// Gives the larger of two values; on a tie, the second.
qint16 MaxInteger(qint16 first, qint16 second)
{
    return first > second ? first : second;
}
