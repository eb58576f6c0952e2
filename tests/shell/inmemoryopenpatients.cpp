// SPDX-License-Identifier: GPL-2.0-or-later
#include "inmemoryopenpatients.h"

#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "patient/patientwindow.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "shell/attendantserver.h"
#include "shell/clsspinolog.h"
#include "shell/modpatientspinolog.h"
#include "shell/shellsession.h"
#include "shell/statbar.h"

using namespace Qt::StringLiterals;

namespace {

// The patient's name from the patients table: first name, middle initial
// with a full stop, last name.
std::optional<QString> nameFromDatabase(const QString &chart)
{
    DataSession *data = DataSession::current();
    if (!data || !data->gPublicDB)
        return std::nullopt;
    Db::QueryDef query = data->gPublicDB->queryDef(u"qryPatientPersonal"_s);
    query.setParameter(u"Chart"_s, chart);
    Db::Recordset row = query.openRecordset(Db::RecordsetType::Snapshot);
    // An empty result means the chart is unknown. The caller gets nullopt, which stays distinct
    // from a patient whose name happens to be blank.
    if (row.eof())
        return std::nullopt;
    return BuildFullName(
        row.value(u"Last"_s), row.value(u"First"_s), row.value(u"MI"_s), QVariant(), QVariant());
}

} // namespace

InMemoryOpenPatients::InMemoryOpenPatients(QObject *parent)
    : OpenPatientTable(parent)
{ }

InMemoryOpenPatients::~InMemoryOpenPatients() = default;

std::optional<QString> InMemoryOpenPatients::lookUp(const QString &chart) const
{
    // A lookup given by a test replaces the database entirely: when it answers nullopt, the
    // patients table is not tried as well.
    return m_lookup ? m_lookup(chart) : nameFromDatabase(chart);
}

void InMemoryOpenPatients::setActivePatient(int index)
{
    // Choosing the row that is already active emits nothing. An index out of range, -1 included,
    // leaves the active row as it is, so this method cannot be used to make no patient active.
    if (!valid(index) || index == m_active)
        return;
    m_active = index;
    Q_EMIT patientsChanged();
}

// The match is exact, so case and surrounding blanks count. The -1 for a chart that is not open
// fails valid(), so the result can go straight into the accessors, which then return empty values.
int InMemoryOpenPatients::FindOpenPatient(const QString &chart) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).chart == chart)
            return i;
    }
    return -1;
}

QString InMemoryOpenPatients::Chart(int index) const
{
    return valid(index) ? m_entries.at(index).chart : QString();
}

QString InMemoryOpenPatients::FullName(int index) const
{
    return valid(index) ? m_entries.at(index).fullName : QString();
}

QDateTime InMemoryOpenPatients::OpenedAt(int index) const
{
    return valid(index) ? m_entries.at(index).openedAt : QDateTime();
}

void InMemoryOpenPatients::setSOAPNotesWindow(int index, QWidget *window)
{
    // The entry holds the window through a QPointer: the table does not own it, and the pointer
    // turns null when the window is destroyed.
    if (valid(index))
        m_entries[index].soapNotesWindow = window;
}

void InMemoryOpenPatients::setSubjectiveWindow(int index, QWidget *window)
{
    if (valid(index))
        m_entries[index].subjectiveWindow = window;
}

void InMemoryOpenPatients::setNextAppointment(int index, const QDateTime &when)
{
    if (valid(index))
        m_entries[index].nextAppointment = when;
}

void InMemoryOpenPatients::resetTable()
{
    // The rows are dropped without closing the patients' windows; CloseAllPatients is the way that
    // closes them first.
    m_entries.clear();
    m_active = -1;
    Q_EMIT patientsChanged();
}

bool InMemoryOpenPatients::OpenPatientByChart(const QString &chart, bool autoOpen)
{
    if (chart.trimmed().isEmpty()) {
        MsgBox(u"Chart number is blank."_s, MsgBoxStyle::Exclamation);
        return false;
    }
    if (chart.startsWith(QLatin1String("**"))) {
        ShowMessage(1400);
        return false;
    }
    return OpenPatient(chart.trimmed(), autoOpen);
}

bool InMemoryOpenPatients::OpenPatient(const QString &chart, bool autoOpen)
{
    const int open = FindOpenPatient(chart);
    // Looked up before the limit is checked, so a patient who is already open can be made active
    // even when the table is full. This path opens no default forms, whatever autoOpen says.
    if (open >= 0) {
        setActivePatient(open);
        return true;
    }
    if (m_entries.size() >= MaxOpenPatients) {
        ShowMessage(203, u"three"_s);
        return false;
    }
    // The name is fetched before the table is touched, so an unknown chart leaves both the rows
    // and the active patient unchanged.
    const std::optional<QString> name = lookUp(chart);
    if (!name) {
        MsgBox(u"Chart number %1 was not found."_s.arg(chart), MsgBoxStyle::Exclamation);
        return false;
    }
    Entry entry;
    entry.chart = chart;
    entry.fullName = *name;
    entry.openedAt = Clock::now();
    m_entries.append(entry);
    // Set directly and not through setActivePatient, so that adding and activating raise one
    // signal together. With two patients open, the new one gets index 2.
    m_active = int(m_entries.size()) - 1;
    Q_EMIT patientsChanged();
    if (autoOpen)
        OpenDefaultPatientForms();
    return true;
}

void InMemoryOpenPatients::NewPatient()
{
    ShellSession *shell = ShellSession::current();
    AttendantServer *attendant
        = shell && shell->hasSpinolog() ? shell->gSpinolog().Attendant() : nullptr;
    if (!attendant || !attendant->AllowNewPatient())
        return;
    SetStatusText(u"Opening window..."_s);
    // A new-patient window that is already open comes forward even when the table is full; the
    // limit only stops a new one from being made.
    if (QWidget *open = FindTaggedWindow(u"NP"_s)) {
        BringWindowToFront(open);
    } else if (m_entries.size() < MaxOpenPatients) {
        OpenNewPatientWindow();
    } else {
        ShowMessage(203, u"three"_s);
    }
    SetStatusText(u"Ready"_s);
}

bool InMemoryOpenPatients::ClosePatient()
{
    if (!valid(m_active))
        return false;
    // The chart is kept, not the index, because rows may move or go while the windows close. The
    // row is searched for again afterwards.
    const QString chart = m_entries.at(m_active).chart;
    // A window that stays open keeps its patient open.
    if (!ClosePatientWindows(chart))
        return false;
    const int index = FindOpenPatient(chart);
    if (index >= 0)
        m_entries.removeAt(index);
    // The last remaining row becomes active, whichever was closed: closing row 0 of three leaves
    // rows 0 and 1, with 1 active.
    m_active = m_entries.isEmpty() ? -1 : int(m_entries.size()) - 1;
    Q_EMIT patientsChanged();
    return index >= 0;
}

bool InMemoryOpenPatients::CloseAllPatients()
{
    // Each round closes one; a round that cannot close any ends the loop.
    while (!m_entries.isEmpty()) {
        const int before = int(m_entries.size());
        if (!valid(m_active))
            m_active = 0;
        ClosePatient();
        // The count decides, not the result of ClosePatient, which is also false when the row had
        // already gone by the time it was looked up again.
        if (m_entries.size() >= before)
            break;
    }
    return m_entries.isEmpty();
}
