// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The runtime's text of a single-precision number (a Single): up to 7
// significant digits, so that 0.1 stored as a float reads "0.1", not the
// double's "0.100000001490116"; an exponent from 1E+07 up and below 1E-05.
namespace Vb {

QString singleText(float value);

} // namespace Vb
