// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"

#include "patient/modpatient.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/appointmentmoves.h"
#include "schedule/blackoutranges.h"
#include "schedule/frmappointmentblackout.h"
#include "schedule/frmappointmentedit.h"
#include "schedule/frmappointmentresolution.h"
#include "schedule/frmfrontdesk.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// A working day on the demo clinic, on both engines, through the commands
// the appointment book gives: an appointment booked on an open slot, moved
// to another provider's slot, a blackout set and lifted, an appointment
// resolved as missed, and the resolution dialog opened from the front desk.
// The stored rows are checked after each step.
class tst_BookCommandsDemo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void workingDay();

private:
    // Usable only between init() and cleanup(), while m_session holds a session.
    Db::Database &db() { return m_session->db(); }
    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        return m_session->value(sql, values);
    }
    // The condition is pasted into the statement as it stands, so it has to be valid SQL on both
    // engines. Values go through the ? placeholders in the order they appear.
    int count(const QString &where, const QVariantList &values = {})
    {
        return m_session->count(
            u"SELECT COUNT(*) FROM \"tblAppointment\" WHERE "_s + where, values);
    }
    // A missing row shows up as 0, because a null or invalid QVariant converts to 0. That is why
    // workingDay() checks the id against 0 before using it.
    qint32 idAt(const QString &chart, const QDateTime &apt)
    {
        return value(u"SELECT \"RecordID\" FROM \"tblAppointment\" WHERE \"Chart\" = ? AND "
                     "\"Apt\" = ?"_s,
            { chart, apt })
            .toInt();
    }
    BookRow row(qint32 id);

    std::unique_ptr<FrontDeskTestSession> m_session;
};

namespace {

const QString Lydia = u"2024-00001"_s;
const QString Tomasz = u"2024-00002"_s;
const QString Yesenia = u"2024-00011"_s;

// Every time in the test lies on this one fixed Monday, so the expected texts can spell out the
// weekday and date. at(0, 0).date() gives the bare day.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 12, 14), QTime(hour, minute));
}

} // namespace

void tst_BookCommandsDemo::init()
{
    m_session = std::make_unique<FrontDeskTestSession>(true);
    FRONTDESK_REQUIRE_SESSION(*m_session);
}

void tst_BookCommandsDemo::cleanup()
{
    // The patients are closed while the session still exists. A session that did not come up has
    // none to close, so only the pointer is reset then.
    if (m_session && m_session->isValid())
        CloseAllPatients();
    m_session.reset();
}

BookRow tst_BookCommandsDemo::row(qint32 id)
{
    // Reads the stored row anew on each call, so a check sees what reached the database and not
    // what a dialog or buffer still holds.
    Db::Recordset stored
        = db().openRecordset(u"SELECT * FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s,
            Db::RecordsetType::Snapshot, { id });
    BookRow record;
    // Taken from the argument, not read back. A matching RecordID therefore does not prove that
    // the row exists; the other fields do.
    record.RecordID = id;
    record.Apt = stored.value(u"Apt"_s).toDateTime();
    record.Chart = stored.value(u"Chart"_s).toString();
    record.Name = stored.value(u"Name"_s).toString();
    record.Provider = stored.value(u"Provider"_s).toString();
    record.Remarks = stored.value(u"Remarks"_s).toString();
    record.Status = stored.value(u"Status"_s).toInt();
    // The column is called Slot, the field AptSlots.
    record.AptSlots = stored.value(u"Slot"_s).toInt();
    return record;
}

void tst_BookCommandsDemo::workingDay()
{
    // Counts the rows whose chart contains no percent sign. In the pattern the outer two % are
    // wildcards and the escaped one in the middle is a literal, so blackout markers, whose chart
    // holds percent signs, stay out of the number.
    const int booked = count(u"\"Chart\" NOT LIKE '%\\%%' ESCAPE '\\'"_s);

    // 1. Lydia is booked on AQ's open slot at 12:30.
    {
        frmAppointmentEdit editor;
        editor.Chart = Lydia;
        editor.DateTimeStart = at(12, 30);
        editor.setEditMode(0);
        editor.Patient = u"Lydia Ostrander"_s;
        editor.Provider = u"AQ"_s;
        editor.Remark = u"Adjust"_s;
        // The value the book hands over for a new appointment; an existing one brings its stored
        // slot count instead.
        editor.Slot = -1;
        editor.show();
        // Called directly, so the test does not depend on the window system activating the window.
        // The remark is entered afterwards, and the text saved is the one typed into the box.
        editor.Form_Activate();
        editor.findChild<QComboBox *>(u"cRemark"_s)->setEditText(u"Adjust"_s);
        QVERIFY(editor.Update());
    }
    const qint32 lydia = idAt(Lydia, at(12, 30));
    QVERIFY(lydia != 0);
    QCOMPARE(row(lydia).Provider, u"AQ"_s);
    QCOMPARE(row(lydia).Status, 0);

    // 2. Moved to MF's open slot at 13:00, as the composite view drops it.
    AppointmentRecord buffer;
    // The stored row is copied into the buffer, and the buffer alone tells drop() which
    // appointment to move.
    AppointmentMoves::pickUp(row(lydia), buffer);
    QCOMPARE(
        AppointmentMoves::drop(buffer, at(13, 0), u"MF"_s), AppointmentMoves::DropResult::Moved);
    QCOMPARE(row(lydia).Apt, at(13, 0));
    QCOMPARE(row(lydia).Provider, u"MF"_s);
    QCOMPARE(row(lydia).Remarks, u"Adjust"_s);
    // Still one more than at the start: the move changed the existing row and did not add a second
    // one.
    QCOMPARE(count(u"\"Chart\" NOT LIKE '%\\%%' ESCAPE '\\'"_s), booked + 1);

    // 3. AQ is blacked out from 10:00 through 11:00 (picked bottom up).
    const BlackoutRanges::Selection selection = BlackoutRanges::selectedRange(
        { { QTime(11, 0), false }, { QTime(10, 30), false }, { QTime(10, 0), false } });
    {
        frmAppointmentBlackout dialog;
        // The rows were picked as 11:00, 10:30, 10:00, yet first is 10:00 and last is 11:00, as
        // the two stored markers show below. The times are joined with the day here because the
        // selection carries only times.
        dialog.setSelection(qint16(selection.kind), QDateTime(at(0, 0).date(), selection.first),
            QDateTime(at(0, 0).date(), selection.last), u"AQ"_s);
        dialog.show();
        QTest::keyClicks(dialog.txtRemarks(), u"Staff meeting"_s);
        dialog.cButtonSave()->click();
        // Saving also closes the dialog. One still on screen would mean that the save did not go
        // through.
        QVERIFY(!dialog.isVisible());
    }
    // A range is stored as two rows, one for each end. The 10:30 row between them gets no marker
    // of its own.
    QCOMPARE(count(u"\"Status\" = 99 AND \"Provider\" = 'AQ'"_s), 2);
    QCOMPARE(count(u"\"Status\" = 99 AND \"Apt\" = ? AND \"BlackoutEnd\" = 0 AND \"Remarks\" = "
                   "'Staff meeting'"_s,
                 { at(10, 0) }),
        1);
    // Compared with <> 0 and not with one number, so whatever nonzero value marks the end row is
    // accepted.
    QCOMPARE(
        count(u"\"Status\" = 99 AND \"Apt\" = ? AND \"BlackoutEnd\" <> 0"_s, { at(11, 0) }), 1);
    QCOMPARE(count(u"\"Chart\" NOT LIKE '%\\%%' ESCAPE '\\'"_s), booked + 1);

    // 4. Lifted again from its start marker.
    QVERIFY(BlackoutRanges::ReactivateBlackoutRange(db(), m_session->workspace(), at(0, 0).date(),
        { QTime(10, 0), QTime(10, 0), BlackoutRanges::OneRow }, u"AQ"_s));
    // Lifting keeps the two marker rows and changes their status from 99 to 100, so nothing is
    // deleted.
    QCOMPARE(count(u"\"Status\" = 99"_s), 0);
    QCOMPARE(count(u"\"Status\" = 100"_s), 2);

    // 5. Tomasz's 14:00 is resolved as missed, to come up again in 2 hours.
    const qint32 tomasz = idAt(Tomasz, at(14, 0));
    {
        frmAppointmentResolution dialog;
        dialog.CalledBy = u"Appointment"_s;
        dialog.AppointmentID = tomasz;
        // CalledBy and AppointmentID have to be set before this, since loading works from them.
        QVERIFY(dialog.Form_Load());
        dialog.show();
        auto *action = dialog.findChild<QComboBox *>(u"cAction"_s);
        const int missed = action->findText(u"No show, no call"_s);
        QVERIFY(missed >= 0);
        action->setCurrentIndex(missed);
        // Setting the index from code does not emit activated(), which Qt sends only for a choice
        // by the user. Emitting it by hand runs the dialog's handler for the choice.
        Q_EMIT action->activated(missed);
        auto *next = dialog.findChild<QComboBox *>(u"cNextAlert"_s);
        // Entry 3 is the one captioned "2 Hours".
        next->setCurrentIndex(3);
        Q_EMIT next->activated(3);
        QVERIFY(dialog.Update());
    }
    QCOMPARE(row(tomasz).Status, 4);
    // The appointment's Log column holds the Created time of its log entry, and the two lookups
    // below use it as the key into tblLog.
    const QDateTime logKey
        = value(u"SELECT \"Log\" FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s, { tomasz })
              .toDateTime();
    QCOMPARE(logKey, FrontDeskTestSession::noon());
    QCOMPARE(
        value(u"SELECT \"Text\" FROM \"tblLog\" WHERE \"Created\" = ?"_s, { logKey }).toString(),
        u"Mon, 12-14 12:00 pm\r\nNo show, no call"_s);
    // Noon plus 2 hours. That this equals the appointment's own time is a coincidence of the
    // numbers.
    QCOMPARE(
        value(u"SELECT \"Alert\" FROM \"tblLog\" WHERE \"Created\" = ?"_s, { logKey }).toDateTime(),
        at(14, 0));

    // 6. The front desk's scheduled list opens the dialog for Yesenia's 15:00.
    frmFrontDesk &desk = m_session->desk();
    UnboundGrid *scheduled = desk.findChild<UnboundGrid *>(u"cSchedule"_s);
    bool found = false;
    scheduled->moveFirst();
    // The loop stops as soon as the row is found and leaves it current, because the menu command
    // below acts on the current row.
    for (int r = 0; r < scheduled->model()->rowCount() && !found; ++r) {
        scheduled->setCurrentIndex(scheduled->model()->index(r, 0));
        found = scheduled->cellText(0) == Yesenia;
    }
    QVERIFY2(found, "Yesenia's appointment is on the scheduled list");
    QVERIFY2(scheduled->model()->rowCount() > 0, "the list shows the day");
    desk.menu("mnuScheduled")->findChild<QAction *>(u"mnuScheduledItem_3"_s)->trigger();
    const qint32 yesenia = idAt(Yesenia, at(15, 0));
    // The host of this session notes the request as text and opens nothing, so the dialog itself
    // is opened by a direct call below.
    QCOMPARE(m_session->host().log.constLast(), u"resolution %1"_s.arg(yesenia));
    QString header;
    // Queued before the modal call, so that it runs inside the dialog's own event loop. Without a
    // dialog the header stays empty and the comparison fails.
    QTimer::singleShot(0, this, [&header] {
        auto *dialog = qobject_cast<frmAppointmentResolution *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        header = dialog->findChild<QLabel *>(u"cLabel_0"_s)->text();
        auto *action = dialog->findChild<QComboBox *>(u"cAction"_s);
        action->setEditText(u"Left a message"_s);
        // Saves and closes the dialog, which lets the waiting call return true.
        QTest::keyClick(action, Qt::Key_S, Qt::ControlModifier);
    });
    QVERIFY(modAppointment::ShowAppointmentResolution(yesenia, u"FrontDesk"_s));
    QCOMPARE(header, u"Mrs. Yesenia M. Barraza: 3:00 pm, Monday, December, 14, 2026"_s);
    // Only an action was typed and no outcome chosen, so the appointment stays open.
    QCOMPARE(row(yesenia).Status, 0);
    const QDateTime secondKey
        = value(u"SELECT \"Log\" FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s, { yesenia })
              .toDateTime();
    // The first entry already has noon as its key, so this one is expected one second later, at
    // 12:00:01.
    QCOMPARE(secondKey, FrontDeskTestSession::noon().addSecs(1));
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblLog\""_s), 2);
}

QTEST_MAIN(tst_BookCommandsDemo)
#include "tst_bookcommandsdemo.moc"
