// SPDX-License-Identifier: GPL-2.0-or-later
#include "typeddatecases.h"

using namespace Qt::StringLiterals;

namespace TypedDateCases {

namespace {

// Generates the typed-date table: 12 months by 6 days by 3 forms gives 216 cases. One Case is
// refilled and appended by copy for each form, so month, day and year carry over while form, keys
// and name change.
QString twoDigits(int number)
{
    return QString::number(number).rightJustified(2, u'0');
}

} // namespace

QString Case::written(QChar separator) const
{
    return twoDigits(month) + separator + twoDigits(day) + separator + QString::number(year);
}

QList<Case> monthsAndDays()
{
    QList<Case> cases;
    const int year = 1990;
    for (int month = 1; month <= 12; ++month) {
        // Days a month lacks are kept on purpose: 02/30/1990 is still typed, and its date() is
        // invalid.
        for (int day : { 1, 15, 28, 29, 30, 31 }) {
            Case typed;
            typed.month = month;
            typed.day = day;
            typed.year = year;
            const QString digits = twoDigits(month) + twoDigits(day) + QString::number(year);
            const QString date = typed.written(u'/');

            typed.form = Form::Digits;
            typed.keys = digits;
            typed.name = date + u" as digits"_s;
            cases.append(typed);

            typed.form = Form::Short;
            // No padding here: 4 February 1990 gives "2/4/90", against "02041990" as digits.
            typed.keys = QString::number(month) + u'/' + QString::number(day) + u'/'
                + QString::number(year % 100);
            typed.name = date + u" as M/D/YY"_s;
            cases.append(typed);

            // Same keys as the Digits form; only the form and name tell the two apart.
            typed.form = Form::OverHeld;
            typed.keys = digits;
            typed.name = date + u" over a held date"_s;
            cases.append(typed);
        }
    }
    return cases;
}

} // namespace TypedDateCases
