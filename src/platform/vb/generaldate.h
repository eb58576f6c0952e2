// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace Vb {

// A day and time as the "General Date" format shows them (the date alone at
// midnight, the time alone on the zero date): for lists of thousands of
// dates read as their parts, without a date-time value made for each.
QString formatGeneralDate(QDate day, QTime time);
// The length of formatGeneralDate(day, time), worked out without the text:
// a list's width asks for the longest of thousands.
qsizetype generalDateSize(QDate day, QTime time);

} // namespace Vb
