// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentfixture.h"
#include "frontdesktestsession.h"
#include "otherworkstation.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "schedule/appointmentmoves.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace AppointmentMoves;

// Moving an appointment by pick-up and drop, the end of a pick-up, and the
// close of a potential patient's appointment, on both engines: what the
// stored row keeps, the provider of the row dropped on, and an appointment
// another workstation deleted or holds.
class tst_AppointmentMoves : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Qt Test pairs a slot named with _data with the slot of the same name and runs init() and
    // cleanup() around each of its rows, so no row sees the appointments of the one before.
    void dropMovesStartAndProviderOnly_data();
    void dropMovesStartAndProviderOnly();
    void dropOfDeletedAppointmentIsToldNotRecreated();
    void failedDropEndsPickUp();
    void clearMoveAppointment_data();
    void clearMoveAppointment();
    void closePotentialAppointment();
    void closeDeletedAppointmentIsTold();

private:
    // Dereferences m_session, so it may be called only between init() and cleanup().
    Db::Database &db() { return m_session->db(); }
    // A 2-slot appointment of Lydia's at 9:00 with AQ, as the day view holds
    // it (its own slots in AptSlots).
    BookRow bookedRow();

    std::unique_ptr<FrontDeskTestSession> m_session;
};

namespace {

const QString Lydia = u"2026-00001"_s;
const QDate Day(2026, 12, 14);

QDateTime at(int hour, int minute)
{
    return QDateTime(Day, QTime(hour, minute));
}

} // namespace

void tst_AppointmentMoves::init()
{
    m_session = std::make_unique<FrontDeskTestSession>();
    FRONTDESK_REQUIRE_SESSION(*m_session);
}

void tst_AppointmentMoves::cleanup()
{
    m_session.reset();
}

BookRow tst_AppointmentMoves::bookedRow()
{
    // The stamp of 8:00 differs from the session's noon, so a test can tell whether the code under
    // test wrote a new one.
    db().execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", \"Slot\", "
                 "\"Provider\", \"Remarks\", \"Status\", \"PlanID0\", \"PlanID1\", "
                 "\"ReplicationModified\") VALUES (?, 'Lydia Ostrander', ?, 2, 'AQ', "
                 "'Bring X-rays', 3, '12', '7', ?)"_s,
        { Lydia, at(9, 0), at(8, 0) });
    BookRow row;
    // The table's highest RecordID is taken as that of the row just inserted, so nothing else may
    // insert between the two statements.
    row.RecordID = m_session->value(u"SELECT MAX(\"RecordID\") FROM \"tblAppointment\""_s).toInt();
    row.Apt = at(9, 0);
    row.Chart = Lydia;
    row.Name = u"Lydia Ostrander"_s;
    row.Provider = u"AQ"_s;
    row.Remarks = u"Bring X-rays"_s;
    row.Status = 3;
    row.Slot = 1; // the day template's slots at 9:00
    row.AptSlots = 2;
    row.PlanIDs[0] = u"12"_s;
    row.PlanIDs[1] = u"7"_s;
    return row;
}

void tst_AppointmentMoves::dropMovesStartAndProviderOnly_data()
{
    QTest::addColumn<QString>("provider"); // of the row dropped on

    QTest::newRow("the same provider's open slot") << u"AQ"_s;
    QTest::newRow("another provider's open slot in the composite view") << u"MF"_s;
}

void tst_AppointmentMoves::dropMovesStartAndProviderOnly()
{
    QFETCH(QString, provider);
    const BookRow row = bookedRow();
    AppointmentRecord buffer;
    // A default-constructed buffer counts as empty; no separate reset is needed before the first
    // pick-up.
    QVERIFY(!isPickedUp(buffer));
    pickUp(row, buffer);
    QVERIFY(isPickedUp(buffer));
    // The 2 comes from AptSlots, the appointment's own length. Had pickUp() copied the row's Slot,
    // the buffer would hold 1.
    QCOMPARE(buffer.Slot, 2);
    QCOMPARE(moveCaption(buffer), u"Move their 9:00 am to here"_s);

    QCOMPARE(drop(buffer, at(10, 30), provider), DropResult::Moved);
    QVERIFY2(!isPickedUp(buffer), "a drop ends the pick-up");
    // Reads the row again by its id, so the checks see what was stored and not what the buffer
    // held.
    Db::Recordset stored = AppointmentFixture::appointment(db(), row.RecordID);
    QVERIFY(!stored.eof());
    QCOMPARE(stored.value(u"Apt"_s).toDateTime(), at(10, 30));
    QCOMPARE(stored.value(u"Provider"_s).toString(), provider);
    // From here to PlanID1 the columns must still hold what bookedRow() inserted. A change to the
    // inserted values has to be made here as well.
    QCOMPARE(stored.value(u"Status"_s).toInt(), 3);
    QCOMPARE(stored.value(u"Chart"_s).toString(), Lydia);
    QCOMPARE(stored.value(u"Name"_s).toString(), u"Lydia Ostrander"_s);
    QCOMPARE(stored.value(u"Slot"_s).toInt(), 2);
    QCOMPARE(stored.value(u"Remarks"_s).toString(), u"Bring X-rays"_s);
    QCOMPARE(stored.value(u"PlanID0"_s).toString(), u"12"_s);
    QCOMPARE(stored.value(u"PlanID1"_s).toString(), u"7"_s);
    // The drop replaces the 8:00 stamp with the session's noon.
    QCOMPARE(stored.value(u"ReplicationModified"_s).toDateTime(), FrontDeskTestSession::noon());
    // Still one row: the appointment was moved in place, not copied to 10:30 with the old one left
    // at 9:00.
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 1);
    QVERIFY(m_session->boxes().shown().isEmpty());
}

void tst_AppointmentMoves::dropOfDeletedAppointmentIsToldNotRecreated()
{
    const BookRow row = bookedRow();
    AppointmentRecord buffer;
    pickUp(row, buffer);
    // The delete has to come between pick-up and drop: the buffer then still carries the id of a
    // row that is gone.
    otherWorkstation(m_session->patients())
        ->execute(u"DELETE FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s, { row.RecordID });

    QCOMPARE(drop(buffer, at(10, 30), u"AQ"_s), DropResult::Deleted);
    QVERIFY(!isPickedUp(buffer));
    // No row may come back, although the buffer still had enough of the appointment to write a new
    // one.
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 0);
    QCOMPARE(m_session->boxes().prompts(),
        QStringList { u"This appointment has been deleted at another workstation. It was not "
                      "moved."_s });
}

void tst_AppointmentMoves::failedDropEndsPickUp()
{
    const BookRow row = bookedRow();
    AppointmentRecord buffer;
    pickUp(row, buffer);
    {
        // The row is held only for this block. The drop has to run inside it, and the hold has to
        // end before the row is read back below.
        HeldRow held(m_session->patients(), u"tblAppointment"_s, u"RecordID"_s, row.RecordID);
        QCOMPARE(drop(buffer, at(10, 30), u"AQ"_s), DropResult::Failed);
    }
    QVERIFY(!isPickedUp(buffer));
    // The start is still 9:00: the failed drop left nothing of the 10:30 it was given.
    QCOMPARE(
        AppointmentFixture::appointment(db(), row.RecordID).value(u"Apt"_s).toDateTime(), at(9, 0));
    QVERIFY2(!m_session->boxes().shown().isEmpty(), "the failure is reported");
}

void tst_AppointmentMoves::clearMoveAppointment_data()
{
    QTest::addColumn<bool>("always");
    QTest::addColumn<QDate>("shownDay");
    QTest::addColumn<QString>("bookChart");
    QTest::addColumn<bool>("stillPickedUp");

    // The base case, in which the pick-up survives. Each of the next three rows changes just one
    // of its conditions, so a failing row names the condition that broke.
    QTest::newRow("same day and patient: kept") << false << Day << Lydia << true;
    QTest::newRow("always") << true << Day << Lydia << false;
    QTest::newRow("another day shown") << false << Day.addDays(1) << Lydia << false;
    QTest::newRow("another patient current") << false << Day << u"2026-00002"_s << false;
}

void tst_AppointmentMoves::clearMoveAppointment()
{
    QFETCH(bool, always);
    QFETCH(QDate, shownDay);
    QFETCH(QString, bookChart);
    QFETCH(bool, stillPickedUp);
    // This row exists in memory only; 41 is the id of no stored appointment. The test needs just
    // the id, the start and the chart that the clearing compares.
    BookRow row;
    row.RecordID = 41;
    row.Apt = at(9, 0);
    row.Chart = Lydia;
    AppointmentRecord buffer;
    pickUp(row, buffer);
    ClearMoveAppointment(buffer, always, shownDay, bookChart);
    QCOMPARE(isPickedUp(buffer), stillPickedUp);
    // Nothing picked up stays so.
    AppointmentRecord empty;
    // The same arguments on an empty buffer. In the row that keeps a pick-up this also shows that
    // keeping does not turn an empty buffer into a picked-up one.
    ClearMoveAppointment(empty, always, shownDay, bookChart);
    QVERIFY(!isPickedUp(empty));
}

void tst_AppointmentMoves::closePotentialAppointment()
{
    const qint32 id
        = m_session->addAppointment(u"**4821"_s, u"Pat New 555-1234"_s, at(9, 0), u"AQ"_s);
    QVERIFY(ClosePotentialAppointment(id));
    Db::Recordset stored = AppointmentFixture::appointment(db(), id);
    // Closing updates the status of the existing row; the check of Apt below shows that the
    // appointment keeps its 9:00 start.
    QCOMPARE(stored.value(u"Status"_s).toInt(), 6);
    QVERIFY2(stored.value(u"ReplicationModified"_s).toDateTime() == FrontDeskTestSession::noon(),
        "other copies of the table see the change");
    QCOMPARE(stored.value(u"Apt"_s).toDateTime(), at(9, 0));
}

void tst_AppointmentMoves::closeDeletedAppointmentIsTold()
{
    const qint32 id
        = m_session->addAppointment(u"**4821"_s, u"Pat New 555-1234"_s, at(9, 0), u"AQ"_s);
    otherWorkstation(m_session->patients())
        ->execute(u"DELETE FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s, { id });
    // The function gets only the id, so it can learn of the deletion only from the database. It
    // answers false and tells the user in one prompt.
    QVERIFY(!ClosePotentialAppointment(id));
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 0);
    QCOMPARE(m_session->boxes().prompts(),
        QStringList { u"This appointment has been deleted at another workstation. It was not "
                      "closed."_s });
}

// The class with Q_OBJECT is defined in this .cpp, so its generated .moc has to be included after
// it; without that the test does not link.
QTEST_MAIN(tst_AppointmentMoves)
#include "tst_appointmentmoves.moc"
