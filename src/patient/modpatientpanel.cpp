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

#include <functional>

namespace {

const QString ModuleName = QStringLiteral("modPatient");

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : Vb::cStr(value);
}

bool isZeroDate(const QDateTime &date)
{
    return !Vb::isValidDateTime(date)
        || (date.date() == QDate(1899, 12, 30) && date.time() == QTime(0, 0));
}

// A saved query of the chart, read once.
Db::Recordset chartQuery(const QString &name, const QString &chart)
{
    Db::QueryDef query = DataSession::publicDatabase(ModuleName).queryDef(name);
    query.setParameter(QStringLiteral("Chart"), chart);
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
        return QStringLiteral("tomorrow");
    if (days == 0)
        return QStringLiteral("today");
    if (days == 1)
        return QStringLiteral("yesterday");
    if (days >= 2 && days <= 14)
        return QString::number(days) + QLatin1String(" days ago");
    return QString();
}

// "Last Pat. Pymt:  " and the date of the query's first row, or "N/A".
QString lastPaymentText(const QString &prefix, const QString &queryName, const QString &chart)
{
    Db::Recordset rows = chartQuery(queryName, chart);
    if (!rows.hasCurrent())
        return prefix + QLatin1String("N/A");
    return prefix + textOf(rows.value(QStringLiteral("MaxOfDOS")));
}

QString rankText(const QVariant &zOrder)
{
    if (zOrder.isNull())
        return QStringLiteral("5+ Active");
    switch (Vb::cInt(zOrder)) {
    case 0:
        return QStringLiteral("Primary");
    case 1:
        return QStringLiteral("Secondary");
    case 2:
        return QStringLiteral("Tertiary");
    case 3:
        return QStringLiteral("Quaternary");
    default:
        return QStringLiteral("5+ Active");
    }
}

// One line of the carrier list; an expired policy starts the alarm.
QString carrierLine(const Db::Recordset &policy)
{
    const QVariant coPayType = policy.value(QStringLiteral("CoPayType"));
    const QString coPay = textOf(policy.value(QStringLiteral("CoPay")));
    const bool percentage = !coPayType.isNull() && Vb::cDbl(coPayType) == 0;
    const QString coPayText
        = percentage ? QString(coPay + QLatin1Char('%')) : QString(QLatin1Char('$') + coPay);
    QString warning;
    // Compared with the moment, not the day: a policy whose termination date
    // is today has ended by now, and the front desk asks for the new card.
    const QVariant ends = policy.value(QStringLiteral("InsTerDate"));
    if (!ends.isNull() && Vb::cDate(ends) < Clock::now()) {
        warning = QStringLiteral("VERIFY INS. CARD: ");
        patientSession().playAlarm();
    }
    return warning + coPayText + QLatin1String("; ")
        + textOf(policy.value(QStringLiteral("Company"))) + QLatin1String(" (")
        + textOf(policy.value(QStringLiteral("CarrierID"))) + QLatin1String("); ")
        + rankText(policy.value(QStringLiteral("ZOrder"))) + QLatin1Char(';');
}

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
            panel->cDisPat(2)->setText(isZeroDate(next)
                    ? QString()
                    : Vb::format(next, QStringLiteral("ddd, mmm d, hh:nna/p")));
        }
        CarriersDisplay();
        BuildPatientSummary();
        if (panel) {
            // A patient without a financial row shows no balances.
            Db::Recordset &financial = current->Financial();
            const bool hasRow = financial.isOpen() && financial.hasCurrent();
            const QString currency = QStringLiteral("Currency");
            panel->cActPat(0)->setText(hasRow
                    ? Vb::format(financial.value(QStringLiteral("PatBal")), currency)
                    : QString());
            panel->cActPat(1)->setText(hasRow
                    ? Vb::format(financial.value(QStringLiteral("InsBal")), currency)
                    : QString());
            panel->cActPat(2)->setText(Vb::format(current->TBalance(), currency));
            // An error dialog of the carrier list runs the event loop: take
            // the current entry again.
            panel->cAlert()->clear();
            if (const OpenPatientRecord *shown = session.activeEntry()) {
                for (const QString &line : shown->Summary)
                    panel->cAlert()->addItem(line);
            }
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
    }

    applyOpenPatientCount(session.mainWindowControls(), count);
    session.notifyPatientsChanged();
}

void BuildPatientSummary()
{
    PatientSession &session = patientSession();
    OpenPatientRecord *entry = session.activeEntry();
    if (!entry || !entry->Patient)
        return;
    clsPatient &patient = *entry->Patient;
    const QString chart = patient.Chart();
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
        Currency total = amountOf(financial, QStringLiteral("StmtDue"))
            + amountOf(financial, QStringLiteral("CurrentCoPay"));
        const QVariant collect = financial.value(QStringLiteral("CurrentPatientCollect"));
        if (!collect.isNull() && Vb::cDbl(collect) != 0)
            total += amountOf(financial, QStringLiteral("CurrentPatient"));
        if (total <= Currency())
            return;
        QString line = QLatin1String("Due: ") + Vb::format(total, QStringLiteral("Currency"));
        const QVariant pastDue = financial.value(QStringLiteral("PastDueDate"));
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
        write(QStringLiteral("NO APPOINTMENT SCHEDULED"));
        ++position;
    });

    ignoringErrors([&] {
        Db::Recordset rows = chartQuery(QStringLiteral("qryPatientLastVisit"), chart);
        QString visit = QStringLiteral("N/A");
        if (rows.hasCurrent()) {
            const QVariant date = rows.value(QStringLiteral("MaxOfDOS"));
            if (!date.isNull())
                visit = Vb::cStr(date);
        }
        write(QLatin1String("Last Treatment Visit:  ") + visit);
        ++position;
    });

    // Who referred or represents the patient.
    ignoringErrors([&] {
        if (patient.RefType() == 0) {
            Db::Recordset referrer
                = chartQuery(QStringLiteral("qryPatientPersonal"), patient.RefBy());
            if (referrer.hasCurrent())
                write(QLatin1String("Referred by:  ")
                    + textOf(referrer.value(QStringLiteral("First"))) + QLatin1Char(' ')
                    + textOf(referrer.value(QStringLiteral("Last"))));
        } else if (patient.RefType() == 1000) {
            Db::Recordset &attorneys = dataSession().gAttorneyRS;
            const QString id = patient.AttyID();
            if (attorneys.findFirst([&](const Db::Recordset &row) {
                    return row.value(QStringLiteral("ID")).toString() == id;
                }))
                write(QLatin1String("Represented by: ")
                    + textOf(attorneys.value(QStringLiteral("Name"))));
        }
    });

    PatientPanel *panel = session.patientPanel();
    ignoringErrors([&] {
        const QString text = lastPaymentText(QStringLiteral("Last Pat. Pymt:  "),
            QStringLiteral("qryPatientLastPatientPayment"), chart);
        if (panel)
            panel->cActPat(6)->setText(text);
    });
    ignoringErrors([&] {
        const QString text = lastPaymentText(QStringLiteral("Last Ins. Pymt:  "),
            QStringLiteral("qryPatientLastInsurancePayment"), chart);
        if (panel)
            panel->cActPat(7)->setText(text);
    });
}

void CarriersDisplay()
{
    PatientSession &session = patientSession();
    PatientPanel *panel = session.patientPanel();
    if (!panel)
        return;
    QListWidget *list = panel->cListActiveCarriers();
    ErrorTrap trap(ModuleName, QStringLiteral("CarriersDisplay"));
    if (!trap.run(10, [&] { list->clear(); }))
        return;
    Db::Recordset policies;
    if (!trap.run(20, [&] {
            const OpenPatientRecord *entry = session.activeEntry();
            if (!entry || !entry->Patient)
                throw ObjectNotSetError(ModuleName);
            // The active policies, primary first; an unranked one sorts first.
            policies
                = DataSession::publicDatabase(ModuleName)
                      .openRecordset(QStringLiteral("SELECT tp.\"CoPay\", tp.\"CoPayType\", "
                                                    "tp.\"ZOrder\", tp.\"InsTerDate\", "
                                                    "c.\"Company\", c.\"ID\" AS \"CarrierID\" "
                                                    "FROM \"tblThirdParty\" tp INNER JOIN "
                                                    "\"tblCarrier\" c ON tp.\"id\" = c.\"ID\" "
                                                    "WHERE tp.\"Chart\" = ? AND tp.\"Status\" = 1 "
                                                    "ORDER BY CASE WHEN tp.\"ZOrder\" IS NULL THEN "
                                                    "0 ELSE 1 END, tp.\"ZOrder\", "
                                                    "tp.\"RecordID\""),
                          Db::RecordsetType::Snapshot, { entry->Patient->Chart() });
        }))
        return;
    while (policies.hasCurrent()) {
        QString line;
        bool built = false;
        if (!trap.run(30, [&] {
                line = carrierLine(policies);
                built = true;
            }))
            return;
        if (built)
            list->addItem(line);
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
