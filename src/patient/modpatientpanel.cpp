// SPDX-License-Identifier: GPL-2.0-or-later
// The front desk's patient panel: the refresh, the summary lines and the
// carrier lines of the current patient.
#include "modpatient.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "patient/clspatient.h"
#include "patient/patienthost.h"
#include "patient/patientpanel.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/error/objectnotset.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString ModuleName = u"modPatient"_s;

bool isZeroDate(const QDateTime &date)
{
    return !Vb::isValidDateTime(date)
        || (date.date() == QDate(1899, 12, 30) && date.time() == QTime(0, 0));
}

// A saved query of the chart, read once.
Db::Recordset chartQuery(const QString &name, const QString &chart)
{
    Db::QueryDef query = DataSession::publicDatabase(ModuleName).queryDef(name);
    query.setParameter(u"Chart"_s, chart);
    return query.openRecordset(Db::RecordsetType::Snapshot);
}

// An amount of the financial row; Null counts as 0.
Currency amountOf(const Db::Recordset &row, const QString &field)
{
    const QVariant value = row.value(field);
    return value.isNull() ? Currency() : Vb::cCur(value);
}

// This year's birthday; 29 February is kept on the 28th in other years.
QDate birthdayIn(const QDate &birth, int year)
{
    if (birth.month() == 2 && birth.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, birth.month(), birth.day());
}

QString countdownText(qint64 days)
{
    if (days >= -14 && days <= -2)
        return QLatin1String("in ") + QString::number(-days) + QLatin1String(" days");
    if (days == -1)
        return u"tomorrow"_s;
    if (days == 0)
        return u"today"_s;
    if (days == 1)
        return u"yesterday"_s;
    if (days >= 2 && days <= 14)
        return QString::number(days) + QLatin1String(" days ago");
    return QString();
}

// The chart's latest treatment visit and payments, and the patient who
// referred it.
struct LastDates
{
    QVariant visit;
    QVariant patientPayment;
    QVariant insurancePayment;
    QVariant referrerChart; // Null: no such patient
    QVariant referrerFirst;
    QVariant referrerLast;
};

// The panel's rows, read in one statement at each refresh (every activation
// of the front desk): the active policies with their carriers, each row
// with the chart's latest dates and its referring patient; a row without a
// carrier when there is no policy.
Db::Recordset readPanelRows(const clsPatient &patient)
{
    Db::QueryDef query = DataSession::publicDatabase(ModuleName).queryDef(u"qryPatientPanel"_s);
    query.setParameter(u"Chart"_s, patient.Chart());
    query.setParameter(u"RefBy"_s, patient.RefBy());
    return query.openRecordset(Db::RecordsetType::Snapshot);
}

LastDates lastDatesOf(const Db::Recordset &rows)
{
    if (!rows.hasCurrent())
        return {};
    return { rows.value(u"LastVisit"_s), rows.value(u"LastPatientPayment"_s),
        rows.value(u"LastInsurancePayment"_s), rows.value(u"ReferrerChart"_s),
        rows.value(u"ReferrerFirst"_s), rows.value(u"ReferrerLast"_s) };
}

QString rankText(const QVariant &zOrder)
{
    if (zOrder.isNull())
        return u"5+ Active"_s;
    switch (Vb::cInt(zOrder)) {
    case 0:
        return u"Primary"_s;
    case 1:
        return u"Secondary"_s;
    case 2:
        return u"Tertiary"_s;
    case 3:
        return u"Quaternary"_s;
    default:
        return u"5+ Active"_s;
    }
}

// One line of the carrier list; an expired policy starts the alarm.
QString carrierLine(const Db::Recordset &policy)
{
    const QVariant coPayType = policy.value(u"CoPayType"_s);
    const QString coPay = Db::cStrTextOf(policy.value(u"CoPay"_s));
    const bool percentage = !coPayType.isNull() && Vb::cDbl(coPayType) == 0;
    const QString coPayText
        = percentage ? QString(coPay + QLatin1Char('%')) : QString(QLatin1Char('$') + coPay);
    QString warning;
    // Compared with the moment, not the day: a policy whose termination date
    // is today has ended by now, and the front desk asks for the new card.
    const QVariant ends = policy.value(u"InsTerDate"_s);
    if (!ends.isNull() && Vb::cDate(ends) < Clock::now()) {
        warning = u"VERIFY INS. CARD: "_s;
        patientSession().playAlarm();
    }
    return warning + coPayText + QLatin1String("; ") + Db::cStrTextOf(policy.value(u"Company"_s))
        + QLatin1String(" (") + Db::cStrTextOf(policy.value(u"CarrierID"_s)) + QLatin1String("); ")
        + rankText(policy.value(u"ZOrder"_s)) + QLatin1Char(';');
}

// The panel's parts, from the rows read once a refresh.
void buildSummary(const std::optional<LastDates> &last);
void showCarriers(std::optional<LastDates> *last);

} // namespace

void RefreshPatientPanel()
{
    PatientSession &session = patientSession();
    PatientPanel *panel = session.patientPanel();
    const int count = session.gOpenPatientCount();
    OpenPatientRecord *entry = session.activeEntry();
    const std::shared_ptr<clsPatient> current = entry ? entry->Patient : nullptr;

    if (count > 0 && current) {
        const QString chart = current->Chart();
        const QString name = current->FullName() + QLatin1Char(' ') + chart;
        session.host().StartVoiceNote(chart, name);
        if (panel) {
            panel->cActivePatient()->setVisible(true);
            panel->cLabel(5)->setVisible(true);
            panel->cListActiveCarriers()->setVisible(true);
            panel->cActivePatient()->setTitle(name);
            panel->cDisPat(0)->setText(current->HPhone());
            panel->cDisPat(1)->setText(current->WPhone());
            const QDateTime next = entry->NextAppointment;
            panel->cDisPat(2)->setText(
                isZeroDate(next) ? QString() : Vb::format(next, u"ddd, mmm d, hh:nna/p"_s));
        }
        std::optional<LastDates> last;
        showCarriers(&last);
        buildSummary(last);
        if (panel) {
            // A patient without a financial row shows no balances.
            Db::Recordset &financial = current->Financial();
            const bool hasRow = financial.isOpen() && financial.hasCurrent();
            const QString currency = u"Currency"_s;
            panel->cActPat(0)->setText(
                hasRow ? Vb::format(financial.value(u"PatBal"_s), currency) : QString());
            panel->cActPat(1)->setText(
                hasRow ? Vb::format(financial.value(u"InsBal"_s), currency) : QString());
            panel->cActPat(2)->setText(Vb::format(current->TBalance(), currency));
            // An error dialog of the carrier list runs the event loop: take
            // the current entry again.
            QStringList summary;
            if (const OpenPatientRecord *shown = session.activeEntry())
                summary = QStringList(shown->Summary.cbegin(), shown->Summary.cend());
            panel->showLines(panel->cAlert(), summary);
        }
    } else {
        session.host().StartVoiceNote(QString(), QString());
        if (panel) {
            panel->cActivePatient()->setVisible(false);
            panel->cLabel(5)->setVisible(false);
            panel->cListActiveCarriers()->setVisible(false);
            panel->cActivePatient()->setTitle(QString());
        }
    }

    if (panel) {
        for (int i = 0; i < 2; ++i) {
            QLabel *label = panel->cPulledPatients(i);
            label->setText(QString());
            label->setVisible(false);
            label->setProperty("Tag", QString());
        }
        if (count < 2) {
            panel->cFolder(0)->setVisible(false);
        } else {
            panel->cFolder(0)->setVisible(true);
            const QString currentChart = current ? current->Chart() : QString();
            int next = 0;
            for (int index = 0; index < count && next < 2; ++index) {
                const clsPatient *patient = session.gOpenPatients(index).Patient.get();
                if (!patient || (current && patient->Chart() == currentChart))
                    continue;
                QLabel *label = panel->cPulledPatients(next++);
                label->setVisible(true);
                label->setText(patient->FullName() + QLatin1Char(' ') + patient->Chart());
                label->setProperty("Tag", QString::number(index));
            }
        }
        panel->layOutLists();
    }

    applyOpenPatientCount(session.mainWindowControls(), count);
    session.notifyPatientsChanged();
}

void BuildPatientSummary()
{
    const OpenPatientRecord *entry = patientSession().activeEntry();
    if (!entry || !entry->Patient)
        return;
    std::optional<LastDates> last;
    const clsPatient &patient = *entry->Patient;
    ignoringErrors([&] { last = lastDatesOf(readPanelRows(patient)); });
    buildSummary(last);
}

void CarriersDisplay()
{
    showCarriers(nullptr);
}

namespace {

void buildSummary(const std::optional<LastDates> &last)
{
    PatientSession &session = patientSession();
    OpenPatientRecord *entry = session.activeEntry();
    if (!entry || !entry->Patient)
        return;
    clsPatient &patient = *entry->Patient;
    std::array<QString, 4> &summary = entry->Summary;
    for (QString &line : summary)
        line.clear();
    int position = 0;
    const auto write = [&](const QString &text) {
        if (position < 4)
            summary[position] = text;
    };

    // Money due, and for how many days it has been past due.
    ignoringErrors([&] {
        Db::Recordset &financial = patient.Financial();
        if (!financial.hasCurrent())
            return;
        Currency total = amountOf(financial, u"StmtDue"_s) + amountOf(financial, u"CurrentCoPay"_s);
        const QVariant collect = financial.value(u"CurrentPatientCollect"_s);
        if (!collect.isNull() && Vb::cDbl(collect) != 0)
            total += amountOf(financial, u"CurrentPatient"_s);
        if (total <= Currency())
            return;
        QString line = QLatin1String("Due: ") + Vb::format(total, u"Currency"_s);
        const QVariant pastDue = financial.value(u"PastDueDate"_s);
        if (!pastDue.isNull())
            line += QLatin1String("     ")
                + QString::number(Vb::dateDiff(u"d", Vb::cDate(pastDue), Clock::now()))
                + QLatin1String(" day(s)");
        write(line);
        ++position;
    });

    // A birthday within two weeks either side of today.
    ignoringErrors([&] {
        const QVariant dob = patient.DOB();
        if (dob.typeId() != QMetaType::QDateTime)
            return;
        const QDate birth = dob.toDateTime().date();
        const QDate today = Clock::today();
        const QString countdown = countdownText(birthdayIn(birth, today.year()).daysTo(today));
        if (countdown.isEmpty())
            return;
        write(QLatin1String("BD: ") + QString::number(today.year() - birth.year())
            + QLatin1String(" years old ") + countdown);
        ++position;
    });

    ignoringErrors([&] {
        if (!isZeroDate(entry->NextAppointment))
            return;
        write(u"NO APPOINTMENT SCHEDULED"_s);
        ++position;
    });

    ignoringErrors([&] {
        if (!last)
            return;
        const QString visit = last->visit.isNull() ? u"N/A"_s : Vb::cStr(last->visit);
        write(QLatin1String("Last Treatment Visit:  ") + visit);
        ++position;
    });

    // Who referred or represents the patient.
    ignoringErrors([&] {
        if (patient.RefType() == 0) {
            // No referring chart names no patient: nothing to look up.
            if (patient.RefBy().isEmpty())
                return;
            // Read with the panel's rows, or on its own when they failed.
            if (last) {
                if (!last->referrerChart.isNull())
                    write(QLatin1String("Referred by:  ") + Db::cStrTextOf(last->referrerFirst)
                        + QLatin1Char(' ') + Db::cStrTextOf(last->referrerLast));
                return;
            }
            Db::Recordset referrer = chartQuery(u"qryPatientPersonal"_s, patient.RefBy());
            if (referrer.hasCurrent())
                write(QLatin1String("Referred by:  ") + Db::cStrTextOf(referrer.value(u"First"_s))
                    + QLatin1Char(' ') + Db::cStrTextOf(referrer.value(u"Last"_s)));
        } else if (patient.RefType() == 1000) {
            Db::Recordset &attorneys = dataSession().gAttorneyRS;
            const QString id = patient.AttyID();
            if (attorneys.findFirst(
                    [&](const Db::Recordset &row) { return row.value(u"ID"_s).toString() == id; }))
                write(
                    QLatin1String("Represented by: ") + Db::cStrTextOf(attorneys.value(u"Name"_s)));
        }
    });

    PatientPanel *panel = session.patientPanel();
    if (!last || !panel)
        return;
    ignoringErrors([&] {
        panel->cActPat(6)->setText(
            QLatin1String("Last Pat. Pymt:  ") + Db::cStrTextOf(last->patientPayment));
    });
    ignoringErrors([&] {
        panel->cActPat(7)->setText(
            QLatin1String("Last Ins. Pymt:  ") + Db::cStrTextOf(last->insurancePayment));
    });
}

void showCarriers(std::optional<LastDates> *last)
{
    PatientSession &session = patientSession();
    PatientPanel *panel = session.patientPanel();
    if (!panel)
        return;
    // Whatever was read when it stops, shown: nothing on an error before
    // the first policy.
    QStringList lines;
    const auto shown
        = qScopeGuard([panel, &lines] { panel->showLines(panel->cListActiveCarriers(), lines); });
    ErrorTrap trap(ModuleName, u"CarriersDisplay"_s);
    Db::Recordset policies;
    if (!trap.run(20, [&] {
            const OpenPatientRecord *entry = session.activeEntry();
            if (!entry || !entry->Patient)
                throw ObjectNotSetError(ModuleName);
            // The active policies, primary first; an unranked one sorts first.
            policies = readPanelRows(*entry->Patient);
            if (last)
                *last = lastDatesOf(policies);
        }))
        return;
    while (policies.hasCurrent()) {
        // A row without a carrier carries the dates alone.
        if (policies.value(u"CarrierID"_s).isNull()) {
            policies.moveNext();
            continue;
        }
        QString line;
        bool built = false;
        if (!trap.run(30, [&] {
                line = carrierLine(policies);
                built = true;
            }))
            return;
        if (built)
            lines.append(line);
        bool moved = false;
        if (!trap.run(40,
                [&] {
                    policies.moveNext();
                    moved = true;
                })
            || !moved)
            return;
    }
}

} // namespace
