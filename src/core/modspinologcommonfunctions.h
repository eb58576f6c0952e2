// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QtGlobal>

// The first value when it is greater than the second, otherwise the second.
qint16 MaxInteger(qint16 first, qint16 second);
