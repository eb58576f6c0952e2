// SPDX-License-Identifier: GPL-2.0-or-later
#include "singletext.h"

#include "platform/vb/decimalnumber.h"
#include "platform/vb/errors.h"

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace Vb {

// Rounds the float's decimal value to 7 significant digits, then picks plain or exponent notation
// by its size.
QString singleText(float value)
{
    const auto exact = Internal::DecimalNumber::fromDouble(double(value));
    if (!exact)
        raise(6); // infinite or not a number: Overflow
    // Rounding precedes the exponent test because it can carry: 0.00001 is stored as about
    // 0.00000999999975, exponent -6, but rounds to exponent -5 and prints plainly.
    const Internal::DecimalNumber number = exact->roundedToSignificant(7);
    if (number.isZero())
        return u"0"_s;
    const int exponent = number.magnitude();
    if (exponent >= -5 && exponent < 7)
        return number.toPlainString();
    const Internal::DecimalNumber mantissa = number.shifted(-exponent);
    return mantissa.toPlainString() + (exponent < 0 ? u"E-"_s : u"E+"_s)
        + QString::number(std::abs(exponent)).rightJustified(2, u'0');
}

} // namespace Vb
