// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "schedule/frmfrontdesk.h"

using namespace Qt::StringLiterals;

// Stands in for the program around the front desk window and fills the database that the window
// works on. The fake host writes the requests to show something into a text log, and its working
// date falls back to the test clock's today when no valid date is set. The session creates the
// host first and hands it over when desk() first builds the window, keeping a plain pointer for
// the tests. Its add methods insert patients, appointments and check-ins, and its query helpers
// read results back.
QDate FakeFrontDeskHost::workingDate() const
{
    return date.isValid() ? date : Clock::today();
}

void FakeFrontDeskHost::showPatientForm(const QString &key, const QString &chart)
{
    log.append(u"form "_s + key + u' ' + chart);
}

void FakeFrontDeskHost::showAppointmentWindow()
{
    log.append(u"appointment book"_s);
}

void FakeFrontDeskHost::showAppointmentResolution(qint32 recordId)
{
    log.append(u"resolution %1"_s.arg(recordId));
}

void FakeFrontDeskHost::showStatusMessage(const QString &text)
{
    log.append(u"status "_s + text);
}

// Returns the earlier state, so that a caller can put it back after nested work.
bool FakeFrontDeskHost::setWorking(bool isWorking)
{
    const bool was = busy;
    busy = isWorking;
    return was;
}

FrontDeskTestSession::FrontDeskTestSession(bool demo)
    : m_clock(noon())
    , m_patients(demo)
    , m_pendingHost(std::make_unique<FakeFrontDeskHost>())
{
    // Taken before desk() moves the host into the window, after which m_pendingHost is empty.
    m_host = m_pendingHost.get();
}

FrontDeskTestSession::~FrontDeskTestSession()
{
    // The window goes first, while the patient session and the clock still exist.
    m_desk.reset();
}

frmFrontDesk &FrontDeskTestSession::desk()
{
    // Built on first use; later calls return the same window.
    if (!m_desk)
        m_desk = std::make_unique<frmFrontDesk>(std::move(m_pendingHost));
    return *m_desk;
}

// The keys of `more` are put into the SQL as quoted column names, so they must be real columns of
// SG_DP; the values are bound. Column and value are added in the same step to stay paired.
void FrontDeskTestSession::addPatient(const QString &chart, const QString &last,
    const QString &first, const QString &status, const QVariantMap &more)
{
    QStringList columns { u"\"Chart\""_s, u"\"Last\""_s, u"\"First\""_s, u"\"Status\""_s };
    QVariantList values { chart, last, first, status };
    for (auto it = more.cbegin(); it != more.cend(); ++it) {
        columns.append(u'"' + it.key() + u'"');
        values.append(it.value());
    }
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks.append(u"?"_s);
    db().execute(
        u"INSERT INTO \"SG_DP\" (%1) VALUES (%2)"_s.arg(columns.join(u", "), marks.join(u", ")),
        values);
}

// The rows come in near pairs that show up careless searches. As a LIKE pattern, "50%" would also
// find "500", "a_b" would find "axb", and "1_3456789" would find "123456789". Others bring an
// apostrophe, letters outside ASCII, and two charts that differ only in the year.
void FrontDeskTestSession::addSearchPatients()
{
    addPatient(u"T-1"_s, u"Zed"_s, u"Alma"_s, u"Active"_s,
        { { u"HPhone"_s, u"5551234"_s }, { u"SSN"_s, u"111223333"_s } });
    addPatient(u"T-2"_s, u"Zedd"_s, u"Bert"_s, u"Inactive"_s, { { u"HPhone"_s, u"3334444"_s } });
    addPatient(u"T-3"_s, u"O'Brien"_s, u"Pat"_s, u"Active"_s, { { u"SSN"_s, u"123456789"_s } });
    addPatient(u"T-4"_s, u"50%"_s, u"Off"_s, u"Active"_s);
    addPatient(u"T-5"_s, u"a_b"_s, u"C"_s, u"Active"_s, { { u"XRay"_s, u"XR9"_s } });
    addPatient(u"T-6"_s, u"Zeddo"_s, u"Cy"_s, u"PRN"_s, { { u"HPhone"_s, u"2125550000"_s } });
    addPatient(u"T-7"_s, u"Zedmore"_s, u"Di"_s, u"New Patient"_s, { { u"SSN"_s, u"1_3456789"_s } });
    addPatient(u"T-8"_s, u"axb"_s, u"E"_s, u"Active"_s);
    addPatient(u"T-9"_s, u"500"_s, u"F"_s, u"Active"_s);
    addPatient(u"T-10"_s, u"Ńguyễn-Ōkafor"_s, u"Ée"_s, u"Active"_s);
    addPatient(u"2019-00012"_s, u"Twelve"_s, u"Old"_s, u"Active"_s);
    addPatient(u"2026-00012"_s, u"Twelve"_s, u"New"_s, u"Inactive"_s);
}

qint32 FrontDeskTestSession::addAppointment(const QString &chart, const QString &name,
    const QDateTime &apt, const QVariant &provider, int status)
{
    db().execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", "
                 "\"Slot\", \"Provider\", \"Status\") VALUES (?, ?, ?, 1, ?, ?)"_s,
        { chart, name, apt, provider, status });
    // Takes the highest RecordID as the new row's, which holds as long as ids rise and nobody else
    // inserts in between.
    return value(u"SELECT MAX(\"RecordID\") FROM \"tblAppointment\""_s).toInt();
}

// The chart also serves as the name. The patient arrives 10 minutes before the clock's now for a
// time 15 minutes before it: at 12:00 that is 11:50 for 11:45, five minutes late.
qint32 FrontDeskTestSession::addCheckIn(const QString &chart, const QVariant &state,
    const QVariant &pendingCommit, qint32 aptId, const QString &provider)
{
    db().execute(u"INSERT INTO \"tblCheckIn\" (\"Chart\", \"Name\", \"CheckIn\", "
                 "\"AptID\", \"Scheduled\", \"Provider\", \"State\", "
                 "\"bQZPendingCommit\", \"ReplicationModified\") "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        { chart, chart, Clock::now().addSecs(-600), aptId, Clock::now().addSecs(-900), provider,
            state, pendingCommit, Clock::now().addSecs(-600) });
    return value(u"SELECT MAX(\"RecordID\") FROM \"tblCheckIn\""_s).toInt();
}

// Gives the first column of the first row, or Null without a row, which count() turns into 0.
QVariant FrontDeskTestSession::value(const QString &sql, const QVariantList &values)
{
    Db::Recordset rows = db().openRecordset(sql, Db::RecordsetType::Snapshot, values);
    return rows.eof() ? QVariant() : rows.value(0);
}

int FrontDeskTestSession::count(const QString &sql, const QVariantList &values)
{
    return value(sql, values).toInt();
}

// A closed or empty recordset gives an empty list without being moved. Otherwise the recordset is
// left past its last row.
QStringList FrontDeskTestSession::charts(Db::Recordset &rows)
{
    QStringList found;
    if (!rows.isOpen() || rows.recordCount() == 0)
        return found;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        found.append(rows.value(u"Chart"_s).toString());
    return found;
}
