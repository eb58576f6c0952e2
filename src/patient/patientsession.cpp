// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientsession.h"

#include "core/coresession.h"
#include "patient/clspatient.h"
#include "patient/modpatient.h"
#include "patient/patienthost.h"
#include "patient/patientmessagealerts.h"
#include "patient/patientpanel.h"
#include "patient/visitcountercheck.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Set by the constructor and cleared by the destructor; it does not own the session.
PatientSession *g_current = nullptr;

} // namespace

// The quiet services are made before anything else, so host(), visitCounters() and messageAlerts()
// can return a reference even when no real service has been set.
PatientSession::PatientSession(QObject *parent)
    : OpenPatientTable(parent)
    , m_quietHost(std::make_unique<PatientHost>())
    , m_quietCounters(std::make_unique<VisitCounterCheck>())
    , m_quietAlerts(std::make_unique<PatientMessageAlerts>())
{
    Q_ASSERT(!g_current);
    g_current = this;
    if (CoreSession *core = CoreSession::current(); core && !core->openPatientTable())
        core->setOpenPatientTable(this);
    // The shared catalogues follow the attendant's right, asked of the host.
    if (CoreSession *core = CoreSession::current();
        core && !core->controlServices.allowsCustomize) {
        // The host is looked up at each call, so one set later with setHost is asked too. The
        // lambda holds this session's address, which is why the destructor has to take it away.
        core->controlServices.allowsCustomize
            = [this] { return host().attendantAllowsCustomize(); };
        // Remembers that the right came from this session, so that the destructor does not clear
        // one set by someone else.
        m_givesCustomizeRight = true;
    }
}

PatientSession::~PatientSession()
{
    // Another table may be registered; only this session's own registration is withdrawn.
    if (CoreSession *core = CoreSession::current(); core && core->openPatientTable() == this)
        core->setOpenPatientTable(nullptr);
    if (CoreSession *core = CoreSession::current(); core && m_givesCustomizeRight)
        core->controlServices.allowsCustomize = {};
    // Members are destroyed in reverse order of declaration, which would leave the records until
    // after the quiet services. Cleared here, they go while those services still exist and
    // current() still finds the session.
    m_entries.clear();
    if (g_current == this)
        g_current = nullptr;
}

PatientSession *PatientSession::current()
{
    return g_current;
}

QString PatientSession::currentUserId()
{
    return g_current ? g_current->host().userName() : QString();
}

PatientSession &patientSession()
{
    // The check is gone in builds without assertions, so code that may run outside a session tests
    // PatientSession::current() first.
    Q_ASSERT(g_current);
    return *g_current;
}

void PatientSession::setActivePatient(int index)
{
    // With two entries open, 1 is kept, while 2 or -5 becomes -1.
    m_active = index >= 0 && index < m_entries.size() ? qint16(index) : qint16(-1);
}

// The reference points into the list, so it must not be kept across appendEntry, removeEntry or
// resetTable.
OpenPatientRecord &PatientSession::gOpenPatients(int index)
{
    if (index < 0 || index >= m_entries.size())
        throw SpinologError(9, u"Subscript out of range"_s, u"modPatient"_s);
    return m_entries[index];
}

const OpenPatientRecord &PatientSession::gOpenPatients(int index) const
{
    if (index < 0 || index >= m_entries.size())
        throw SpinologError(9, u"Subscript out of range"_s, u"modPatient"_s);
    return m_entries[index];
}

OpenPatientRecord *PatientSession::activeEntry()
{
    if (m_active < 0 || m_active >= m_entries.size())
        return nullptr;
    return &m_entries[m_active];
}

// The comparison is exact, case and spaces included, so callers trim the chart beforehand. Entries
// without a record are skipped.
int PatientSession::FindOpenPatient(const QString &chart) const
{
    for (int index = 0; index < m_entries.size(); ++index) {
        const clsPatient *patient = m_entries.at(index).Patient.get();
        if (patient && patient->Chart() == chart)
            return index;
    }
    return -1;
}

void PatientSession::setNextAppointment(int index, const QDateTime &when)
{
    // An index outside the table is passed over silently, unlike in gOpenPatients, which throws.
    if (index >= 0 && index < m_entries.size())
        m_entries[index].NextAppointment = when;
}

// The lookup that does not throw: callers get nullptr outside the table and answer with an empty
// value or do nothing.
const OpenPatientRecord *PatientSession::entryAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? &m_entries.at(index) : nullptr;
}

QString PatientSession::Chart(int index) const
{
    const OpenPatientRecord *entry = entryAt(index);
    return entry && entry->Patient ? entry->Patient->Chart() : QString();
}

QString PatientSession::FullName(int index) const
{
    const OpenPatientRecord *entry = entryAt(index);
    return entry && entry->Patient ? entry->Patient->FullName() : QString();
}

QDateTime PatientSession::OpenedAt(int index) const
{
    const OpenPatientRecord *entry = entryAt(index);
    return entry ? entry->OpenedAt : QDateTime();
}

void PatientSession::setSOAPNotesWindow(int index, QWidget *window)
{
    if (entryAt(index))
        m_entries[index].SOAPNotesWindow = window;
}

void PatientSession::setSubjectiveWindow(int index, QWidget *window)
{
    if (entryAt(index))
        m_entries[index].SubjectiveWindow = window;
}

// Throws error 9 outside the table. The new state is stored before the signal goes out, so a slot
// that reads the entry sees it; setting the same state again sends no signal.
void PatientSession::setCheckOutState(int index, CheckOut state)
{
    OpenPatientRecord &entry = gOpenPatients(index);
    if (entry.m_checkOutState == state)
        return;
    entry.m_checkOutState = state;
    Q_EMIT checkOutChanged(Chart(index), state);
}

// The entry is checked first, so an index outside the table does not reach the throwing lookup.
// Saving the note a second time sends no signal, as the state is already NoteSaved.
void PatientSession::noteSaved(int index)
{
    const OpenPatientRecord *entry = entryAt(index);
    if (entry && entry->CheckOutState() != CheckOut::None)
        setCheckOutState(index, CheckOut::NoteSaved);
}

// Compares the record's address, not its chart, so two records with the same chart are told apart.
int PatientSession::indexOfPatient(const clsPatient *patient) const
{
    for (int index = 0; index < m_entries.size(); ++index) {
        if (m_entries.at(index).Patient.get() == patient)
            return index;
    }
    return -1;
}

int PatientSession::appendEntry(std::shared_ptr<clsPatient> patient)
{
    OpenPatientRecord entry;
    entry.Patient = std::move(patient);
    m_entries.append(std::move(entry));
    return int(m_entries.size()) - 1;
}

void PatientSession::removeEntry(int index)
{
    if (index < 0 || index >= m_entries.size())
        throw SpinologError(9, u"Subscript out of range"_s, u"modPatient"_s);
    m_entries.removeAt(index);
    if (m_entries.isEmpty())
        m_entries.squeeze();
    // Keeps the current index inside the shorter table: with entry 2 of three current, removing
    // one gives 1, and removing the only entry gives -1.
    if (m_active >= m_entries.size())
        m_active = qint16(m_entries.size() - 1);
}

// Sends no signal; whoever shows the table has to be refreshed separately.
void PatientSession::resetTable()
{
    m_entries.clear();
    m_entries.squeeze();
    m_active = -1;
    m_newPatientOpen = 0;
}

bool PatientSession::OpenPatientByChart(const QString &chart, bool autoOpen)
{
    // The free function works on a copy, and that copy, trimmed, is what is looked up afterwards.
    // Success is read from the table: the patient must be both open and current. The leading ::
    // matters here and in the wrappers below, since without it each member would call itself.
    QString asked = chart;
    ::OpenPatientByChart(asked, autoOpen);
    const int index = FindOpenPatient(Vb::trim(asked));
    return index >= 0 && index == m_active;
}

void PatientSession::NewPatient()
{
    ::NewPatient();
}

bool PatientSession::ClosePatient()
{
    return ::ClosePatient();
}

bool PatientSession::CloseAllPatients()
{
    return ::CloseAllPatients();
}

void PatientSession::setHost(PatientHost *host)
{
    m_host = host;
}

PatientHost &PatientSession::host() const
{
    // Chosen at each call, so a host set or withdrawn takes effect at once. A host must be
    // withdrawn with nullptr before it is destroyed, as the session keeps only a plain pointer;
    // the same holds for the counters and the alerts.
    return m_host ? *m_host : *m_quietHost;
}

void PatientSession::setVisitCounterCheck(VisitCounterCheck *check)
{
    m_counters = check;
}

VisitCounterCheck &PatientSession::visitCounters() const
{
    return m_counters ? *m_counters : *m_quietCounters;
}

void PatientSession::setMessageAlerts(PatientMessageAlerts *alerts)
{
    m_alerts = alerts;
}

PatientMessageAlerts &PatientSession::messageAlerts() const
{
    return m_alerts ? *m_alerts : *m_quietAlerts;
}

void PatientSession::setPatientPanel(PatientPanel *panel)
{
    // Held in a QPointer, so it turns to nullptr by itself when the panel is destroyed.
    m_panel = panel;
}

PatientPanel *PatientSession::patientPanel() const
{
    return m_panel;
}

void PatientSession::playAlarm()
{
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(u"Alarm.wav"_s);
    // Comes before the file check, so a player that was set receives the path even where no such
    // file exists.
    if (m_alarmPlayer) {
        m_alarmPlayer(file);
        return;
    }
    // Silent where the file or a sound device is missing.
    if (!QFileInfo::exists(file))
        return;
    // The effect is made on the first alarm and kept, which works because the path does not
    // change. If no audio module loads, nothing is kept and the next alarm tries again.
    if (!m_alarm) {
        const AudioModule *audio = AudioModule::load(nullptr);
        if (!audio)
            return;
        m_alarm = audio->effect(file);
    }
    m_alarm->play();
}
