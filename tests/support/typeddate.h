// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class NullableDateTimeEdit;
class QAbstractButton;

// Typing a date into a date field of a window as the user does: the field
// takes the focus, its whole text is selected, the text is typed key by key
// and the field is left with Tab.
namespace TypedDate {

struct Outcome
{
    bool focused = false; // false: the field never took the focus
    QString shown; // the field's text afterwards
    QStringList refusals; // the messages the field reported
};

Outcome type(NullableDateTimeEdit *field, const QString &typed);
// The same, the field left by a press of the mouse on the window's button
// (OK, Save), which takes the focus.
Outcome typeAndPress(NullableDateTimeEdit *field, const QString &typed, QAbstractButton *button);

// The cases every date field shares, as rows of a _data() table: the
// columns "typed", "shown", "read" (null: refused, the date before stays)
// and "refusal".
void addRows();

} // namespace TypedDate
