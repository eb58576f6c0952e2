// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/fieldkeys.h"

#include <QString>

class Currency;

// The typing rules of the numeric fields. What a typed text means, for each
// kind of field:
//
// Whole number ("#,##0", the deductible; a box without a format such as the
// clinical windows' counts reads the same):
// - A digit replaces the selection, or else goes to the end of the text,
//   wherever the caret stands. The caret keys move the caret and, with
//   Shift, select; Ctrl+A selects all, and so does coming into the field.
// - A decimal point has no meaning here: it is refused with the error beep,
//   and so is every digit typed after it (the fraction is refused, never
//   joined to the number) until the user edits, moves the caret or leaves.
//   "250.00" is 250 with three beeps; "3.5" is 3 with two.
// - "-", ",", blanks, letters and every other character are refused with
//   the beep and change nothing. The grouping commas the field shows when it
//   is left are read as nothing ("1,2345" is 12345).
// - Backspace deletes the selection or the character before the caret;
//   Delete clears the text; Enter moves on as Tab does.
// - A digit that would take the amount past the largest one a currency
//   amount holds (922,337,203,685,477.5807) is refused with the beep. Where
//   the field has a maximum (the deductible's 32767), a digit going past it
//   shows "Value cannot exceed " and the maximum, and the text becomes the
//   maximum.
// - A paste (Ctrl+V, Shift+Insert, the X11 selection a middle-click pastes,
//   an input method's text) reads as its characters typed one after the
//   other, blanks at its ends left out and a refused fraction before it
//   over. An amount grouped as the field shows it ("1,234.50") is read
//   without its grouping. When a typed key would refuse any character of
//   it, the paste is refused whole: the text stays as it was and the field
//   says so with a message naming it. A paste stops at the maximum's message.
// - Leaving the field shows the amount formatted; the amount stored is the
//   text read as a number (an empty text is 0).
//
// Money ("0.00", "ShortCurrency"): as a whole number, and one decimal point
// is taken (replacing the selection or at the end) with at most two digits
// after it. A second point, or one that would leave more than two decimals,
// is refused like the point of a whole number, with the digits after it; a
// third decimal is refused with the beep and changes nothing ("12.345" is
// 12.34 with one beep).
//
// Percentage or fixed amount (clsEditPercentFixed): money, capped at the
// percentage cap (100, the late charge 21) while the method is "%": the
// digit going past the cap shows the maximum's message and the text becomes
// the cap. As "$" it has no cap.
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
    // A decimal point was refused: the digits typed after it are refused too.
    bool fractionRefused = false;
    // A paste refused whole (a character of it that a key would refuse): the
    // text is as it was.
    bool pasteRefused = false;
};

// What the field holds when a key comes: its text, the caret (the start of
// the selection when `selectionLength` is not 0) and whether a refused
// point's fraction is being typed.
struct Typing
{
    QString text;
    int caret = 0;
    int selectionLength = 0;
    bool fractionRefused = false;
};

// Display formats: "#,##0", "0.00" ("ShortCurrency") or empty (none).
NumericEdit keyPress(const QString &format, const Limit &limit, const Typing &typing, int charCode);
NumericEdit keyDown(const Typing &typing, int keyCode);
// The pasted text read as its characters typed (see above).
NumericEdit paste(
    const QString &format, const Limit &limit, const Typing &typing, const QString &pasted);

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
