// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace Vb::Internal {

// An exact decimal number: a sign, its significant digits and the place of the
// decimal point. Formatting and money round on this, never on binary doubles,
// so that 2.675 rounds to 2.68 as the user reads it.
class DecimalNumber
{
public:
    DecimalNumber() = default;

    // The double as its shortest decimal text, cut to 15 significant digits (the
    // precision the Basic runtime shows). Infinity and NaN give nothing.
    static std::optional<DecimalNumber> fromDouble(double value);
    static DecimalNumber fromInteger(qint64 value);
    // units / 10^decimals: fromScaled(12345, 4) is 1.2345.
    static DecimalNumber fromScaled(qint64 units, int decimals);
    // Plain text: an optional sign, digits with an optional "." and an optional
    // exponent ("e" or "E", optional sign, digits); at least one digit. Nothing else.
    static std::optional<DecimalNumber> parse(QStringView text);

    bool isZero() const { return m_digits.isEmpty(); }
    bool isNegative() const { return m_negative; }
    DecimalNumber abs() const;
    DecimalNumber negated() const;

    // Rounded half away from zero to the given number of decimals.
    DecimalNumber rounded(int decimals) const;
    // Rounded half away from zero to the given number of significant digits.
    DecimalNumber roundedToSignificant(int digits) const;
    // Multiplied by 10^places.
    DecimalNumber shifted(int places) const;

    // The digits before the point, without leading zeros ("" below 1).
    QString integerDigits() const;
    // The first count digits after the point, zero-padded (no rounding).
    QString fractionDigits(int count) const;
    // Number of digits after the point ("1.25" has 2).
    int decimals() const;
    // The power of ten of the first significant digit: 3 for 1234.5, -2 for 0.05.
    int magnitude() const { return m_point - 1; }
    // Plain decimal text with "." and no exponent: "-1234.5", "0.05", "0".
    QString toPlainString() const;
    // The value in units of 10^-decimals, rounded half away from zero; nothing
    // when it does not fit in 64 bits.
    std::optional<qint64> toScaled(int decimals) const;
    double toDouble() const;

private:
    void normalise();

    bool m_negative = false;
    QByteArray m_digits; // ASCII digits, no leading or trailing zeros; empty for zero
    int m_point = 0; // value = 0.<digits> x 10^m_point
};

} // namespace Vb::Internal
