// SPDX-License-Identifier: GPL-2.0-or-later
#include "handheldholdsnote.h"
#include "patienttestsession.h"
#include "scriptedsoaphost.h"

#include "soap/previousnotes.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "platform/richtext/notebytes.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace Qt::StringLiterals;

// The stored notes of the Prior page on both engines: redating, deleting
// with the handheld's queues, the lock test and the save of an edited note
// under another workstation's lock, and importing files.
class tst_PreviousNotes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, even a failed one, so a clock
    // set by one test cannot reach the next.
    void cleanup() { Clock::reset(); }
    void listDates_data();
    void listDates();
    void redateKeepsSecondsAndFindsAFreeTime_data();
    void redateKeepsSecondsAndFindsAFreeTime();
    void deleteQueuesTheNoteOnce_data();
    void deleteQueuesTheNoteOnce();
    void aHeldNoteIsReportedAndKeptAsItWas();
    void savingAnEditedNoteStampsAndQueuesIt();
    void aSaveOverANoteChangedElsewhere_data();
    void aSaveOverANoteChangedElsewhere();
    void aRedateOverANoteChangedElsewhere_data();
    void aRedateOverANoteChangedElsewhere();
    void aDeletionOverANoteChangedElsewhere_data();
    void aDeletionOverANoteChangedElsewhere();
    void importStoresWhatTheConverterAccepts_data();
    void importStoresWhatTheConverterAccepts();
    void aGenuineHandheldFileIsStoredByteForByte();
    void importRefusesAnOversizedFile();
};

namespace {

// Notes under test belong to Chart; Other serves to show that a second patient's notes do not
// count.
const QString Chart = u"T-200"_s;
const QString Other = u"T-100"_s;

QDateTime may3(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2004, 5, 3), QTime(hour, minute, second));
}

// Inserts with plain SQL, past PreviousNotes, so the handheld's queues stay empty until the code
// under test fills them. The new note's UID is read back as the highest in the table, which holds
// as long as UIDs ascend and nobody else inserts meanwhile.
qint64 addNote(Db::Database &db, const QString &chart, const QDateTime &when,
    const QByteArray &rtf = "{\\rtf1 Stored}")
{
    db.execute(u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"Category\", \"VisitType\", "
               "\"binNote\", \"EnteredBy\") VALUES (?, ?, 'ROV', 'CV', ?, 'JMK')"_s,
        { chart, when, NoteBytes::fromRtf(rtf) });
    Db::Recordset last = db.openRecordset(
        u"SELECT MAX(\"UID\") FROM \"SG_DSIRTF\""_s, Db::RecordsetType::Snapshot);
    return last.value(0).toLongLong();
}

// The table name is put into the text because SQL cannot bind one as a parameter. Rows are not
// made distinct, so a note queued twice shows up twice and fails a comparison with a single UID.
QList<qint64> queued(Db::Database &db, const QString &table)
{
    Db::Recordset rows = db.openRecordset(
        u"SELECT \"UID\" FROM \"%1\" ORDER BY \"UID\""_s.arg(table), Db::RecordsetType::Snapshot);
    QList<qint64> uids;
    for (; !rows.eof(); rows.moveNext())
        uids.append(rows.value(0).toLongLong());
    return uids;
}

// Compares notes by what a reader sees: the stored bytes are turned back into RTF and read into a
// document, so differences in markup do not count.
QString plainText(const QByteArray &stored)
{
    QTextDocument document;
    RtfReader::read(NoteBytes::toRtf(stored), &document);
    return document.toPlainText();
}

} // namespace

void tst_PreviousNotes::listDates_data()
{
    QTest::addColumn<QVariant>("noteDate");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("text");
    // Seconds are dropped, not rounded: 14:05:59 is listed as 02:05 PM.
    QTest::newRow("afternoon") << QVariant(QDateTime(QDate(2004, 3, 7), QTime(14, 5, 59))) << false
                               << u"03-07-2004 02:05 PM"_s;
    QTest::newRow("print list in lower case")
        << QVariant(QDateTime(QDate(2004, 3, 7), QTime(9, 5))) << true << u"03-07-2004 09:05 am"_s;
    QTest::newRow("no date") << QVariant() << false << u"<Missing Date>"_s;
    // On the twelve-hour clock both midnight and noon are written as 12, so 00:00 gives 12:00 AM
    // and 12:59:30 gives 12:59 PM.
    QTest::newRow("midnight") << QVariant(QDateTime(QDate(2019, 12, 31), QTime(0, 0))) << false
                              << u"12-31-2019 12:00 AM"_s;
    QTest::newRow("noon") << QVariant(QDateTime(QDate(2019, 1, 1), QTime(12, 59, 30))) << false
                          << u"01-01-2019 12:59 PM"_s;
    QTest::newRow("last minute, lower case")
        << QVariant(QDateTime(QDate(2030, 10, 9), QTime(23, 59))) << true
        << u"10-09-2030 11:59 pm"_s;
    // The year is padded to four digits, so 999 becomes 0999 and the text keeps its width.
    QTest::newRow("a year before 1000")
        << QVariant(QDateTime(QDate(999, 5, 6), QTime(1, 2))) << false << u"05-06-0999 01:02 AM"_s;
}

void tst_PreviousNotes::listDates()
{
    QFETCH(QVariant, noteDate);
    QFETCH(bool, lower);
    QFETCH(QString, text);
    QCOMPARE(PreviousNotes::ListDate(noteDate, lower), text);
    // Only the upper-case form is read back here, and only hour and minute are compared, since the
    // listed text no longer holds the seconds.
    if (noteDate.isValid() && !lower) {
        const QDateTime back = PreviousNotes::ParseListDate(text);
        QCOMPARE(back.time().minute(), noteDate.toDateTime().time().minute());
        QCOMPARE(back.time().hour(), noteDate.toDateTime().time().hour());
    }
    // The placeholder for an undated note must come back as an invalid date, not as some default
    // day.
    QVERIFY(!PreviousNotes::ParseListDate(u"<Missing Date>"_s).isValid());
}

// A further note that is already stored when the redating starts and may occupy the chosen time.
struct Note
{
    QString chart;
    QDateTime when;
};
// Lets lists of this type serve as a test data column; the macro has to stand outside any function
// and namespace.
Q_DECLARE_METATYPE(Note)

void tst_PreviousNotes::redateKeepsSecondsAndFindsAFreeTime_data()
{
    QTest::addColumn<QDateTime>("stored");
    QTest::addColumn<QList<Note>>("others");
    QTest::addColumn<QDateTime>("chosen"); // the dialog's date and minute
    QTest::addColumn<QDateTime>("expected");
    // The chosen time is the note's own, so the search for a free time must not count the note as
    // being in its own way.
    QTest::newRow("category only: the note stays where it is")
        << may3(10, 30) << QList<Note> {} << may3(10, 30) << may3(10, 30);
    // The dialog offers only date and minute, so the seconds come from the stored note: 10:30:45
    // moved to 11:00 becomes 11:00:45.
    QTest::newRow("its seconds are kept")
        << may3(10, 30, 45) << QList<Note> {} << may3(11, 0) << may3(11, 0, 45);
    // 10:30:00 and 10:30:01 are both taken on this chart, so the note steps on a second at a time
    // and lands on 10:30:02.
    QTest::newRow("two notes in the way: two seconds on")
        << may3(9, 0) << QList<Note> { { Chart, may3(10, 30) }, { Chart, may3(10, 30, 1) } }
        << may3(10, 30) << may3(10, 30, 2);
    QTest::newRow("another chart's note does not count")
        << may3(9, 0) << QList<Note> { { Other, may3(10, 30) } } << may3(10, 30) << may3(10, 30);
}

// Stores the note and those around it, moves it, and checks the result twice: the date Redate()
// returns and the row read afresh. The category is changed in every row, so the first row covers a
// change of category alone.
void tst_PreviousNotes::redateKeepsSecondsAndFindsAFreeTime()
{
    QFETCH(QDateTime, stored);
    QFETCH(QList<Note>, others);
    QFETCH(QDateTime, chosen);
    QFETCH(QDateTime, expected);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    const qint64 uid = addNote(test.db(), Chart, stored);
    for (const Note &other : std::as_const(others))
        addNote(test.db(), other.chart, other.when);

    // Redate() is given the note as the list showed it as well as the new values, which lets it
    // tell a change made elsewhere from its own.
    const QDateTime moved = PreviousNotes::Redate(test.db(), uid,
        PreviousNotes::Listed(PreviousNotes::Read(test.db(), uid)), chosen.date(), chosen.time(),
        u"Re-exam"_s)
                                .noteDate;
    QCOMPARE(moved, expected);
    const PreviousNotes::StoredNote note = PreviousNotes::Read(test.db(), uid);
    QCOMPARE(note.noteDate.toDateTime(), expected);
    QCOMPARE(note.category, u"Re-exam"_s);
    // The handheld is not told of a redated note.
    QVERIFY(queued(test.db(), u"tblQZInkNoteChanges"_s).isEmpty());
}

void tst_PreviousNotes::deleteQueuesTheNoteOnce_data()
{
    QTest::addColumn<bool>("editedBefore");
    QTest::newRow("never edited: queued as changed and deleted") << false;
    QTest::newRow("already in the change queue: not twice") << true;
}

// A deletion enters the note in both queues, for changes and for deletions. When an earlier edit
// has already queued the change, that entry must serve and no second one be added.
void tst_PreviousNotes::deleteQueuesTheNoteOnce()
{
    QFETCH(bool, editedBefore);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    const qint64 uid = addNote(test.db(), Chart, may3(10, 30));
    const qint64 kept = addNote(test.db(), Chart, may3(11, 30));
    if (editedBefore)
        PreviousNotes::QueueChange(test.db(), uid);

    // The last argument is the note as an editor showed it; null means that it was only listed.
    PreviousNotes::Delete(
        test.db(), uid, PreviousNotes::Listed(PreviousNotes::Read(test.db(), uid)), nullptr);
    QCOMPARE(queued(test.db(), u"tblQZInkNoteChanges"_s), QList<qint64> { uid });
    QCOMPARE(queued(test.db(), u"tblQZInkNoteDeletions"_s), QList<qint64> { uid });
    // The second note on the same chart guards against a deletion that reaches further than its
    // UID.
    QCOMPARE(PreviousNotes::Read(test.db(), kept).uid, kept);
    // Read() reports a missing row by throwing, not by an empty note, so its absence is proved by
    // the error number.
    try {
        PreviousNotes::Read(test.db(), uid);
        QFAIL("the deleted note is still there");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::NoCurrentRecord);
    }
}

// While the handheld holds the note, both ways of changing its content must fail with LockedSave
// and leave neither a changed text nor a queue entry behind.
void tst_PreviousNotes::aHeldNoteIsReportedAndKeptAsItWas()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    const qint64 uid = addNote(test.db(), Chart, may3(10, 30), "{\\rtf1 Original}");
    QVERIFY(!PreviousNotes::IsHeldElsewhere(test.db(), uid));

    // The hold lasts until release() below. The test asks before, during and after it, so
    // IsHeldElsewhere() is seen to switch both ways.
    HandheldHoldsNote handheld(test, uid);
    QVERIFY(PreviousNotes::IsHeldElsewhere(test.db(), uid));
    ScriptedInkConverter converter;
    const auto edited = PreviousNotes::Stream(converter, "{\\rtf1 Edited}");
    // Stream() can come back without a result, so it is checked before it is dereferenced.
    QVERIFY(edited);
    // Reading works although the note is held; the lock stops only writing.
    RowMerge shown = PreviousNotes::Read(test.db(), uid).shown;
    // Saving and deleting are wrapped as functions so that both go through the same check, one
    // after the other, under the same hold.
    for (auto change :
        { std::function<void()>([&] { PreviousNotes::SaveEdited(test.db(), uid, *edited, shown); }),
            std::function<void()>([&] {
                PreviousNotes::Delete(test.db(), uid,
                    PreviousNotes::Listed(PreviousNotes::Read(test.db(), uid)), &shown);
            }) }) {
        try {
            change();
            QFAIL("a held note was changed");
        } catch (const SpinologError &error) {
            QCOMPARE(error.number(), ErrorNumber::LockedSave);
        }
    }
    handheld.release();

    // Read after the release, so what is compared is the row as the refused attempts left it.
    const PreviousNotes::StoredNote note = PreviousNotes::Read(test.db(), uid);
    QCOMPARE(plainText(note.bytes), u"Original"_s);
    QVERIFY(queued(test.db(), u"tblQZInkNoteChanges"_s).isEmpty());
    QVERIFY(!PreviousNotes::IsHeldElsewhere(test.db(), uid));
}

void tst_PreviousNotes::savingAnEditedNoteStampsAndQueuesIt()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    const qint64 uid = addNote(test.db(), Chart, may3(10, 30, 12));
    // The clock is fixed so that the modification stamp can be compared exactly; it is also a
    // month after the note's own date, which the save must not touch.
    Clock::setNow(QDateTime(QDate(2004, 6, 1), QTime(8, 0)));
    ScriptedInkConverter converter;
    converter.ink = true;
    converter.audio = true;
    const auto edited = PreviousNotes::Stream(converter, "{\\rtf1 Edited}");
    QVERIFY(edited);
    // The converter reports both ink and audio, and the two together give a mask of 3.
    QCOMPARE(edited->mask, 3);

    // Saved twice from one showing: the second save is over the first.
    RowMerge shown = PreviousNotes::Read(test.db(), uid).shown;
    PreviousNotes::SaveEdited(test.db(), uid, *edited, shown);
    // Saving the same text again from the same showing must not be taken for a change made
    // elsewhere, and must not queue the note a second time.
    PreviousNotes::SaveEdited(test.db(), uid, *edited, shown);
    const PreviousNotes::StoredNote note = PreviousNotes::Read(test.db(), uid);
    QCOMPARE(plainText(note.bytes), u"Edited"_s);
    // An edited note keeps its zero byte first, the text after it.
    QCOMPARE(note.bytes, QByteArray(1, '\0').append("{\\rtf1 Edited}"));
    QCOMPARE(note.annotateMask, 3);
    // Date, category and author are not part of an edit: they stay as inserted, down to the twelve
    // seconds.
    QCOMPARE(note.noteDate.toDateTime(), may3(10, 30, 12));
    QCOMPARE(note.category, u"ROV"_s);
    QCOMPARE(note.enteredBy, u"JMK"_s);
    QCOMPARE(queued(test.db(), u"tblQZInkNoteChanges"_s), QList<qint64> { uid });
    // The stamps are read straight from the table because they show that the row was marked as
    // modified, apart from its text.
    Db::Recordset row = test.db().openRecordset(
        u"SELECT \"ftModifiedHigh\", \"ReplicationModified\" FROM \"SG_DSIRTF\" WHERE \"UID\" = ?"_s,
        Db::RecordsetType::Snapshot, { uid });
    QVERIFY(row.value(0).toInt() != 0);
    QCOMPARE(row.value(1).toDateTime(), Clock::now());
}

// The first column picks what the other workstation does, and the others give the outcome. Only a
// different text on both sides is a conflict; an equal text, or a change to other columns, lets
// the save through.
void tst_PreviousNotes::aSaveOverANoteChangedElsewhere_data()
{
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("category");
    QTest::newRow("another amendment is refused and kept")
        << u"amended"_s << true << u"Amended there"_s << u"ROV"_s;
    QTest::newRow("the same amendment is no overlap")
        << u"same"_s << false << u"Amended here"_s << u"ROV"_s;
    // The other side changes date and category, this side the text. As no column was changed by
    // both, the row ends with their date and category and this side's text.
    QTest::newRow("a new date and category merge")
        << u"redated"_s << false << u"Amended here"_s << u"Recheck"_s;
}

// Two workstations show one note; the other one saves first.
void tst_PreviousNotes::aSaveOverANoteChangedElsewhere()
{
    QFETCH(QString, elsewhere);
    QFETCH(bool, refused);
    QFETCH(QString, text);
    QFETCH(QString, category);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    const qint64 uid = addNote(test.db(), Chart, may3(10, 30, 12), "{\\rtf1 Stored}");
    ScriptedInkConverter converter;
    // Has to be read before the other connection saves, since it records what this workstation
    // saw; read later, it would already contain the other change and no conflict could be found.
    RowMerge shownHere = PreviousNotes::Read(test.db(), uid).shown;

    // The second workstation is a connection of its own to the same data: to the server when the
    // tests run on one, otherwise to the same SQLite file.
    const TestDatabase *server = test.folder().publicServer();
    std::unique_ptr<Db::Database> there
        = server ? server->open() : Db::Database::openSqlite(test.db().name());
    RowMerge shownThere = PreviousNotes::Read(*there, uid).shown;
    if (elsewhere == u"redated") {
        PreviousNotes::Redate(*there, uid, PreviousNotes::Listed(PreviousNotes::Read(*there, uid)),
            QDate(2004, 5, 4), QTime(9, 0), u"Recheck"_s);
    } else {
        const QByteArray rtf
            = elsewhere == u"same" ? "{\\rtf1 Amended here}" : "{\\rtf1 Amended there}";
        PreviousNotes::SaveEdited(*there, uid, *PreviousNotes::Stream(converter, rtf), shownThere);
    }

    const auto mine = PreviousNotes::Stream(converter, "{\\rtf1 Amended here}");
    // Both outcomes are checked here. A save that goes through fails the test if a refusal was
    // expected, and an error fails it if none was, or if its number is not ChangedByOther.
    try {
        PreviousNotes::SaveEdited(test.db(), uid, *mine, shownHere);
        QVERIFY2(!refused, "a note changed on another workstation was written over");
    } catch (const SpinologError &error) {
        QVERIFY2(refused, qPrintable(error.description()));
        QCOMPARE(error.number(), ErrorNumber::ChangedByOther);
    }
    // After a refusal the row must still hold the other side's text, after a success this side's;
    // the data row says which.
    const PreviousNotes::StoredNote note = PreviousNotes::Read(test.db(), uid);
    QCOMPARE(plainText(note.bytes), text);
    QCOMPARE(note.category, category);
    // Only the redated case moves the note to 4 May; a save of text leaves the date alone.
    QCOMPARE(note.noteDate.toDateTime().date(),
        elsewhere == u"redated" ? QDate(2004, 5, 4) : QDate(2004, 5, 3));
}

namespace {

// What another workstation does to a note this one lists.
enum class There { Redated, Recategorised, Amended, Deleted };

// The other workstation, through a connection of its own.
std::unique_ptr<Db::Database> otherWorkstation(PatientTestSession &test)
{
    // Callers own the connection. It goes to the server if there is one, and otherwise opens the
    // same SQLite file a second time.
    const TestDatabase *server = test.folder().publicServer();
    return server ? server->open() : Db::Database::openSqlite(test.db().name());
}

// Carries out one whole change as the other workstation. Its connection closes on return, so this
// side then meets only the changed row and no open transaction or lock.
void changeThere(PatientTestSession &test, qint64 uid, There change)
{
    const std::unique_ptr<Db::Database> there = otherWorkstation(test);
    // Read just before the change, so the other side works from the current row and its own change
    // is not refused.
    const PreviousNotes::StoredNote shown = PreviousNotes::Read(*there, uid);
    switch (change) {
    case There::Redated:
        // The category is handed back as read, so only the date differs.
        PreviousNotes::Redate(*there, uid, PreviousNotes::Listed(shown), QDate(2004, 5, 4),
            QTime(9, 0), shown.category);
        return;
    case There::Recategorised:
        // Date and minute are those the tests store the note with, 3 May at 10:30, so only the
        // category changes. A test that used another time would make this a redating as well.
        PreviousNotes::Redate(*there, uid, PreviousNotes::Listed(shown), QDate(2004, 5, 3),
            QTime(10, 30), u"Recheck"_s);
        return;
    case There::Amended: {
        ScriptedInkConverter converter;
        // A separate copy is handed to the save, so the note as read stays untouched.
        RowMerge asShown = shown.shown;
        PreviousNotes::SaveEdited(
            *there, uid, *PreviousNotes::Stream(converter, "{\\rtf1 Amended there}"), asShown);
        return;
    }
    case There::Deleted:
        // No editor shows the note on that side, hence the null.
        PreviousNotes::Delete(*there, uid, PreviousNotes::Listed(shown), nullptr);
        return;
    }
}

} // namespace

// Needed for the enum to be a column of test data; it stands outside the unnamed namespace, where
// the macro must be.
Q_DECLARE_METATYPE(There)

void tst_PreviousNotes::aRedateOverANoteChangedElsewhere_data()
{
    QTest::addColumn<There>("there");
    QTest::addColumn<QDateTime>("chosen"); // this workstation's date and time
    QTest::addColumn<QString>("category"); // and category
    QTest::addColumn<int>("refusal"); // 0: stored
    QTest::addColumn<QDateTime>("stored");
    QTest::addColumn<QString>("storedCategory");
    QTest::addColumn<QString>("text");
    // The three dates the rows are built from: as listed here, as the other side leaves it, and as
    // this side chooses. The note's twelve seconds survive every move, so the other side's 09:00
    // is stored as 09:00:12.
    const QDateTime shown = may3(10, 30, 12);
    const QDateTime theirs(QDate(2004, 5, 4), QTime(9, 0, 12));
    const QDateTime mine(QDate(2004, 5, 5), QTime(8, 15));
    const int changed = ErrorNumber::ChangedByOther;
    // The chosen date equals the listed one, so this side changes only the category, and the two
    // changes fall on different columns and merge.
    QTest::newRow("their date, my category: both kept")
        << There::Redated << shown << u"Re-exam"_s << 0 << theirs << u"Re-exam"_s << u"Stored"_s;
    // The chosen 08:15 has no seconds; the stored note's twelve are added, giving 08:15:12.
    QTest::newRow("their category, my date: both kept")
        << There::Recategorised << mine << u"ROV"_s << 0 << mine.addSecs(12) << u"Recheck"_s
        << u"Stored"_s;
    // The category is the one listed, so the conflict lies in the date alone: both sides moved it,
    // to different days.
    QTest::newRow("the date on both: refused, theirs kept")
        << There::Redated << mine << u"ROV"_s << changed << theirs << u"ROV"_s << u"Stored"_s;
    // The mirror case, with the date left as listed and the category changed to something
    // different on each side.
    QTest::newRow("the category on both: refused, theirs kept")
        << There::Recategorised << shown << u"Re-exam"_s << changed << shown << u"Recheck"_s
        << u"Stored"_s;
    // Both sides chose the same date, so storing it again would overwrite nothing and there is no
    // refusal.
    QTest::newRow("the same date on both: nothing to lose")
        << There::Redated << theirs << u"ROV"_s << 0 << theirs << u"ROV"_s << u"Stored"_s;
    QTest::newRow("their amendment, my date: the amendment stays")
        << There::Amended << mine << u"ROV"_s << 0 << mine.addSecs(12) << u"ROV"_s
        << u"Amended there"_s;
    // The stored values stay empty because no row is left to compare them with.
    QTest::newRow("deleted there: told as deleted")
        << There::Deleted << mine << u"ROV"_s << int(ErrorNumber::RecordDeleted) << QDateTime()
        << QString() << QString();
}

// Both workstations list a note; the other one changes it first, then this
// one changes its date or category from what the list showed.
void tst_PreviousNotes::aRedateOverANoteChangedElsewhere()
{
    // The refusal number decides which way the test expects to go: 0 means that the redating is
    // stored and its returned values are compared, anything else is the error number that must be
    // thrown.
    QFETCH(There, there);
    QFETCH(QDateTime, chosen);
    QFETCH(QString, category);
    QFETCH(int, refusal);
    QFETCH(QDateTime, stored);
    QFETCH(QString, storedCategory);
    QFETCH(QString, text);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    const qint64 uid = addNote(test.db(), Chart, may3(10, 30, 12));
    // Taken before the other side acts, as a list that is already on the screen would be; the
    // order of these two steps makes the conflict.
    const PreviousNotes::ListedDetail listed
        = PreviousNotes::Listed(PreviousNotes::Read(test.db(), uid));
    changeThere(test, uid, there);

    try {
        const PreviousNotes::StoredDetail written
            = PreviousNotes::Redate(test.db(), uid, listed, chosen.date(), chosen.time(), category);
        QVERIFY2(refusal == 0, "a change made on another workstation was written over");
        QCOMPARE(written.noteDate, stored);
        QCOMPARE(written.category, storedCategory);
    } catch (const SpinologError &error) {
        QVERIFY2(refusal != 0, qPrintable(error.description()));
        QCOMPARE(error.number(), refusal);
    }
    // With the row gone, Read() would throw, and the error number has already been checked.
    if (there == There::Deleted)
        return;
    // Checked for stored and refused changes alike: a refusal must leave the other side's date,
    // category and text in place.
    const PreviousNotes::StoredNote note = PreviousNotes::Read(test.db(), uid);
    QCOMPARE(note.noteDate.toDateTime(), stored);
    QCOMPARE(note.category, storedCategory);
    QCOMPARE(plainText(note.bytes), text);
}

void tst_PreviousNotes::aDeletionOverANoteChangedElsewhere_data()
{
    QTest::addColumn<There>("there");
    QTest::addColumn<bool>("shownInEditor");
    // The last column says whether the note is open in the editor here or merely listed. The
    // amended note is tested as open, because the list details carry date and category, while the
    // text is known only from the showing.
    QTest::newRow("amended there, shown here") << There::Amended << true;
    QTest::newRow("redated there, shown here") << There::Redated << true;
    QTest::newRow("recategorised there, listed here") << There::Recategorised << false;
}

// A deletion overlaps every change: it goes only over the note as this
// workstation showed it, and is refused otherwise.
void tst_PreviousNotes::aDeletionOverANoteChangedElsewhere()
{
    QFETCH(There, there);
    QFETCH(bool, shownInEditor);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    const qint64 uid = addNote(test.db(), Chart, may3(10, 30, 12));
    // Kept from before the other side's change, so both the list details and the showing passed to
    // Delete() are out of date by then.
    const PreviousNotes::StoredNote shown = PreviousNotes::Read(test.db(), uid);
    changeThere(test, uid, there);

    try {
        // A pointer to the showing is passed only when the note is in the editor; otherwise
        // Delete() has nothing but the list details to compare.
        PreviousNotes::Delete(
            test.db(), uid, PreviousNotes::Listed(shown), shownInEditor ? &shown.shown : nullptr);
        QFAIL("a note changed on another workstation was deleted");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::ChangedByOther);
    }
    // A refused deletion must leave the row in place and tell the handheld nothing, so the queue
    // is checked as well.
    QCOMPARE(PreviousNotes::Read(test.db(), uid).uid, uid);
    QVERIFY(queued(test.db(), u"tblQZInkNoteDeletions"_s).isEmpty());
}

void tst_PreviousNotes::importStoresWhatTheConverterAccepts_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("visitType");
    QTest::addColumn<QString>("text");
    // The trailing part shows whether a file was trimmed. The first blank after \par only ends the
    // control word, so the last three blanks leave two in the text: untrimmed it reads "Knee
    // better.", two line breaks and two spaces.
    const QByteArray rtf = "{\\rtf1\\ansi Knee better.\\par \\par   }";
    // Outcomes are kept as plain numbers so that the enum need not be registered as a column type.
    const int stored = int(PreviousNotes::ImportOutcome::Stored);
    const int refused = int(PreviousNotes::ImportOutcome::Refused);
    QTest::newRow("rtf, trailing blanks trimmed")
        << u"visit.rtf"_s << rtf << true << stored << u"ROV"_s << u"Knee better."_s;
    QTest::newRow("handheld file")
        << u"visit.pwi"_s << rtf << true << stored << u"Imported Note"_s << u"Knee better.\n\n  "_s;
    // The file type is told by its extension, whatever its case.
    QTest::newRow("handheld file in capitals")
        << u"VISIT.PWI"_s << rtf << true << stored << u"Imported Note"_s << u"Knee better.\n\n  "_s;
    QTest::newRow("rtf the converter refuses")
        << u"visit.rtf"_s << rtf << false << refused << QString() << QString();
    // The handheld's file is stored whatever the converter says.
    QTest::newRow("handheld file the converter refuses")
        << u"visit.pwi"_s << rtf << false << stored << u"Imported Note"_s
        << u"Knee better.\n\n  "_s;
}

// A file with a known modification time is imported at a known clock time, so the source of the
// note's date can be told from the value stored.
void tst_PreviousNotes::importStoresWhatTheConverterAccepts()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(bool, accept);
    QFETCH(int, outcome);
    QFETCH(QString, visitType);
    QFETCH(QString, text);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QDateTime modified = QDateTime(QDate(2004, 2, 1), QTime(7, 45, 30));
    {
        // The time is set in a second opening, once the content is written and the file closed;
        // writing afterwards would move it to the present.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    // Four months later than the file's time, so the two possible note dates cannot be confused.
    Clock::setNow(QDateTime(QDate(2004, 6, 1), QTime(8, 0, 5)));
    ScriptedInkConverter converter;
    converter.accept = accept;

    const PreviousNotes::ImportResult result
        = PreviousNotes::Import(test.db(), converter, Chart, path, u"PLD"_s);
    QCOMPARE(int(result.outcome), outcome);
    // A refused import must give the user a message and leave nothing behind, neither a queue
    // entry nor a row; the session starts without notes, so the count has to be 0.
    if (result.outcome != PreviousNotes::ImportOutcome::Stored) {
        QVERIFY(!PreviousNotes::ImportFailureMessage(result).isEmpty());
        QVERIFY(queued(test.db(), u"tblQZInkNoteChanges"_s).isEmpty());
        Db::Recordset rows = test.db().openRecordset(
            u"SELECT COUNT(*) FROM \"SG_DSIRTF\""_s, Db::RecordsetType::Snapshot);
        QCOMPARE(rows.value(0).toInt(), 0);
        return;
    }
    const PreviousNotes::StoredNote note = PreviousNotes::Read(test.db(), result.uid);
    QCOMPARE(note.chart, Chart);
    QCOMPARE(note.visitType, visitType);
    QCOMPARE(note.category, u"ROV"_s);
    QCOMPARE(note.enteredBy, u"PLD"_s);
    QCOMPARE(plainText(note.bytes), text);
    // A rich-text file is stored as an edited note is, its zero byte first.
    if (!result.handheldFile)
        QVERIFY(note.bytes.startsWith('\0'));
    // A handheld file brings its own date, the time it was last modified, while a rich-text file
    // is dated at the moment of import.
    QCOMPARE(note.noteDate.toDateTime(), result.handheldFile ? modified : Clock::now());
    // An imported note is queued as a change, once, so that the handheld learns of it.
    QCOMPARE(queued(test.db(), u"tblQZInkNoteChanges"_s), QList<qint64> { result.uid });
}

void tst_PreviousNotes::aGenuineHandheldFileIsStoredByteForByte()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ink.pwi"_s);
    // The length is given because the data contains a zero byte, at which a constructor without it
    // would stop. It ends in the opening of an RTF group, which must not lead the import to treat
    // the file as rich text.
    const QByteArray ink("\x02PWI\0\x01ink\xff{\\rtf", 15);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ink);
    }
    PassThroughInkConverter converter;
    const PreviousNotes::ImportResult result
        = PreviousNotes::Import(test.db(), converter, Chart, path, u"PLD"_s);
    QCOMPARE(result.outcome, PreviousNotes::ImportOutcome::Stored);
    const PreviousNotes::StoredNote note = PreviousNotes::Read(test.db(), result.uid);
    // Compared as raw bytes, not as text, since any conversion or trimming would damage the file.
    QCOMPARE(note.bytes, ink);
    QCOMPARE(note.visitType, u"Imported Note"_s);
    QCOMPARE(queued(test.db(), u"tblQZInkNoteChanges"_s), QList<qint64> { result.uid });
}

void tst_PreviousNotes::importRefusesAnOversizedFile()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"huge.rtf"_s);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit is the smallest size that must be refused. resize() sets it
        // without the content having to be written.
        QVERIFY(file.resize(PreviousNotes::ImportSizeLimit + 1));
    }
    ScriptedInkConverter converter;
    const PreviousNotes::ImportResult result
        = PreviousNotes::Import(test.db(), converter, Chart, path, u"PLD"_s);
    QCOMPARE(result.outcome, PreviousNotes::ImportOutcome::TooLarge);
    QCOMPARE(PreviousNotes::ImportFailureMessage(result),
        u"Unable to import note.  The file is larger than 10 MB."_s);
    // The converter was handed nothing, so the size is checked before any conversion starts.
    QVERIFY(converter.handed.isEmpty());
}

QTEST_MAIN(tst_PreviousNotes)
#include "tst_previousnotes.moc"
