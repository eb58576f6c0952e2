// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVariant>

class Currency;
class QDateTime;

// The Basic runtime's Format under United States settings.
//
// Dates: d dd ddd dddd ddddd (short date) dddddd (long date), w ww, m mm mmm mmmm
// (m and mm after an hour are minutes), q, y (day of year) yy yyyy, h hh, n nn,
// s ss, ttttt (long time), c (general date); AM/PM am/pm A/P a/p (the half of the
// day as the format writes it; the hour is then on the 12-hour clock); everything
// else, digits included, is literal. Letters are case-insensitive ("HH:NN").
// Named: "General Date", "Long Date" ("Monday, December 14, 2026"), "Medium Date"
// ("14-Dec-26"), "Short Date" ("12/14/2026"), "Long Time" ("9:05:00 PM"),
// "Medium Time" ("09:05 PM"), "Short Time" ("21:05").
//
// Numbers: up to four sections "positive;negative;zero;Null" (an empty or missing
// section takes the first, with a minus sign for negatives); 0 and # digit
// placeholders, "." decimal point, "," thousands separator between placeholders
// (right of them it divides by 1000), "%" (times 100); rounding half away from
// zero on the decimal value (2.675 with "0.00" is 2.68); a value that rounds to
// zero shows in the zero section, never as "-0.00" or "(0.00)". Named: "General
// Number", "Currency" ("$#,##0.00;($#,##0.00)"), "Fixed" ("0.00"), "Standard"
// ("#,##0.00"), "Percent" ("0.00%"), "Yes/No", "True/False", "On/Off".
//
// Texts: "@" shows a character or a blank, "&" a character or nothing; the text
// fills the placeholders from the right, or from the left after "!"; characters
// beyond the placeholders are kept (at the left, or at the right with "!"). "<"
// and ">" force lower and upper case. A second section serves the empty text
// and Null.
//
// Quoted text and characters after "\" are literal in every kind of format. A
// text that reads as a number or date is formatted as one when the format is a
// number or date format; any other text is returned unchanged. Null gives an
// empty text unless the format has a section for it. An empty format gives the
// runtime's plain text of the value.
namespace Vb {

QString format(const QVariant &value, const QString &formatText = QString());
QString format(const Currency &amount, const QString &formatText);
QString format(const QDateTime &date, const QString &formatText);

} // namespace Vb
