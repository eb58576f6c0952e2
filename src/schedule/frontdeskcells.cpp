// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdeskcells.h"

#include "platform/db/recordset.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "schedule/checkinstate.h"

namespace FrontDeskCells {
namespace {

QString text(const Db::Recordset &record, const QString &field)
{
    const QVariant value = record.value(field);
    return value.isNull() ? QString() : value.toString();
}

} // namespace

QString timeOrDay(const QVariant &value, const QDate &today)
{
    if (value.isNull())
        return QString();
    const QDateTime when = Vb::cDate(value);
    if (when.date() == today)
        return Vb::format(when, QStringLiteral("hh:nn am/pm")).left(5);
    return Vb::format(when, QStringLiteral("ddd mm-dd")).left(9);
}

QVariantList scheduledRow(const Db::Recordset &record, const QDate &today)
{
    QString patient = text(record, QStringLiteral("LastFirst"));
    if (patient == QLatin1String(", "))
        patient = text(record, QStringLiteral("Name"));
    return { text(record, QStringLiteral("Chart")),
        timeOrDay(record.value(QStringLiteral("Apt")), today), patient,
        text(record, QStringLiteral("Provider")) };
}

QVariantList signedInRow(const Db::Recordset &record, const QDate &today)
{
    const QVariant scheduled = record.value(QStringLiteral("Scheduled"));
    const bool walkIn = scheduled.isNull() || Vb::cDate(scheduled) == Vb::zeroDate();
    return { text(record, QStringLiteral("Chart")),
        timeOrDay(record.value(QStringLiteral("CheckIn")), today),
        walkIn ? QStringLiteral("Walkin") : timeOrDay(scheduled, today),
        text(record, QStringLiteral("LastFirst")),
        CheckInState::isHeldByBilling(record.value(QStringLiteral("bQZPendingCommit"))) };
}

} // namespace FrontDeskCells
