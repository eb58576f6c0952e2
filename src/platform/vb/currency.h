// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>

// Money as the old engine kept it: a 64-bit count of ten-thousandths, exact for
// every amount of cents, never a binary double. Arithmetic that leaves the range
// raises the runtime's "Overflow" (6).
class Currency
{
public:
    static constexpr qint64 TicksPerUnit = 10000;

    constexpr Currency() noexcept = default;

    static constexpr Currency fromTicks(qint64 ticks) noexcept { return Currency(ticks); }
    // A whole amount: fromUnits(12) is 12.0000.
    static Currency fromUnits(qint64 units);
    // Rounded half away from zero to four decimals, taken from the number as it
    // reads in decimal (so 2.67505 gives 2.6751); out of range or not finite: Overflow.
    static Currency fromDouble(double value);
    // Plain decimal text, blanks around it ignored: an optional sign, digits and at
    // most one decimal separator, "." or "," (stored texts may hold either). More
    // than four decimals are rounded half away from zero. Anything else, or an
    // amount out of range, gives 0 with *ok false.
    static Currency fromString(QStringView text, bool *ok = nullptr);

    constexpr qint64 ticks() const noexcept { return m_ticks; }
    constexpr bool isZero() const noexcept { return m_ticks == 0; }
    double toDouble() const noexcept;
    // Plain decimal text with "." and no trailing zeros: "1234.5", "-0.0001", "0".
    QString toString() const;
    // Rounded half away from zero to 0 to 4 decimals: 1.005 to 2 decimals is 1.01.
    Currency rounded(int decimals) const;

    Currency operator-() const;
    Currency &operator+=(Currency other);
    Currency &operator-=(Currency other);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend Currency operator*(Currency amount, qint64 factor);
    friend Currency operator*(qint64 factor, Currency amount) { return amount * factor; }

    friend constexpr bool operator==(Currency, Currency) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(Currency, Currency) noexcept = default;

private:
    constexpr explicit Currency(qint64 ticks) noexcept
        : m_ticks(ticks)
    { }

    qint64 m_ticks = 0;
};

Q_DECLARE_METATYPE(Currency)
