// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/vb/conversion.h"

#include "platform/error/spinologerror.h"
#include "platform/vb/dates.h"
#include "platform/vb/decimalnumber.h"
#include "platform/vb/errors.h"
#include "platform/vb/format.h"
#include "platform/vb/numbertext.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

using namespace Vb::Internal;

namespace Vb {

namespace {

// Turns variants and texts into numbers, currency amounts and display text, mostly by way of an
// exact decimal form. decimalOf or DecimalNumber reads the value, and the result is then narrowed
// to a double, an integer, ticks or text. The small helpers pair each failed step with its error
// number, so the conversions built on them raise instead of returning a wrong value. Dates take
// another way, through cDate and toSerial. Nothing is remembered between calls.
double checkedDouble(const DecimalNumber &number)
{
    const double value = number.toDouble();
    if (!std::isfinite(value))
        raise(ErrorNumber::Overflow);
    return value;
}

DecimalNumber requireDecimal(const QVariant &value)
{
    const auto number = decimalOf(value);
    if (!number)
        raise(ErrorNumber::TypeMismatch);
    return *number;
}

// nearbyint follows the current floating-point rounding mode, so this relies on the default, to
// nearest even: 2.5 gives 2 and 3.5 gives 4.
double roundedHalfEven(const QVariant &value)
{
    // Halves are exact in binary, so rounding the double to the even neighbour is exact.
    return std::nearbyint(checkedDouble(requireDecimal(value)));
}

} // namespace

bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// Copies the longest leading part that forms a number into plain and leaves its value to
// DecimalNumber. "- 1 2.5kg" first becomes "-12.5kg", then plain is "-12.5".
double val(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c;
    }
    // The radix prefix is two characters long, so its digits start at index 2.
    if (const int base = radixOf(s)) {
        qsizetype used = 0;
        const auto value = radixNumber(QStringView(s).mid(2), base, &used);
        if (!value)
            raise(ErrorNumber::Overflow);
        return double(*value);
    }
    QString plain;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        plain += s[i++];
    bool anyDigit = false;
    for (; i < s.size() && isAsciiDigit(s[i]); ++i) {
        plain += s[i];
        anyDigit = true;
    }
    if (i < s.size() && s[i] == u'.') {
        plain += u'.';
        for (++i; i < s.size() && isAsciiDigit(s[i]); ++i) {
            plain += s[i];
            anyDigit = true;
        }
    }
    // A lone sign or point holds no digit and ends here with 0.
    if (!anyDigit)
        return 0.0;
    // The exponent is gathered apart and joined only once a digit follows, so "5e+" still reads as
    // 5. A "d" marks an exponent too and is rewritten as "e": "1d3" gives 1000.
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        qsizetype j = i + 1;
        QString exponent = u"e"_s;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exponent += s[j++];
        const qsizetype digitsStart = j;
        for (; j < s.size() && isAsciiDigit(s[j]); ++j)
            exponent += s[j];
        if (j > digitsStart)
            plain += exponent;
    }
    const auto number = DecimalNumber::parse(plain);
    return number ? checkedDouble(*number) : 0.0;
}

bool isNumeric(const QVariant &value)
{
    if (isNull(value))
        return false;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return false;
    default:
        return decimalOf(value).has_value();
    }
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// isNumeric has to come before cDbl, which would raise for a word. "0.0" is false, "2" is true and
// "yes" is false.
bool settingIsTrue(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (isNumeric(text))
        return cDbl(text) != 0;
    return false;
}

// A double is returned directly and keeps all its bits. cDate calls back here only for values that
// are not dates, so the two functions cannot call each other endlessly.
double cDbl(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double)
        return value.toDouble();
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate
        || value.typeId() == QMetaType::QTime)
        return toSerial(cDate(value));
    return checkedDouble(requireDecimal(value));
}

qint16 cInt(const QVariant &value)
{
    const double rounded = roundedHalfEven(value);
    if (rounded < std::numeric_limits<qint16>::min()
        || rounded > std::numeric_limits<qint16>::max())
        raise(ErrorNumber::Overflow);
    return qint16(rounded);
}

qint32 cLng(const QVariant &value)
{
    const double rounded = roundedHalfEven(value);
    if (rounded < std::numeric_limits<qint32>::min()
        || rounded > std::numeric_limits<qint32>::max())
        raise(ErrorNumber::Overflow);
    return qint32(rounded);
}

// Scaling by four decimals gives the tick count: 1.25 becomes 12500 ticks. An amount that is
// already Currency skips the decimal step.
Currency cCur(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    const auto ticks = requireDecimal(value).toScaled(4);
    if (!ticks)
        raise(ErrorNumber::Overflow);
    return Currency::fromTicks(*ticks);
}

QString cStr(const QVariant &value)
{
    if (isNull(value))
        raise(ErrorNumber::InvalidUseOfNull);
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    // Booleans also count as numbers, so they must be caught before decimalOf or they would come
    // out as digits.
    case QMetaType::Bool:
        return value.toBool() ? u"True"_s : u"False"_s;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return format(value, u"General Date"_s);
    default:
        break;
    }
    const auto number = decimalOf(value);
    if (!number)
        raise(ErrorNumber::TypeMismatch);
    return generalNumber(*number);
}

QString storedDecimal(double value)
{
    const auto number = DecimalNumber::fromDouble(value);
    if (!number)
        raise(ErrorNumber::Overflow);
    return number->toPlainString();
}

// ok is cleared first, so each early return reports failure. A single comma is the decimal point,
// never grouping: "1,234" reads as 1.234, while "1,234.5" and "1,2,3" are refused.
double readStoredDecimal(QStringView text, bool *ok)
{
    if (ok)
        *ok = false;
    QString plain = text.trimmed().toString();
    const qsizetype comma = plain.indexOf(u',');
    if (comma >= 0) {
        if (plain.contains(u'.') || plain.indexOf(u',', comma + 1) >= 0)
            return 0.0;
        plain[comma] = u'.';
    }
    const auto number = DecimalNumber::parse(plain);
    if (!number)
        return 0.0;
    const double value = number->toDouble();
    if (!std::isfinite(value))
        return 0.0;
    if (ok)
        *ok = true;
    return value;
}

} // namespace Vb
