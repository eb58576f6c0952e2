// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"

#include "controls/frmmessage.h"
#include "core/appinfo.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "patient/clspatient.h"
#include "patient/modpatient.h"
#include "patient/patientpanel.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "schedule/frmfrontdesk.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// The front-desk window: a whole visit (sign-in, check-out, the note stored,
// the desk activated), the check-out question and its remembered answer,
// the find page and its keys, the menus, the override view, the refresh and
// its timer, the working date.
class tst_frmFrontDesk : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, and again for each data row,
    // so no row sees what an earlier one stored. A slot whose name ends in _data is not a test
    // itself: it fills the table for the test of the same name.
    void init();
    void cleanup();
    void scriptedVisit_data();
    void scriptedVisit();
    void checkOutOfAVisitWhoseNoteIsSaved_data();
    void checkOutOfAVisitWhoseNoteIsSaved();
    void missedAppointmentIsNoNextOne();
    void checkOutQuestion_data();
    void checkOutQuestion();
    void tickedQuestionRemembersTheAnswer();
    void findByNameOnEnter();
    void manyFoundAreReadAsTheGridShowsThem();
    void longMatchListScrollsToItsLastRow();
    void searchWithoutMatch();
    void numberBoxKeys_data();
    void numberBoxKeys();
    void signInFromFindPageOnlyOnce();
    void scheduledMenuItems_data();
    void scheduledMenuItems();
    void menuKeysOpenTheRowsMenu_data();
    void menuKeysOpenTheRowsMenu();
    void overrideShowsCheckedOutRows();
    void sortColumnHeadingIsMarked();
    void tabReachesEveryControlInOrder();
    void signInAndCheckOutFromTheKeyboard();
    void visitCounterCaption();
    void officeRowAsksBeforeRemoval();
    void refreshKeepsTheSelectedRow();
    void timerTick_data();
    void timerTick();
    void workingDate();
    void providerFilterIsRemembered();
    void activationKeepsTheWorkingMark();
    void activationShowsWhatChangedMeanwhile_data();
    void activationShowsWhatChangedMeanwhile();
    void finishedRowsAreClearedUnderAProgressWindow();

private:
    // Looks the control up by its object name and type. findChild gives null when the desk has no
    // such child, and most callers use the pointer at once, so a renamed control in the desk must
    // be renamed in these tests too.
    template<typename T> T *child(const char *name)
    {
        return m_session->desk().findChild<T *>(QLatin1String(name));
    }
    UnboundGrid *grid(const char *name) { return m_session->desk().grid(name); }
    // Makes the first row whose column 0 equals the chart the current row and returns true. The
    // desk's commands work on the current row, so tests call this directly before a command.
    bool selectChart(UnboundGrid *grid, const QString &chart);
    // The desk at 900 x 600 on its Find page, `nameText` searched by Enter.
    UnboundGrid *searchOnFindPage(const QString &nameText);
    qint32 checkInState(const QString &chart);

    // Owns the fixture for one test run: init builds it and cleanup drops it. References got from
    // it, such as the desk and the patient session, must not be kept beyond the test function.
    std::unique_ptr<FrontDeskTestSession> m_session;
    // RecordID of Lydia's 11:30 appointment, set anew by init. Tests use it to read her
    // appointment's Status, TimeIn and TimeOut straight from the table.
    qint32 m_aptId = 0;
};

namespace {

// Chart numbers, not names. They are the keys under which the tests find the two patients in the
// grids and in the tables.
const QString Lydia = u"2026-00001"_s;
const QString Kenji = u"2026-00002"_s;

} // namespace

// Gives each test the same start: two active patients with one appointment apiece on the fixture's
// day, at 11:30 for Lydia and 11:45 for Kenji. Both lie before the fixture's noon, so neither
// patient has a later appointment unless a test adds one.
void tst_frmFrontDesk::init()
{
    m_session = std::make_unique<FrontDeskTestSession>();
    FRONTDESK_REQUIRE_SESSION(*m_session);
    m_session->addPatient(
        Lydia, u"Ostrander"_s, u"Lydia"_s, u"Active"_s, { { u"DOC"_s, u"AQ"_s } });
    m_session->addPatient(Kenji, u"Harada"_s, u"Kenji"_s, u"Active"_s, { { u"DOC"_s, u"MF"_s } });
    // 1800 seconds before noon is 11:30. Kenji's 900 seconds make 11:45, which puts him below
    // Lydia in the scheduled list; refreshKeepsTheSelectedRow counts on that order.
    m_aptId = m_session->addAppointment(
        Lydia, u"Lydia Ostrander"_s, FrontDeskTestSession::noon().addSecs(-1800), u"AQ"_s);
    m_session->addAppointment(
        Kenji, u"Kenji Harada"_s, FrontDeskTestSession::noon().addSecs(-900), u"MF"_s);
}

// Patients are closed while the session that holds them still exists. Turning the two calls round
// would ask for the closing after the fixture is gone.
void tst_frmFrontDesk::cleanup()
{
    CloseAllPatients();
    m_session.reset();
}

// Walks the rows by making them current one after another and reading column 0 of the current row.
// When the chart is missing the last row stays current, so a check that a chart is absent also
// moves the selection. An empty grid gives false without entering the loop.
bool tst_frmFrontDesk::selectChart(UnboundGrid *view, const QString &chart)
{
    view->moveFirst();
    // The row count is asked for again at each step, because a grid may read more rows while the
    // current row moves down.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        view->setCurrentIndex(view->model()->index(row, 0));
        if (view->cellText(0) == chart)
            return true;
    }
    return false;
}

// The window gets a fixed size and is shown before the search, since the number of rows the find
// grid reads depends on how many it has room for. Events are processed afterwards so that layout
// and pending reads are done when the grid is returned.
UnboundGrid *tst_frmFrontDesk::searchOnFindPage(const QString &nameText)
{
    frmFrontDesk &desk = m_session->desk();
    desk.resize(900, 600);
    desk.show();
    child<QTabWidget>("cTab")->setCurrentIndex(frmFrontDesk::FindPage);
    auto *name = child<QLineEdit>("cName");
    name->setText(nameText);
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    return grid("cFindPatient");
}

// Reads the stored state from the check-in table instead of a grid, so a test can tell what was
// written from what is displayed.
qint32 tst_frmFrontDesk::checkInState(const QString &chart)
{
    return m_session->value(
                        u"SELECT \"State\" FROM \"tblCheckIn\" WHERE \"Chart\" = ?"_s, { chart })
        .toInt();
}

void tst_frmFrontDesk::scriptedVisit_data()
{
    QTest::addColumn<bool>("heldByBilling");
    QTest::addColumn<int>("stateAfter"); // 0: the row is cleared
    QTest::newRow("main road: the row is cleared") << false << 0;
    // A held patient can be checked out after a Yes, but the row is then kept in state 44, the
    // state that the override view lists, instead of being deleted.
    QTest::newRow("billing holds the patient: the row stays") << true << 44;
}

// Follows one visit through its stages: the sign-in writes check-in state 4, appointment Status 2
// and TimeIn; the check-out opens the patient and marks it Started; an activation after the note
// is saved sets Status 1, closes the patient and clears or keeps the check-in row.
void tst_frmFrontDesk::scriptedVisit()
{
    QFETCH(bool, heldByBilling);
    QFETCH(int, stateAfter);
    frmFrontDesk &desk = m_session->desk();
    PatientSession &patients = m_session->patients().patients();

    // Sign in from the scheduled list.
    QVERIFY(selectChart(grid("cSchedule"), Lydia));
    // Acts on the row selected just before. The clock stands at noon, so TimeIn can be compared
    // with an exact value below.
    desk.kvFDSignIn();
    QCOMPARE(checkInState(Lydia), 4);
    QCOMPARE(m_session
                 ->value(u"SELECT \"Status\" FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s,
                     { m_aptId })
                 .toInt(),
        2);
    QCOMPARE(m_session
                 ->value(u"SELECT \"TimeIn\" FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s,
                     { m_aptId })
                 .toDateTime(),
        FrontDeskTestSession::noon());
    QVERIFY2(!selectChart(grid("cSchedule"), Lydia), "a signed-in appointment leaves the list");
    QCOMPARE(child<QLabel>("lblSignInCount")->text(), u"1"_s);

    // The billing front end takes the patient for its charges.
    if (heldByBilling) {
        // Needs no WHERE, because Lydia's sign-in made the one row in the table. The desk has to
        // be refreshed to see the changed flag, and the Yes must be waiting before the check-out,
        // which asks its question during the call.
        m_session->db().execute(u"UPDATE \"tblCheckIn\" SET \"bQZPendingCommit\" = 0"_s);
        desk.RefreshFrontDesk();
        m_session->boxes().answer(MsgBoxAnswer::Yes);
    }

    // Check out: the patient opens and is marked; without a later
    // appointment the appointment book comes up.
    QVERIFY(selectChart(grid("cSignedIn"), Lydia));
    desk.FDCheckOut();
    QCOMPARE(patients.gOpenPatientCount(), qint16(1));
    const OpenPatientRecord &entry = patients.gOpenPatients(0);
    QCOMPARE(entry.CheckOutState(), CheckOut::Started);
    QCOMPARE(entry.AptID, m_aptId);
    QVERIFY(entry.RecordID > 0);
    // Comparing the whole log also shows that nothing else was opened. Her one appointment, at
    // 11:30, is past, so the book comes up to give her a next one.
    QCOMPARE(m_session->host().log, QStringList { u"appointment book"_s });
    QVERIFY(m_session
                ->value(u"SELECT \"TimeOut\" FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s,
                    { m_aptId })
                .isValid());

    // Activating the desk before the note is stored changes nothing.
    desk.Form_Activate();
    QCOMPARE(patients.gOpenPatientCount(), qint16(1));
    QCOMPARE(checkInState(Lydia), 4);

    // The note window stores the note; the next activation completes the visit.
    patients.setCheckOutState(0, CheckOut::NoteSaved);
    desk.Form_Activate();
    QCOMPARE(patients.gOpenPatientCount(), qint16(0));
    QCOMPARE(m_session
                 ->value(u"SELECT \"Status\" FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s,
                     { m_aptId })
                 .toInt(),
        1);
    // Turns the expected state into a row count: 44 means one row is left, 0 means none. The state
    // itself is compared just when a row remains.
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblCheckIn\""_s), stateAfter ? 1 : 0);
    if (stateAfter)
        QCOMPARE(checkInState(Lydia), stateAfter);
    // Completing the visit changes the appointment's Status but deletes no appointment: Lydia's
    // and Kenji's are both still stored.
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 2);
}

// Two conditions decide whether a stored note counts for this visit: it bears the day of the
// visit, and it was saved no earlier than the sign-in. The last two rows each break one of them
// and keep the other.
void tst_frmFrontDesk::checkOutOfAVisitWhoseNoteIsSaved_data()
{
    QTest::addColumn<QDateTime>("noteDate");
    QTest::addColumn<QDateTime>("savedAt");
    QTest::addColumn<bool>("laterVisit");
    QTest::addColumn<int>("state"); // after the check-out; 0: completed at once
    const QDateTime noon = FrontDeskTestSession::noon();
    // Sign-in and save both happen at noon, so this row also fixes the boundary: a note saved at
    // the very moment of the sign-in counts.
    QTest::newRow("saved since the sign-in, a later visit: completed at once")
        << noon << noon << true << 0;
    QTest::newRow("saved since the sign-in, no later visit: the book, then completed")
        << noon << noon << false << 2;
    // Saved at noon, so late enough, but the note belongs to the day before. The save time alone
    // must not complete the visit.
    QTest::newRow("a note of an earlier day: the visit's note is awaited")
        << noon.addDays(-1) << noon << true << 1;
    // Dated today but saved at 11:00, an hour before the noon sign-in, so it cannot be the note of
    // this visit.
    QTest::newRow("saved before the sign-in: the visit's note is awaited")
        << noon << noon.addSecs(-3600) << true << 1;
}

// Stores the note after the sign-in and before the check-out, because the check-out decides from
// it whether the visit ends at once, waits for the next activation or waits for a note.
void tst_frmFrontDesk::checkOutOfAVisitWhoseNoteIsSaved()
{
    QFETCH(QDateTime, noteDate);
    QFETCH(QDateTime, savedAt);
    QFETCH(bool, laterVisit);
    QFETCH(int, state);
    frmFrontDesk &desk = m_session->desk();
    PatientSession &patients = m_session->patients().patients();
    // A visit a week ahead gives her a next appointment, so the check-out has no reason to open
    // the appointment book.
    if (laterVisit)
        m_session->addAppointment(
            Lydia, u"Lydia Ostrander"_s, FrontDeskTestSession::noon().addDays(7), u"AQ"_s);
    QVERIFY(selectChart(grid("cSchedule"), Lydia));
    desk.kvFDSignIn();
    // NoteDate carries the day the note is for and ReplicationModified the time it was saved; the
    // data rows vary the two separately.
    m_session->db().execute(u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", "
                            "\"ReplicationModified\") VALUES (?, ?, ?)"_s,
        { Lydia, noteDate, savedAt });

    QVERIFY(selectChart(grid("cSignedIn"), Lydia));
    // Empties the log so that what is read below was written by the check-out and not by the
    // sign-in before it.
    m_session->host().log.clear();
    desk.FDCheckOut();
    if (state == 0) {
        // Nothing is left to wait for: the visit ends here and the user sees it.
        QCOMPARE(patients.gOpenPatientCount(), qint16(0));
        QCOMPARE(
            m_session->host().log, QStringList { u"status Lydia Ostrander is checked out."_s });
        QCOMPARE(m_session
                     ->value(u"SELECT \"Status\" FROM \"tblAppointment\" "
                             "WHERE \"RecordID\" = ?"_s,
                         { m_aptId })
                     .toInt(),
            1);
        QVERIFY2(!selectChart(grid("cSignedIn"), Lydia), "she leaves the signed-in list");
        return;
    }
    QCOMPARE(patients.gOpenPatientCount(), qint16(1));
    // The expected number is turned into the enum. The next activation leaves a patient in state 1
    // open and completes one in state 2.
    QCOMPARE(patients.gOpenPatients(0).CheckOutState(), CheckOut(state));
    // Looks at the first entry, since what matters is which window the check-out turns to first:
    // the note form for her chart when a later visit exists, otherwise the book.
    QCOMPARE(m_session->host().log.constFirst(),
        laterVisit ? u"form SOAPNotes "_s + Lydia : u"appointment book"_s);
    // The next activation completes a visit whose note is saved, and only it.
    desk.Form_Activate();
    QCOMPARE(patients.gOpenPatientCount(), qint16(state == 2 ? 0 : 1));
}

// An appointment that has passed without a sign-in must not be taken for the next one, or the
// check-out would skip the appointment book.
void tst_frmFrontDesk::missedAppointmentIsNoNextOne()
{
    frmFrontDesk &desk = m_session->desk();
    PatientSession &patients = m_session->patients().patients();
    // At noon Lydia's 11:30 appointment has passed, and so has one at 8:00.
    m_session->addAppointment(Lydia, u"Lydia Ostrander"_s,
        QDateTime(FrontDeskTestSession::noon().date(), QTime(8, 0)), u"AQ"_s);
    // The appointment was added after the desk was fetched, so the list is read again before it is
    // used.
    desk.RefreshFrontDesk();
    QVERIFY(patients.OpenPatientByChart(Lydia, false));
    // Midnight on 30 December 1899 is the zero of the OLE date scale. Here it is the value of
    // NextAppointment when there is none.
    QCOMPARE(
        patients.gOpenPatients(0).NextAppointment, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));

    // Signed in for one and checked out, she has no next appointment: the
    // book opens to give her one.
    QVERIFY(selectChart(grid("cSchedule"), Lydia));
    desk.kvFDSignIn();
    QVERIFY(selectChart(grid("cSignedIn"), Lydia));
    m_session->host().log.clear();
    desk.FDCheckOut();
    QVERIFY(!m_session->host().log.isEmpty());
    QCOMPARE(m_session->host().log.constFirst(), u"appointment book"_s);
}

// All three prompts begin with the same sentence about the patient being in use. The ordinary list
// goes on to ask, while the override view merely informs, so its answer is OK and nothing is
// checked out.
void tst_frmFrontDesk::checkOutQuestion_data()
{
    QTest::addColumn<bool>("override");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("checkedOut");
    const QString held = u"The selected patient is still being used by Quaddle++.\r\n\r\n"_s;
    QTest::newRow("No keeps the patient unmarked")
        << false << int(MsgBoxAnswer::No)
        << held + u"Would you like to override and checkout this patient?"_s << false;
    QTest::newRow("Yes overrides")
        << false << int(MsgBoxAnswer::Yes)
        << held + u"Would you like to override and checkout this patient?"_s << true;
    QTest::newRow("override view only refuses")
        << true << int(MsgBoxAnswer::OK)
        << held + u"This patient has been overriden and can not be checked out at this time."_s
        << false;
}

void tst_frmFrontDesk::checkOutQuestion()
{
    QFETCH(bool, override);
    QFETCH(int, answer);
    QFETCH(QString, prompt);
    QFETCH(bool, checkedOut);
    // State 1 puts her in the ordinary signed-in list and 44 in the override view. The override
    // row therefore has to press cButton_6 first, or selectChart would not find her.
    m_session->addCheckIn(Lydia, override ? 44 : 1, 0, 0, u"AQ"_s);
    frmFrontDesk &desk = m_session->desk();
    if (override)
        child<QPushButton>("cButton_6")->click();
    QVERIFY(selectChart(grid("cSignedIn"), Lydia));
    // Drops earlier prompts so that the exact comparison below sees the check-out's box alone. The
    // answer is set before the call because the box is answered while FDCheckOut is running.
    m_session->boxes().clear();
    m_session->boxes().answer(answer);
    desk.FDCheckOut();
    QCOMPARE(m_session->boxes().prompts(), QStringList { prompt });
    // The patient is open either way; only an accepted check-out marks it.
    QCOMPARE(patientSession().gOpenPatientCount(), qint16(1));
    QCOMPARE(patientSession().gOpenPatients(0).CheckOutState(),
        checkedOut ? CheckOut::Started : CheckOut::None);
}

// Checks the question in three rounds on one open patient: asked and declined with the tick, then
// silent with the stored No, then silent with a stored Yes written over it.
void tst_frmFrontDesk::tickedQuestionRemembersTheAnswer()
{
    m_session->addCheckIn(Lydia, 1, 0, 0, u"AQ"_s);
    frmFrontDesk &desk = m_session->desk();
    // The user ticks "Do not show this message" and answers No.
    const MsgBoxResponder previous = setMsgBoxResponder([](const MsgBoxRequest &request) {
        Settings::saveSetting(AppInfo::title(), u"MessageBox"_s, request.key, u"1"_s);
        return MsgBoxAnswer::No;
    });
    QVERIFY(selectChart(grid("cSignedIn"), Lydia));
    desk.FDCheckOut();
    // Puts back the earlier responder, so a box in the later rounds would be answered there and
    // would no longer store a tick.
    setMsgBoxResponder(previous);
    QCOMPARE(patientSession().gOpenPatients(0).CheckOutState(), CheckOut::None);

    // Without a box the remembered No stands ...
    m_session->boxes().clear();
    desk.FDCheckOut();
    QVERIFY(m_session->boxes().prompts().isEmpty());
    QCOMPARE(patientSession().gOpenPatients(0).CheckOutState(), CheckOut::None);

    // ... and a remembered Yes checks out without a box.
    Settings::saveSetting(AppInfo::title(), u"MessageBox"_s, u"CheckOutMsg1 Answer"_s, u"6"_s);
    desk.FDCheckOut();
    QVERIFY(m_session->boxes().prompts().isEmpty());
    QCOMPARE(patientSession().gOpenPatients(0).CheckOutState(), CheckOut::Started);
}

// A name search tidies the typed text, empties the other search box, moves to the find page and
// leaves the first match current, ready for Enter.
void tst_frmFrontDesk::findByNameOnEnter()
{
    frmFrontDesk &desk = m_session->desk();
    desk.show();
    auto *name = child<QLineEdit>("cName");
    auto *number = child<QLineEdit>("cChart");
    // Filled beforehand so that its being emptied by the name search can be seen.
    number->setText(u"123"_s);
    child<QComboBox>("cStatus")->setCurrentText(u"All"_s);
    name->setText(u"harada"_s);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(name->text(), u"Harada"_s);
    QVERIFY2(number->text().isEmpty(), "a name search empties the number box");
    QCOMPARE(child<QTabWidget>("cTab")->currentIndex(), int(frmFrontDesk::FindPage));
    UnboundGrid *found = grid("cFindPatient");
    QVERIFY(found->isEnabled());
    QCOMPARE(found->currentRow(), 0);
    QCOMPARE(found->cellText(0), Kenji);
    QCOMPARE(found->cellText(2), u"Kenji Harada"_s);
    // Enter on the row opens the patient.
    child<QCheckBox>("cAutoOpen")->setChecked(false);
    QTest::keyClick(found, Qt::Key_Return);
    QCOMPARE(patientSession().gOpenPatientCount(), qint16(1));
    QCOMPARE(patientSession().gOpenPatients(0).Patient->Chart(), Kenji);
}

void tst_frmFrontDesk::manyFoundAreReadAsTheGridShowsThem()
{
    // A search that finds more patients than the grid has room for reads
    // those it shows, then the others as the user goes down to them.
    for (int i = 0; i < 60; ++i)
        m_session->addPatient(u"2026-%1"_s.arg(10000 + i), u"Harada"_s,
            u"Yuki %1"_s.arg(i, 2, 10, QLatin1Char('0')), u"Active"_s);
    UnboundGrid *found = searchOnFindPage(u"harada"_s);
    // Some rows beyond the visible ones are read, but not all 61. Equality with the rows shown or
    // with 61 would fail.
    const int read = found->gridModel()->loadedRowCount();
    QVERIFY2(read > found->rowsShown() && read < 61,
        qPrintable(u"%1 rows read for %2 shown"_s.arg(read).arg(found->rowsShown())));
    QCOMPARE(found->cellText(2), u"Kenji Harada"_s);

    // Ctrl+End has to bring in the unread rows before it can land on the last one, which is row 60
    // when counted from 0.
    QTest::keyClick(found, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(found->currentRow(), 60);
    QCOMPARE(found->cellText(2), u"Yuki 59 Harada"_s);
}

void tst_frmFrontDesk::longMatchListScrollsToItsLastRow()
{
    // Three hundred and one matches: scrolled to the end, the grid shows every
    // one in the search's order, the last at the bottom; a narrower name
    // typed afterwards finds the few it names.
    for (int i = 0; i < 300; ++i)
        m_session->addPatient(u"2026-%1"_s.arg(10000 + i), u"Harada"_s,
            u"Yuki %1"_s.arg(i, 3, 10, QLatin1Char('0')), u"Active"_s);
    UnboundGrid *found = searchOnFindPage(u"har"_s);

    // The grid reads rows as the user scrolls down to them: dragging the
    // thumb to the bottom until no more come.
    QScrollBar *scroll = found->verticalScrollBar();
    // Starting at -1 forces a first drag. Each pass notes the row count, drags to the bottom and
    // lets events run; the loop ends when a drag brought no new rows. The limit of 100 drags keeps
    // a grid that goes on growing from hanging the test.
    for (int rows = -1, drags = 0; rows != found->model()->rowCount() && drags < 100; ++drags) {
        rows = found->model()->rowCount();
        scroll->setValue(scroll->maximum());
        QCoreApplication::processEvents();
    }
    QCOMPARE(found->model()->rowCount(), 301);
    QCOMPARE(scroll->value(), scroll->maximum());
    // Probes a point half a row above the lower edge of the viewport. If it hits row 300, the last
    // row is really displayed at the bottom and not cut off or followed by empty space.
    const QModelIndex bottom
        = found->indexAt(QPoint(1, found->viewport()->height() - found->rowHeight(300) / 2));
    QCOMPARE(bottom.row(), 300);
    QCOMPARE(bottom.siblingAtColumn(2).data().toString(), u"Yuki 299 Harada"_s);
    QStringList shown;
    for (int row = 0; row < found->model()->rowCount(); ++row)
        shown.append(found->model()->index(row, 0).data().toString());
    QCOMPARE(shown.first(), Kenji);
    // Row 0 is Kenji, so patient i stands in row i + 1; for i = 299 that is row 300 with chart
    // 2026-10299.
    for (int i = 0; i < 300; ++i)
        QCOMPARE(shown.at(i + 1), u"2026-%1"_s.arg(10000 + i));

    auto *name = child<QLineEdit>("cName");
    // The part before the slash matches the last name and the part after it the first name, both
    // from the beginning. Yuki 29 fits Yuki 290 to Yuki 299, ten rows, so the last has index 9.
    name->setText(u"harada/yuki 29"_s);
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(name->text(), u"Harada/Yuki 29"_s);
    QCOMPARE(found->currentRow(), 0);
    QCOMPARE(found->cellText(2), u"Yuki 290 Harada"_s);
    QTest::keyClick(found, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(found->currentRow(), 9);
    QCOMPARE(found->cellText(2), u"Yuki 299 Harada"_s);
}

// A search that finds no one beeps once, disables the find grid, says so in the caption and leaves
// the typed text in its box. Beeps are compared with the count at the start because the counter
// belongs to the session.
void tst_frmFrontDesk::searchWithoutMatch()
{
    frmFrontDesk &desk = m_session->desk();
    desk.show();
    auto *number = child<QLineEdit>("cChart");
    number->setText(u"NOONE"_s);
    const int beeps = m_session->patients().beeps();
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(m_session->patients().beeps(), beeps + 1);
    QVERIFY(!grid("cFindPatient")->isEnabled());
    // The text is selected, so the next key typed replaces it.
    QCOMPARE(number->selectedText(), u"NOONE"_s);
    auto *caption = child<QLabel>("lblFindCaption");
    QCOMPARE(caption->text(), u"Patients matching lookup (No patient matches the search.)"_s);

    // A number no chart can have finds no one, and is never converted.
    number->clear();
    // Twenty nines exceed the largest unsigned 64-bit number, about 1.8 times ten to the
    // nineteenth, so the text has to be handled without turning it into an integer.
    QTest::keyClicks(number, u"/99999999999999999999"_s);
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(m_session->patients().beeps(), beeps + 2);
    QCOMPARE(number->text(), u"/99999999999999999999"_s);
    QCOMPARE(caption->text(), u"Patients matching lookup (No patient matches the search.)"_s);

    // A search that finds someone shows the caption as it was.
    auto *name = child<QLineEdit>("cName");
    child<QComboBox>("cStatus")->setCurrentText(u"All"_s);
    name->setText(u"harada"_s);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(caption->text(), u"Patients matching lookup"_s);
}

void tst_frmFrontDesk::numberBoxKeys_data()
{
    QTest::addColumn<int>("lookup");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    // Of the five keys typed, a and b become capitals, the slash and the 1 pass, and the blank is
    // refused with a beep: AB/1 and one beep.
    QTest::newRow("chart: capitals, slash kept, blank refused")
        << 0 << u"ab/ 1"_s << u"AB/1"_s << 1;
    QTest::newRow("home phone: every key") << 3 << u"ab/ 1"_s << u"ab/ 1"_s << 0;
}

void tst_frmFrontDesk::numberBoxKeys()
{
    QFETCH(int, lookup);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    m_session->desk().show();
    // The kind of lookup is chosen before typing, since it decides which keys the number box
    // takes.
    child<QComboBox>("cLookupType")->setCurrentIndex(lookup);
    auto *number = child<QLineEdit>("cChart");
    const int before = m_session->patients().beeps();
    // Sends real key presses one by one. Setting the text directly would go round the key handling
    // under test.
    QTest::keyClicks(number, typed);
    QCOMPARE(number->text(), shown);
    QCOMPARE(m_session->patients().beeps() - before, beeps);
}

// Signing in from the find page must not give a patient a second check-in row. Kenji is in
// already, so the command adds nothing, shows no box and brings back the scheduled page.
void tst_frmFrontDesk::signInFromFindPageOnlyOnce()
{
    m_session->addCheckIn(Kenji, 4, -1, 0, QString());
    frmFrontDesk &desk = m_session->desk();
    child<QLineEdit>("cChart")->setText(Kenji);
    desk.FindChart();
    QCOMPARE(grid("cFindPatient")->cellText(0), Kenji);
    desk.kvFDSignIn();
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblCheckIn\""_s), 1);
    QCOMPARE(child<QTabWidget>("cTab")->currentIndex(), int(frmFrontDesk::ScheduledPage));
    QVERIFY(m_session->boxes().prompts().isEmpty());

    // A walk-in from the find page.
    child<QLineEdit>("cChart")->setText(Lydia);
    desk.FindChart();
    desk.kvFDSignIn();
    QCOMPARE(
        m_session->value(u"SELECT \"Name\" FROM \"tblCheckIn\" WHERE \"Chart\" = ?"_s, { Lydia })
            .toString(),
        u"Lydia Ostrander"_s);
    QCOMPARE(
        m_session->value(u"SELECT \"AptID\" FROM \"tblCheckIn\" WHERE \"Chart\" = ?"_s, { Lydia })
            .toInt(),
        0);
}

void tst_frmFrontDesk::scheduledMenuItems_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<bool>("potential");
    QTest::newRow("potential patient") << u"**5550100"_s << true;
    QTest::newRow("registered patient") << Lydia << false;
}

void tst_frmFrontDesk::scheduledMenuItems()
{
    QFETCH(QString, chart);
    QFETCH(bool, potential);
    // An appointment at 11:50 whose chart begins with two asterisks and has no patient record. It
    // is added for both data rows, so the menu is tested with the same list each time and just the
    // selected row differs.
    const qint32 apt = m_session->addAppointment(
        u"**5550100"_s, u"Harriet 5550100"_s, FrontDeskTestSession::noon().addSecs(-600), u"AQ"_s);
    frmFrontDesk &desk = m_session->desk();
    QVERIFY(selectChart(grid("cSchedule"), chart));
    QMenu *menu = desk.menu("mnuScheduled");
    // The menu is prepared as the right mouse button or the menu key would.
    QTimer::singleShot(0, menu, &QMenu::close);
    int key = Qt::Key_Menu;
    emit grid("cSchedule")->KeyDown(key, Qt::NoModifier);
    // These four items need a registered patient and are disabled for a potential one. Item 5 is
    // the reverse, and item 7 is available for both.
    for (int item : { 0, 1, 3, 4 })
        QCOMPARE(menu->findChild<QAction *>(u"mnuScheduledItem_%1"_s.arg(item))->isEnabled(),
            !potential);
    QCOMPARE(menu->findChild<QAction *>(u"mnuScheduledItem_5"_s)->isEnabled(), potential);
    QVERIFY(menu->findChild<QAction *>(u"mnuScheduledItem_7"_s)->isEnabled());

    if (potential) {
        // Signing in a potential patient is refused with its message.
        desk.kvFDSignIn();
        QCOMPARE(m_session->boxes().prompts(),
            QStringList { u"The appointment you've selected is for a new patient."_s });
        QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblCheckIn\""_s), 0);
        // Closing the appointment resolves it (Status 6) and it leaves the list.
        desk.kvFDCloseNewPatient();
        QCOMPARE(m_session
                     ->value(u"SELECT \"Status\" FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s,
                         { apt })
                     .toInt(),
            6);
        QVERIFY(!selectChart(grid("cSchedule"), chart));
    }
}

// Crosses four key combinations with two grids, giving eight rows. F10 opens the menu with Shift
// as its one modifier; without it, or with Ctrl added, nothing may open.
void tst_frmFrontDesk::menuKeysOpenTheRowsMenu_data()
{
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("menu"); // empty: none opens
    for (const auto &[grid, menu] :
        { std::pair { "cSchedule", "mnuScheduled" }, std::pair { "cSignedIn", "mnuSignIn" } }) {
        QTest::addRow("%s: the menu key", grid)
            << QString::fromLatin1(grid) << int(Qt::Key_Menu) << Qt::KeyboardModifiers()
            << QString::fromLatin1(menu);
        QTest::addRow("%s: Shift+F10", grid)
            << QString::fromLatin1(grid) << int(Qt::Key_F10)
            << Qt::KeyboardModifiers(Qt::ShiftModifier) << QString::fromLatin1(menu);
        QTest::addRow("%s: F10 alone", grid) << QString::fromLatin1(grid) << int(Qt::Key_F10)
                                             << Qt::KeyboardModifiers() << QString();
        QTest::addRow("%s: Ctrl+Shift+F10", grid)
            << QString::fromLatin1(grid) << int(Qt::Key_F10)
            << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << QString();
    }
}

void tst_frmFrontDesk::menuKeysOpenTheRowsMenu()
{
    QFETCH(QString, gridName);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, menu);
    m_session->addCheckIn(Lydia, 4, -1, 0, u"AQ"_s);
    frmFrontDesk &desk = m_session->desk();
    UnboundGrid *view = grid(qPrintable(gridName));
    // Gives the grid a current row of its own: Kenji in the scheduled list, Lydia in the signed-in
    // list, where she was just added.
    QVERIFY(selectChart(view, gridName == u"cSchedule" ? Kenji : Lydia));
    // The menu that opens is noted and closed.
    QString opened;
    // Queued before the key press because an open menu holds up keyClick until it is closed. For
    // keys that open nothing the name stays empty, which is what the empty menu column expects.
    QTimer::singleShot(0, &desk, [&opened] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = popup->objectName();
            popup->close();
        }
    });
    view->setFocus();
    QTest::keyClick(view, Qt::Key(key), modifiers);
    QCOMPARE(opened, menu);
}

// The ordinary and the override view share one grid but not their rows: state 4 appears in the
// first, state 44 in the second, and the button switches between them.
void tst_frmFrontDesk::overrideShowsCheckedOutRows()
{
    m_session->addCheckIn(Lydia, 4, -1, 0, u"AQ"_s);
    m_session->addCheckIn(Kenji, 44, 0, 0, u"MF"_s);
    frmFrontDesk &desk = m_session->desk();
    UnboundGrid *signedIn = grid("cSignedIn");
    QVERIFY(selectChart(signedIn, Lydia));
    QVERIFY(!selectChart(signedIn, Kenji));
    auto *button = child<QPushButton>("cButton_6");
    button->click();
    QVERIFY(desk.bDisplayOverride);
    QVERIFY(button->isChecked());
    QVERIFY(selectChart(signedIn, Kenji));
    QVERIFY(!selectChart(signedIn, Lydia));
    QCOMPARE(signedIn->model()->data(signedIn->model()->index(0, 4), Qt::CheckStateRole).toInt(),
        int(Qt::Checked));
    // A latching button to assistive technology, down while it holds.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    // Either flag is accepted as the sign of a latched button. After the second click both must be
    // gone, while the role stays that of a button.
    QVERIFY(accessible->state().pressed || accessible->state().checked);
    button->click();
    QVERIFY(!desk.bDisplayOverride);
    QVERIFY(selectChart(signedIn, Lydia));
    QCOMPARE(accessible->role(), QAccessible::Button);
    QVERIFY(!accessible->state().pressed && !accessible->state().checked);
}

// The heading mark follows the sort column: it starts on column 1, moves to 3 on a click, stays
// there when column 0 is clicked, and outlasts a refresh.
void tst_frmFrontDesk::sortColumnHeadingIsMarked()
{
    m_session->addCheckIn(Lydia, 4, -1, 0, u"AQ"_s);
    frmFrontDesk &desk = m_session->desk();
    for (const char *name : { "cSchedule", "cSignedIn" }) {
        UnboundGrid *view = grid(name);
        // Collects all marked columns instead of stopping at the first, so an old mark that was
        // not removed would show up in the comparison.
        const auto marked = [view] {
            QList<int> columns;
            for (int c = 0; c < view->model()->columnCount(); ++c) {
                if (view->gridModel()->headStyleSet(c) == u"Sorted"_s)
                    columns.append(c);
            }
            return columns;
        };
        QCOMPARE(marked(), QList<int> { 1 });
        // Emits the header's signal directly, so the test does not depend on where the heading is
        // drawn.
        emit view->horizontalHeader()->sectionClicked(3);
        QCOMPARE(marked(), QList<int> { 3 });
        QVERIFY(view->model()->headerData(3, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        QVERIFY(!view->model()->headerData(1, Qt::Horizontal, Qt::FontRole).isValid());
        // A column without a sort keeps the mark where the list is sorted.
        emit view->horizontalHeader()->sectionClicked(0);
        QCOMPARE(marked(), QList<int> { 3 });
        desk.RefreshFrontDesk();
        QCOMPARE(marked(), QList<int> { 3 });
    }
}

namespace {

// The name of the control that has the focus; a tab strip's is its tab control's.
QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QString();
    // A QTabWidget passes its focus to the tab bar inside it, which has an object name of its own,
    // so the parent's name is the useful one.
    if (qobject_cast<QTabBar *>(focus) && focus->parentWidget())
        return focus->parentWidget()->objectName();
    return focus->objectName();
}

// Keyboard focus is reported for an active window, so the tests that press Tab wait here until the
// window system has activated the desk.
void showActive(QWidget &window)
{
    window.resize(1300, 700);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

// Presses Tab from cName until the focus is back there and compares the names met on the way with
// the full expected ring of 17 controls. A control added to the desk that takes focus by Tab has
// to be added to this list.
void tst_frmFrontDesk::tabReachesEveryControlInOrder()
{
    m_session->addCheckIn(Kenji, 4, -1, 0, u"MF"_s);
    frmFrontDesk &desk = m_session->desk();
    showActive(desk);
    child<QLineEdit>("cName")->setFocus();
    QStringList order { focusName() };
    // Forty presses are well above the 17 stops. The limit ends the loop should the focus never
    // come back to cName.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (focusName() == order.constFirst())
            break;
        order.append(focusName());
    }
    QCOMPARE(order,
        (QStringList { u"cName"_s, u"cChart"_s, u"cLookupType"_s, u"cStatus"_s, u"cAutoOpen"_s,
            u"cButton_5"_s, u"cButton_0"_s, u"cTab"_s, u"cSchedule"_s, u"cSignedIn"_s,
            u"comboProvidersScheduled"_s, u"comboProvidersSignedIn"_s, u"cAdvance"_s, u"cPrevDay"_s,
            u"cSuppressPopups"_s, u"cButton_1"_s, u"cButton_6"_s }));
    // The search row is walked as it reads, left to right.
    const QStringList searchRow { u"cAutoOpen"_s, u"cButton_5"_s, u"cButton_0"_s };
    for (qsizetype i = 1; i < searchRow.size(); ++i) {
        const QWidget *before = desk.findChild<QWidget *>(searchRow.at(i - 1));
        const QWidget *after = desk.findChild<QWidget *>(searchRow.at(i));
        // Both positions are mapped to the desk's coordinates, because x() alone is relative to
        // the parent widget and the controls may have different parents.
        QVERIFY(before->mapTo(&desk, QPoint()).x() < after->mapTo(&desk, QPoint()).x());
    }
    // Shift+Tab walks back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(focusName(), u"cButton_6"_s);
}

// Does the first half of scriptedVisit without calling a command directly: both the sign-in and
// the check-out are reached by Tab, arrow keys, menu key and access key.
void tst_frmFrontDesk::signInAndCheckOutFromTheKeyboard()
{
    frmFrontDesk &desk = m_session->desk();
    PatientSession &patients = m_session->patients().patients();
    showActive(desk);
    // Tabs to a grid, then the row by the arrow keys, the menu key and the
    // item's access key.
    const auto useMenu = [&](const QString &gridName, Qt::Key item) {
        // Back at the desk after what the last command opened.
        desk.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&desk));
        child<QLineEdit>("cName")->setFocus();
        for (int i = 0; i < 40 && focusName() != gridName; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), gridName);
        UnboundGrid *view = grid(qPrintable(gridName));
        // Starts from the top row so that the Down presses cover the list from its beginning,
        // wherever the current row was.
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 5 && view->cellText(0) != Lydia; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->cellText(0), Lydia);
        // Set up before the menu key is pressed, since the menu then runs its own event loop. The
        // timer fires inside it and presses the access key on the popup.
        QTimer::singleShot(0, &desk, [item] {
            if (QWidget *popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, item);
        });
        QTest::keyClick(view, Qt::Key_Menu);
    };
    useMenu(u"cSchedule"_s, Qt::Key_S);
    QCOMPARE(checkInState(Lydia), 4);
    useMenu(u"cSignedIn"_s, Qt::Key_C);
    QCOMPARE(patients.gOpenPatientCount(), qint16(1));
    QCOMPARE(patients.gOpenPatients(0).CheckOutState(), CheckOut::Started);
}

void tst_frmFrontDesk::visitCounterCaption()
{
    auto *caption = child<QLabel>("lblCounter");
    QVERIFY(caption);
    // No patient has been opened in this test, so the caption stands without a number behind it.
    QCOMPARE(caption->text(), u"Visit #"_s);
}

// Removing a row in state 3 takes a confirmation. The row outlasts a No and is deleted after a
// Yes, so the same command is run twice on the same selection.
void tst_frmFrontDesk::officeRowAsksBeforeRemoval()
{
    m_session->addCheckIn(Kenji, 3, -1, 0, u"MF"_s);
    frmFrontDesk &desk = m_session->desk();
    // The row is looked for in the override view, so that view is switched on before the
    // selection.
    child<QPushButton>("cButton_6")->click();
    QVERIFY(selectChart(grid("cSignedIn"), Kenji));
    m_session->boxes().answer(MsgBoxAnswer::No);
    desk.kvFDSignedInRemove();
    QCOMPARE(m_session->boxes().prompts(),
        QStringList { u"This patient was checked in by Tamberlinex.\r\n\r\n"
                      "Are you sure you want remove this patient from sign in?"_s });
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblCheckIn\""_s), 1);
    m_session->boxes().answer(MsgBoxAnswer::Yes);
    desk.kvFDSignedInRemove();
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblCheckIn\""_s), 0);
}

// A refresh must hold on to the patient and not to the row number. A new 11:00 appointment sorts
// above 11:30 and 11:45, so Kenji moves from row 1 to row 2 and has to stay current there.
void tst_frmFrontDesk::refreshKeepsTheSelectedRow()
{
    frmFrontDesk &desk = m_session->desk();
    UnboundGrid *scheduled = grid("cSchedule");
    QVERIFY(selectChart(scheduled, Kenji));
    QCOMPARE(scheduled->currentRow(), 1);
    m_session->addPatient(u"2026-00003"_s, u"Ashbury"_s, u"Noelle"_s, u"Active"_s);
    m_session->addAppointment(
        u"2026-00003"_s, u"Noelle"_s, FrontDeskTestSession::noon().addSecs(-3600), u"MF"_s);
    desk.RefreshFrontDesk();
    QCOMPARE(scheduled->currentRow(), 2);
    QCOMPARE(scheduled->cellText(0), Kenji);
}

// The interval must be exceeded, not just reached: with 30 seconds, a tick after 30 does nothing
// and one after 31 refreshes. An interval of 0 turns the timed refresh off however long the wait,
// and so does a desk that is not active.
void tst_frmFrontDesk::timerTick_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("refreshed");
    QTest::newRow("no timed refresh") << 0 << 600 << true << false;
    QTest::newRow("interval not passed") << 30 << 30 << true << false;
    QTest::newRow("interval passed") << 30 << 31 << true << true;
    QTest::newRow("not the active window") << 30 << 600 << false << false;
}

void tst_frmFrontDesk::timerTick()
{
    QFETCH(int, seconds);
    QFETCH(int, elapsed);
    QFETCH(bool, active);
    QFETCH(bool, refreshed);
    // The interval is set before the desk is fetched, so it holds from the desk's first use in
    // this test.
    m_session->host().refresh = seconds;
    frmFrontDesk &desk = m_session->desk();
    if (active)
        desk.Form_Activate();
    const QDateTime loaded = desk.lastRefresh();
    QCOMPARE(loaded, FrontDeskTestSession::noon());
    // Moves the fixture's clock instead of waiting, then calls the tick by hand. A refresh is
    // recognised by the changed time stamp, which was noon until now.
    Clock::setNow(FrontDeskTestSession::noon().addSecs(elapsed));
    desk.FrontDeskTimerTick();
    QCOMPARE(desk.lastRefresh() != loaded, refreshed);
}

// With the working date set one day on, the scheduled list shows that day. The two appointments
// from init lie on the day before and stay out once cPrevDay is unticked, which leaves Kenji's
// 9:00 appointment as the one row.
void tst_frmFrontDesk::workingDate()
{
    const QDate tomorrow = FrontDeskTestSession::noon().date().addDays(1);
    m_session->addAppointment(
        u"2026-00002"_s, u"Kenji"_s, QDateTime(tomorrow, QTime(9, 0)), u"MF"_s);
    // Set before the desk is fetched, and followed by a refresh below, so both the list and its
    // date label are built from the new day.
    m_session->host().date = tomorrow;
    frmFrontDesk &desk = m_session->desk();
    child<QCheckBox>("cPrevDay")->setChecked(false);
    desk.RefreshFrontDesk();
    UnboundGrid *scheduled = grid("cSchedule");
    QVERIFY(selectChart(scheduled, Kenji));
    QCOMPARE(scheduled->cellText(1), u"Tue 12-15"_s);
    QCOMPARE(scheduled->model()->rowCount(), 1);
    QVERIFY2(child<QLabel>("lblListDate")->text().contains(u"12-15-2026"_s),
        qPrintable(child<QLabel>("lblListDate")->text()));
}

void tst_frmFrontDesk::providerFilterIsRemembered()
{
    m_session->db().execute(
        u"INSERT INTO \"tblProvider\" (\"ID\", \"Status\") VALUES (?, ?), (?, ?), (?, ?)"_s,
        { u"MF"_s, u"Active"_s, u"AQ"_s, u"Active"_s, u"ZZ"_s, u"Retired"_s });
    {
        frmFrontDesk &desk = m_session->desk();
        auto *combo = child<QComboBox>("comboProvidersSignedIn");
        // The entry for all providers and the two active ones; the retired ZZ is left out. AQ
        // comes before MF although MF was stored first, so index 2 is MF.
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), u"***ALL***"_s);
        QCOMPARE(combo->itemText(1), u"AQ"_s);
        combo->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so
        // the signal is sent by hand to have the choice saved.
        emit combo->activated(2);
        Q_UNUSED(desk);
    }
    QCOMPARE(Settings::getSetting(AppInfo::title(), u"FDSignedIn"_s, u"Combo"_s), u"MF"_s);
}

void tst_frmFrontDesk::activationKeepsTheWorkingMark()
{
    // Another operation (opening the default windows) holds the session's
    // working mark when the desk is activated: the mark stays.
    frmFrontDesk &desk = m_session->desk();
    m_session->host().busy = true;
    desk.Form_Activate();
    QVERIFY(m_session->host().busy);
    m_session->host().busy = false;
    // With the mark free beforehand, an activation must also leave it free and not keep one of its
    // own.
    desk.Form_Activate();
    QVERIFY(!m_session->host().busy);
}

// The text picks the branch that makes the change; payment is what the final else stands for.
void tst_frmFrontDesk::activationShowsWhatChangedMeanwhile_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a policy added") << u"policy"_s;
    QTest::newRow("a policy ended") << u"policy ended"_s;
    QTest::newRow("a sign-in") << u"sign-in"_s;
    QTest::newRow("a charge paid by the patient") << u"payment"_s;
}

// What a window in front of the desk, or another workstation, changed while
// the desk was behind it shows when the desk comes forward again: the panel
// and the sign-in count are read at each activation.
void tst_frmFrontDesk::activationShowsWhatChangedMeanwhile()
{
    QFETCH(QString, change);
    frmFrontDesk &desk = m_session->desk();
    Db::Database &db = m_session->db();
    db.execute(
        u"INSERT INTO \"tblCarrier\" (\"ID\", \"Company\") VALUES ('QCL', 'Quill Casualty')"_s);
    // These values set the line in the panel: CoPayType 1 with 10 reads $10 and ZOrder 1 reads
    // Secondary. The policy added later has type 0, 20 and ZOrder 0, which gives 20% and Primary.
    db.execute(u"INSERT INTO \"tblThirdParty\" (\"Chart\", \"id\", \"ZOrder\", \"Status\", "
               "\"CoPay\", \"CoPayType\") VALUES (?, 'QCL', 1, 1, 10, 1)"_s,
        { Lydia });
    QVERIFY(OpenPatient(Lydia, false));
    // Fills the panel for the opened patient. The carrier lines, the count and the payment text
    // read after this are the values to compare with.
    desk.Form_Activate();
    PatientPanel *panel = desk.patientPanel();
    const auto carriers = [panel] {
        QStringList lines;
        for (int row = 0; row < panel->cListActiveCarriers()->count(); ++row)
            lines.append(panel->cListActiveCarriers()->item(row)->text());
        return lines;
    };
    const QString secondary = u"$10; Quill Casualty (QCL); Secondary;"_s;
    QCOMPARE(carriers(), QStringList { secondary });
    const QString signedIn = child<QLabel>("lblSignInCount")->text();
    const QString payment = panel->cActPat(6)->text();

    // The change is made between deactivation and activation, as it would be with another window
    // in front.
    desk.Form_Deactivate();
    QStringList expected { secondary };
    if (change == u"policy"_s) {
        db.execute(u"INSERT INTO \"tblThirdParty\" (\"Chart\", \"id\", \"ZOrder\", "
                   "\"Status\", \"CoPay\", \"CoPayType\") VALUES (?, 'QCL', 0, 1, 20, 0)"_s,
            { Lydia });
        // Goes to the front of the expected lines, because the primary carrier is listed above the
        // secondary although it was stored later.
        expected.prepend(u"20%; Quill Casualty (QCL); Primary;"_s);
    } else if (change == u"policy ended"_s) {
        db.execute(u"UPDATE \"tblThirdParty\" SET \"Status\" = 0 WHERE \"Chart\" = ?"_s, { Lydia });
        expected.clear();
    } else if (change == u"sign-in"_s) {
        IncrementSignedInNumber();
    } else {
        // The payment is recognised through two links: the transaction names procedure QPAY, which
        // belongs to category 917, whose Type is P.
        db.execute(
            u"INSERT INTO \"tblProcedureCategory\" (\"ID\", \"Type\") VALUES (917, 'P')"_s);
        db.execute(
            u"INSERT INTO \"tblProcedure\" (\"ID\", \"Category\") VALUES ('QPAY', 917)"_s);
        db.execute(u"INSERT INTO \"tblTransaction\" (\"Chart\", \"DOS\", \"DOE\", \"ID\", "
                   "\"LineNo\") VALUES (?, ?, ?, 'QPAY', 1)"_s,
            { Lydia, QDateTime(QDate(2026, 12, 11), QTime(0, 0)),
                QDateTime(QDate(2026, 12, 11), QTime(0, 0)) });
    }
    desk.Form_Activate();
    // All three places are compared for each kind of change, so the two that were not touched must
    // still read as before.
    QCOMPARE(carriers(), expected);
    QCOMPARE(child<QLabel>("lblSignInCount")->text(),
        change == u"sign-in"_s ? QString::number(signedIn.toInt() + 1) : signedIn);
    QCOMPARE(panel->cActPat(6)->text(),
        change == u"payment"_s ? u"Last Pat. Pymt:  12/11/2026"_s : payment);
}

namespace {

// The texts of the message windows shown while it watches.
class ShownMessages : public QObject
{
public:
    ShownMessages() { qApp->installEventFilter(this); }
    ~ShownMessages() override { qApp->removeEventFilter(this); }
    QStringList texts;
    bool meterShown = false;
    bool cancelShown = false;
    // The starting values are the opposite of what the test expects, so the checks fail if no
    // window was seen.
    bool cancelEnabled = true;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *window = qobject_cast<frmMessage *>(watched)) {
                texts.append(window->msgText()->text());
                // Asks whether the part would be visible with its window shown, which does not
                // depend on how far the showing has got when the event arrives.
                meterShown = window->findChild<QWidget *>(u"cMeter"_s)->isVisibleTo(window);
                cancelShown = window->cCmd()->isVisibleTo(window);
                cancelEnabled = window->cCmd()->isEnabled();
            }
        }
        // Passes the event on, so the windows behave as they would without the watcher.
        return false;
    }
};

} // namespace

// An activation deletes a check-in row in state 12 and shows a message window with a meter while
// it does so. With no such row left, the second activation shows none.
void tst_frmFrontDesk::finishedRowsAreClearedUnderAProgressWindow()
{
    frmFrontDesk &desk = m_session->desk();
    // Added after the desk is fetched, so that the row is still there when the watched activation
    // begins.
    m_session->addCheckIn(Kenji, 12, -1);
    ShownMessages shown;
    desk.Form_Activate();
    QCOMPARE(shown.texts, QStringList { u"Processing.  Please wait..."_s });
    // The meter, and Cancel beside it greyed.
    QVERIFY(shown.meterShown);
    QVERIFY(shown.cancelShown);
    QVERIFY(!shown.cancelEnabled);
    // The window must be destroyed, not just hidden, by the time the activation returns.
    QVERIFY(desk.findChildren<frmMessage *>().isEmpty());
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblCheckIn\""_s), 0);

    // Nothing finished, no window.
    shown.texts.clear();
    desk.Form_Activate();
    QVERIFY(shown.texts.isEmpty());
}

// Supplies main with a QApplication, which the widgets need. The moc output included after it has
// to follow the class, because the class is declared in this source and not in a header.
QTEST_MAIN(tst_frmFrontDesk)
#include "tst_frmfrontdesk.moc"
