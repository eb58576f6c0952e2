// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdeskcells.h"

#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "schedule/checkinstate.h"

using namespace Qt::StringLiterals;

namespace FrontDeskCells {

// Turns records of the front desk's lists into the cell values of a grid row. scheduledRow and
// signedInRow pass their dates through timeOrDay with the day the caller gives, and a null date
// becomes an empty cell.
QString timeOrDay(const QVariant &value, const QDate &today)
{
    if (value.isNull())
        return QString();
    const QDateTime when = Vb::cDate(value);
    // With am/pm in the format the hour is on the 12-hour clock; the first five characters drop
    // the suffix again.
    if (when.date() == today)
        return Vb::format(when, u"hh:nn am/pm"_s).left(5);
    return Vb::format(when, u"ddd mm-dd"_s).left(9);
}

QVariantList scheduledRow(const Db::Recordset &record, const QDate &today)
{
    QString patient = Db::textOf(record, u"LastFirst"_s);
    // Two empty name parts leave only the separator.
    if (patient == QLatin1String(", "))
        patient = Db::textOf(record, u"Name"_s);
    return { Db::textOf(record, u"Chart"_s), timeOrDay(record.value(u"Apt"_s), today), patient,
        Db::textOf(record, u"Provider"_s) };
}

QVariantList signedInRow(const Db::Recordset &record, const QDate &today)
{
    const QVariant scheduled = record.value(u"Scheduled"_s);
    const bool walkIn = scheduled.isNull() || Vb::cDate(scheduled) == Vb::zeroDate();
    return { Db::textOf(record, u"Chart"_s), timeOrDay(record.value(u"CheckIn"_s), today),
        walkIn ? u"Walkin"_s : timeOrDay(scheduled, today), Db::textOf(record, u"LastFirst"_s),
        CheckInState::isHeldByBilling(record.value(u"bQZPendingCommit"_s)) };
}

} // namespace FrontDeskCells
