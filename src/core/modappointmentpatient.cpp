// SPDX-License-Identifier: GPL-2.0-or-later
#include "modappointmentpatient.h"

#include "core/coresession.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/openpatienttable.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

namespace {

QString chartText(const QVariant &chart)
{
    if (chart.isNull())
        throw SpinologError(
            ErrorNumber::InvalidUseOfNull, u"Invalid use of Null"_s, u"modAppointmentPatient"_s);
    return chart.toString();
}

} // namespace

bool HasDoubleStarPrefix(const QVariant &chart)
{
    return chartText(chart).startsWith(QLatin1String("**"));
}

bool HasDoublePercentPrefix(const QVariant &chart)
{
    return chartText(chart).startsWith(QLatin1String("%%"));
}

void AppointmentNext(const QString &chart)
{
    ErrorTrap trap(u"modAppointmentPatient"_s, u"AppointmentNext"_s);
    OpenPatientTable *patients = nullptr;
    int index = -1;
    if (!trap.run(10, [&] {
            const CoreSession *core = CoreSession::current();
            patients = core ? core->openPatientTable() : nullptr;
            index = patients ? patients->FindOpenPatient(chart) : -1;
        }))
        return;
    if (index < 0)
        return;
    Db::Recordset appointments;
    if (!trap.run(20, [&] {
            Db::QueryDef query = dataSession().gPublicDB->queryDef(u"qryPatientApptSched"_s);
            query.setParameter(u"Chart"_s, chart);
            // From now on: an open appointment whose time has passed was
            // missed, and the next one is still to come.
            query.setParameter(u"DateLO"_s, Clock::now());
            query.setParameter(u"DateHI"_s, QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
            query.setParameter(u"StatusLO"_s, 0);
            query.setParameter(u"StatusHI"_s, 0);
            appointments = query.openRecordset(Db::RecordsetType::Snapshot);
        }))
        return;
    // With no open appointment left the entry shows none: keeping the old value
    // would show an appointment that was resolved meanwhile.
    trap.run(30, [&] {
        patients->setNextAppointment(index,
            appointments.eof() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                               : appointments.value(u"Apt"_s).toDateTime());
    });
}
