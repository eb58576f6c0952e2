// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientsessiontable.h"

#include "patient/clspatient.h"
#include "patient/modpatient.h"
#include "patient/patientsession.h"
#include "platform/vb/strings.h"

#include <QWidget>

namespace {

// Answers the shell's questions about the open patients by forwarding them to whichever
// PatientSession is current at the time of the call; no session pointer is kept. Record reads and
// window writes go through entryAt, which turns a missing session or an index outside the table
// into nullptr, and the callers then return an empty value or do nothing. Only attach ties the
// object to one particular session, to relay its change signal.
PatientSession *session()
{
    return PatientSession::current();
}

// The open patient's record at the index; nullptr outside the table.
const OpenPatientRecord *entryAt(int index)
{
    PatientSession *patients = session();
    if (!patients || index < 0 || index >= patients->gOpenPatientCount())
        return nullptr;
    return &patients->gOpenPatients(index);
}

} // namespace

PatientSessionTable::PatientSessionTable(QObject *parent)
    : OpenPatients(parent)
{ }

PatientSessionTable::~PatientSessionTable() = default;

void PatientSessionTable::attach(PatientSession *patients)
{
    // Dropping the earlier connection first keeps a second attach from relaying changes twice or
    // from a session already let go. Before the first attach the connection is empty and this does
    // nothing.
    disconnect(m_changed);
    if (patients)
        m_changed = connect(
            patients, &PatientSession::patientsChanged, this, &OpenPatients::patientsChanged);
}

int PatientSessionTable::gOpenPatientCount() const
{
    return session() ? session()->gOpenPatientCount() : 0;
}

int PatientSessionTable::gActivePatient() const
{
    // -1 lies outside the table, so entryAt rejects it like any other bad index.
    return session() ? session()->gActivePatient() : -1;
}

void PatientSessionTable::setActivePatient(int index)
{
    if (session())
        session()->setActivePatient(index);
}

int PatientSessionTable::FindOpenPatient(const QString &chart) const
{
    // The leading :: is needed: without it the name would find this member and call itself without
    // end.
    return session() ? ::FindOpenPatient(chart) : -1;
}

QString PatientSessionTable::Chart(int index) const
{
    const OpenPatientRecord *entry = entryAt(index);
    return entry && entry->Patient ? entry->Patient->Chart() : QString();
}

QString PatientSessionTable::FullName(int index) const
{
    const OpenPatientRecord *entry = entryAt(index);
    return entry && entry->Patient ? entry->Patient->FullName() : QString();
}

QDateTime PatientSessionTable::OpenedAt(int index) const
{
    const OpenPatientRecord *entry = entryAt(index);
    return entry ? entry->OpenedAt : QDateTime();
}

void PatientSessionTable::setSOAPNotesWindow(int index, QWidget *window)
{
    // entryAt gives a const record, so it serves only as the check; the write goes through the
    // session's own accessor.
    if (entryAt(index))
        session()->gOpenPatients(index).SOAPNotesWindow = window;
}

void PatientSessionTable::setSubjectiveWindow(int index, QWidget *window)
{
    if (entryAt(index))
        session()->gOpenPatients(index).SubjectiveWindow = window;
}

void PatientSessionTable::resetTable()
{
    if (session())
        session()->resetTable();
}

bool PatientSessionTable::OpenPatientByChart(const QString &chart, bool autoOpen)
{
    if (!session())
        return false;
    QString asked = chart;
    ::OpenPatientByChart(asked, autoOpen);
    // Success is worked out afterwards: the chart must be in the table and be the active patient.
    // The test for index >= 0 keeps a not-found -1 from matching an active index of -1.
    const int index = ::FindOpenPatient(Vb::trim(asked));
    return index >= 0 && index == session()->gActivePatient();
}

void PatientSessionTable::NewPatient()
{
    if (session())
        ::NewPatient();
}

void PatientSessionTable::ClosePatient(bool)
{
    if (session())
        ::ClosePatient();
}

bool PatientSessionTable::CloseAllPatients()
{
    // Without a session there is nothing to close, which counts as success.
    return !session() || ::CloseAllPatients();
}
