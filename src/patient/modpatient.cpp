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
#include "patient/patientopening.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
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

// Completion of an open: the panel, then the user's automatic windows.
void showOpenedPatient(bool openDefaultForms)
{
    RefreshPatientPanel();
    if (openDefaultForms)
        patientSession().host().OpenDefaultPatientForms();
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
            PatientOpening::tellFailure(chart, error);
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

    // A patient not open yet: the opening steps.
    return PatientOpening(session, chart).run(OpenDefaultForms);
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
        Db::Database &db = DataSession::publicDatabase(ModuleName);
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
                ShowMessage(600, Db::cStrTextOf(holder.value(u"Chart"_s)),
                    Db::cStrTextOf(holder.value(u"First"_s)) + QLatin1Char(' ')
                        + Db::cStrTextOf(holder.value(u"Last"_s)));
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
            Db::Recordset rows
                = DataSession::publicDatabase(ModuleName)
                      .openRecordset(u"SELECT \"Email\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s,
                          Db::RecordsetType::Snapshot, { Chart });
            if (rows.hasCurrent())
                address = Db::cStrTextOf(rows.value(0)).trimmed();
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
