// SPDX-License-Identifier: GPL-2.0-or-later
#include "handheldholdsnote.h"
#include "patienttestsession.h"
#include "scriptedsoaphost.h"

#include "soap/annotatednotes.h"
#include "soap/frmrichinkannotate.h"
#include "soap/noteeditor.h"
#include "soap/previousnotes.h"

#include "core/errortrap.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/richtext/notebytes.h"
#include "platform/richtext/rtfreader.h"

#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

using namespace Qt::StringLiterals;

// The ink annotation window on the stored notes of both engines: the
// browsing set and its positions, the symbols, the patient's name, the save
// question on every way out of an edited note, a note the handheld holds,
// a converter that cannot be used, and the window's fit and keyboard.
class tst_FrmRichInkAnnotate : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, also when a check has failed
    // and returned early, so a time set with Clock::setNow does not carry over into the next test.
    void cleanup() { Clock::reset(); }
    void patientName_data();
    void patientName();
    void withoutAnnotatedNotesItShowsZeroOfZero();
    void browsesOldestFirstAndBeepsAtBothEnds();
    void symbolsFollowTheMask_data();
    void symbolsFollowTheMask();
    void theSaveQuestionGuardsEveryWayOut_data();
    void theSaveQuestionGuardsEveryWayOut();
    void anEditedNoteIsStoredWithANewStampAndAHeldOneIsReadOnly();
    void aNoteSavedWithoutInkOrAudioLeavesAtTheNextRefresh();
    void aNoteTheConverterRefusesIsNotSaved();
    void aNoteAnnotatedOnAnotherWorkstationIsNotWrittenOver();
    void aSaveOverANoteRedatedElsewhereShowsTheNewDate();
    void aNoteDeletedElsewhereShowsNothingOfTheOneBefore();
    void withoutAConverterNothingOpens_data();
    void withoutAConverterNothingOpens();
    void fitsTheScreenAndIsReachedByKeyboard();
};

namespace {

// A converter that answers as the test says.
class TestConverter : public ScriptedInkConverter
{
public:
    // Both flags start true so that the window opens unless a test lowers them. They are separate
    // because each failure has its own message; with both false the window must report the missing
    // synchronisation software, not the failed initialisation.
    bool available = true;
    bool initialised = true;
    bool isAvailable() const override { return available; }
    bool hasInitialised() const override { return initialised; }
};

// A day in May 2004, on the hour. may(3) is 3 May 2004 at nine, which the window shows as
// "5/3/2004 9:00:00 AM".
QDateTime may(int day, int hour = 9)
{
    return QDateTime(QDate(2004, 5, day), QTime(hour, 0));
}

// Title, middle initial and suffix are stored as NULL, so the displayed name rests on the sex: Ann
// Cole with the default F becomes "Ms. Ann Cole". Date of birth, type and provider are the same
// for every patient added here, and the browsing test compares them literally, so a change to them
// must be made there too.
void addPatient(Db::Database &db, const QString &chart, const QString &first, const QString &last,
    const QString &sex = u"F"_s)
{
    db.execute(
        u"INSERT INTO \"SG_DP\" (\"Chart\", \"title\", \"First\", \"MI\", \"Last\", \"SFX\", "
        "\"Sex\", \"DOB\", \"Type\", \"DOC\") VALUES (?, NULL, ?, NULL, ?, NULL, ?, ?, "
        "'Cash', 'PLD')"_s,
        { chart, first, last, sex, QDateTime(QDate(1960, 3, 4), QTime(0, 0)) });
}

// Stores a note directly in the table and returns its UID. The mask is 1 for ink, 2 for audio, 3
// for both and 0 for neither. No patient row is needed, which one test uses on purpose, and the
// stamp columns are not filled, so a stamp found later came from a save.
qint64 addNote(Db::Database &db, const QString &chart, const QDateTime &when, int mask,
    const QByteArray &rtf = "{\\rtf1 Stored}")
{
    db.execute(u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"Category\", \"VisitType\", "
               "\"binNote\", \"EnteredBy\", \"NoteAnnotateMask\") VALUES (?, ?, 'ROV', 'CV', ?, "
               "'JMK', ?)"_s,
        { chart, when, NoteBytes::fromRtf(rtf), mask });
    // The highest UID is taken as the row just inserted. That holds while UIDs rise and no other
    // connection inserts a note between the two statements.
    Db::Recordset last = db.openRecordset(
        u"SELECT MAX(\"UID\") FROM \"SG_DSIRTF\""_s, Db::RecordsetType::Snapshot);
    return last.value(0).toLongLong();
}

struct StoredRow
{
    // The stamp fields stay QVariant so that a NULL column can be told apart from a stored zero.
    QByteArray bytes;
    int mask = 0;
    QVariant high, low, replicated;
};

// Queries the table anew on each call, so a test compares what the database holds with what the
// window shows. The columns fill StoredRow by position: their order in the SELECT must match the
// order of its fields.
StoredRow storedRow(Db::Database &db, qint64 uid)
{
    Db::Recordset row = db.openRecordset(
        u"SELECT \"binNote\", \"NoteAnnotateMask\", \"ftModifiedHigh\", \"ftModifiedLow\", "
        "\"ReplicationModified\" FROM \"SG_DSIRTF\" WHERE \"UID\" = ?"_s,
        Db::RecordsetType::Snapshot, { uid });
    return { row.value(0).toByteArray(), row.value(1).toInt(), row.value(2), row.value(3),
        row.value(4) };
}

// Notes are compared by their text because a note saved from the editor need not have the same RTF
// markup as the one the test stored. The stored bytes go back to RTF, through the reader into a
// document, and out as plain text.
QString plainText(const QByteArray &bytes)
{
    QTextDocument document;
    RtfReader::read(NoteBytes::toRtf(bytes), &document);
    return document.toPlainText();
}

// The UIDs waiting in the handheld's change queue, sorted so that a comparison does not depend on
// the order of insertion. The tests here expect it to be empty, even after a save.
QList<qint64> queued(Db::Database &db)
{
    Db::Recordset rows
        = db.openRecordset(u"SELECT \"UID\" FROM \"tblQZInkNoteChanges\" ORDER BY \"UID\""_s,
            Db::RecordsetType::Snapshot);
    QList<qint64> uids;
    for (; !rows.eof(); rows.moveNext())
        uids.append(rows.value(0).toLongLong());
    return uids;
}

// The window over its own converter, found by its controls' names.
struct InkWindow
{
    TestConverter *converter; // owned by the window
    // Becomes null by itself when the window is destroyed, which is how the closing tests tell
    // that it has gone. From then on the converter pointer above dangles and must not be used.
    QPointer<frmRichInkAnnotate> window;

    // The converter is set up before the window receives it, because the window may already
    // consult it while opening. The raw pointer is taken before the move, since the unique_ptr is
    // empty afterwards. Without a setUp function the converter keeps its defaults.
    explicit InkWindow(std::function<void(TestConverter &)> setUp = {})
    {
        auto made = std::make_unique<TestConverter>();
        converter = made.get();
        if (setUp)
            setUp(*made);
        window = new frmRichInkAnnotate(std::move(made));
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->show();
    }
    // A window that closed and deleted itself has left the pointer null, and deleting null does
    // nothing, so there is no double delete.
    ~InkWindow() { delete window.data(); }

    // Matches the class as well as the object name. A missing control ends the whole program with
    // its name in the message, which is easier to trace than a crash on a null pointer at the
    // caller.
    template<typename T = QWidget> T *find(const char *name) const
    {
        T *found = window->findChild<T *>(QLatin1StringView(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QString text(const char *name) const { return find<QLabel>(name)->text(); }
    // Asks isHidden rather than isVisible, so the answer is about the control itself and does not
    // depend on whether its parents are on screen.
    bool shows(const char *name) const { return !find(name)->isHidden(); }
    NoteEditor *note() const { return find<NoteEditor>("ctlRichTextMain"); }
    QString noteText() const { return note()->toPlainText(); }
    // A click on a disabled button does nothing in Qt. A test that counts beeps after clicks
    // therefore also proves that those buttons were enabled.
    void click(const char *name) const { find<QAbstractButton>(name)->click(); }
    // Sends real key events, so a read-only editor refuses them just as it would for a user;
    // setting the text from code would get past that. The cursor goes to the end first, so typing
    // " better" into "Knee" gives "Knee better".
    void type(const QString &text) const
    {
        note()->setFocus();
        note()->moveCursor(QTextCursor::End);
        QTest::keyClicks(note(), text);
    }
};

} // namespace

void tst_FrmRichInkAnnotate::patientName_data()
{
    // The parts are positional, and patientName() reads them back by index, so the order in the
    // column comment is binding. A null QVariant stands for a NULL column, and the rows also cover
    // empty text in its place. Without a title, exactly "M" gives "Mr." and the other values tried
    // give "Ms.".
    QTest::addColumn<QVariantList>("parts"); // title, sex, first, mi, last, sfx
    QTest::addColumn<QString>("name");
    QTest::newRow("title, initial and suffix") << QVariantList { u"Dr"_s, u"F"_s, u"Ann"_s, u"B"_s,
        u"Cole"_s, u"III"_s } << u"Dr Ann B. Cole, III"_s;
    QTest::newRow("no title, male") << QVariantList { QVariant(), u"M"_s, u"Tom"_s, QVariant(),
        u"Hale"_s, QVariant() } << u"Mr. Tom Hale"_s;
    QTest::newRow("no title, female")
        << QVariantList { u""_s, u"F"_s, u"Ann"_s, u""_s, u"Cole"_s, u""_s } << u"Ms. Ann Cole"_s;
    QTest::newRow("no title, empty sex")
        << QVariantList { QVariant(), QVariant(), u"Ann"_s, QVariant(), u"Cole"_s, QVariant() }
        << u"Ms. Ann Cole"_s;
    QTest::newRow("sex in small letters is not M") << QVariantList { QVariant(), u"m"_s, u"Tom"_s,
        QVariant(), u"Hale"_s, QVariant() } << u"Ms. Tom Hale"_s;
    // Blanks must be removed before the parts are judged, not just before they are joined: the
    // title of two blanks has to count as missing, and " M " has to match M to give "Mr.".
    QTest::newRow("blanks around every part") << QVariantList { u"  "_s, u" M "_s, u" Tom "_s,
        u" J "_s, u" Hale "_s, u" Jr "_s } << u"Mr. Tom J. Hale, Jr"_s;
}

// Calls the name function directly, with neither window nor database, so a wrong name here points
// to the function and not to the query that fills the note.
void tst_FrmRichInkAnnotate::patientName()
{
    QFETCH(QVariantList, parts);
    QFETCH(QString, name);
    AnnotatedNotes::Note note;
    note.title = parts.at(0);
    note.sex = parts.at(1);
    note.first = parts.at(2);
    note.mi = parts.at(3);
    note.last = parts.at(4);
    note.sfx = parts.at(5);
    QCOMPARE(BuildPatientName(note), name);
}

void tst_FrmRichInkAnnotate::withoutAnnotatedNotesItShowsZeroOfZero()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"T-100"_s, u"Ann"_s, u"Cole"_s);
    // Notes without ink or audio, and one whose patient is not on file.
    addNote(test.db(), u"T-100"_s, may(3), 0);
    addNote(test.db(), u"T-999"_s, may(4), 1);

    InkWindow ink;
    QCOMPARE(ink.window->windowTitle(), u"Pocket PC Rich Ink & Audio Annotation"_s);
    // Both stored notes must be left out, for different reasons: the first has mask 0, while the
    // second has ink but no patient row for T-999. If either condition were dropped from the
    // query, the count would be 1.
    QCOMPARE(ink.text("staticRecordPosition"), u"0 of 0"_s);
    QCOMPARE(ink.noteText(), QString());
    QVERIFY(!ink.shows("ssInkSymbol"));
    QVERIFY(!ink.shows("ssAudioSymbol"));
    QVERIFY(!ink.find("btnSave")->isEnabled());
    QCOMPARE(ink.text("staticChart"), QString());
    // Nothing to move to: every move beeps; nothing to type into.
    for (const char *button : { "btnFirst", "btnPrevious", "btnNext", "btnLast" })
        ink.click(button);
    QCOMPARE(test.beeps(), 4);
    QVERIFY(ink.note()->isReadOnly());
    QVERIFY(test.prompts().isEmpty());
}

void tst_FrmRichInkAnnotate::browsesOldestFirstAndBeepsAtBothEnds()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"T-100"_s, u"Ann"_s, u"Cole"_s);
    addPatient(test.db(), u"T-200"_s, u"Tom"_s, u"Hale"_s, u"M"_s);
    // The notes are stored in the reverse of the expected order, so insertion order cannot pass
    // for date order. "Second" and "First" share date and hour, and the tie must go to chart T-100
    // although its note was stored later. The note of 1 May would head the list if its mask of 0
    // did not exclude it.
    addNote(test.db(), u"T-200"_s, may(5), 1, "{\\rtf1 Third}");
    addNote(test.db(), u"T-200"_s, may(3), 2, "{\\rtf1 Second}");
    addNote(test.db(), u"T-100"_s, may(3), 3, "{\\rtf1 First}");
    addNote(test.db(), u"T-100"_s, may(1), 0, "{\\rtf1 Not annotated}");

    InkWindow ink;
    QCOMPARE(ink.text("staticRecordPosition"), u"1 of 3"_s);
    QCOMPARE(ink.noteText(), u"First"_s);
    QCOMPARE(ink.text("staticChart"), u"T-100"_s);
    QCOMPARE(ink.text("staticName"), u"Ms. Ann Cole"_s);
    QCOMPARE(ink.text("staticDOB"), u"3/4/1960"_s);
    QCOMPARE(ink.text("staticNoteDate"), u"5/3/2004 9:00:00 AM"_s);
    QCOMPARE(ink.text("staticProvider"), u"PLD"_s);
    QCOMPARE(ink.text("staticType"), u"Cash"_s);
    QVERIFY(!ink.note()->isReadOnly());
    QVERIFY(!ink.shows("staticActiveSyncMsg"));

    // Previous on the first note beeps and leaves it; First shows it again.
    ink.click("btnPrevious");
    // The beep count runs on through the test: one for Previous on the first note, two after Next
    // on the last. First, pressed while already on the first note, adds none.
    QCOMPARE(test.beeps(), 1);
    ink.click("btnFirst");
    QCOMPARE(ink.text("staticRecordPosition"), u"1 of 3"_s);
    ink.click("btnNext");
    QCOMPARE(ink.text("staticRecordPosition"), u"2 of 3"_s);
    QCOMPARE(ink.noteText(), u"Second"_s);
    QCOMPARE(ink.text("staticName"), u"Mr. Tom Hale"_s);
    ink.click("btnLast");
    QCOMPARE(ink.text("staticRecordPosition"), u"3 of 3"_s);
    QCOMPARE(ink.noteText(), u"Third"_s);
    ink.click("btnNext");
    QCOMPARE(test.beeps(), 2);
    QCOMPARE(ink.noteText(), u"Third"_s);
    QCOMPARE(ink.text("staticRecordPosition"), u"3 of 3"_s);
    QVERIFY(test.prompts().isEmpty());
    // Browsing wrote nothing.
    QVERIFY(queued(test.db()).isEmpty());
}

void tst_FrmRichInkAnnotate::symbolsFollowTheMask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("ink");
    QTest::addColumn<bool>("audio");
    QTest::newRow("ink") << 1 << true << false;
    QTest::newRow("audio") << 2 << false << true;
    QTest::newRow("both") << 3 << true << true;
}

void tst_FrmRichInkAnnotate::symbolsFollowTheMask()
{
    QFETCH(int, mask);
    QFETCH(bool, ink);
    QFETCH(bool, audio);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"T-100"_s, u"Ann"_s, u"Cole"_s);
    // The first note has both symbols and the note under test comes second. Moving to it must
    // therefore hide a symbol as well as show one: with mask 1 the audio symbol has to disappear.
    addNote(test.db(), u"T-100"_s, may(3), 3);
    addNote(test.db(), u"T-100"_s, may(4), mask);
    InkWindow window;
    window.click("btnNext");
    QCOMPARE(window.shows("ssInkSymbol"), ink);
    QCOMPARE(window.shows("ssAudioSymbol"), audio);
}

void tst_FrmRichInkAnnotate::theSaveQuestionGuardsEveryWayOut_data()
{
    // Each way of leaving is paired with each of the three answers. Cancel keeps note and edit in
    // place, No goes on and drops the edit, Yes stores it and then goes on.
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("stays"); // the edit is still pending on screen
    QTest::addColumn<QString>("position"); // empty: the window closed
    QTest::addColumn<QString>("shown");
    const int yes = MsgBoxAnswer::Yes;
    const int no = MsgBoxAnswer::No;
    const int cancel = MsgBoxAnswer::Cancel;
    QTest::newRow("Next, Cancel") << u"next"_s << cancel << false << true << u"1 of 2"_s
                                  << u"Knee better"_s;
    QTest::newRow("Next, No") << u"next"_s << no << false << false << u"2 of 2"_s << u"Back"_s;
    QTest::newRow("Next, Yes") << u"next"_s << yes << true << false << u"2 of 2"_s << u"Back"_s;
    QTest::newRow("Refresh, Cancel")
        << u"refresh"_s << cancel << false << true << u"1 of 2"_s << u"Knee better"_s;
    QTest::newRow("Refresh, No") << u"refresh"_s << no << false << false << u"1 of 2"_s
                                 << u"Knee"_s;
    // A refresh reads the list again and starts at its first note, here the one just saved, so the
    // position is the same as after No and the text alone tells the two apart.
    QTest::newRow("Refresh, Yes") << u"refresh"_s << yes << true << false << u"1 of 2"_s
                                  << u"Knee better"_s;
    QTest::newRow("close, Cancel")
        << u"close"_s << cancel << false << true << u"1 of 2"_s << u"Knee better"_s;
    QTest::newRow("close, No") << u"close"_s << no << false << false << QString() << QString();
    QTest::newRow("close, Yes") << u"close"_s << yes << true << false << QString() << QString();
    QTest::newRow("Esc, Cancel") << u"escape"_s << cancel << false << true << u"1 of 2"_s
                                 << u"Knee better"_s;
    QTest::newRow("Esc, No") << u"escape"_s << no << false << false << QString() << QString();
    QTest::newRow("Esc, Yes") << u"escape"_s << yes << true << false << QString() << QString();
}

void tst_FrmRichInkAnnotate::theSaveQuestionGuardsEveryWayOut()
{
    QFETCH(QString, way);
    QFETCH(int, answer);
    QFETCH(bool, stored);
    QFETCH(bool, stays);
    QFETCH(QString, position);
    QFETCH(QString, shown);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"T-100"_s, u"Ann"_s, u"Cole"_s);
    const qint64 first = addNote(test.db(), u"T-100"_s, may(3), 1, "{\\rtf1 Knee}");
    addNote(test.db(), u"T-100"_s, may(4), 1, "{\\rtf1 Back}");
    // The converter must report ink here. A save takes the mask from the converter, and a mask of
    // 0 would drop the note from the list in the "Refresh, Yes" row, which expects "1 of 2".
    InkWindow ink([](TestConverter &converter) { converter.ink = true; });
    QVERIFY(!ink.find("btnSave")->isEnabled());
    ink.type(u" better"_s);
    QVERIFY(ink.window->isEdited());
    QVERIFY(ink.find("btnSave")->isEnabled());

    // The answer has to be ready beforehand: the question comes up inside the click, key press or
    // close below, and the test gets control back only when that call returns.
    test.boxes().answer(answer);
    // Escape is sent to the note editor, which has the focus after typing, so the row also shows
    // that the editor does not swallow the key before the window can act on it.
    if (way == u"next")
        ink.click("btnNext");
    else if (way == u"refresh")
        ink.click("btnRefresh");
    else if (way == u"escape")
        QTest::keyClick(ink.note(), Qt::Key_Escape);
    else
        ink.window->close();
    QCOMPARE(test.prompts(),
        QStringList { u"Current record has been edited.  Do you wish to save changes?"_s });
    // The lowest three bits are compared with the button set, so flags in the higher bits of the
    // style do not affect the check.
    QCOMPARE(test.boxes().shown().constFirst().style & 7, MsgBoxStyle::YesNoCancel);

    QCOMPARE(plainText(storedRow(test.db(), first).bytes), stored ? u"Knee better"_s : u"Knee"_s);
    // An annotation is never queued for the handheld: it goes by the stamp.
    QVERIFY(queued(test.db()).isEmpty());
    // A window deleted through deleteLater is destroyed when the event loop handles that event,
    // and no loop runs here. Without this call the QPointer would still be set and the rows that
    // expect a closed window would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ink.window.isNull(), position.isEmpty());
    if (ink.window) {
        QCOMPARE(ink.text("staticRecordPosition"), position);
        QCOMPARE(ink.noteText(), shown);
        QCOMPARE(ink.window->isEdited(), stays);
        QCOMPARE(ink.find("btnSave")->isEnabled(), stays);
    }
}

void tst_FrmRichInkAnnotate::anEditedNoteIsStoredWithANewStampAndAHeldOneIsReadOnly()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"T-100"_s, u"Ann"_s, u"Cole"_s);
    const qint64 first = addNote(test.db(), u"T-100"_s, may(3), 1, "{\\rtf1 Knee}");
    const qint64 second = addNote(test.db(), u"T-100"_s, may(4), 2, "{\\rtf1 Back}");
    InkWindow ink([](TestConverter &converter) {
        converter.ink = true;
        converter.audio = true;
    });
    const QDateTime now(QDate(2004, 6, 1), QTime(8, 30));
    // The clock is fixed before the save, so the stamp can be compared for equality further down
    // instead of within a tolerance.
    Clock::setNow(now);
    ink.type(u" better"_s);
    test.boxes().answer(MsgBoxAnswer::Yes);
    ink.click("btnNext");
    QCOMPARE(ink.text("staticRecordPosition"), u"2 of 2"_s);

    // The edited note in the layout of every edited note (one zero, then
    // the characters), with the converter's mask and a new stamp for the
    // handheld, and no row in its change queue.
    const StoredRow saved = storedRow(test.db(), first);
    QVERIFY(saved.bytes.startsWith(QByteArray(1, '\0').append("{\\rtf")));
    QCOMPARE(saved.bytes.count('\0'), 1);
    // Must come before the next line, because constLast() on an empty list is not allowed. The
    // pair shows that the row holds exactly the bytes last handed to the converter.
    QVERIFY(!ink.converter->handed.isEmpty());
    QCOMPARE(saved.bytes, ink.converter->handed.constLast());
    QCOMPARE(plainText(saved.bytes), u"Knee better"_s);
    // The note was stored with mask 1 and the converter reports ink and audio, so 1 + 2 gives 3. A
    // save that kept the old mask would leave 1.
    QCOMPARE(saved.mask, 3);
    QVERIFY(!saved.high.isNull() && !saved.low.isNull());
    QCOMPARE(saved.replicated.toDateTime(), now);
    QVERIFY(queued(test.db()).isEmpty());

    // The handheld's synchronisation takes the second note; it is reached again.
    const StoredRow heldBefore = storedRow(test.db(), second);
    HandheldHoldsNote handheld(test, second);
    // The second note was already on screen before the handheld took it. Refresh goes back to the
    // first note, so that the following Next displays the second one afresh and has to discover
    // the hold.
    ink.click("btnRefresh");
    QCOMPARE(ink.text("staticRecordPosition"), u"1 of 2"_s);
    ink.click("btnNext");

    // The held note: grey, read-only, the lock message, Save off, and the
    // lock test wrote nothing.
    QCOMPARE(ink.text("staticRecordPosition"), u"2 of 2"_s);
    QCOMPARE(ink.noteText(), u"Back"_s);
    QVERIFY(ink.note()->isReadOnly());
    QCOMPARE(ink.note()->palette().color(QPalette::Base), QColor(212, 208, 200));
    QVERIFY(ink.shows("staticActiveSyncMsg"));
    QCOMPARE(ink.text("staticActiveSyncMsg"),
        u"This record is currently locked by the Microsoft ActiveSync session.  You should "
        "disconnect all Pocket PC's from the desktop."_s);
    ink.type(u" changed"_s);
    QCOMPARE(ink.noteText(), u"Back"_s);
    QVERIFY(!ink.window->isEdited());
    QVERIFY(!ink.find("btnSave")->isEnabled());
    handheld.release();
    const StoredRow heldAfter = storedRow(test.db(), second);
    QCOMPARE(heldAfter.bytes, heldBefore.bytes);
    QCOMPARE(heldAfter.replicated, heldBefore.replicated);

    // Back on the free note: white and editable again.
    ink.click("btnPrevious");
    // The hold is judged for each note as it is displayed. Colour, message and read-only state
    // must all be set back here, or a free note would stay locked after a held one.
    QVERIFY(!ink.note()->isReadOnly());
    QVERIFY(!ink.shows("staticActiveSyncMsg"));
    QCOMPARE(ink.note()->palette().color(QPalette::Base), QColor(Qt::white));
    // The one prompt is the save question from the first move. Leaving the held note asked
    // nothing, since the typing there was refused and left no edit.
    QCOMPARE(test.prompts().size(), 1);
}

void tst_FrmRichInkAnnotate::aNoteSavedWithoutInkOrAudioLeavesAtTheNextRefresh()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"T-100"_s, u"Ann"_s, u"Cole"_s);
    const qint64 first = addNote(test.db(), u"T-100"_s, may(3), 3, "{\\rtf1 Knee}");
    addNote(test.db(), u"T-100"_s, may(4), 1, "{\\rtf1 Back}");
    InkWindow ink; // the converter reports neither ink nor audio
    ink.type(u" better"_s);
    // Save stores at once without asking; the question belongs to leaving an edited note. The mask
    // falls from 3 to 0 because the converter finds neither ink nor audio in what was saved.
    ink.click("btnSave");
    QVERIFY(test.prompts().isEmpty());
    QCOMPARE(storedRow(test.db(), first).mask, 0);
    QVERIFY(!ink.shows("ssInkSymbol"));
    QVERIFY(!ink.shows("ssAudioSymbol"));
    QVERIFY(!ink.find("btnSave")->isEnabled());
    QVERIFY(!ink.window->isEdited());
    // Still browsed until the query runs again.
    QCOMPARE(ink.text("staticRecordPosition"), u"1 of 2"_s);
    ink.click("btnRefresh");
    // The saved note no longer meets the query's condition, so the second note moves up and
    // becomes the first of one.
    QCOMPARE(ink.text("staticRecordPosition"), u"1 of 1"_s);
    QCOMPARE(ink.noteText(), u"Back"_s);
    QVERIFY(test.prompts().isEmpty());
}

void tst_FrmRichInkAnnotate::aNoteTheConverterRefusesIsNotSaved()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"T-100"_s, u"Ann"_s, u"Cole"_s);
    const qint64 first = addNote(test.db(), u"T-100"_s, may(3), 1, "{\\rtf1 Knee}");
    addNote(test.db(), u"T-100"_s, may(4), 1, "{\\rtf1 Back}");
    InkWindow ink([](TestConverter &converter) { converter.accept = false; });
    ink.type(u" better"_s);
    ink.click("btnSave");
    QCOMPARE(test.prompts(), QStringList { u"Note is NOT saved."_s });
    // Yes to the question with a refused save stays on the edited note.
    test.boxes().clear();
    // The earlier message is cleared first so that the list below holds just this attempt: the
    // question, then the refusal. A refused save has to act like Cancel, or the move would lose
    // the edit.
    test.boxes().answer(MsgBoxAnswer::Yes);
    ink.click("btnNext");
    QCOMPARE(test.prompts(),
        (QStringList { u"Current record has been edited.  Do you wish to save changes?"_s,
            u"Note is NOT saved."_s }));
    QCOMPARE(ink.text("staticRecordPosition"), u"1 of 2"_s);
    QCOMPARE(ink.noteText(), u"Knee better"_s);
    QVERIFY(ink.window->isEdited());
    QVERIFY(ink.find("btnSave")->isEnabled());
    QCOMPARE(plainText(storedRow(test.db(), first).bytes), u"Knee"_s);
    QVERIFY(queued(test.db()).isEmpty());
}

// Two workstations show one note; the other one saves its annotation first.
void tst_FrmRichInkAnnotate::aNoteAnnotatedOnAnotherWorkstationIsNotWrittenOver()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"T-100"_s, u"Ann"_s, u"Cole"_s);
    const qint64 first = addNote(test.db(), u"T-100"_s, may(3), 1, "{\\rtf1 Knee}");
    addNote(test.db(), u"T-100"_s, may(4), 1, "{\\rtf1 Back}");
    InkWindow ink;
    ink.type(u" here"_s);

    // The other workstation is a second connection to the same database: opened through the server
    // when the session has one, otherwise by opening the SQLite database again under its name.
    const TestDatabase *server = test.folder().publicServer();
    std::unique_ptr<Db::Database> there
        = server ? server->open() : Db::Database::openSqlite(test.db().name());
    // The row is read here and saved against that reading, so this save goes through. The window
    // still holds the note as it was before, and its own save must notice the difference.
    RowMerge shownThere = PreviousNotes::Read(*there, first).shown;
    PreviousNotes::SaveAnnotation(
        *there, first, *PreviousNotes::Stream(*ink.converter, "{\\rtf1 Knee there}"), shownThere);

    ink.click("btnSave");
    QCOMPARE(test.prompts(),
        QStringList { u"This note was changed on another workstation since you opened it. Your "
                      "changes were not saved and are still shown; move to another note without "
                      "saving and back to see the other workstation's version."_s });
    QCOMPARE(plainText(storedRow(test.db(), first).bytes), u"Knee there"_s);
    QCOMPARE(ink.noteText(), u"Knee here"_s);
    QVERIFY(ink.window->isEdited());
    // Moving on without saving and back shows that version, which saves over.
    test.boxes().clear();
    // Answering No drops the local edit, and coming back reads the row again. The window then
    // starts from "Knee there", so the next save finds no conflict and stores "Knee there, here".
    test.boxes().answer(MsgBoxAnswer::No);
    ink.click("btnNext");
    ink.click("btnPrevious");
    QCOMPARE(ink.noteText(), u"Knee there"_s);
    ink.type(u", here"_s);
    ink.click("btnSave");
    QCOMPARE(plainText(storedRow(test.db(), first).bytes), u"Knee there, here"_s);
}

void tst_FrmRichInkAnnotate::aSaveOverANoteRedatedElsewhereShowsTheNewDate()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"T-100"_s, u"Ann"_s, u"Cole"_s);
    const qint64 first = addNote(test.db(), u"T-100"_s, may(3), 1, "{\\rtf1 Knee}");
    InkWindow ink;
    const QString shownDate = ink.text("staticNoteDate");
    ink.type(u" here"_s);
    const TestDatabase *server = test.folder().publicServer();
    std::unique_ptr<Db::Database> there
        = server ? server->open() : Db::Database::openSqlite(test.db().name());
    // The note's date changes here but not its text. Unlike a changed note, this must not block
    // the window's save: the text is stored without a message, and the new date is taken over
    // instead of being overwritten with the old one.
    PreviousNotes::Redate(*there, first, PreviousNotes::Listed(PreviousNotes::Read(*there, first)),
        QDate(2004, 5, 20), QTime(9, 0), u"ROV"_s);

    ink.click("btnSave");
    // If a message does come up, its text becomes part of the test's failure output.
    QVERIFY2(test.prompts().isEmpty(), qPrintable(test.prompts().join(u'|')));
    QCOMPARE(plainText(storedRow(test.db(), first).bytes), u"Knee here"_s);
    QVERIFY(ink.text("staticNoteDate") != shownDate);
    QVERIFY2(ink.text("staticNoteDate").startsWith(u"5/20/2004"_s),
        qPrintable(ink.text("staticNoteDate")));
    QCOMPARE(ink.noteText(), u"Knee here"_s);
    QVERIFY(!ink.window->isEdited());
}

void tst_FrmRichInkAnnotate::aNoteDeletedElsewhereShowsNothingOfTheOneBefore()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"T-100"_s, u"Ann"_s, u"Cole"_s);
    addNote(test.db(), u"T-100"_s, may(3), 1, "{\\rtf1 Knee}");
    const qint64 second = addNote(test.db(), u"T-100"_s, may(4), 1, "{\\rtf1 Back}");
    InkWindow ink;
    QList<TrapCall> trapped;
    // The handler is shared by the whole program, and this one refers to a local list. The guard
    // below puts the previous handler back on every return, including a failed check, and because
    // it is declared after the list it runs before the list is destroyed.
    const ErrorTrap::Handler previous = ErrorTrap::setHandler([&trapped](const TrapCall &call) {
        trapped.append(call);
        return int(TrapResult::Leave);
    });
    const auto restore = qScopeGuard([&previous] { ErrorTrap::setHandler(previous); });
    // Another workstation deletes the second note after the list was made.
    test.db().execute(u"DELETE FROM \"SG_DSIRTF\" WHERE \"UID\" = ?"_s, { second });
    ink.click("btnNext");
    QCOMPARE(trapped.size(), 1);
    QCOMPARE(trapped.constFirst().objectName, u"frmRichInkAnnotate"_s);
    QCOMPARE(trapped.constFirst().procedureName, u"DisplayRichInkNote"_s);
    QCOMPARE(trapped.constFirst().message, u"Unable to display Rich Ink Note."_s);
    // The position moves on although the note could not be read. The fields must then be blank:
    // the first patient's data under "2 of 2" would pass for the second note's.
    QCOMPARE(ink.text("staticRecordPosition"), u"2 of 2"_s);
    QCOMPARE(ink.noteText(), QString());
    QCOMPARE(ink.text("staticChart"), QString());
    QCOMPARE(ink.text("staticName"), QString());
    QVERIFY(!ink.shows("ssInkSymbol"));
    QVERIFY(!ink.shows("staticActiveSyncMsg"));
    QVERIFY(ink.note()->isReadOnly());
    QVERIFY(!ink.find("btnSave")->isEnabled());
    // The way back still works, and the next refresh leaves the note out.
    ink.click("btnPrevious");
    // A failed display leaves the list usable. It still counts the deleted note until Refresh runs
    // the query again and brings it down to one.
    QCOMPARE(ink.noteText(), u"Knee"_s);
    ink.click("btnRefresh");
    QCOMPARE(ink.text("staticRecordPosition"), u"1 of 1"_s);
}

void tst_FrmRichInkAnnotate::withoutAConverterNothingOpens_data()
{
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::newRow("synchronisation software missing")
        << false
        << u"Microsoft ActiveSync 3.1 Build 9587 (or newer) must be installed to annotate Rich "
           "Ink notes.\r\nSOAP notes created using Pellorn."_s
        << MsgBoxStyle::OKOnly << u"Spinolog/Pellorn"_s;
    QTest::newRow("converter not initialised")
        << true << u"Error initializing ink converter."_s << MsgBoxStyle::Critical << u"Spinolog"_s;
}

void tst_FrmRichInkAnnotate::withoutAConverterNothingOpens()
{
    QFETCH(bool, available);
    QFETCH(QString, prompt);
    QFETCH(int, style);
    QFETCH(QString, title);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"T-100"_s, u"Ann"_s, u"Cole"_s);
    // A note that could be shown is on file, so the empty window checked below is due to the
    // converter and not to an empty list.
    addNote(test.db(), u"T-100"_s, may(3), 1);
    // Initialisation fails in both rows and availability alone differs. The first row therefore
    // also shows that the missing software is reported first, and that a second message does not
    // follow.
    InkWindow ink([available](TestConverter &converter) {
        converter.available = available;
        converter.initialised = false;
    });
    QCOMPARE(test.prompts(), QStringList { prompt });
    QCOMPARE(test.boxes().shown().constFirst().style, style);
    QCOMPARE(test.boxes().shown().constFirst().title, title);
    // Here the move buttons are disabled, unlike with an empty list, where they stay enabled and
    // beep.
    for (const char *button :
        { "btnFirst", "btnPrevious", "btnNext", "btnLast", "btnRefresh", "btnSave" })
        QVERIFY2(!ink.find(button)->isEnabled(), button);
    QCOMPARE(ink.noteText(), QString());
    QVERIFY(ink.note()->isReadOnly());
    // The window closes without a question.
    QVERIFY(ink.window->close());
    QCOMPARE(test.prompts().size(), 1);
}

void tst_FrmRichInkAnnotate::fitsTheScreenAndIsReachedByKeyboard()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"T-100"_s, u"Ann"_s, u"Cole"_s);
    // There is no WHERE clause because this test has a single patient. The values are longer than
    // those addPatient stores, to give the width checks below something to catch.
    test.db().execute(u"UPDATE \"SG_DP\" SET \"title\" = 'Dr', \"MI\" = 'B', \"SFX\" = 'III', "
                      "\"Type\" = 'Personal Injury', \"DOC\" = 'Dr. Provider'"_s);
    addNote(test.db(), u"T-100"_s, may(3), 3, "{\\rtf1 Knee better.\\par Back the same.}");

    QMainWindow main;
    main.setAttribute(Qt::WA_DontShowOnScreen);
    main.resize(1366, 768);
    main.showMaximized();
    auto made = std::make_unique<TestConverter>();
    // Built directly instead of through InkWindow, which passes no parent: the size under test is
    // the one the window takes when opened from a main window.
    QPointer<frmRichInkAnnotate> window = new frmRichInkAnnotate(std::move(made), &main);
    window->show();
    // Layout work is partly done through posted events, so these are processed before any size is
    // measured.
    QCoreApplication::processEvents();

    // The window as the program opens it fits the main window's screen.
    QVERIFY2(window->frameGeometry().width() <= 1366 && window->frameGeometry().height() <= 740,
        qPrintable(
            u"%1x%2"_s.arg(window->frameGeometry().width()).arg(window->frameGeometry().height())));
    // Nothing is cut off: every caption, value and button gets the width it asks for.
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisible() || control->objectName().isEmpty())
            continue;
        if (qobject_cast<QLabel *>(control) || qobject_cast<QAbstractButton *>(control)) {
            const auto *label = qobject_cast<QLabel *>(control);
            // A label that wraps can trade width for height, so its width does not show whether
            // its text is cut off.
            if (label && label->wordWrap())
                continue;
            QVERIFY2(control->width() >= control->minimumSizeHint().width(),
                qPrintable(control->objectName()));
        }
    }
    auto *caption = window->findChild<QGroupBox *>(u"FrameCurrentPatient"_s);
    QCOMPARE(caption->title(), u"Currently Selected Patient Note "_s);
    QCOMPARE(window->findChild<QLabel *>(u"staticName"_s)->text(), u"Dr Ann B. Cole, III"_s);

    // Every caption names its value; controls without a caption have a name.
    const std::pair<const char *, const char *> captions[] = {
        { "Label2", "staticChart" },
        { "Label3", "staticName" },
        { "Label7", "staticDOB" },
        { "Label4", "staticNoteDate" },
        { "Label5", "staticProvider" },
        { "Label1", "staticType" },
    };
    for (const auto &[label, value] : captions)
        QCOMPARE(window->findChild<QLabel *>(QLatin1StringView(label))->buddy(),
            window->findChild<QWidget *>(QLatin1StringView(value)));
    for (const char *name : { "btnFirst", "btnPrevious", "btnNext", "btnLast",
             "staticRecordPosition", "ctlRichTextMain", "ssInkSymbol", "ssAudioSymbol" })
        QVERIFY2(!window->findChild<QWidget *>(QLatin1StringView(name))->accessibleName().isEmpty(),
            name);

    // Tab goes through every control in reading order, the note last.
    QStringList reached;
    QWidget *at = window->findChild<QWidget *>(u"btnFirst"_s);
    // The focus chain is a ring and also contains widgets that Tab skips, hence the filter on
    // visibility and focus policy. The walk ends on returning to a control already recorded, and
    // the limit of 40 steps ends it even if that does not happen.
    for (int step = 0; step < 40 && !reached.contains(at->objectName()); ++step) {
        if (at->isVisible() && (at->focusPolicy() & Qt::TabFocus))
            reached.append(at->objectName());
        at = at->nextInFocusChain();
    }
    // The value labels must accept Tab so that a keyboard user can reach them. The two symbols are
    // shown for this note, whose mask is 3, but must not be Tab stops.
    QCOMPARE(reached,
        (QStringList { u"btnFirst"_s, u"btnPrevious"_s, u"staticRecordPosition"_s, u"btnNext"_s,
            u"btnLast"_s, u"btnRefresh"_s, u"staticChart"_s, u"staticName"_s, u"staticDOB"_s,
            u"staticNoteDate"_s, u"staticProvider"_s, u"staticType"_s, u"btnSave"_s,
            u"ctlRichTextMain"_s }));

    // Saves a picture when the variable names a folder. The folder must already exist, because
    // saving does not create it and a failed save fails the test.
    if (const QString folder = qEnvironmentVariable("SPINOLOG_SCREENSHOTS"); !folder.isEmpty())
        QVERIFY(window->grab().save(folder + u"/frmRichInkAnnotate.png"_s));
    // Deletes the window while its parent still exists. If a check above returned early, the main
    // window deletes it as its child.
    delete window.data();
}

// Supplies main() with the application object the widgets need. The generated moc file is included
// after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_FrmRichInkAnnotate)
#include "tst_frmrichinkannotate.moc"
