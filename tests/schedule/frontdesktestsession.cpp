// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "schedule/frmfrontdesk.h"

QDate FakeFrontDeskHost::workingDate() const
{
    return date.isValid() ? date : Clock::today();
}

void FakeFrontDeskHost::showPatientForm(const QString &key, const QString &chart)
{
    log.append(QStringLiteral("form ") + key + u' ' + chart);
}

void FakeFrontDeskHost::showAppointmentWindow()
{
    log.append(QStringLiteral("appointment book"));
}

void FakeFrontDeskHost::showAppointmentResolution(qint32 recordId)
{
    log.append(QStringLiteral("resolution %1").arg(recordId));
}

void FakeFrontDeskHost::showStatusMessage(const QString &text)
{
    log.append(QStringLiteral("status ") + text);
}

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
    m_host = m_pendingHost.get();
}

FrontDeskTestSession::~FrontDeskTestSession()
{
    m_desk.reset();
}

frmFrontDesk &FrontDeskTestSession::desk()
{
    if (!m_desk)
        m_desk = std::make_unique<frmFrontDesk>(std::move(m_pendingHost));
    return *m_desk;
}

void FrontDeskTestSession::addPatient(const QString &chart, const QString &last,
    const QString &first, const QString &status, const QVariantMap &more)
{
    QStringList columns { QStringLiteral("\"Chart\""), QStringLiteral("\"Last\""),
        QStringLiteral("\"First\""), QStringLiteral("\"Status\"") };
    QVariantList values { chart, last, first, status };
    for (auto it = more.cbegin(); it != more.cend(); ++it) {
        columns.append(u'"' + it.key() + u'"');
        values.append(it.value());
    }
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks.append(QStringLiteral("?"));
    db().execute(QStringLiteral("INSERT INTO \"SG_DP\" (%1) VALUES (%2)")
                     .arg(columns.join(u", "), marks.join(u", ")),
        values);
}

void FrontDeskTestSession::addSearchPatients()
{
    addPatient(QStringLiteral("T-1"), QStringLiteral("Zed"), QStringLiteral("Alma"),
        QStringLiteral("Active"),
        { { QStringLiteral("HPhone"), QStringLiteral("5551234") },
            { QStringLiteral("SSN"), QStringLiteral("111223333") } });
    addPatient(QStringLiteral("T-2"), QStringLiteral("Zedd"), QStringLiteral("Bert"),
        QStringLiteral("Inactive"), { { QStringLiteral("HPhone"), QStringLiteral("3334444") } });
    addPatient(QStringLiteral("T-3"), QStringLiteral("O'Brien"), QStringLiteral("Pat"),
        QStringLiteral("Active"), { { QStringLiteral("SSN"), QStringLiteral("123456789") } });
    addPatient(QStringLiteral("T-4"), QStringLiteral("50%"), QStringLiteral("Off"),
        QStringLiteral("Active"));
    addPatient(QStringLiteral("T-5"), QStringLiteral("a_b"), QStringLiteral("C"),
        QStringLiteral("Active"), { { QStringLiteral("XRay"), QStringLiteral("XR9") } });
    addPatient(QStringLiteral("T-6"), QStringLiteral("Zeddo"), QStringLiteral("Cy"),
        QStringLiteral("PRN"), { { QStringLiteral("HPhone"), QStringLiteral("2125550000") } });
    addPatient(QStringLiteral("T-7"), QStringLiteral("Zedmore"), QStringLiteral("Di"),
        QStringLiteral("New Patient"), { { QStringLiteral("SSN"), QStringLiteral("1_3456789") } });
    addPatient(QStringLiteral("T-8"), QStringLiteral("axb"), QStringLiteral("E"),
        QStringLiteral("Active"));
    addPatient(QStringLiteral("T-9"), QStringLiteral("500"), QStringLiteral("F"),
        QStringLiteral("Active"));
    addPatient(QStringLiteral("T-10"), QStringLiteral("Ńguyễn-Ōkafor"), QStringLiteral("Ée"),
        QStringLiteral("Active"));
    addPatient(QStringLiteral("2019-00012"), QStringLiteral("Twelve"), QStringLiteral("Old"),
        QStringLiteral("Active"));
    addPatient(QStringLiteral("2026-00012"), QStringLiteral("Twelve"), QStringLiteral("New"),
        QStringLiteral("Inactive"));
}

qint32 FrontDeskTestSession::addAppointment(const QString &chart, const QString &name,
    const QDateTime &apt, const QVariant &provider, int status)
{
    db().execute(QStringLiteral("INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", "
                                "\"Slot\", \"Provider\", \"Status\") VALUES (?, ?, ?, 1, ?, ?)"),
        { chart, name, apt, provider, status });
    return value(QStringLiteral("SELECT MAX(\"RecordID\") FROM \"tblAppointment\"")).toInt();
}

qint32 FrontDeskTestSession::addCheckIn(const QString &chart, const QVariant &state,
    const QVariant &pendingCommit, qint32 aptId, const QString &provider)
{
    db().execute(QStringLiteral("INSERT INTO \"tblCheckIn\" (\"Chart\", \"Name\", \"CheckIn\", "
                                "\"AptID\", \"Scheduled\", \"Provider\", \"State\", "
                                "\"bQZPendingCommit\", \"ReplicationModified\") "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { chart, chart, Clock::now().addSecs(-600), aptId, Clock::now().addSecs(-900), provider,
            state, pendingCommit, Clock::now().addSecs(-600) });
    return value(QStringLiteral("SELECT MAX(\"RecordID\") FROM \"tblCheckIn\"")).toInt();
}

QVariant FrontDeskTestSession::value(const QString &sql, const QVariantList &values)
{
    Db::Recordset rows = db().openRecordset(sql, Db::RecordsetType::Snapshot, values);
    return rows.eof() ? QVariant() : rows.value(0);
}

int FrontDeskTestSession::count(const QString &sql, const QVariantList &values)
{
    return value(sql, values).toInt();
}

QStringList FrontDeskTestSession::charts(Db::Recordset &rows)
{
    QStringList found;
    if (!rows.isOpen() || rows.recordCount() == 0)
        return found;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        found.append(rows.value(QStringLiteral("Chart")).toString());
    return found;
}
