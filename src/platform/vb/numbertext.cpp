// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/vb/numbertext.h"

#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/vb/currency.h"
#include "platform/vb/dates.h"
#include "platform/vb/errors.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace Vb::Internal {

namespace {

// Turns text and variants into exact decimals, and decimals back into text. readNumber tries a
// radix prefix first and otherwise gathers a bare digit string for DecimalNumber::parse; decimalOf
// chooses a conversion by the variant's type and hands strings to readNumber; generalNumber writes
// the result out. Text that does not read as a number gives an empty optional, while Null raises
// an error. No state is kept between calls.
int digitValue(QChar c, int base)
{
    int value = -1;
    if (isAsciiDigit(c))
        value = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c.unicode() - u'A' + 10;
    return value >= 0 && value < base ? value : -1;
}

} // namespace

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

std::optional<qint64> radixNumber(QStringView digits, int base, qsizetype *used)
{
    // The limit is tested after each digit, so value is at most 0xFFFFFFFF before the next
    // multiplication and cannot wrap, however long the text is.
    quint64 value = 0;
    qsizetype i = 0;
    for (; i < digits.size(); ++i) {
        const int digit = digitValue(digits[i], base);
        if (digit < 0)
            break;
        value = value * quint64(base) + quint64(digit);
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    *used = i;
    // The value picks the width, not the number of digits: &H8000 and &H00008000 are both -32768,
    // while &HFFFFFFFF takes the 32-bit branch and is -1.
    if (value <= 0xFFFF)
        return qint64(qint16(quint16(value)));
    return qint64(qint32(quint32(value)));
}

int radixOf(QStringView text)
{
    if (text.size() < 2 || text[0] != u'&')
        return 0;
    if (text[1] == u'H' || text[1] == u'h')
        return 16;
    if (text[1] == u'O' || text[1] == u'o')
        return 8;
    return 0;
}

std::optional<DecimalNumber> readNumber(QStringView text)
{
    QStringView s = text.trimmed();
    if (const int base = radixOf(s)) {
        qsizetype used = 0;
        const auto value = radixNumber(s.mid(2), base, &used);
        // The digits must fill the rest of the text: "&H" reads none, and "&H1G" stops after one
        // of two.
        if (!value || used == 0 || used != s.size() - 2)
            return std::nullopt;
        return DecimalNumber::fromInteger(*value);
    }
    bool negative = false;
    bool parentheses = false;
    // Parentheses stand for the minus sign, so no other sign is accepted with them: "(5)" is -5,
    // but "(-5)" gives nothing.
    if (s.size() >= 2 && s.front() == u'(' && s.back() == u')') {
        parentheses = true;
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    bool sign = false;
    bool dollar = false;
    // Takes one dollar sign and one sign in either order, with blanks between: "-$5" and "$ -5"
    // are both -5. A second minus stays in the text and stops the digit scan below.
    for (;;) {
        if (!dollar && s.startsWith(u'$')) {
            dollar = true;
        } else if (!sign && !parentheses && (s.startsWith(u'-') || s.startsWith(u'+'))) {
            sign = true;
            negative = s.front() == u'-';
        } else {
            break;
        }
        s = s.mid(1).trimmed();
    }
    // A trailing sign counts only when none came before: "5-" is -5, "-5-" is rejected as having
    // text left over.
    if (!sign && !parentheses && (s.endsWith(u'-') || s.endsWith(u'+'))) {
        negative = s.back() == u'-';
        s = s.chopped(1).trimmed();
    }
    QString plain;
    qsizetype i = 0;
    bool anyDigit = false;
    for (; i < s.size(); ++i) {
        if (isAsciiDigit(s[i])) {
            plain += s[i];
            // Commas after the first digit are dropped without checking the groups, so "1,2,3"
            // reads as 123; a comma before any digit ends the scan.
            anyDigit = true;
        } else if (s[i] != u',' || !anyDigit) {
            break;
        }
    }
    if (i < s.size() && s[i] == u'.') {
        plain += u'.';
        for (++i; i < s.size() && isAsciiDigit(s[i]); ++i) {
            plain += s[i];
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // Both exponent letters become "e" for the parser: "1D3" is passed on as "1e3". A letter
    // without digits after it makes the whole text unreadable.
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        plain += u'e';
        ++i;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
            plain += s[i++];
        const qsizetype exponentStart = i;
        for (; i < s.size() && isAsciiDigit(s[i]); ++i)
            plain += s[i];
        if (i == exponentStart)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    // The sign is applied last because plain holds only the unsigned number.
    auto number = DecimalNumber::parse(plain);
    if (number && negative)
        number = number->negated();
    return number;
}

std::optional<DecimalNumber> decimalOf(const QVariant &value)
{
    if (isNull(value))
        raise(ErrorNumber::InvalidUseOfNull);
    // Currency is not a built-in type id, so it is matched before the switch; 12345 ticks at scale
    // 4 are 1.2345.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return DecimalNumber::fromScaled(value.value<Currency>().ticks(), 4);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return DecimalNumber::fromInteger(value.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return DecimalNumber::fromInteger(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong n = value.toULongLong();
        // Above the signed maximum the cast to qint64 would turn negative, so these values go
        // through a double and keep only its precision.
        if (n > qulonglong(std::numeric_limits<qint64>::max()))
            return DecimalNumber::fromDouble(double(n));
        return DecimalNumber::fromInteger(qint64(n));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const auto number = DecimalNumber::fromDouble(value.toDouble());
        if (!number)
            raise(ErrorNumber::Overflow);
        return number;
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return DecimalNumber::fromDouble(toSerial(cDate(value)));
    case QMetaType::QString:
        return readNumber(value.toString());
    default:
        return std::nullopt;
    }
}

QString generalNumber(const DecimalNumber &number)
{
    if (number.isZero())
        return u"0"_s;
    const int exponent = number.magnitude();
    if (exponent >= -5 && exponent < 15)
        return number.toPlainString();
    // Moves the point behind the leading digit: 0.00000015 has exponent -7, is shifted by 7 to 1.5
    // and gets "E-07", the exponent padded to two digits.
    const DecimalNumber mantissa = number.shifted(-exponent);
    return mantissa.toPlainString() + (exponent < 0 ? u"E-"_s : u"E+"_s)
        + QString::number(std::abs(exponent)).rightJustified(2, u'0');
}

} // namespace Vb::Internal
