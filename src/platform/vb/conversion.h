// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/vb/currency.h"

#include <QString>
#include <QStringView>
#include <QVariant>

// The Basic runtime's conversions of values and texts, under United States
// settings ("." decimal point, "," thousands separator, "$" currency symbol).
// Null is the data layer's Null: an invalid or null QVariant.
namespace Vb {

bool isNull(const QVariant &value);

// Reads the number at the start of a text: blanks, tabs and line feeds are
// ignored everywhere, reading stops at the first character that cannot continue
// the number (a comma included, so "1,234" gives 1); "&H" and "&O" prefixes read
// hexadecimal and octal; "1e3" has an exponent. No number gives 0. A number too
// large for a double raises "Overflow" (6).
double val(const QString &text);

// Numbers, Booleans, Currency, and texts that read as a number: blanks around,
// an optional sign (leading or trailing), "$", thousands separators, a decimal
// point, an exponent, parentheses for a negative amount ("(12.00)"), "&H" / "&O".
// Dates, empty texts and Null are not numeric.
bool isNumeric(const QVariant &value);
// A value held as a number of one of the integer or floating-point types;
// texts, Booleans, Currency and dates are not.
bool isNumber(const QVariant &value);

// Conversions that raise "Invalid use of Null" (94) for Null, "Type mismatch" (13)
// for a text that is not numeric and "Overflow" (6) out of range. True is -1;
// a date gives its serial number.
double cDbl(const QVariant &value);
// A stored setting read as a Boolean: Null, "False" and texts that are not
// numbers are false; "True" (any case) and numbers other than 0 are true.
bool settingIsTrue(const QVariant &value);
// Rounded to the nearest whole number, a half to the even neighbour (2.5 gives 2).
qint16 cInt(const QVariant &value);
qint32 cLng(const QVariant &value);
// Rounded half away from zero to four decimals.
Currency cCur(const QVariant &value);

// The runtime's text of a value: numbers plain with up to 15 significant digits
// ("1234.5", "0.1", "1E+20"), True / False, Currency plain, dates in the general
// date form ("12/14/2026 9:05:00 PM", no time at midnight, no date on the zero date).
// Null raises "Invalid use of Null" (94).
QString cStr(const QVariant &value);

// Decimals inside stored strings: written with "." and no grouping, read back
// whether written with "." or "," (blanks around ignored; anything else gives
// 0 with *ok false).
QString storedDecimal(double value);
double readStoredDecimal(QStringView text, bool *ok = nullptr);

} // namespace Vb
