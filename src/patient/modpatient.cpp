// SPDX-License-Identifier: GPL-2.0-or-later
#include "modpatient.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modappointmentpatient.h"
#include "core/modsgocommonfunctions.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "patient/automaticchart.h"
#include "patient/clspatient.h"
#include "patient/patienthost.h"
#include "patient/patientmessagealerts.h"
#include "patient/patientsession.h"
#include "patient/visitcountercheck.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/workspace.h"
#include "platform/error/objectnotset.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/vb/strings.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const QString CrLf = u"\r\n"_s;
const QString ModuleName = u"modPatient"_s;

Db::Database &publicDatabase()
{
    return DataSession::publicDatabase(ModuleName);
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : Vb::cStr(value);
}

void tellOpenFailure(const QString &chart, const SpinologError &error)
{
    MsgBox(
        operationFailedText(QLatin1String("Unable to open patient:  ") + chart + QLatin1Char('.'),
            error.number(), error.description()),
        MsgBoxStyle::Exclamation);
}

// Completion of an open: the panel, then the user's automatic windows.
void showOpenedPatient(bool openDefaultForms)
{
    RefreshPatientPanel();
    if (openDefaultForms)
        patientSession().host().OpenDefaultPatientForms();
}

// The status warning or the New Patient notice.
void warnAboutStatus(clsPatient &patient, const QString &chart)
{
    const QVariant status = patient.Personal().value(u"Status"_s);
    if (status.isNull())
        return;
    const QString text = status.toString();
    if (text == QLatin1String("New Patient")) {
        ErrorBeep();
        MsgBox(u"NOTICE:  This patient is noted as a \"New Patient\" in the General "
               "Information window.  Upon this patient's first visit, you should "
               "change this patient to a status of \"Active\"."_s,
            MsgBoxStyle::OKOnly);
        return;
    }
    if (text == QLatin1String("Active") || text == QLatin1String("PRN"))
        return;
    const QString type = textOf(patient.Personal().value(u"Type"_s));
    ErrorBeep();
    MsgBox(QLatin1String("Warning... ") + patient.FullName() + QLatin1String(" is not active.")
            + CrLf + QLatin1String("Status: ") + text + QLatin1String("  Chart: ") + chart
            + QLatin1String("  Type: ") + type,
        MsgBoxStyle::OKOnly);
}

// The diagnosis visit counter: a warning when it has run out or expired.
// Only the newest counter is evaluated, so only it is read.
void checkVisitCounter(clsPatient &patient, const QString &chart)
{
    Db::Recordset counters = publicDatabase().openRecordset(
        u"SELECT * FROM \"tblVisitCounter\" WHERE \"Chart\" = ? AND \"Type\" = 2 "
        "ORDER BY \"EnteredOn\" DESC, \"RecordID\" DESC LIMIT 1"_s,
        Db::RecordsetType::Snapshot, { chart });
    if (!counters.hasCurrent())
        return;
    PatientSession &session = patientSession();
    VisitCounterCheck &check = session.visitCounters();
    qint16 visitsRemaining = VisitCounterCheck::NotLimited;
    qint16 daysRemaining = VisitCounterCheck::NotLimited;
    Currency dollarsRemaining;
    bool warn = false;
    if (session.host().counterSource() != 0) {
        const bool inOrder
            = check.ProcessSOAPNotes(counters, visitsRemaining, daysRemaining, dollarsRemaining);
        warn = !inOrder && !(visitsRemaining > 0 && daysRemaining > 0);
    } else {
        bool usedUp = false;
        bool expired = false;
        bool chargeLimit = false;
        const bool inOrder = check.ProcessVisitStamp(counters, visitsRemaining, daysRemaining,
            dollarsRemaining, usedUp, expired, chargeLimit, QString(), true);
        warn = !inOrder && (usedUp || expired);
    }
    if (!warn)
        return;
    counters.moveFirst();
    VisitCounterWarning warning;
    warning.Name = patient.FullName();
    warning.Sex = patient.Sex();
    warning.CounterType = 2;
    const QVariant expires = counters.value(u"ExpiresOn"_s);
    warning.ExpirationDate = expires.isNull() ? u"N/A"_s : Vb::cStr(expires);
    warning.DaysRemaining = daysRemaining;
    const QVariant allowed = counters.value(u"VisitsAllowed"_s);
    warning.VisitsAllowed = allowed.isNull() ? 0 : Vb::cLng(allowed);
    warning.VisitsRemaining = visitsRemaining;
    warning.DateStamp = textOf(counters.value(u"EnteredOn"_s));
    check.ShowWarning(warning);
}

} // namespace

qint16 FindOpenPatient(const QString &Chart)
{
    const PatientSession *session = PatientSession::current();
    return session ? qint16(session->FindOpenPatient(Chart)) : qint16(-1);
}

bool OpenPatient(const QString &Chart, bool OpenDefaultForms)
{
    QString chart = Chart;
    return OpenPatient(chart, OpenDefaultForms);
}

bool OpenPatient(QString &Chart, bool OpenDefaultForms)
{
    WaitCursor wait;
    PatientSession &session = patientSession();
    Chart = Vb::trim(Chart);
    const QString chart = Chart;

    // The current patient: nothing to do.
    if (const OpenPatientRecord *current = session.activeEntry();
        current && current->Patient && current->Patient->Chart() == chart)
        return true;

    // An open patient becomes current again, without the opening checks.
    if (const int open = session.FindOpenPatient(chart); open >= 0) {
        session.setActivePatient(open);
        try {
            showOpenedPatient(OpenDefaultForms);
        } catch (const SpinologError &error) {
            tellOpenFailure(chart, error);
        }
        return true;
    }

    if (session.gOpenPatientCount() >= PatientSession::MaxOpenPatients) {
        ShowMessage(203, u"three"_s, QString());
        return false;
    }
    if (session.gOpenPatientCount() >= 2 && session.gNewPatientOpen() == 2) {
        ShowMessage(203, u"two"_s, u" and are entering a new patient"_s);
        return false;
    }

    // A new entry. Windows that show meanwhile may change the current index,
    // so the rest works on this entry's record.
    const OpenPatientRecord *before = session.activeEntry();
    const std::shared_ptr<clsPatient> previous = before ? before->Patient : nullptr;
    const auto patient = std::make_shared<clsPatient>();
    session.setActivePatient(session.appendEntry(patient));
    try {
        patient->setChart(chart);
        AppointmentNext(chart);
        RefreshPatientPanel();
    } catch (const SpinologError &error) {
        // A patient that could not be opened leaves no entry behind, and the
        // patient that was current before is current again.
        if (const int index = session.indexOfPatient(patient.get()); index >= 0)
            session.removeEntry(index);
        const int back = previous ? session.indexOfPatient(previous.get()) : -1;
        session.setActivePatient(back >= 0 ? back : session.gOpenPatientCount() - 1);
        try {
            RefreshPatientPanel();
        } catch (const SpinologError &) { }
        tellOpenFailure(chart, error);
        return false;
    }

    // The patient is open, current and shown; what follows cannot undo that.
    try {
        if (OpenDefaultForms)
            session.host().OpenDefaultPatientForms();
        warnAboutStatus(*patient, chart);
        PatientMessageAlerts &alerts = session.messageAlerts();
        alerts.setChart(chart);
        alerts.setFullName(patient->FullName());
        alerts.setUserID(session.host().userId());
        alerts.DisplayAlerts();
        if (const int index = session.indexOfPatient(patient.get()); index >= 0)
            session.gOpenPatients(index).OpenedAt = Clock::now();
        checkVisitCounter(*patient, chart);
    } catch (const SpinologError &error) {
        tellOpenFailure(chart, error);
    }
    return true;
}

void OpenPatientByChart(QString &Chart, std::optional<bool> OpenDefaultForms)
{
    // The menus' and the front desk's entry: an error leaves the table as it was.
    ignoringErrors([&] {
        const QString chart = Vb::trim(Chart);
        if (chart.isEmpty()) {
            MsgBox(u"Chart number is blank."_s, MsgBoxStyle::Exclamation);
            return;
        }
        // A prospective patient booked in the appointment book.
        if (HasDoubleStarPrefix(chart)) {
            ShowMessage(1400);
            return;
        }
        OpenPatient(Chart, OpenDefaultForms.value_or(true));
    });
}

bool ClosePatient()
{
    PatientSession &session = patientSession();
    const OpenPatientRecord *entry = session.activeEntry();
    if (!entry || !entry->Patient)
        return false;
    // Unloading windows runs other windows' handlers, which may change the
    // current index: the close stays with this patient.
    const std::shared_ptr<clsPatient> patient = entry->Patient;
    const QString chart = patient->Chart();

    PatientHost &host = session.host();
    if (!chart.isEmpty()) {
        const QList<LoadedWindow> windows = host.loadedWindows();
        for (auto window = windows.crbegin(); window != windows.crend(); ++window) {
            if (window->chart != chart || !window->window)
                continue;
            if (!host.unloadWindow(window->window)) {
                // A window that stays open keeps its patient open.
                session.setActivePatient(session.indexOfPatient(patient.get()));
                RefreshPatientPanel();
                return false;
            }
        }
    }

    if (const int index = session.indexOfPatient(patient.get()); index >= 0)
        session.removeEntry(index);
    session.setActivePatient(session.gOpenPatientCount() - 1);
    RefreshPatientPanel();
    return true;
}

bool CloseAllPatients()
{
    PatientSession &session = patientSession();
    while (session.gOpenPatientCount() > 0) {
        const int before = session.gOpenPatientCount();
        // With no current patient, ClosePatient does nothing and the loop
        // would end at once, leaving patients open and their windows' unsaved
        // changes unasked at shut-down. Closing all means the table ends
        // empty: the newest open patient becomes current and is closed.
        if (!session.activeEntry())
            session.setActivePatient(before - 1);
        ignoringErrors([] { ClosePatient(); });
        if (session.gOpenPatientCount() == before)
            break;
    }
    return session.gOpenPatientCount() == 0;
}

void NewPatient()
{
    PatientSession &session = patientSession();
    PatientHost &host = session.host();
    ErrorTrap trap(ModuleName, u"NewPatient"_s);
    trap.setMessage(u"Unable to display new patient window."_s);
    const auto ready = [&] { trap.run(60, [&] { host.SetStatusText(u"Ready"_s); }); };

    bool allowed = false;
    if (!trap.run(10, [&] { allowed = host.attendantAllowsNewPatient(); }) || !allowed) {
        ready();
        return;
    }
    if (!trap.run(20, [&] { host.SetStatusText(u"Opening window..."_s); })) {
        ready();
        return;
    }
    QPointer<QWidget> existing;
    if (!trap.run(30, [&] {
            const QList<LoadedWindow> windows = host.loadedWindows();
            for (const LoadedWindow &window : windows) {
                if (window.window && window.tag() == QLatin1String("NP")) {
                    existing = window.window;
                    break;
                }
            }
        })) {
        ready();
        return;
    }
    if (existing) {
        trap.run(40, [&] { host.showWindow(existing); });
    } else if (session.gOpenPatientCount() < PatientSession::MaxOpenPatients) {
        session.setNewPatientOpen(1);
        trap.run(40, [&] { host.showNewPatientWindow(); });
        // A window that did not load in new-patient mode must not leave the
        // mode waiting for the next General window.
        if (session.gNewPatientOpen() == 1)
            session.setNewPatientOpen(0);
    } else {
        trap.run(50, [&] { ShowMessage(203, u"three"_s, QString()); });
    }
    ready();
}

QString ValidateChartNumber(QString &Chart)
{
    QString result;
    try {
        Db::Database &db = publicDatabase();
        if (Chart != QLatin1String("Automatic")) {
            // Charts compare without regard to letter case: "ab-1" is on
            // file as "AB-1" (the table holds the same rule).
            Db::Recordset holder
                = db.openRecordset(u"SELECT \"Chart\", \"First\", \"Last\" FROM \"SG_DP\" "
                                   "WHERE lower(\"Chart\") = lower(?)"_s,
                    Db::RecordsetType::Snapshot, { Chart });
            if (!holder.hasCurrent()) {
                result = Chart;
            } else {
                ShowMessage(600, textOf(holder.value(u"Chart"_s)),
                    textOf(holder.value(u"First"_s)) + QLatin1Char(' ')
                        + textOf(holder.value(u"Last"_s)));
                Chart.clear();
            }
            return result;
        }
        const DataSession &data = dataSession();
        if (!data.gWorkspace)
            throw ObjectNotSetError(ModuleName);
        const QDate today = Clock::today();
        const std::optional<QString> chart = AutomaticChart::allocate(*data.gWorkspace, db, today);
        if (!chart) {
            MsgBox(QLatin1String("All automatic chart numbers of ") + QString::number(today.year())
                    + QLatin1String(" are in use.") + CrLf
                    + QLatin1String("Please enter the chart number for this patient."),
                MsgBoxStyle::Exclamation);
            Chart.clear();
            return result;
        }
        Chart = *chart;
        result = Chart;
    } catch (const SpinologError &error) {
        MsgBox(operationFailedText(
                   u"Unable to validate chart number."_s, error.number(), error.description()),
            MsgBoxStyle::Exclamation);
    }
    return result;
}

QUrl PatientMailtoUrl(const QString &address)
{
    // One plain address: a local part and a domain of letters, digits and
    // the usual marks; nothing that could add recipients or headers.
    static const QRegularExpression plain(
        u"^[A-Za-z0-9_+'-]+(\\.[A-Za-z0-9_+'-]+)*@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?"
        "(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)+$"_s);
    const QString trimmed = address.trimmed();
    if (trimmed.size() > 254 || !plain.match(trimmed).hasMatch())
        return QUrl();
    QUrl url;
    url.setScheme(u"mailto"_s);
    url.setPath(trimmed);
    return url;
}

void SendPatientEmail(const QString &Chart)
{
    // Mail is a convenience: a failure to start it is passed over.
    ignoringErrors([&] {
        QString address;
        try {
            Db::Recordset rows = publicDatabase().openRecordset(
                u"SELECT \"Email\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s,
                Db::RecordsetType::Snapshot, { Chart });
            if (rows.hasCurrent())
                address = textOf(rows.value(0)).trimmed();
        } catch (const SpinologError &) {
            address.clear();
        }
        if (address.isEmpty()) {
            MsgBox(u"There is no email address on file for this patient"_s, MsgBoxStyle::OKOnly,
                u"Tamberlinex"_s);
            return;
        }
        const QUrl url = PatientMailtoUrl(address);
        if (!url.isValid()) {
            MsgBox(QLatin1String("The email address on file for this patient is not valid:") + CrLf
                    + address,
                MsgBoxStyle::Exclamation);
            return;
        }
        QDesktopServices::openUrl(url);
    });
}
