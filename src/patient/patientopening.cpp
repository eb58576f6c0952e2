// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientopening.h"

#include "core/datasession.h"
#include "core/modappointmentpatient.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "patient/clspatient.h"
#include "patient/diagnosiscounterrows.h"
#include "patient/modpatient.h"
#include "patient/patienthost.h"
#include "patient/patientmessagealerts.h"
#include "patient/patientsession.h"
#include "patient/visitcountercheck.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"

using namespace Qt::StringLiterals;

namespace {

// Opens one patient in two stages around an entry in the session's open-patient table. First the
// entry is added and made active, then the record and next appointment are read and the panel
// refreshed; a failure here takes the entry out again and returns to the patient active before.
// After that the patient stays open, and the default windows, status warning, message alerts,
// opening time and visit counter follow in that order. The patient object's address identifies the
// entry throughout, since its index can change.
const QString CrLf = u"\r\n"_s;

} // namespace

PatientOpening::PatientOpening(PatientSession &session, const QString &chart)
    : m_session(session)
    , m_chart(chart)
    , m_patient(std::make_shared<clsPatient>())
{ }

PatientOpening::~PatientOpening() = default;

void PatientOpening::tellFailure(const QString &chart, const SpinologError &error)
{
    MsgBox(
        operationFailedText(QLatin1String("Unable to open patient:  ") + chart + QLatin1Char('.'),
            error.number(), error.description()),
        MsgBoxStyle::Exclamation);
}

// True means the patient is open, even if a later step failed and the user was told so. False
// means the entry has been removed again.
bool PatientOpening::run(bool openDefaultForms)
{
    addEntry();
    try {
        readRecord();
        readNextAppointment();
        RefreshPatientPanel();
    } catch (const SpinologError &error) {
        dropEntry();
        tellFailure(m_chart, error);
        return false;
    }

    // The patient is open, current and shown; what follows cannot undo that.
    try {
        // These steps share one try block, so the first failure skips those after it: if the
        // alerts fail, the entry gets no opening time and the counter is not checked.
        openDefaultWindows(openDefaultForms);
        warnAboutStatus();
        showMessageAlerts();
        stampOpenedAt();
        checkVisitCounter();
    } catch (const SpinologError &error) {
        tellFailure(m_chart, error);
    }
    return true;
}

void PatientOpening::addEntry()
{
    // Read before the new entry becomes active, or it would name the new patient. The patient is
    // kept rather than an index, because removing entries moves the indexes.
    const OpenPatientRecord *before = m_session.activeEntry();
    m_previous = before ? before->Patient : nullptr;
    m_session.setActivePatient(m_session.appendEntry(m_patient));
}

void PatientOpening::readRecord()
{
    m_patient->setChart(m_chart);
}

void PatientOpening::readNextAppointment()
{
    AppointmentNext(m_chart);
}

void PatientOpening::dropEntry()
{
    if (const int index = m_session.indexOfPatient(m_patient.get()); index >= 0)
        m_session.removeEntry(index);
    // Falls back to the last entry when the earlier patient is no longer open: with 3 entries
    // left, index 2 becomes active. With none left, 0 - 1 gives -1, no active patient.
    const int back = m_previous ? m_session.indexOfPatient(m_previous.get()) : -1;
    m_session.setActivePatient(back >= 0 ? back : m_session.gOpenPatientCount() - 1);
    try {
        RefreshPatientPanel();
    } catch (const SpinologError &) {
        // The failure that ended the open is the one the user is told.
    }
}

void PatientOpening::openDefaultWindows(bool openDefaultForms)
{
    if (openDefaultForms)
        m_session.host().OpenDefaultPatientForms();
}

void PatientOpening::warnAboutStatus()
{
    const QVariant status = m_patient->Personal().value(u"Status"_s);
    // A record without a status gives no warning, whereas an empty text falls through to the "not
    // active" message.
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
    // The comparison is exact, so "active" in lower case would still be reported as not active.
    if (text == QLatin1String("Active") || text == QLatin1String("PRN"))
        return;
    const QString type = Db::cStrTextOf(m_patient->Personal().value(u"Type"_s));
    ErrorBeep();
    MsgBox(QLatin1String("Warning... ") + m_patient->FullName() + QLatin1String(" is not active.")
            + CrLf + QLatin1String("Status: ") + text + QLatin1String("  Chart: ") + m_chart
            + QLatin1String("  Type: ") + type,
        MsgBoxStyle::OKOnly);
}

void PatientOpening::showMessageAlerts()
{
    PatientMessageAlerts &alerts = m_session.messageAlerts();
    // The chart, name and user have to be set before the display call, which takes no arguments.
    alerts.setChart(m_chart);
    alerts.setFullName(m_patient->FullName());
    alerts.setUserID(m_session.host().userId());
    alerts.DisplayAlerts();
}

void PatientOpening::stampOpenedAt()
{
    // Looked up again, because windows and messages have run since the entry was added; if the
    // entry is gone, nothing is stamped.
    if (const int index = m_session.indexOfPatient(m_patient.get()); index >= 0)
        m_session.gOpenPatients(index).OpenedAt = Clock::now();
}

void PatientOpening::checkVisitCounter()
{
    // Only the newest counter is evaluated, so only it is read.
    Db::Recordset counters
        = DiagnosisCounterRows::newest(DataSession::publicDatabase(u"modPatient"_s), m_chart);
    if (!counters.hasCurrent())
        return;
    VisitCounterCheck &check = m_session.visitCounters();
    qint16 visitsRemaining = VisitCounterCheck::NotLimited;
    qint16 daysRemaining = VisitCounterCheck::NotLimited;
    Currency dollarsRemaining;
    bool warn = false;
    if (m_session.host().counterSource() != 0) {
        const bool inOrder
            = check.ProcessSOAPNotes(counters, visitsRemaining, daysRemaining, dollarsRemaining);
        // A counter that is not in order still gives no warning while both visits and days remain:
        // 3 visits and 10 days stay quiet, 3 visits and 0 days warn.
        warn = !inOrder && !(visitsRemaining > 0 && daysRemaining > 0);
    } else {
        // Most counters have visits to spare: when the period cannot hold
        // enough visits to use the counter up, no warning can come of it and
        // the history is not counted.
        if (check.SurelyInOrderByVisitStamp(counters))
            return;
        bool usedUp = false;
        bool expired = false;
        bool chargeLimit = false;
        const bool inOrder = check.ProcessVisitStamp(counters, visitsRemaining, daysRemaining,
            dollarsRemaining, usedUp, expired, chargeLimit, QString(), true);
        // Reaching only the charge limit gives no warning here; the visits must be used up or the
        // period expired.
        warn = !inOrder && (usedUp || expired);
    }
    if (!warn)
        return;
    // The checks were handed this same record set and may have moved its position, so it goes back
    // to the first row before the fields are read.
    counters.moveFirst();
    VisitCounterWarning warning;
    warning.Name = m_patient->FullName();
    warning.Sex = m_patient->Sex();
    warning.CounterType = 2;
    const QVariant expires = counters.value(u"ExpiresOn"_s);
    warning.ExpirationDate = expires.isNull() ? u"N/A"_s : Vb::cStr(expires);
    warning.DaysRemaining = daysRemaining;
    const QVariant allowed = counters.value(u"VisitsAllowed"_s);
    warning.VisitsAllowed = allowed.isNull() ? 0 : Vb::cLng(allowed);
    warning.VisitsRemaining = visitsRemaining;
    warning.DateStamp = Db::cStrTextOf(counters.value(u"EnteredOn"_s));
    check.ShowWarning(warning);
}
