// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"
#include "otherworkstation.h"

#include "controls/editedrecord.h"
#include "core/msg.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "schedule/frmappointmentresolution.h"
#include "support/unansweredmsgbox.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

using namespace Qt::StringLiterals;

// The appointment resolution dialog on both engines: what it shows, the
// staff actions and the log text, what a save writes (the status kept unless
// chosen, the entry and the appointment in one transaction, keys past the
// seconds other entries hold), entries and appointments changed or deleted on
// another workstation, its closing question and the "LogAlert" caller.
class tst_frmAppointmentResolution : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around every test function, and once per row for the
    // data-driven ones, so no row sees another's database or dialog.
    void init();
    void cleanup();
    void showsAppointmentPatientAndLists();
    void fitsAndEveryControlIsReached();
    void potentialPatientShowsBookedName();
    // Qt Test pairs a slot with the one of the same name ending in _data: that one fills a table,
    // and the test then runs once per row and reads it with QFETCH. The names must stay in step.
    void shownStatus_data();
    void shownStatus();
    void savedStatus_data();
    void savedStatus();
    void nextAlert_data();
    void nextAlert();
    void logTextIsBuiltFromActions();
    void firstSaveAddsEntry_data();
    void firstSaveAddsEntry();
    void entryKeyMovesPastAnotherWorkstationsSecond();
    void failureHalfWayWritesNeither();
    void changedElsewhereIsNotOverwritten_data();
    void changedElsewhereIsNotOverwritten();
    void appointmentDeletedElsewhere();
    void closing_data();
    void closing();
    void logAlertCaller_data();
    void logAlertCaller();
    void undoReloads();
    void saveKeyOnCleanDialogWritesNothing();
    void showAppointmentResolutionRunsModally();

private:
    Db::Database &db() { return m_session->db(); }
    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        return m_session->value(sql, values);
    }
    qint32 addAppointment(int status, const QVariant &log = QVariant());
    void addEntry(const QDateTime &created, const QString &text);
    // Opens the dialog for the appointment, shown but not modal.
    bool open(qint32 id, const QString &calledBy = u"Appointment"_s);
    // Both the object name and the type have to match. Callers use the pointer at once, so the
    // warning is what tells which control was not found.
    template<typename T> T *child(const char *name)
    {
        T *found = m_dialog->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    // Picks an item as the user does.
    static void pick(QComboBox *combo, int index)
    {
        // Setting the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user. It is emitted by hand so that handlers connected to it run as well.
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    QVariant appointmentColumn(qint32 id, const QString &name)
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text; the row's key
        // is still bound. Pass only column names written in the tests.
        return value(
            u"SELECT \"%1\" FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s.arg(name), { id });
    }
    // Created is the key of a log entry, so the tests look entries up by the time at which they
    // expect them to have been saved.
    QVariant logColumn(const QDateTime &created, const QString &name)
    {
        return value(
            u"SELECT \"%1\" FROM \"tblLog\" WHERE \"Created\" = ?"_s.arg(name), { created });
    }
    // Counts the entries of all charts, so that a stray or leftover entry shows up as well as a
    // missing one.
    int logRows() { return m_session->count(u"SELECT COUNT(*) FROM \"tblLog\""_s); }
    // The tests expect one chime after a save that wrote something, and none after a failed save
    // or a save key with nothing to write.
    int chimes() const { return m_session->patients().shell().chimes; }

    // Declared before the dialog, so that the dialog is destroyed first even without cleanup():
    // members are destroyed in reverse order.
    std::unique_ptr<FrontDeskTestSession> m_session;
    std::unique_ptr<frmAppointmentResolution> m_dialog;
    // Calls of the handler that open() gives the dialog. One test object serves all the tests, so
    // init() has to set this back to zero.
    int m_viewDirty = 0;
};

namespace {

const QString Lydia = u"2026-00001"_s;

// All the tests play on this one day. The dialog's clock is expected to stand at 12:00:00 on it,
// which is why a new entry has the key at(12, 0) and "30 Minutes" gives at(12, 30).
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 12, 14), QTime(hour, minute, second));
}

// What the Alert column holds when no alert is wanted: a date far ahead instead of a null.
QDateTime noAlert()
{
    return QDateTime(QDate(2050, 12, 31), QTime(0, 0));
}

// The line put above an action's text in the log, as it reads at the session's noon on 14 December
// 2026.
const QString Stamp = u"Mon, 12-14 12:00 pm"_s;

} // namespace

// Gives each test a new session with one patient who has all that the second tab shows. The phones
// are stored as bare digits and the balances as plain numbers, so the tests can tell formatted
// output from raw values.
void tst_frmAppointmentResolution::init()
{
    m_session = std::make_unique<FrontDeskTestSession>();
    FRONTDESK_REQUIRE_SESSION(*m_session);
    m_session->addPatient(Lydia, u"Ostrander"_s, u"Lydia"_s, u"Active"_s,
        { { u"HPhone"_s, u"5551234567"_s }, { u"WPhone"_s, u"5559876543"_s },
            { u"Ext"_s, u"12"_s } });
    // Two different amounts, so that patient balance, insurance balance and their sum (25.50,
    // 100.00 and 125.50) cannot be mistaken for each other.
    db().execute(u"INSERT INTO \"tblFinancial\" (\"Chart\", \"PatBal\", \"InsBal\") "
                 "VALUES (?, 25.5, 100)"_s,
        { Lydia });
    m_viewDirty = 0;
}

void tst_frmAppointmentResolution::cleanup()
{
    // The dialog goes before the session, since it was opened on the session's database.
    m_dialog.reset();
    m_session.reset();
}

// Books Lydia at 9:00 and returns the RecordID. The session's helper takes no log key, so Log is
// written by a second statement; the default QVariant stores NULL, an appointment without an
// entry.
qint32 tst_frmAppointmentResolution::addAppointment(int status, const QVariant &log)
{
    const qint32 id
        = m_session->addAppointment(Lydia, u"Lydia Ostrander"_s, at(9, 0), u"AQ"_s, status);
    db().execute(
        u"UPDATE \"tblAppointment\" SET \"Log\" = ? WHERE \"RecordID\" = ?"_s, { log, id });
    return id;
}

// Adds an entry as it looks before anyone has opened it: no alert and PoppedUp 0. The key must not
// be in use yet in the test, and it only belongs to an appointment once that appointment's Log
// holds the same time.
void tst_frmAppointmentResolution::addEntry(const QDateTime &created, const QString &text)
{
    db().execute(u"INSERT INTO \"tblLog\" (\"Created\", \"Chart\", \"Category\", \"Text\", "
                 "\"Alert\", \"PoppedUp\") VALUES (?, ?, 1, ?, ?, 0)"_s,
        { created, Lydia, text, noAlert() });
}

// Loads the dialog the way its caller would, but with show() instead of a modal loop, so that the
// test can go on working with it. Returns false without showing it when Form_Load() refuses, as it
// does for a deleted appointment. A second call in the same test replaces the earlier dialog.
bool tst_frmAppointmentResolution::open(qint32 id, const QString &calledBy)
{
    m_dialog = std::make_unique<frmAppointmentResolution>();
    // The caller and the appointment have to be set before Form_Load(), which loads the
    // appointment they describe.
    m_dialog->CalledBy = calledBy;
    m_dialog->AppointmentID = id;
    m_dialog->setViewDirtyHandler([this] { ++m_viewDirty; });
    if (!m_dialog->Form_Load())
        return false;
    m_dialog->show();
    return true;
}

void tst_frmAppointmentResolution::showsAppointmentPatientAndLists()
{
    // Stored with CR LF, as the log text is kept in the table; the editor shows the same break as
    // a single LF.
    addEntry(at(8, 0), u"Called\r\nno answer"_s);
    const qint32 id = addAppointment(0, at(8, 0));
    QVERIFY(open(id));
    QCOMPARE(m_dialog->windowTitle(), u"Appointment Resolution"_s);
    QCOMPARE(child<QLabel>("cLabel_0")->text(),
        u"Lydia Ostrander: 9:00 am, Monday, December, 14, 2026"_s);
    QCOMPARE(child<QPlainTextEdit>("cText")->toPlainText(), u"Called\nno answer"_s);
    QCOMPARE(child<QLabel>("cLabel_4")->text(), u"(555) 123-4567"_s);
    QCOMPARE(child<QLabel>("cLabel_5")->text(), u"(555) 987-6543 x12"_s);
    QCOMPARE(child<QLabel>("cLabel_7")->text(), u"$25.50"_s);
    QCOMPARE(child<QLabel>("cLabel_8")->text(), u"$100.00"_s);
    QCOMPARE(child<QLabel>("cLabel_9")->text(), u"$125.50"_s);

    const auto items = [](QComboBox *combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    };
    QComboBox *next = child<QComboBox>("cNextAlert");
    QCOMPARE(items(next),
        (QStringList {
            u"None"_s, u"30 Minutes"_s, u"1 Hour"_s, u"2 Hours"_s, u"4 Hours"_s, u"Tomorrow"_s }));
    // No item is selected until the staff choose one, which is not the same as having "None"
    // selected, though both save as no alert.
    QCOMPARE(next->currentIndex(), -1);
    QCOMPARE(items(child<QComboBox>("cStatus")),
        (QStringList { u"Open"_s, u"Reschedule"_s, u"Missed"_s, u"Staff Error"_s }));
    QCOMPARE(items(child<QComboBox>("cAction")).first(), u"Called patient, will call back"_s);
    QCOMPARE(child<QComboBox>("cAction")->currentText(), QString());

    QTabWidget *tabs = child<QTabWidget>("cTab");
    QCOMPARE(tabs->tabText(0), u"Appointment"_s);
    QCOMPARE(tabs->tabText(1), u"&Patient Information"_s);
    QCOMPARE(child<QToolButton>("cButton_0")->toolTip(), u"Add log entry"_s);
    QCOMPARE(child<QToolButton>("cButton_1")->toolTip(), u"Update all changes"_s);
    QCOMPARE(child<QToolButton>("cButton_2")->toolTip(), u"Undo all changes"_s);
    QVERIFY2(!child<QToolButton>("cButton_1")->isEnabled()
            && !child<QToolButton>("cButton_2")->isEnabled(),
        "a clean dialog has nothing to save or undo");
    // Loading alone has already marked the entry as popped up, with -1 for true; nothing has been
    // saved at this point.
    QCOMPARE(logColumn(at(8, 0), u"PoppedUp"_s).toInt(), -1);

    // One typed letter is enough to mark the record as modified, and that in turn enables Update
    // and Undo.
    child<QPlainTextEdit>("cText")->insertPlainText(u"x"_s);
    QVERIFY(m_dialog->record().isModified());
    QVERIFY(child<QToolButton>("cButton_1")->isEnabled());
    QVERIFY(child<QToolButton>("cButton_2")->isEnabled());
}

void tst_frmAppointmentResolution::fitsAndEveryControlIsReached()
{
    QVERIFY(open(addAppointment(0)));
    child<QPlainTextEdit>("cText")->insertPlainText(u"x"_s); // enables Update and Undo
    // The whole window, frame included, has to fit a 1366 by 768 screen.
    QVERIFY2(m_dialog->frameGeometry().width() <= 1366 && m_dialog->frameGeometry().height() <= 768,
        qPrintable(u"%1x%2"_s.arg(m_dialog->width()).arg(m_dialog->height())));
    // Pictures of both tabs are saved only when this variable names a folder; an ordinary run
    // skips the block.
    const QString folder = qEnvironmentVariable("SPINOLOG_SCREENSHOTS");
    if (!folder.isEmpty()) {
        m_dialog->grab().save(folder + u"/frmAppointmentResolution-0.png"_s);
        child<QTabWidget>("cTab")->setCurrentIndex(1);
        m_dialog->grab().save(folder + u"/frmAppointmentResolution-1.png"_s);
        // Back to the first tab, because the walk below counts only controls that are visible in
        // the dialog, and those on a page behind are not.
        child<QTabWidget>("cTab")->setCurrentIndex(0);
    }
    QSet<QString> reached;
    QWidget *start = m_dialog.get();
    QWidget *w = start;
    // The focus chain is a ring, so the walk ends when it is back at the dialog. The limit of 100
    // steps keeps a broken chain from hanging the test.
    for (int i = 0; i < 100; ++i) {
        w = w->nextInFocusChain();
        // Disabled controls are left out, as Tab skips them too. Without the edit made above,
        // cButton_1 and cButton_2 would be missing from the set.
        if (w->isVisibleTo(m_dialog.get()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            reached.insert(w->objectName());
        if (w == start)
            break;
    }
    for (const QString &name : { u"cButton_0"_s, u"cButton_1"_s, u"cButton_2"_s, u"cTab"_s,
             u"cText"_s, u"cStatus"_s, u"cAction"_s, u"cNextAlert"_s })
        QVERIFY2(reached.contains(name), qPrintable(name + u" is not reached by Tab"_s));
    const QList<std::pair<const char *, const char *>> buddies { { "lblLog", "cText" },
        { "lblStatus", "cStatus" }, { "lblAction", "cAction" }, { "lblNextAlert", "cNextAlert" } };
    // A label's buddy is the control its mnemonic moves the focus to, so each caption has to point
    // to its own field.
    for (const auto &[label, buddy] : buddies)
        QCOMPARE(child<QLabel>(label)->buddy(), child<QWidget>(buddy));
    // These labels show only a number or an amount, so they need an accessible name to say what
    // the value means.
    for (const char *value : { "cLabel_4", "cLabel_5", "cLabel_7", "cLabel_8", "cLabel_9" })
        QVERIFY2(!child<QLabel>(value)->accessibleName().isEmpty(), value);
}

void tst_frmAppointmentResolution::potentialPatientShowsBookedName()
{
    // init() adds no patient under this chart, so the caption has to come from the name stored
    // with the appointment. Phones and balances stay empty, and the missing patient must not raise
    // a message.
    const qint32 id = m_session->addAppointment(
        u"**55501234"_s, u"Harriet Vosberg 5035559876"_s, at(16, 0), u"AQ"_s);
    QVERIFY(open(id));
    QCOMPARE(child<QLabel>("cLabel_0")->text(),
        u"Harriet Vosberg 5035559876: 4:00 pm, Monday, December, 14, 2026"_s);
    QCOMPARE(child<QLabel>("cLabel_4")->text(), QString());
    QCOMPARE(child<QLabel>("cLabel_7")->text(), QString());
    QCOMPARE(child<QLabel>("cLabel_9")->text(), QString());
    QVERIFY(m_session->boxes().shown().isEmpty());
}

// Only 0, 3, 4 and 5 have an item in the list. For other values the box has to stay empty: showing
// "Open" for a kept appointment (1), say, would misstate it.
void tst_frmAppointmentResolution::shownStatus_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("open") << 0 << u"Open"_s;
    QTest::newRow("rescheduled") << 3 << u"Reschedule"_s;
    QTest::newRow("missed") << 4 << u"Missed"_s;
    QTest::newRow("staff error") << 5 << u"Staff Error"_s;
    QTest::newRow("kept: none") << 1 << QString();
    QTest::newRow("signed in: none") << 2 << QString();
    QTest::newRow("walk-in: none") << 7 << QString();
}

void tst_frmAppointmentResolution::shownStatus()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QVERIFY(open(addAppointment(stored)));
    QCOMPARE(child<QComboBox>("cStatus")->currentText(), shown);
}

// A note must leave the stored status alone, even one that the list cannot show. Only a choice in
// the list or an action changes it, and each of those rows starts from a different status than it
// ends with, so the change is seen.
void tst_frmAppointmentResolution::savedStatus_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("how"); // "note", "list <index>" or "action <index>"
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("nextAlert");

    QTest::newRow("kept (1), a note only: still kept") << 1 << u"note"_s << 1 << u""_s;
    QTest::newRow("signed in (2), a note only: still signed in") << 2 << u"note"_s << 2 << u""_s;
    QTest::newRow("walk-in (7), a note only: still a walk-in") << 7 << u"note"_s << 7 << u""_s;
    QTest::newRow("missed (4), a note only") << 4 << u"note"_s << 4 << u""_s;
    // The list position is not the stored code: index 2 is "Missed", which is saved as 4.
    QTest::newRow("kept (1), Missed chosen in the list") << 1 << u"list 2"_s << 4 << u""_s;
    QTest::newRow("action code 0: Open, 2 Hours") << 4 << u"action 0"_s << 0 << u"2 Hours"_s;
    QTest::newRow("action code 1: Reschedule, None") << 0 << u"action 1"_s << 3 << u"None"_s;
    QTest::newRow("action code 2: Missed, None") << 0 << u"action 2"_s << 4 << u"None"_s;
    QTest::newRow("action code 3: Staff Error, None") << 0 << u"action 3"_s << 5 << u"None"_s;
}

void tst_frmAppointmentResolution::savedStatus()
{
    QFETCH(int, stored);
    QFETCH(QString, how);
    QFETCH(int, saved);
    QFETCH(QString, nextAlert);
    const qint32 id = addAppointment(stored);
    QVERIFY(open(id));
    // "list 2" splits into "list" and "2". "note" has no second part, so at(1) is read only in the
    // other two branches.
    const QStringList parts = how.split(u' ');
    if (parts.first() == u"note"_s)
        child<QPlainTextEdit>("cText")->insertPlainText(u"Spoke to the patient"_s);
    else if (parts.first() == u"list"_s)
        pick(child<QComboBox>("cStatus"), parts.at(1).toInt());
    else
        pick(child<QComboBox>("cAction"), parts.at(1).toInt());
    // Checked before the save: picking an action fills in the next alert straight away, while a
    // note or a status leaves it empty.
    QCOMPARE(child<QComboBox>("cNextAlert")->currentText(), nextAlert);
    QVERIFY(m_dialog->Update());
    QCOMPARE(appointmentColumn(id, u"Status"_s).toInt(), saved);
    // The appointment now points to the entry made by this save, whose key is the time of saving.
    QCOMPARE(appointmentColumn(id, u"Log"_s).toDateTime(), FrontDeskTestSession::noon());
}

void tst_frmAppointmentResolution::nextAlert_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QDateTime>("alert");

    QTest::newRow("none chosen") << -1 << noAlert();
    QTest::newRow("None") << 0 << noAlert();
    QTest::newRow("30 Minutes") << 1 << at(12, 30);
    QTest::newRow("1 Hour") << 2 << at(13, 0);
    QTest::newRow("2 Hours") << 3 << at(14, 0);
    QTest::newRow("4 Hours") << 4 << at(16, 0);
    // Tomorrow means the start of the next day, not 24 hours from now: saved at noon on the 14th,
    // it gives midnight at the start of the 15th.
    QTest::newRow("Tomorrow") << 5 << QDateTime(QDate(2026, 12, 15), QTime(0, 0));
}

void tst_frmAppointmentResolution::nextAlert()
{
    QFETCH(int, index);
    QFETCH(QDateTime, alert);
    QVERIFY(open(addAppointment(0)));
    // -1 stands for a box never touched, so no pick is made and no activated() is sent.
    if (index >= 0)
        pick(child<QComboBox>("cNextAlert"), index);
    // The note gives the save something to write, since a dialog without edits saves nothing.
    child<QPlainTextEdit>("cText")->insertPlainText(u"note"_s);
    QVERIFY(m_dialog->Update());
    QCOMPARE(logColumn(FrontDeskTestSession::noon(), u"Alert"_s).toDateTime(), alert);
}

void tst_frmAppointmentResolution::logTextIsBuiltFromActions()
{
    const qint32 id = addAppointment(0);
    QVERIFY(open(id));
    QPlainTextEdit *text = child<QPlainTextEdit>("cText");
    QComboBox *action = child<QComboBox>("cAction");

    // The button on an empty log: no leading blank line.
    action->setEditText(u"Called patient"_s);
    // The button puts the stamp and the typed action into the log, then empties the action box for
    // the next one.
    child<QToolButton>("cButton_0")->click();
    QCOMPARE(text->toPlainText(), Stamp + u"\nCalled patient"_s);
    QCOMPARE(action->currentText(), QString());
    // Ctrl+Insert: a blank line before the next stamped entry.
    action->setEditText(u"Left a message"_s);
    QTest::keyClick(action, Qt::Key_Insert, Qt::ControlModifier);
    // Ctrl+Shift+Insert: no stamp.
    action->setEditText(u"Will call back"_s);
    // Sent to the log text, while the key before went to the action box: the shortcuts have to
    // work wherever the focus is.
    QTest::keyClick(text, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    const QString shown
        = Stamp + u"\nCalled patient\n\n"_s + Stamp + u"\nLeft a message\n\nWill call back"_s;
    QCOMPARE(text->toPlainText(), shown);
    // The cursor ends up behind the added text, so that typing goes on from there. A line break
    // counts as one character both in the editor and in this string.
    QCOMPARE(text->textCursor().position(), int(shown.size()));

    // Typed but not added: added with a stamp by the save (Ctrl+S).
    action->setEditText(u"Booked again"_s);
    QTest::keyClick(text, Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(!m_dialog->isVisible(), "a save closes the dialog");
    // The breaks are turned into CR LF only on the way to the table, so the expected text is put
    // together with LF first and converted as a whole.
    QCOMPARE(logColumn(FrontDeskTestSession::noon(), u"Text"_s).toString(),
        QString(shown + u"\n\n"_s + Stamp + u"\nBooked again"_s).replace(u'\n', u"\r\n"_s));
}

void tst_frmAppointmentResolution::firstSaveAddsEntry_data()
{
    QTest::addColumn<QString>("calledBy");
    QTest::addColumn<int>("viewDirty");

    QTest::newRow("from the book") << u"Appointment"_s << 1;
    QTest::newRow("from the front desk") << u"FrontDesk"_s << 0;
}

// Follows a first save through both tables. Picking an action is the only edit here; its text is
// never added by button, so the save itself has to stamp it and put it in the log.
void tst_frmAppointmentResolution::firstSaveAddsEntry()
{
    QFETCH(QString, calledBy);
    QFETCH(int, viewDirty);
    const qint32 id = addAppointment(0);
    QVERIFY(open(id, calledBy));
    QCOMPARE(logRows(), 0);
    pick(child<QComboBox>("cAction"), 2);
    QVERIFY(m_dialog->Update());
    QVERIFY(m_dialog->isSaved());

    const QDateTime key = FrontDeskTestSession::noon();
    QCOMPARE(logRows(), 1);
    QCOMPARE(appointmentColumn(id, u"Log"_s).toDateTime(), key);
    // The appointment's modification time and the new entry's key carry the same moment.
    QCOMPARE(appointmentColumn(id, u"ReplicationModified"_s).toDateTime(), key);
    QCOMPARE(logColumn(key, u"Chart"_s).toString(), Lydia);
    QCOMPARE(logColumn(key, u"Category"_s).toInt(), 1);
    // Reference holds the time of the appointment, not the time at which the entry was written.
    QCOMPARE(logColumn(key, u"Reference"_s).toDateTime(), at(9, 0));
    QCOMPARE(logColumn(key, u"Text"_s).toString(), Stamp + u"\r\nNo show, no call"_s);
    QCOMPARE(logColumn(key, u"Alert"_s).toDateTime(), noAlert());
    QCOMPARE(logColumn(key, u"PoppedUp"_s).toInt(), 0);
    QCOMPARE(chimes(), 1);
    // The handler is called for a dialog opened from the book but not for one opened from the
    // front desk, even though both were given it.
    QCOMPARE(m_viewDirty, viewDirty);
}

// Created is a key counted in whole seconds, so two workstations saving at 12:00:00 would collide.
// The new entry has to move on to 12:00:01, the appointment has to point there, and the other
// entry has to stay as it was.
void tst_frmAppointmentResolution::entryKeyMovesPastAnotherWorkstationsSecond()
{
    const qint32 id = addAppointment(0);
    QVERIFY(open(id));
    // Another workstation saves a log entry in the same second.
    otherWorkstation(m_session->patients())
        ->execute(u"INSERT INTO \"tblLog\" (\"Created\", \"Chart\", \"Text\") "
                  "VALUES (?, 'X-9', 'theirs')"_s,
            { FrontDeskTestSession::noon() });
    child<QPlainTextEdit>("cText")->insertPlainText(u"ours"_s);
    QVERIFY(m_dialog->Update());
    QCOMPARE(appointmentColumn(id, u"Log"_s).toDateTime(), at(12, 0, 1));
    QCOMPARE(logColumn(at(12, 0, 1), u"Text"_s).toString(), u"ours"_s);
    QCOMPARE(logColumn(FrontDeskTestSession::noon(), u"Text"_s).toString(), u"theirs"_s);
}

void tst_frmAppointmentResolution::failureHalfWayWritesNeither()
{
    // Another appointment points to the key the new entry takes: the
    // appointment's write fails after the entry's has gone through.
    db().execute(u"CREATE UNIQUE INDEX \"ndxLogTest\" ON \"tblAppointment\" (\"Log\")"_s);
    db().refreshSchema();
    // This appointment holds the noon key without any log row for it. The key therefore looks free
    // in tblLog and the entry goes in; it is the unique index that then stops the appointment's
    // update.
    const qint32 other = addAppointment(0, FrontDeskTestSession::noon());
    const qint32 id = addAppointment(1);
    QVERIFY(open(id));
    child<QPlainTextEdit>("cText")->insertPlainText(u"ours"_s);
    QVERIFY(!m_dialog->Update());
    // No row is left, so the entry that had already been inserted was rolled back along with the
    // appointment's write.
    QCOMPARE(logRows(), 0);
    QVERIFY(appointmentColumn(id, u"Log"_s).isNull());
    QVERIFY2(m_dialog->isVisible() && m_dialog->record().isModified(),
        "a failed save keeps the dialog open with its edits");
    QVERIFY2(!m_session->boxes().shown().isEmpty(), "the failure is reported");
    QCOMPARE(chimes(), 0);

    // Once the other appointment lets go of the key, the same dialog saves
    // a new entry (not an update of the one rolled back).
    db().execute(
        u"UPDATE \"tblAppointment\" SET \"Log\" = NULL WHERE \"RecordID\" = ?"_s, { other });
    QVERIFY(m_dialog->Update());
    QCOMPARE(logRows(), 1);
    QCOMPARE(appointmentColumn(id, u"Log"_s).toDateTime(), FrontDeskTestSession::noon());
    // The status that the list cannot show has come through both the failed save and the repeated
    // one.
    QCOMPARE(appointmentColumn(id, u"Status"_s).toInt(), 1);
}

// Covers both ways the log can change under an open dialog: the entry that was loaded gets other
// text, or an appointment that had no entry is given one.
void tst_frmAppointmentResolution::changedElsewhereIsNotOverwritten_data()
{
    QTest::addColumn<bool>("hasEntry"); // the appointment has a log entry when opened
    QTest::addColumn<QString>("change"); // what the other workstation runs

    QTest::newRow("its entry's text changed")
        << true << u"UPDATE \"tblLog\" SET \"Text\" = 'theirs' WHERE \"Created\" = ?"_s;
    // Two statements, which the test splits at "; ". The UPDATE needs no WHERE, as the test has a
    // single appointment.
    QTest::newRow("resolved meanwhile with an entry of its own")
        << false
        << u"INSERT INTO \"tblLog\" (\"Created\", \"Chart\", \"Text\") VALUES (?, '', 'theirs'); "
           "UPDATE \"tblAppointment\" SET \"Log\" = ?"_s;
}

void tst_frmAppointmentResolution::changedElsewhereIsNotOverwritten()
{
    QFETCH(bool, hasEntry);
    QFETCH(QString, change);
    if (hasEntry)
        addEntry(at(8, 0), u"original"_s);
    const qint32 id = addAppointment(0, hasEntry ? QVariant(at(8, 0)) : QVariant());
    QVERIFY(open(id));
    const auto other = otherWorkstation(m_session->patients());
    // Each statement takes exactly one parameter, the 8:00 key, so the same list serves them all.
    for (const QString &statement : change.split(u"; "_s))
        other->execute(statement, { at(8, 0) });
    // The cursor is still at the start after loading, so this lands in front: "ours original" when
    // there was an entry, "ours " when there was none.
    child<QPlainTextEdit>("cText")->insertPlainText(u"ours "_s);
    QVERIFY(!m_dialog->Update());
    QCOMPARE(logColumn(at(8, 0), u"Text"_s).toString(), u"theirs"_s);
    // Still one entry: the refused save must not have added a second one beside the other
    // workstation's.
    QCOMPARE(logRows(), 1);
    QCOMPARE(appointmentColumn(id, u"Log"_s).toDateTime(), at(8, 0));
    QCOMPARE(m_session->boxes().prompts(),
        QStringList { u"The appointment log was changed on another workstation since you opened "
                      "it. Your changes were not saved and are still shown; Undo shows the other "
                      "workstation's version."_s });
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(
        child<QPlainTextEdit>("cText")->toPlainText(), hasEntry ? u"ours original"_s : u"ours "_s);

    // Ctrl+Z has to reach the dialog's Undo and not the editor's own. The editor would go back to
    // the text first loaded, whereas the dialog reads the tables again and shows "theirs".
    QTest::keyClick(child<QPlainTextEdit>("cText"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(child<QPlainTextEdit>("cText")->toPlainText(), u"theirs"_s);
    QVERIFY(!m_dialog->record().isModified());
}

void tst_frmAppointmentResolution::appointmentDeletedElsewhere()
{
    const qint32 id = addAppointment(0);
    QVERIFY(open(id));
    otherWorkstation(m_session->patients())
        ->execute(u"DELETE FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s, { id });
    child<QPlainTextEdit>("cText")->insertPlainText(u"ours"_s);
    // Update() reports failure, yet the dialog closes, unlike after a conflict over the text:
    // there is no appointment left to save to. The caller's view is still told, so that it can
    // drop the appointment.
    QVERIFY(!m_dialog->Update());
    QCOMPARE(m_session->boxes().prompts(),
        QStringList { u"This appointment has been deleted at another workstation. Your changes "
                      "were not saved."_s });
    QCOMPARE(logRows(), 0);
    QCOMPARE(m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s), 0);
    QVERIFY2(!m_dialog->isVisible(), "nothing is left to resolve");
    QCOMPARE(m_viewDirty, 1);

    // Opened for a deleted appointment: told, not shown.
    m_session->boxes().clear();
    // Form_Load() gives the message itself and returns false, so open() never shows the dialog.
    QVERIFY(!open(id));
    QCOMPARE(m_session->boxes().prompts(),
        QStringList {
            u"This appointment has been deleted at another workstation. It cannot be resolved."_s });
}

// The answer 0 is a filler in the rows where no scripted answer is used. "entries" is the number
// of log rows afterwards, which shows whether the note was written.
void tst_frmAppointmentResolution::closing_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QVariant>("dismissal"); // the real box closed unanswered instead

    QTest::newRow("clean: closes without a question")
        << false << 0 << false << false << 0 << QVariant();
    QTest::newRow("edited, Cancel: stays open")
        << true << int(MsgBoxAnswer::Cancel) << true << true << 0 << QVariant();
    QTest::newRow("edited, No: closes, nothing written")
        << true << int(MsgBoxAnswer::No) << true << false << 0 << QVariant();
    QTest::newRow("edited, Yes: saved and closed")
        << true << int(MsgBoxAnswer::Yes) << true << false << 1 << QVariant();
    // A box closed without an answer is Cancel: nothing is lost.
    QTest::newRow("edited, the question's Esc: stays open")
        << true << 0 << true << true << 0
        << QVariant::fromValue(UnansweredMsgBox::Dismissal::EscapeKey);
    QTest::newRow("edited, the question's close box: stays open")
        << true << 0 << true << true << 0
        << QVariant::fromValue(UnansweredMsgBox::Dismissal::CloseBox);
}

void tst_frmAppointmentResolution::closing()
{
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, stillOpen);
    QFETCH(int, entries);
    QFETCH(QVariant, dismissal);
    QVERIFY(open(addAppointment(0)));
    if (edited)
        child<QPlainTextEdit>("cText")->insertPlainText(u"note"_s);
    if (edited)
        m_session->boxes().answer(answer);
    // When set, a real message box is shown and dismissed instead of the session's scripted one,
    // so the prompts are read from it below. It has to exist before Esc is pressed and live until
    // the checks are done.
    std::optional<UnansweredMsgBox> real;
    if (dismissal.isValid())
        real.emplace(dismissal.value<UnansweredMsgBox::Dismissal>());
    // Esc takes the same route as closing the window, with the question asked only when there are
    // edits.
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    QCOMPARE(real ? real->prompts() : m_session->boxes().prompts(),
        asked ? QStringList { MessageText(1600, QString(), QString()) } : QStringList {});
    QCOMPARE(m_dialog->isVisible(), stillOpen);
    QCOMPARE(logRows(), entries);
}

// The entry starts with an alert at 17:00, so the three outcomes differ: put off to 12:10 (noon
// plus ten minutes), replaced by the choice made in the dialog, or left at 17:00.
void tst_frmAppointmentResolution::logAlertCaller_data()
{
    QTest::addColumn<QString>("calledBy");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QDateTime>("alert");

    QTest::newRow("LogAlert, closed unsaved: ten minutes on")
        << u"LogAlert"_s << false << at(12, 10);
    QTest::newRow("LogAlert, saved: the chosen alert") << u"LogAlert"_s << true << noAlert();
    QTest::newRow("front desk, closed unsaved: unchanged") << u"FrontDesk"_s << false << at(17, 0);
}

void tst_frmAppointmentResolution::logAlertCaller()
{
    QFETCH(QString, calledBy);
    QFETCH(bool, save);
    QFETCH(QDateTime, alert);
    addEntry(at(8, 0), u"original"_s);
    db().execute(
        u"UPDATE \"tblLog\" SET \"Alert\" = ? WHERE \"Created\" = ?"_s, { at(17, 0), at(8, 0) });
    QVERIFY(open(addAppointment(0, at(8, 0)), calledBy));
    if (save) {
        child<QPlainTextEdit>("cText")->insertPlainText(u"note "_s);
        // No next alert was picked, so the save stores the no-alert date over the 17:00.
        QVERIFY(m_dialog->Update());
    } else {
        m_dialog->close();
    }
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(logColumn(at(8, 0), u"Alert"_s).toDateTime(), alert);
    // Opening a dialog can set the flag to -1, as showsAppointmentPatientAndLists() sees; in all
    // three rows it has to be 0 once the dialog is closed.
    QCOMPARE(logColumn(at(8, 0), u"PoppedUp"_s).toInt(), 0);
}

// Changes each of the four inputs and then undoes them together. The status goes back to the
// stored 3, "Reschedule", and not to an empty box, and the half-typed action is dropped instead of
// being added to the log.
void tst_frmAppointmentResolution::undoReloads()
{
    addEntry(at(8, 0), u"original"_s);
    QVERIFY(open(addAppointment(3, at(8, 0))));
    child<QPlainTextEdit>("cText")->insertPlainText(u"typed "_s);
    pick(child<QComboBox>("cStatus"), 2);
    pick(child<QComboBox>("cNextAlert"), 3);
    child<QComboBox>("cAction")->setEditText(u"half typed"_s);
    child<QToolButton>("cButton_2")->click();
    QCOMPARE(child<QPlainTextEdit>("cText")->toPlainText(), u"original"_s);
    QCOMPARE(child<QComboBox>("cStatus")->currentText(), u"Reschedule"_s);
    QCOMPARE(child<QComboBox>("cNextAlert")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>("cAction")->currentText(), QString());
    QVERIFY(!m_dialog->record().isModified());
    QVERIFY(!child<QToolButton>("cButton_1")->isEnabled());
}

void tst_frmAppointmentResolution::saveKeyOnCleanDialogWritesNothing()
{
    // The stored alert is not reset to "no alert" by a save of nothing.
    addEntry(at(8, 0), u"original"_s);
    db().execute(
        u"UPDATE \"tblLog\" SET \"Alert\" = ? WHERE \"Created\" = ?"_s, { at(17, 0), at(8, 0) });
    const qint32 id = addAppointment(3, at(8, 0));
    QVERIFY(open(id));
    // With no edits the key does nothing, not even close the dialog. Had it saved, the untouched
    // next alert would have been written as no alert over the 17:00.
    QTest::keyClick(child<QPlainTextEdit>("cText"), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(!m_dialog->isSaved());
    QCOMPARE(logColumn(at(8, 0), u"Alert"_s).toDateTime(), at(17, 0));
    QCOMPARE(chimes(), 0);
}

void tst_frmAppointmentResolution::showAppointmentResolutionRunsModally()
{
    const qint32 id = addAppointment(0);
    int viewDirty = 0;
    bool seen = false;
    // Queued before the call below, which blocks in the dialog's own event loop; the timer fires
    // inside that loop. Run directly, this code would find no dialog yet.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<frmAppointmentResolution *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Checked in here because the dialog exists only while the call is running; "seen" carries
        // the result out. It stays false if no such dialog was active.
        seen = dialog->isModal() && dialog->CalledBy.toString() == u"Appointment"_s;
        auto *action = dialog->findChild<QComboBox *>(u"cAction"_s);
        action->setEditText(u"Left a message"_s);
        // Saves and closes the dialog, which ends the modal loop and lets
        // ShowAppointmentResolution() return true.
        QTest::keyClick(action, Qt::Key_S, Qt::ControlModifier);
    });
    QVERIFY(modAppointment::ShowAppointmentResolution(
        id, u"Appointment"_s, [&viewDirty] { ++viewDirty; }));
    QVERIFY(seen);
    QCOMPARE(viewDirty, 1);
    QCOMPARE(logColumn(FrontDeskTestSession::noon(), u"Text"_s).toString(),
        Stamp + u"\r\nLeft a message"_s);
}

// Creates a QApplication, which widgets need, and runs the slots. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_frmAppointmentResolution)
#include "tst_frmappointmentresolution.moc"
