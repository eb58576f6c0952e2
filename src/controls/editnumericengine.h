// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/fieldkeys.h"

#include <QString>

class Currency;

// The typing rules of the numeric field: only digits and one decimal point,
// at most two decimals, a typed character replacing the selection or else
// going to the end of the text, an optional maximum that clamps the text with
// a message. The caret keys move the caret and, with Shift, select.
namespace EditNumericEngine {

struct Limit
{
    bool test = false; // enforced only while on
    float max = 0;
};

struct NumericEdit : FieldEdit
{
    bool focusNext = false; // Enter: move on as with Tab
    QString message; // shown when the maximum was exceeded (the text is then the maximum)
};

// Display formats: "#,##0", "0.00" ("ShortCurrency") or empty (none).
// `caret` is the start of the selection when `selectionLength` is not 0.
NumericEdit keyPress(const QString &format, const Limit &limit, const QString &text, int caret,
    int selectionLength, int charCode);
NumericEdit keyDown(const QString &text, int caret, int keyCode);

// The text read as a number from its start, grouping characters ignored
// ("1,234" is 1234), as the maximum compares it.
float leadingNumber(const QString &text);
// When the test is on and the text exceeds the maximum: the message
// "Value cannot exceed " and the maximum, and the text becomes the maximum.
QString checkMax(const Limit &limit, QString &text);
QString maxText(float max);

// The text as an amount when it reads as a number, otherwise 0.
Currency valueOf(const QString &text);
QString formatValue(const QString &format, const Currency &amount);

} // namespace EditNumericEngine
