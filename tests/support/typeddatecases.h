// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The dates the table tests of the date editors type: every month with the
// days 01, 15, 28, 29, 30 and 31 of 1990 (a common year), each as eight
// digits ("01151990"), as "M/D/YY" ("1/15/90") and as eight digits over a
// date the editor holds, selected with Ctrl+A. The rows are named like
// "01/15/1990 as digits".
namespace TypedDateCases {

enum class Form { Digits, Short, OverHeld };

struct Case
{
    QString name;
    Form form = Form::Digits;
    int month = 0;
    int day = 0;
    int year = 0;
    QString keys;
    // The day the keys name; invalid when the month has no such day.
    QDate date() const { return QDate(year, month, day); }
    // "MM/DD/YYYY", the date as the keys name it.
    QString written(QChar separator) const;
};

QList<Case> monthsAndDays();

} // namespace TypedDateCases
