// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/vb/decimalnumber.h"

#include <charconv>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace Vb::Internal {

namespace {

// The largest exponent we keep; anything beyond overflows every type we convert to.
constexpr int MaxExponent = 100000;

} // namespace

// The shortest round-trip text is parsed back into digits, and rounding those to 15 drops the
// binary noise: 0.1 + 0.2 is written as 3.0000000000000004e-01, whose 17 digits shrink to a single
// 3, so the result is 0.3.
std::optional<DecimalNumber> DecimalNumber::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[64];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (result.ec != std::errc())
        return std::nullopt;
    auto number = parse(QString::fromLatin1(buffer, result.ptr - buffer));
    if (!number)
        return std::nullopt;
    return number->roundedToSignificant(15);
}

DecimalNumber DecimalNumber::fromInteger(qint64 value)
{
    return fromScaled(value, 0);
}

// The digits of units are taken as a whole number and the point is moved left by decimals: (12345,
// 4) has five digits, so m_point is 1; (5, 2) gives m_point -1, which is 0.05.
DecimalNumber DecimalNumber::fromScaled(qint64 units, int decimals)
{
    DecimalNumber number;
    number.m_negative = units < 0;
    // Through the unsigned magnitude, so that the smallest qint64 keeps its value.
    const quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    // Zero arrives here as the digit "0"; normalise() turns it into the empty form that isZero()
    // looks for.
    number.m_digits = QByteArray::number(magnitude);
    number.m_point = int(number.m_digits.size()) - decimals;
    number.normalise();
    return number;
}

std::optional<DecimalNumber> DecimalNumber::parse(QStringView text)
{
    DecimalNumber number;
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        number.m_negative = text[i] == u'-';
        ++i;
    }
    int digitsBeforePoint = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        // Compared as a range, so just the ASCII digits count; m_digits stores one byte for each.
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            number.m_digits.append(char(c.unicode()));
            if (!seenPoint)
                ++digitsBeforePoint;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            // A second point or a foreign character ends the digits here; unless it starts an
            // exponent, the check for leftover text below refuses the whole input.
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        bool anyExponentDigit = false;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            anyExponentDigit = true;
            // Once the exponent has reached the limit, further digits are read but no longer
            // added. It therefore stays below 1000000, and neither this long nor the int m_point
            // overflows because of a long exponent.
            if (exponent < MaxExponent)
                exponent = exponent * 10 + (text[i].unicode() - u'0');
        }
        if (!anyExponentDigit)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    // Anything left over, a trailing blank included, makes the text invalid instead of being
    // ignored.
    if (i != n)
        return std::nullopt;
    number.m_point = digitsBeforePoint + int(exponent);
    // Leading zeros are counted in digitsBeforePoint as well; normalise() takes them off both the
    // digits and the point, so "007" goes from point 3 to point 1.
    number.normalise();
    return number;
}

DecimalNumber DecimalNumber::abs() const
{
    DecimalNumber copy = *this;
    copy.m_negative = false;
    return copy;
}

DecimalNumber DecimalNumber::negated() const
{
    DecimalNumber copy = *this;
    copy.m_negative = !m_negative;
    // Keeps zero unsigned: without this, negating zero would leave a negative zero.
    copy.normalise();
    return copy;
}

// m_point + decimals is the number of significant digits that stand before the cut. For 2.675 and
// two decimals that is 1 + 2 = 3, so 267 is kept and the 5 rounds it up to 2.68.
DecimalNumber DecimalNumber::rounded(int decimals) const
{
    return roundedToSignificant(m_point + decimals);
}

DecimalNumber DecimalNumber::roundedToSignificant(int digits) const
{
    // Also keeps the index of the first dropped digit below within m_digits.
    if (digits >= m_digits.size())
        return *this;
    DecimalNumber result;
    if (digits < 0)
        return result; // below half a unit of the last kept place: zero
    result.m_negative = m_negative;
    // The first dropped digit alone decides. The sign is stored apart, so rounding the magnitude
    // up moves negative values away from zero too.
    const bool roundUp = m_digits[digits] >= '5';
    result.m_digits = m_digits.left(digits);
    result.m_point = m_point;
    if (roundUp) {
        // Carries through trailing nines. 9.99 to two digits keeps 99, which becomes 00, then 100
        // with the point moved from 1 to 2: 10. With no digits kept, 0.5 takes the same path and
        // becomes 1.
        qsizetype k = result.m_digits.size() - 1;
        while (k >= 0 && result.m_digits[k] == '9') {
            result.m_digits[k] = '0';
            --k;
        }
        if (k >= 0) {
            result.m_digits[k] = char(result.m_digits[k] + 1);
        } else {
            result.m_digits.prepend('1');
            ++result.m_point;
        }
    }
    result.normalise();
    return result;
}

DecimalNumber DecimalNumber::shifted(int places) const
{
    DecimalNumber copy = *this;
    // Zero has to keep m_point at 0, its one normal form.
    if (!copy.isZero())
        copy.m_point += places;
    return copy;
}

QString DecimalNumber::integerDigits() const
{
    if (m_point <= 0)
        return QString();
    // Trailing zeros are not stored, so they are put back here: 1200 is held as "12" with m_point
    // 4.
    QByteArray digits = m_digits.left(m_point);
    if (digits.size() < m_point)
        digits.append(QByteArray(m_point - digits.size(), '0'));
    return QString::fromLatin1(digits);
}

QString DecimalNumber::fractionDigits(int count) const
{
    QString digits;
    digits.reserve(count);
    for (int k = 0; k < count; ++k) {
        // A negative index is a zero between the point and the first stored digit: 0.05 holds "5"
        // with m_point -1, so two digits are "0" and then "5".
        const int index = m_point + k;
        digits.append(index >= 0 && index < m_digits.size() ? QChar::fromLatin1(m_digits[index])
                                                            : QChar(u'0'));
    }
    return digits;
}

int DecimalNumber::decimals() const
{
    return std::max(0, int(m_digits.size()) - m_point);
}

QString DecimalNumber::toPlainString() const
{
    if (isZero())
        return u"0"_s;
    QString integer = integerDigits();
    if (integer.isEmpty())
        integer = u"0"_s;
    const int count = decimals();
    QString text = m_negative ? u"-"_s + integer : integer;
    if (count > 0)
        text += QLatin1Char('.') + fractionDigits(count);
    return text;
}

std::optional<qint64> DecimalNumber::toScaled(int decimals) const
{
    const DecimalNumber whole = rounded(decimals).shifted(decimals);
    const QString digits = whole.integerDigits();
    // Nineteen digits fit in a quint64, so the conversion below cannot overflow; the comparison
    // with the qint64 maximum then settles the rest.
    if (digits.size() > 19)
        return std::nullopt;
    bool ok = false;
    const quint64 magnitude = digits.isEmpty() ? 0 : digits.toULongLong(&ok);
    if (!digits.isEmpty() && !ok)
        return std::nullopt;
    if (magnitude > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return whole.m_negative ? -qint64(magnitude) : qint64(magnitude);
}

double DecimalNumber::toDouble() const
{
    if (isZero())
        return 0.0;
    // Writes the stored form directly, 0.<digits>e<point>, so the conversion to binary rounds
    // once, from the exact decimal value.
    const QByteArray text = (m_negative ? QByteArray("-0.") : QByteArray("0.")) + m_digits + 'e'
        + QByteArray::number(m_point);
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok)
        return value;
    // Out of the range of a double: too large is infinite, too small is zero.
    if (magnitude() > 0)
        return m_negative ? -std::numeric_limits<double>::infinity()
                          : std::numeric_limits<double>::infinity();
    return m_negative ? -0.0 : 0.0;
}

// Restores the class's invariant after digits have changed. Dropping a leading zero lowers the
// point by one, while dropping a trailing zero leaves 0.<digits> the same: "00500" with point 4
// becomes "5" with point 2, still 50.
void DecimalNumber::normalise()
{
    qsizetype leading = 0;
    while (leading < m_digits.size() && m_digits[leading] == '0')
        ++leading;
    m_digits.remove(0, leading);
    m_point -= int(leading);
    qsizetype end = m_digits.size();
    while (end > 0 && m_digits[end - 1] == '0')
        --end;
    m_digits.truncate(end);
    // Zero gets one representation, without sign or point, whatever it was computed from.
    if (m_digits.isEmpty()) {
        m_negative = false;
        m_point = 0;
    }
}

} // namespace Vb::Internal
