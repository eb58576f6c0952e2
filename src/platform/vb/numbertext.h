// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/vb/decimalnumber.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

// Numbers in and out of text, shared by the conversions and Format.
namespace Vb::Internal {

bool isAsciiDigit(QChar c);

// 16 for a text that starts with "&H", 8 for "&O", 0 otherwise.
int radixOf(QStringView text);
// The digits of the given base at the start of digits: up to 16 bits they are
// a signed 16-bit value, up to 32 bits a signed 32-bit value (&HFFFF is -1,
// &H10000 is 65536); more gives nothing. *used counts the digits read.
std::optional<qint64> radixNumber(QStringView digits, int base, qsizetype *used);

// A whole text as a number by the rules of Vb::isNumeric.
std::optional<DecimalNumber> readNumber(QStringView text);

// A numeric value as an exact decimal (True is -1, a date its serial number);
// nothing for a value that is not numeric. Null raises "Invalid use of Null";
// an infinite double raises "Overflow".
std::optional<DecimalNumber> decimalOf(const QVariant &value);

// The runtime's plain text of a number: up to 15 significant digits, an
// exponent from 1E+15 up and below 1E-05 ("1E+20", "1.5E-07").
QString generalNumber(const DecimalNumber &number);

} // namespace Vb::Internal
