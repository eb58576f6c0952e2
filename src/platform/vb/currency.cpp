// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/vb/currency.h"

#include "platform/error/spinologerror.h"
#include "platform/vb/decimalnumber.h"
#include "platform/vb/errors.h"

#include <limits>

using Vb::Internal::DecimalNumber;

namespace {

// Creates, rounds, prints and combines money amounts held as whole ticks, 10000 to the unit, which
// is why the scale here must stay at four decimals. Doubles and texts pass through DecimalNumber
// so that rounding happens in decimal, while sums and products stay in integers with
// overflow-checking builtins. A result is worked out in a local value and stored only when it
// fits, so an amount keeps its old value when an operation raises.
constexpr int Decimals = 4;

} // namespace

// 12 units become 120000 ticks; the largest amount that fits is 922337203685477 units.
Currency Currency::fromUnits(qint64 units)
{
    qint64 ticks = 0;
    if (__builtin_mul_overflow(units, TicksPerUnit, &ticks))
        Vb::raise(ErrorNumber::Overflow);
    return Currency(ticks);
}

Currency Currency::fromDouble(double value)
{
    const auto number = DecimalNumber::fromDouble(value);
    const auto ticks = number ? number->toScaled(Decimals) : std::nullopt;
    if (!ticks)
        Vb::raise(ErrorNumber::Overflow);
    return Currency(*ticks);
}

// Failure is told through ok and a zero amount, not by raising. "12,5" becomes "12.5" and then
// 125000 ticks.
Currency Currency::fromString(QStringView text, bool *ok)
{
    if (ok)
        *ok = false;
    QString plain = text.trimmed().toString();
    // One decimal separator, either way it was written; no grouping.
    const qsizetype comma = plain.indexOf(u',');
    if (comma >= 0) {
        if (plain.contains(u'.') || plain.indexOf(u',', comma + 1) >= 0)
            return Currency();
        plain[comma] = u'.';
    }
    // DecimalNumber can read exponents, so a text such as "1e3" has to be turned away before it
    // gets there.
    if (plain.contains(u'e', Qt::CaseInsensitive))
        return Currency();
    const auto number = DecimalNumber::parse(plain);
    const auto ticks = number ? number->toScaled(Decimals) : std::nullopt;
    if (!ticks)
        return Currency();
    if (ok)
        *ok = true;
    return Currency(*ticks);
}

double Currency::toDouble() const noexcept
{
    return double(m_ticks) / double(TicksPerUnit);
}

QString Currency::toString() const
{
    return DecimalNumber::fromScaled(m_ticks, Decimals).toPlainString();
}

// Rounding can push an amount out of range: 922337203685477.5807 to 0 decimals would need
// 922337203685478, which no longer fits. 1.005 to two decimals goes from 10050 to 10100 ticks.
Currency Currency::rounded(int decimals) const
{
    if (decimals < 0 || decimals > Decimals)
        Vb::raise(ErrorNumber::InvalidProcedureCall);
    const auto ticks
        = DecimalNumber::fromScaled(m_ticks, Decimals).rounded(decimals).toScaled(Decimals);
    if (!ticks)
        Vb::raise(ErrorNumber::Overflow);
    return Currency(*ticks);
}

// The smallest 64-bit value has no positive counterpart.
Currency Currency::operator-() const
{
    if (m_ticks == std::numeric_limits<qint64>::min())
        Vb::raise(ErrorNumber::Overflow);
    return Currency(-m_ticks);
}

Currency &Currency::operator+=(Currency other)
{
    qint64 ticks = 0;
    if (__builtin_add_overflow(m_ticks, other.m_ticks, &ticks))
        Vb::raise(ErrorNumber::Overflow);
    m_ticks = ticks;
    return *this;
}

Currency &Currency::operator-=(Currency other)
{
    qint64 ticks = 0;
    if (__builtin_sub_overflow(m_ticks, other.m_ticks, &ticks))
        Vb::raise(ErrorNumber::Overflow);
    m_ticks = ticks;
    return *this;
}

// The factor is a whole number, so no rounding is needed: 2.5 times 3 is 25000 * 3 = 75000 ticks.
Currency operator*(Currency amount, qint64 factor)
{
    qint64 ticks = 0;
    if (__builtin_mul_overflow(amount.m_ticks, factor, &ticks))
        Vb::raise(ErrorNumber::Overflow);
    return Currency(ticks);
}
