// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/dates.h"
#include "schedule/checkinregister.h"
#include "support/testdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The check-in register shared with the office program: the rows a sign-in
// writes, a patient signed in only once (two workstations included),
// removal, the completion of a check-out in one transaction, and the
// clearing of finished rows.
class tst_CheckInRegister : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void signInFromAppointment();
    void walkInRow();
    void signedInOnlyOnce();
    void twoWorkstationsSignInOnce();
    void secondAppointmentOfAWaitingPatient();
    void undoSignIn_data();
    void undoSignIn();
    void removeRowGoneElsewhere();
    void completeCheckOut_data();
    void completeCheckOut();
    void walkInIsAddedOnce();
    void completeWalkIn();
    void completeWithoutRow();
    void deleteFinished();

private:
    // Reads one register row straight from the table, so a test checks what was stored and not
    // what the register reports. A row that does not exist gives a recordset already at eof().
    Db::Recordset checkIn(qint32 recordId);
    // Declared before the register, which is built from this session's database and workspace:
    // members are destroyed in reverse order, so the session goes last.
    std::unique_ptr<FrontDeskTestSession> m_session;
    std::unique_ptr<CheckInRegister> m_register;
};

namespace {

// The defaults make a walk-in: appointment id 0, no scheduled time and no provider. A test of a
// booked visit passes the appointment's values as well.
CheckInRegister::Arrival arrival(const QString &chart, const QString &name, qint32 aptId = 0,
    const QDateTime &scheduled = {}, const QString &provider = {})
{
    CheckInRegister::Arrival row;
    row.chart = chart;
    row.name = name;
    row.aptId = aptId;
    row.scheduled = scheduled;
    row.provider = provider;
    return row;
}

} // namespace

// Qt Test calls this before each test function and again for each data row, so every case starts
// with a new session and no register rows left by another.
void tst_CheckInRegister::init()
{
    m_session = std::make_unique<FrontDeskTestSession>();
    FRONTDESK_REQUIRE_SESSION(*m_session);
    m_register = std::make_unique<CheckInRegister>(m_session->db(), m_session->workspace());
    // Only the first patient gets a provider entry; its code AQ is the one the booked visits below
    // carry. The second patient serves for the walk-ins.
    m_session->addPatient(
        u"2026-00001"_s, u"Ostrander"_s, u"Lydia"_s, u"Active"_s, { { u"DOC"_s, u"AQ"_s } });
    m_session->addPatient(u"2026-00002"_s, u"Harada"_s, u"Kenji"_s, u"Active"_s);
}

// The register is dropped first, because it was built on the database and workspace that the
// session owns.
void tst_CheckInRegister::cleanup()
{
    m_register.reset();
    m_session.reset();
}

Db::Recordset tst_CheckInRegister::checkIn(qint32 recordId)
{
    return m_session->db().openRecordset(u"SELECT * FROM \"tblCheckIn\" WHERE \"RecordID\" = ?"_s,
        Db::RecordsetType::Snapshot, { recordId });
}

void tst_CheckInRegister::signInFromAppointment()
{
    // 12:30, half an hour after the session's noon, so that a mix-up of the scheduled time and the
    // sign-in time shows in the comparisons below.
    const QDateTime apt = FrontDeskTestSession::noon().addSecs(1800);
    const qint32 aptId = m_session->addAppointment(u"2026-00001"_s, u"Lydia O"_s, apt, u"AQ"_s);
    const std::optional<qint32> id
        = m_register->signIn(arrival(u"2026-00001"_s, u"Lydia O"_s, aptId, apt, u"AQ"_s));
    QVERIFY(id);
    Db::Recordset row = checkIn(*id);
    QVERIFY(!row.eof());
    // 4 is the bit for a sign-in made by this program; the office program's own sign-in is 1.
    QCOMPARE(row.value(u"State"_s).toInt(), 4);
    // -1 means the visit is not held by billing. A 0 here would make the later check-out add the
    // hold bit 32 to State.
    QCOMPARE(row.value(u"bQZPendingCommit"_s).toInt(), -1);
    QCOMPARE(row.value(u"AptID"_s).toInt(), aptId);
    QCOMPARE(row.value(u"Scheduled"_s).toDateTime(), apt);
    QCOMPARE(row.value(u"Provider"_s).toString(), u"AQ"_s);
    QCOMPARE(row.value(u"Name"_s).toString(), u"Lydia O"_s);
    QCOMPARE(row.value(u"CheckIn"_s).toDateTime(), FrontDeskTestSession::noon());
    QCOMPARE(row.value(u"ReplicationModified"_s).toDateTime(), FrontDeskTestSession::noon());
}

void tst_CheckInRegister::walkInRow()
{
    const std::optional<qint32> id
        = m_register->signIn(arrival(u"2026-00002"_s, u"Kenji Harada"_s));
    QVERIFY(id);
    Db::Recordset row = checkIn(*id);
    QCOMPARE(row.value(u"AptID"_s).toInt(), 0);
    // A walk-in passes a null QDateTime, which has to reach the table as the zero date.
    QCOMPARE(row.value(u"Scheduled"_s).toDateTime(), Vb::zeroDate());
    // toString() gives an empty text for Null too, so this accepts either form in the column.
    QCOMPARE(row.value(u"Provider"_s).toString(), QString());
    QCOMPARE(row.value(u"State"_s).toInt(), 4);
}

void tst_CheckInRegister::signedInOnlyOnce()
{
    // signIn() answers with the new row's id, or with an empty optional when the patient is
    // already waiting; a refusal is no exception.
    QVERIFY(m_register->signIn(arrival(u"2026-00001"_s, u"Lydia"_s)));
    QVERIFY(!m_register->signIn(arrival(u"2026-00001"_s, u"Lydia"_s)));
    // The office program's waiting row counts as well.
    m_session->addCheckIn(u"2026-00002"_s, 1, QVariant());
    QVERIFY(!m_register->signIn(arrival(u"2026-00002"_s, u"Kenji"_s)));
    // One row from the first sign-in and one from addCheckIn(): the two refused calls must not
    // have written anything.
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblCheckIn\""_s), 2);
    // A checked-out row does not stop the next visit.
    m_session->db().execute(
        u"UPDATE \"tblCheckIn\" SET \"State\" = 44 WHERE \"Chart\" = ?"_s, { u"2026-00001"_s });
    // 44 is 32 + 8 + 4. The check-out bit 8 is set, so the row no longer counts as waiting
    // although its sign-in bit 4 is still there.
    QVERIFY(m_register->signIn(arrival(u"2026-00001"_s, u"Lydia"_s)));
}

void tst_CheckInRegister::secondAppointmentOfAWaitingPatient()
{
    const QDateTime nine(QDate(2026, 3, 2), QTime(9, 0));
    // No appointments are added for 71 and 72; the sign-in has to tell the visits apart by the ids
    // it is given.
    QVERIFY(m_register->signIn(arrival(u"2026-00001"_s, u"Lydia"_s, 71, nine)));
    // Her second appointment of the day is signed in beside the first row.
    QVERIFY(m_register->signIn(arrival(u"2026-00001"_s, u"Lydia"_s, 72, nine.addSecs(3600))));
    // The same appointment once only; a walk-in of a waiting patient neither.
    QVERIFY(!m_register->signIn(arrival(u"2026-00001"_s, u"Lydia"_s, 72, nine.addSecs(3600))));
    // The walk-in's appointment id 0 matches neither 71 nor 72, so comparing ids alone would let
    // it through. Without an appointment, any waiting row of the chart has to stop the sign-in.
    QVERIFY(!m_register->signIn(arrival(u"2026-00001"_s, u"Lydia"_s)));
    QCOMPARE(
        m_session->count(u"SELECT COUNT(*) FROM \"tblCheckIn\" WHERE \"Chart\" = '2026-00001'"_s),
        2);
}

void tst_CheckInRegister::twoWorkstationsSignInOnce()
{
    // A second workstation with its own engine session on the same data.
    const TestDataFolder &folder = m_session->patients().folder();
    // Declared before the database opened from it, so that the database is closed first when the
    // test ends.
    Db::Workspace otherWorkspace;
    std::unique_ptr<Db::Database> other;
    Db::OpenOptions quick;
    // Both desks run in this one thread, so the first cannot commit while the second waits for its
    // lock. The short timeout turns that wait into an error after 200 ms.
    quick.lockTimeoutMs = 200;
    // With a server the second session connects to the same server database; without one it opens
    // the same database file by name.
    if (const TestDatabase *server = folder.publicServer())
        other = otherWorkspace.openPostgres(server->postgresSettings(), quick);
    else
        other = otherWorkspace.openDatabase(m_session->db().name(), quick);
    QVERIFY(other);
    CheckInRegister otherDesk(*other, otherWorkspace);

    // This workstation is half-way through its sign-in (its transaction open).
    m_session->workspace().beginTrans();
    QVERIFY(m_register->signIn(arrival(u"2026-00001"_s, u"Lydia"_s)));
    // Two outcomes count as a refusal: an empty optional, or an error because the first desk holds
    // the lock. A second successful sign-in leaves this false.
    bool refused = false;
    try {
        refused = !otherDesk.signIn(arrival(u"2026-00001"_s, u"Lydia"_s));
    } catch (const SpinologError &error) {
        // Locked by the first workstation: the second is told so.
        refused = true;
        // Only error numbers from 3158 to 3260 pass, so that an unrelated failure is not taken for
        // a refusal.
        QVERIFY2(error.number() >= 3158 && error.number() <= 3260,
            qPrintable(QString::number(error.number()) + u' ' + error.description()));
    }
    QVERIFY(refused);
    m_session->workspace().commitTrans();
    // With the first row committed there is no lock left to run into, so the refusal has to come
    // as an empty optional; an exception would fail the test here.
    QVERIFY(!otherDesk.signIn(arrival(u"2026-00001"_s, u"Lydia"_s)));
    QCOMPARE(m_session->count(
                 u"SELECT COUNT(*) FROM \"tblCheckIn\" WHERE \"Chart\" = ?"_s, { u"2026-00001"_s }),
        1);
}

void tst_CheckInRegister::undoSignIn_data()
{
    QTest::addColumn<int>("appointmentStatus");
    QTest::addColumn<int>("statusAfter");
    // Status 2 marks an appointment whose patient is signed in and 0 an open one. Status 1 is
    // resolved, and taking back a sign-in must not reopen it.
    QTest::newRow("signed in goes back to open") << 2 << 0;
    QTest::newRow("resolved stays resolved") << 1 << 1;
}

void tst_CheckInRegister::undoSignIn()
{
    QFETCH(int, appointmentStatus);
    QFETCH(int, statusAfter);
    const qint32 aptId = m_session->addAppointment(
        u"2026-00001"_s, u"Lydia"_s, FrontDeskTestSession::noon(), u"AQ"_s, appointmentStatus);
    const qint32 id = m_session->addCheckIn(u"2026-00001"_s, 4, -1, aptId, u"AQ"_s);
    // The one call has two effects to check: the register row is deleted, and the appointment's
    // status goes back if it was 2.
    m_register->remove(id, aptId, true);
    QVERIFY(checkIn(id).eof());
    QCOMPARE(m_session
                 ->value(u"SELECT \"Status\" FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s,
                     { aptId })
                 .toInt(),
        statusAfter);
}

void tst_CheckInRegister::removeRowGoneElsewhere()
{
    const qint32 aptId = m_session->addAppointment(
        u"2026-00001"_s, u"Lydia"_s, FrontDeskTestSession::noon(), u"AQ"_s, 2);
    const qint32 id = m_session->addCheckIn(u"2026-00001"_s, 4, -1, aptId, u"AQ"_s);
    // Deletes the row behind the register's back, so that remove() still finds the appointment but
    // no longer the row.
    m_session->db().execute(u"DELETE FROM \"tblCheckIn\""_s);
    try {
        m_register->remove(id, aptId, true);
        QFAIL("a row that is gone was removed");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::RecordDeleted);
    }
    // The appointment change went back with the failed removal.
    QCOMPARE(m_session
                 ->value(u"SELECT \"Status\" FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s,
                     { aptId })
                 .toInt(),
        2);
}

void tst_CheckInRegister::completeCheckOut_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QVariant>("pendingCommit");
    QTest::addColumn<int>("stateAfter");
    // A Null state counts as 0: the check-out bit 8 and the hold bit 32 give 40. The hold is on
    // when the flag is 0, not when it is -1.
    QTest::newRow("Null, held by billing") << QVariant() << QVariant(0) << 40;
    QTest::newRow("signed in here, not held") << QVariant(4) << QVariant(-1) << 12;
    QTest::newRow("44, hold flag Null") << QVariant(44) << QVariant() << 12;
}

void tst_CheckInRegister::completeCheckOut()
{
    QFETCH(QVariant, state);
    QFETCH(QVariant, pendingCommit);
    QFETCH(int, stateAfter);
    const qint32 aptId = m_session->addAppointment(
        u"2026-00001"_s, u"Lydia"_s, FrontDeskTestSession::noon(), u"AQ"_s, 2);
    const qint32 id = m_session->addCheckIn(u"2026-00001"_s, state, pendingCommit, aptId, u"AQ"_s);
    // Read before the completion, to show that completing the check-out leaves the row's
    // ReplicationModified as it was.
    const QDateTime stamped = checkIn(id).value(u"ReplicationModified"_s).toDateTime();
    QVERIFY(m_register->completeCheckOut({ id, aptId, u"2026-00001"_s, u"Lydia"_s, u"AQ"_s }));
    Db::Recordset row = checkIn(id);
    QCOMPARE(row.value(u"State"_s).toInt(), stateAfter);
    QCOMPARE(row.value(u"ReplicationModified"_s).toDateTime(), stamped);
    QCOMPARE(m_session
                 ->value(u"SELECT \"Status\" FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s,
                     { aptId })
                 .toInt(),
        1);
    // The visit named its appointment, so that one is resolved and no walk-in appointment is added
    // beside it.
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 1);
}

void tst_CheckInRegister::walkInIsAddedOnce()
{
    // The visit keeps appointment id 0 for both calls, so the second cannot tell from its
    // arguments that an appointment has been added already. It still returns true, and State stays
    // 12 because bit 8 is merely set again.
    const qint32 id = m_session->addCheckIn(u"2026-00002"_s, 4, -1);
    const CheckInRegister::Completion visit { id, 0, u"2026-00002"_s, u"Kenji Harada"_s,
        QString() };
    QVERIFY(m_register->completeCheckOut(visit));
    // The same check-out completed again, as a second workstation would.
    QVERIFY(m_register->completeCheckOut(visit));
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 1);
    QCOMPARE(checkIn(id).value(u"State"_s).toInt(), 12);
}

void tst_CheckInRegister::completeWalkIn()
{
    const qint32 id = m_session->addCheckIn(u"2026-00002"_s, 4, -1);
    QVERIFY(m_register->completeCheckOut({ id, 0, u"2026-00002"_s, u"Kenji Harada"_s, QString() }));
    // No condition is needed: this test books nothing, so the one appointment found is the one the
    // completion added.
    Db::Recordset apt = m_session->db().openRecordset(
        u"SELECT * FROM \"tblAppointment\""_s, Db::RecordsetType::Snapshot);
    QVERIFY(!apt.eof());
    QCOMPARE(apt.value(u"Chart"_s).toString(), u"2026-00002"_s);
    QCOMPARE(apt.value(u"Name"_s).toString(), u"Kenji Harada"_s);
    QCOMPARE(apt.value(u"Apt"_s).toDateTime(), FrontDeskTestSession::noon());
    QCOMPARE(apt.value(u"Slot"_s).toInt(), 1);
    // An appointment added for a walk-in gets status 7, whereas a booked one is set to 1 on
    // completion.
    QCOMPARE(apt.value(u"Status"_s).toInt(), 7);
    QCOMPARE(apt.value(u"Remarks"_s).toString(), u"Walk in"_s);
    QCOMPARE(apt.value(u"Provider"_s).toString(), QString());
    QCOMPARE(checkIn(id).value(u"State"_s).toInt(), 12);
}

void tst_CheckInRegister::completeWithoutRow()
{
    const qint32 aptId = m_session->addAppointment(
        u"2026-00001"_s, u"Lydia"_s, FrontDeskTestSession::noon(), u"AQ"_s, 2);
    // No register row has the id 999. The false result reports just that; it does not mean that
    // nothing was written.
    QVERIFY(!m_register->completeCheckOut({ 999, aptId, u"2026-00001"_s, u"Lydia"_s, u"AQ"_s }));
    // The appointment is resolved all the same.
    QCOMPARE(m_session
                 ->value(u"SELECT \"Status\" FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s,
                     { aptId })
                 .toInt(),
        1);
}

void tst_CheckInRegister::deleteFinished()
{
    // State to row id. addCheckIn() writes the rows directly, so seven of them can stand for one
    // patient, which signIn() would refuse.
    QMap<int, qint32> rows;
    for (int state : { 12, 3, 9, 6, 28, 44, 4 })
        rows.insert(state, m_session->addCheckIn(u"2026-00001"_s, state, -1));
    int steps = 0;
    // The callback runs once for each deleted row, not for each of the seven rows: two deletions,
    // two steps.
    QCOMPARE(m_register->deleteFinished([&] { ++steps; }), 2);
    QCOMPARE(steps, 2);
    // Finished means in and out by the same program: 12 is 4 + 8, 3 is 1 + 2. The mixed 9 and 6
    // stay, and so do 28 and 44, which are 12 with bit 16 or 32 added.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        QCOMPARE(checkIn(it.value()).eof(), it.key() == 12 || it.key() == 3);
}

// The Q_OBJECT class stands in this source file, so the generated moc file has to be included
// after it.
QTEST_MAIN(tst_CheckInRegister)
#include "tst_checkinregister.moc"
