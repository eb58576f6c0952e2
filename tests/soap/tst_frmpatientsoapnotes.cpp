// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"
#include "scriptedsoaphost.h"
#include "soapnotewindow.h"
#include "support/typeddate.h"
#include "support/unansweredmsgbox.h"

#include "soap/frmpatientsoapnotes.h"
#include "soap/narratives.h"
#include "soap/noteeditor.h"
#include "soap/previousnotes.h"
#include "soap/soapwindows.h"

#include "core/commondialogs.h"
#include "patient/clspatient.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/richtext/notebytes.h"
#include "platform/spell/spellchecker.h"
#include "platform/widgets/nullabledateedit.h"
#include "platform/widgets/nullabletimeedit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <optional>

using namespace Qt::StringLiterals;

// The SOAP note window: generating the current note, storing it with its
// date, category and visit type, the check-out that follows, the pages'
// tool bar, activation, and closing with unsaved changes on its pages.
class tst_frmPatientSOAPNotes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, even one that a failed check
    // ended early, so a clock fixed by one test does not reach the next.
    void cleanup() { Clock::reset(); }
    void generateWritesTheNote_data();
    void generateWritesTheNote();
    void choicesAndOptionsReachTheWriters();
    void generatingOverUnsavedTextAsksFirst();
    void noNoteWhenAnotherWindowCannotSave();
    void diagnosisChoicesExcludeEachOther();
    void saveStoresTheNote_data();
    void saveStoresTheNote();
    void nothingToStore_data();
    void nothingToStore();
    void noteTimeIsReadAsTyped_data();
    void noteTimeIsReadAsTyped();
    void failedSaveKeepsTheNote();
    void noteDateIsReadAsTyped_data();
    void noteDateIsReadAsTyped();
    void toolBarButtonsAreButtons();
    void pagesSetTheToolBar();
    void undoChangesShowsTheStoredDocument_data();
    void undoChangesShowsTheStoredDocument();
    void activationShowsTheNewPage();
    void closingAsksAndMarksTheCheckOut();
    void closingAsksAboutThePagesInTurn_data();
    void closingAsksAboutThePagesInTurn();
    void aYesWhoseSaveFailsKeepsTheWindow_data();
    void aYesWhoseSaveFailsKeepsTheWindow();
    void closeAsksAboutTheShownDocument_data();
    void closeAsksAboutTheShownDocument();
    void listAndDetailSwitchTheView_data();
    void listAndDetailSwitchTheView();
    void printIsOfferedOnEveryVisit();
    void theNarrativePrintsThroughThePrintDialog();
};

namespace {

using SoapTest::Chart;
using SoapTest::NoteWindow;

// A writer that states the request it was given.
class RequestWriter : public NoteWriter
{
public:
    QString typeCode() const override { return u"TESTREQ"_s; }
    // The section decides the heading: choicesAndOptionsReachTheWriters() expects this writer's
    // line under "PLAN:".
    NoteSection section() const override { return NoteSection::Plan; }
    QStringList write(NoteContext &context) const override
    {
        // The flags print as 0 or 1. The last three values go through toString(), so an option
        // handed over as the text "False" stays that text, while one that holds a boolean prints
        // "true". They share one arg() call, which fills %7 to %9 in a single pass, so a percent
        // sign in one value is not taken for the next marker.
        const NoteRequest &r = context.request();
        return { u"chart %1 exams %2 rom %3 dx %4 force %5 gphy %6 lrb %7 custom %8 nps %9"_s
                     .arg(r.patientKey)
                     .arg(int(r.suppressExams))
                     .arg(int(r.suppressROM))
                     .arg(int(r.suppressDx))
                     .arg(int(r.forceDx))
                     .arg(int(r.suppressGPHY))
                     .arg(r.toneLRB.toString(), r.customDx.toString(), r.npsInteger.toString()) };
    }
};

// The date that goes with a bare time of day in the time field. A value set or compared there
// needs this same date, because QDateTime compares the date as well as the time.
const QDate DayZero(1899, 12, 30);

// Seconds are zero, so may3(10, 15) equals a note time stored to the whole minute.
QDateTime may3(int hour, int minute)
{
    return QDateTime(QDate(2004, 5, 3), QTime(hour, minute));
}

// A stored note for the Prior page and a narrative, for the pages to edit.
struct StoredDocuments
{
    // Build this before the NoteWindow, as the tests here do, so that the rows exist when the
    // pages read them. It leaves one stored note for the chart, which the counts from
    // storedNotes() then include.
    explicit StoredDocuments(Db::Database &db)
    {
        db.execute(
            u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"Category\", "
            "\"VisitType\", \"binNote\", \"EnteredBy\") VALUES (?, ?, 'ROV', 'CV', ?, 'JMK')"_s,
            { Chart, may3(9, 0), NoteBytes::fromRtf("{\\rtf1\\ansi Stored note}") });
        // The insert returns no key here, so the highest UID is taken as the new row's. That holds
        // as long as nothing else inserts between the two statements.
        Db::Recordset last = db.openRecordset(
            u"SELECT MAX(\"UID\") FROM \"SG_DSIRTF\""_s, Db::RecordsetType::Snapshot);
        priorNote = last.value(0).toLongLong();
        narrative = Narratives::Add(
            db, Chart, u"Initial Report"_s, "{\\rtf1\\ansi Stored narrative}", u"JMK"_s);
    }
    // Reads the row from the database again rather than asking the window, so an edit that exists
    // only in an editor does not count as stored.
    bool priorNoteHolds(Db::Database &db, const QByteArray &text) const
    {
        return NoteBytes::toRtf(PreviousNotes::Read(db, priorNote).bytes).contains(text);
    }
    bool narrativeHolds(Db::Database &db, const QByteArray &text) const
    {
        return Narratives::Read(db, narrative).richText.contains(text);
    }

    // Both keys are zero only until the constructor has stored the rows.
    qint64 priorNote = 0;
    qint64 narrative = 0;
};

// Shows the page, opens its first document (the Prior and Narratives pages)
// and types after the text.
void editPage(NoteWindow &notes, int page, const QString &text)
{
    // Leaves the page shown, so when a test edits several pages the last call decides which one is
    // in front.
    notes.control<QTabWidget>(u"cTab"_s)->setCurrentIndex(page);
    // The New page has no list to choose from; its editor already holds the current note.
    if (page != frmPatientSOAPNotes::PageNew) {
        auto *list = notes.control<QTreeView>(
            page == frmPatientSOAPNotes::PagePrior ? u"lvwPrevious"_s : u"lvwNarrative"_s);
        const QModelIndex item = list->model()->index(0, 0);
        // Makes the row both current and selected, as a real click would have done before its
        // signal arrives.
        list->selectionModel()->setCurrentIndex(
            item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Selecting a row by code does not send clicked, so the signal is sent by hand; without it
        // the document would not be opened as by a click.
        emit list->clicked(item);
    }
    NoteEditor *editor = notes.window->editor(page);
    editor->setFocus();
    // Typing starts after the existing text, so " edited" turns "Stored note" into "Stored note
    // edited". An empty text types nothing, which leaves the document open and clean for the
    // printing and closing tests.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, text);
}

} // namespace

void tst_frmPatientSOAPNotes::generateWritesTheNote_data()
{
    QTest::addColumn<QString>("initials");
    // The page in front while the note is generated: 0 is the New page, 1 the Prior page.
    QTest::addColumn<int>("page");
    // Only the end of the sentence differs between rows; the test puts the common beginning in
    // front of it.
    QTest::addColumn<QString>("ending");
    QTest::newRow("no initials") << QString() << 0 << u"visit."_s;
    QTest::newRow("initials after two line breaks") << u"AB"_s << 0 << u"visit.\n\nAB"_s;
    QTest::newRow("from the Prior page") << QString() << 1 << u"visit."_s;
}

void tst_frmPatientSOAPNotes::generateWritesTheNote()
{
    QFETCH(QString, initials);
    QFETCH(int, page);
    QFETCH(QString, ending);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    notes.control<QComboBox>(u"cInitial"_s)->setCurrentText(initials);
    notes.control<QTabWidget>(u"cTab"_s)->setCurrentIndex(page);
    // Choosing initials or another page is not an edit. If it were, the first generation below
    // would stop to ask about unsaved text.
    QVERIFY(!notes.window->isDirty());

    notes.window->GenerateSOAPNote();
    QCOMPARE(notes.current()->toPlainText(), u"No findings were recorded for this "_s + ending);
    // The whole log is compared, so the other windows of this patient are asked to save and close
    // exactly once, and the host records nothing else.
    QCOMPARE(notes.host->log, QStringList { u"SaveAndCloseOtherPatientForms "_s + Chart });
    QVERIFY(notes.window->isDirty());
    // Visibility is demanded only of the row that starts on the New page. For the Prior page the
    // text compared above is enough to show that the note went into the current note's editor.
    QVERIFY(notes.current()->isVisible() || page != 0);
    // The spelling knows the patient's own words.
    QVERIFY(notes.window->spellChecker()->sessionWords().contains(u"ostrander"_s));
    // A second note replaces the first; the note stays unsaved.
    test.boxes().answer(MsgBoxAnswer::Yes);
    // The generated note is still unsaved, so this call asks before replacing it, and the Yes
    // queued above answers. The text must equal the first note, not the first note with a second
    // one appended.
    notes.window->GenerateSOAPNote();
    QCOMPARE(notes.current()->toPlainText(), u"No findings were recorded for this "_s + ending);
    QVERIFY(notes.window->isDirty());
}

// Follows the check boxes and the host's options through the request to a writer, which prints
// what it received as the text of the note.
void tst_frmPatientSOAPNotes::choicesAndOptionsReachTheWriters()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    // Registered before generating. Its line gives the note a finding, so the sentence about no
    // findings does not appear.
    notes.host->noteWriters().registerWriter(std::make_unique<RequestWriter>());
    // Options are handed on as the host holds them: "False" and "-1" come out as those texts, not
    // turned into booleans. The nps option is not set here and arrives as true.
    notes.host->options.insert(SoapNoteHost::TONELRB, u"False"_s);
    notes.host->options.insert(SoapNoteHost::CUSTOMDX, u"-1"_s);
    notes.control<QCheckBox>(u"cSuppressROM"_s)->setChecked(true);
    notes.control<QCheckBox>(u"cForceDX"_s)->setChecked(true);
    notes.control<QCheckBox>(u"cSuppressGPHY"_s)->setChecked(true);
    // A grey box counts as clear.
    notes.control<QCheckBox>(u"cSuppressON"_s)->setCheckState(Qt::PartiallyChecked);

    // The three ticked boxes give rom 1, force 1 and gphy 1. The grey box and the untouched ones
    // leave exams and dx at 0.
    notes.window->GenerateSOAPNote();
    QCOMPARE(notes.current()->toPlainText(),
        u"PLAN:\nchart 2024-00001 exams 0 rom 1 dx 0 force 1 gphy 1 lrb False custom -1 nps true"_s);
}

void tst_frmPatientSOAPNotes::generatingOverUnsavedTextAsksFirst()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    notes.type(u"Patient reports relief"_s);
    QVERIFY(notes.window->isDirty());

    // Answers are queued before the call that asks, because the question is answered while
    // GenerateSOAPNote() is still running.
    test.boxes().answer(MsgBoxAnswer::No);
    notes.window->GenerateSOAPNote();
    QCOMPARE(test.prompts(),
        QStringList { u"The current note has not been saved.  Replace it with a new note?"_s });
    QCOMPARE(notes.current()->toPlainText(), u"Patient reports relief"_s);
    // An empty log shows the order: the user is asked first, and only after a Yes are the
    // patient's other windows told to save and close. A No therefore leaves them alone.
    QVERIFY(notes.host->log.isEmpty());

    test.boxes().answer(MsgBoxAnswer::Yes);
    notes.window->GenerateSOAPNote();
    QCOMPARE(notes.current()->toPlainText(), u"No findings were recorded for this visit."_s);
}

// A note is built from what the other windows have saved, so generating stops when one of them
// cannot save.
void tst_frmPatientSOAPNotes::noNoteWhenAnotherWindowCannotSave()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    // Makes the scripted host report that another window failed to save. The current note must
    // then stay empty and clean, not half written.
    notes.host->othersSave = false;
    notes.window->GenerateSOAPNote();
    QVERIFY(notes.current()->toPlainText().isEmpty());
    QVERIFY(!notes.window->isDirty());
}

// Forcing and suppressing the diagnosis contradict each other, so ticking either box clears the
// other, while both may be clear at once.
void tst_frmPatientSOAPNotes::diagnosisChoicesExcludeEachOther()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    QCheckBox *force = notes.control<QCheckBox>(u"cForceDX"_s);
    QCheckBox *suppress = notes.control<QCheckBox>(u"cSuppressDx"_s);
    // click() acts as the user's press does and sends clicked as well as toggled; setChecked()
    // would send only toggled.
    suppress->click();
    QVERIFY(suppress->isChecked());
    force->click();
    QVERIFY(force->isChecked());
    QVERIFY(!suppress->isChecked());
    suppress->click();
    QVERIFY(suppress->isChecked());
    QVERIFY(!force->isChecked());
    // Clearing one changes nothing else.
    suppress->click();
    QVERIFY(!suppress->isChecked());
    QVERIFY(!force->isChecked());
}

void tst_frmPatientSOAPNotes::saveStoresTheNote_data()
{
    QTest::addColumn<bool>("suppressVisit");
    QTest::addColumn<QString>("visitType");
    // Check-out states as plain numbers, so that a failed comparison prints them.
    QTest::addColumn<int>("checkOutBefore");
    QTest::addColumn<int>("checkOutAfter");
    // State 0 stays 0: saving a note does not start a check-out.
    QTest::newRow("counts as a visit, no check-out") << false << u"CV"_s << 0 << 0;
    // A check-out in state 1 moves to 2 once the note is stored. The same row shows that
    // suppressing the visit counter stores the type "NV" instead of "CV".
    QTest::newRow("counter suppressed, check-out started") << true << u"NV"_s << 1 << 2;
    // State 2 is already the end for the note, so another save leaves it there.
    QTest::newRow("check-out already has its note") << false << u"CV"_s << 2 << 2;
}

// Saves one generated and edited note through the tool bar, then checks the stored row, the bytes
// given to the converter, the check-out and the emptied New page.
void tst_frmPatientSOAPNotes::saveStoresTheNote()
{
    QFETCH(bool, suppressVisit);
    QFETCH(QString, visitType);
    QFETCH(int, checkOutBefore);
    QFETCH(int, checkOutAfter);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // Fixed before the window is made, so the date and time that the page goes back to after
    // saving can be compared exactly.
    const Clock::Override clock(QDateTime(QDate(2026, 12, 14), QTime(16, 5, 30)));
    // Two minutes are taken on purpose. The note is entered for 10:15, finds 10:15 and 10:16 in
    // use for this chart, and has to land on 10:17.
    for (const QDateTime &taken : { may3(10, 15), may3(10, 16) })
        test.db().execute(u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\") VALUES (?, ?)"_s,
            { Chart, taken });
    NoteWindow notes(test);
    test.patients().setCheckOutState(notes.index, CheckOut(checkOutBefore));
    notes.control<QDateTimeEdit>(u"cNoteDate"_s)->setDate(QDate(2004, 5, 3));
    notes.control<NullableTimeEdit>(u"cNoteTime"_s)->setValue(QDateTime(DayZero, QTime(10, 15)));
    notes.control<QComboBox>(u"cCategory"_s)->setCurrentText(u"Re-exam"_s);
    notes.control<QCheckBox>(u"cSuppressVisit"_s)->setChecked(suppressVisit);
    // Ticked only to show, after the save, that choices other than the visit counter are kept.
    notes.control<QCheckBox>(u"cSuppressON"_s)->setChecked(true);
    notes.window->GenerateSOAPNote();
    notes.type(u" Improving."_s);
    // Taken before the save, because a successful save empties the editor.
    const QByteArray rtf = notes.current()->GetContent();
    QVERIFY(notes.button(0)->isEnabled());

    notes.button(0)->click();

    // Neither moving the note to a free minute nor storing it brings up a message. The texts are
    // joined so that a failure shows what was said.
    QVERIFY2(test.prompts().isEmpty(), qPrintable(test.prompts().join(u'\n')));
    Db::Recordset row = test.db().openRecordset(
        u"SELECT * FROM \"SG_DSIRTF\" WHERE \"Chart\" = ? AND \"NoteDate\" = ?"_s,
        Db::RecordsetType::Snapshot, { Chart, may3(10, 17) });
    QVERIFY2(!row.eof(), "stored at the first free minute");
    QCOMPARE(row.value(u"Category"_s).toString(), u"Re-exam"_s);
    QCOMPARE(row.value(u"VisitType"_s).toString(), visitType);
    QCOMPARE(row.value(u"EnteredBy"_s).toString(), u"PLD"_s);
    const QByteArray stored = row.value(u"binNote"_s).toByteArray();
    // The stored form is the RTF followed by one zero byte, so RTF of 300 bytes is stored as 301.
    // The next two checks pin both parts: the zero at the end and the unchanged text before it.
    QCOMPARE(stored.size(), rtf.size() + 1);
    QCOMPARE(stored.back(), '\0');
    QCOMPARE(stored.left(rtf.size()), rtf);
    // The converter is handed the note once, in the same form as the stored column, the closing
    // zero byte included.
    QCOMPARE(notes.host->converter.handed, QList<QByteArray> { stored });
    QCOMPARE(int(notes.entry().CheckOutState()), checkOutAfter);

    // The New page starts again: empty, "ROV", now, counted; other choices kept.
    QVERIFY(notes.current()->toPlainText().isEmpty());
    QVERIFY(!notes.window->isDirty());
    QVERIFY(!notes.button(0)->isEnabled());
    QCOMPARE(notes.control<QComboBox>(u"cCategory"_s)->currentText(), u"ROV"_s);
    QCOMPARE(notes.control<QDateTimeEdit>(u"cNoteDate"_s)->date(), QDate(2026, 12, 14));
    // The clock stands at 16:05:30 and the field holds 16:05:00: the seconds are dropped.
    QCOMPARE(notes.control<NullableTimeEdit>(u"cNoteTime"_s)->value(),
        QVariant(QDateTime(DayZero, QTime(16, 5))));
    QVERIFY(!notes.control<QCheckBox>(u"cSuppressVisit"_s)->isChecked());
    QVERIFY(notes.control<QCheckBox>(u"cSuppressON"_s)->isChecked());
    // A list of earlier notes read before this save would lack the new one, so it no longer counts
    // as loaded.
    QVERIFY(!notes.window->previousNotesLoaded());
}

void tst_frmPatientSOAPNotes::nothingToStore_data()
{
    QTest::addColumn<QString>("typed");
    // Whether the converter turns the note down, not whether the save as a whole fails.
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<int>("stored");
    // With nothing changed there is nothing to do, and that counts as success.
    QTest::newRow("clean note") << QString() << false << QStringList {} << 0;
    QTest::newRow("blanks only") << u"   "_s << false << QStringList { u"Can't save blank note."_s }
                                 << 0;
    // Only blanks make a note blank. A test that trimmed every kind of white space would refuse
    // this note, and this row would fail.
    QTest::newRow("line breaks are text") << u"\n\n"_s << false << QStringList {} << 1;
    QTest::newRow("refused by the converter")
        << u"Adjusted C5."_s << true << QStringList { u"Error streaming note to PWI format"_s }
        << 0;
}

// Calls UpdateCurrent() directly, because its return value matters here as well as what is stored.
void tst_frmPatientSOAPNotes::nothingToStore()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QStringList, prompts);
    QFETCH(int, stored);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    if (!typed.isEmpty()) {
        notes.current()->InsertText(typed);
        notes.window->markModified();
    }
    notes.host->converter.accept = !refused;
    // Read before the save, which clears the mark when it succeeds.
    const bool wasDirty = notes.window->isDirty();

    const bool saved = notes.window->UpdateCurrent(false);
    QCOMPARE(test.prompts(), prompts);
    QCOMPARE(notes.storedNotes(), stored);
    // True means that nothing went wrong, not that a row was written: the clean note returns true
    // with no note stored.
    QCOMPARE(saved, prompts.isEmpty());
    // Whatever was not stored stays in the editor, unsaved.
    QCOMPARE(notes.window->isDirty(), wasDirty && stored == 0);
    QVERIFY(notes.window->isVisible());
}

void tst_frmPatientSOAPNotes::noteDateIsReadAsTyped_data()
{
    // The rows come from the shared date helper, so they must supply the columns fetched below by
    // name: typed, shown, read and refusal.
    TypedDate::addRows();
}

void tst_frmPatientSOAPNotes::noteDateIsReadAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QDate, read);
    QFETCH(QString, refusal);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    auto *date = notes.control<NullableDateEdit>(u"cNoteDate"_s);
    // Kept because text that cannot be read as a date must leave the field's earlier date in
    // place.
    const QDate before = date->date();
    QVERIFY(!date->isNull());

    const TypedDate::Outcome outcome = TypedDate::type(date, typed);
    QVERIFY(outcome.focused);
    QCOMPARE(outcome.shown, shown);
    // An empty refusal stands for no message at all, so it becomes an empty list and not a list
    // with one empty text.
    QCOMPARE(outcome.refusals, refusal.isEmpty() ? QStringList() : QStringList { refusal });
    // An invalid date in the row marks text that yields no new date; the field is then compared
    // with the date it had before typing.
    QCOMPARE(date->date(), read.isValid() ? read : before);
}

void tst_frmPatientSOAPNotes::noteTimeIsReadAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QTime>("stored"); // null: refused, nothing stored
    // The P moves the hour to the afternoon: 02:30 becomes 14:30.
    QTest::newRow("0230P: the afternoon") << u"0230P"_s << u"02:30 PM"_s << QTime(14, 30);
    // With the P, hour 12 is noon and stays 12; adding twelve hours without looking would give 24.
    QTest::newRow("1230P: noon") << u"1230P"_s << u"12:30 PM"_s << QTime(12, 30);
    // Without a letter the hour is taken as it stands, so 2:05 is five past two at night.
    QTest::newRow("2:05 on the 24-hour clock") << u"2:05"_s << u"02:05 AM"_s << QTime(2, 5);
    // Text that is refused stays in the field as typed, so the user can correct it.
    QTest::newRow("1260: no minute 60") << u"1260"_s << u"1260"_s << QTime();
    QTest::newRow("2400: no hour 24") << u"2400"_s << u"2400"_s << QTime();
}

// The time of the note as typed is the time stored with it; a time that
// cannot be is refused with the field's message and nothing is stored.
void tst_frmPatientSOAPNotes::noteTimeIsReadAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QTime, stored);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    // Fixes the date half of the stored moment, so that the row can be looked up by date and typed
    // time together.
    notes.control<QDateTimeEdit>(u"cNoteDate"_s)->setDate(QDate(2004, 5, 3));
    notes.window->GenerateSOAPNote();
    notes.type(u" Improving."_s);
    auto *time = notes.control<NullableTimeEdit>(u"cNoteTime"_s);

    // Types the time and then presses Save, so the save has to deal with what was just typed and
    // not with the time the field held before.
    const TypedDate::Outcome outcome = TypedDate::typeAndPress(time, typed, notes.button(0));
    QVERIFY(outcome.focused);
    QCOMPARE(outcome.refusals,
        stored.isValid() ? QStringList() : QStringList { u"Please enter a valid time."_s });
    // The shown text is compared only for refused times. After a successful save the New page
    // starts again and the field holds the current time, not the typed one.
    if (!stored.isValid()) {
        QCOMPARE(outcome.shown, shown);
        QCOMPARE(notes.storedNotes(), 0);
        return;
    }
    // Looks for the exact moment: for "0230P" that is 3 May 2004 at 14:30. A time read wrongly
    // finds no row.
    Db::Recordset row = test.db().openRecordset(
        u"SELECT * FROM \"SG_DSIRTF\" WHERE \"Chart\" = ? AND \"NoteDate\" = ?"_s,
        Db::RecordsetType::Snapshot, { Chart, QDateTime(QDate(2004, 5, 3), stored) });
    QVERIFY2(!row.eof(), "stored at the time typed");
    QCOMPARE(notes.storedNotes(), 1);
}

// A save that meets a locked database must leave the note, its unsaved mark and the check-out as
// they were, so that the same save can be repeated.
void tst_frmPatientSOAPNotes::failedSaveKeepsTheNote()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    if (test.db().engine() != Db::Engine::Sqlite)
        QSKIP("another workstation's write lock is the embedded engine's");
    NoteWindow notes(test);
    notes.type(u"Adjusted T4."_s);
    // Another workstation is writing.
    Db::OpenOptions options;
    // This timeout belongs to the second connection, not to the one the window saves through.
    options.lockTimeoutMs = 100;
    // Opens the same database file a second time, which is what makes the two connections compete
    // for the write lock.
    std::unique_ptr<Db::Database> other = Db::Database::openSqlite(test.db().name(), options);
    // The row exists only to be edited; its chart is not the patient's, so it does not touch the
    // notes counted below.
    other->execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\") VALUES ('T-999', 'TEST')"_s);
    Db::Recordset held
        = other->openRecordset(u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = 'T-999'"_s);
    // Starting the edit takes the write lock and holds it until cancelUpdate(), so the window's
    // save in between cannot write.
    held.edit();

    QVERIFY(!notes.window->UpdateCurrent(true));
    // Released before the checks, so that reading the database and the second save below are not
    // held up.
    held.cancelUpdate();
    QVERIFY(notes.window->isVisible());
    QVERIFY(notes.window->isDirty());
    QCOMPARE(notes.current()->toPlainText(), u"Adjusted T4."_s);
    QCOMPARE(int(notes.entry().CheckOutState()), 0);
    // Only the presence of a message is checked, since its wording may come from the database
    // engine.
    QVERIFY(!test.prompts().isEmpty());
    QCOMPARE(notes.storedNotes(), 0);

    // Once the other workstation is done, the same note is stored.
    QVERIFY(notes.window->UpdateCurrent(false));
    // Exactly one: the failed attempt left no row behind that the second would have doubled.
    QCOMPARE(notes.storedNotes(), 1);
}

// The pages share one row of buttons, and each page sets which are enabled and what their tips
// say. The test goes through the pages and back to the first, so settings left over from another
// page would show.
void tst_frmPatientSOAPNotes::pagesSetTheToolBar()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // The note belongs to another chart on purpose; the Prior page offers Print even so.
    test.db().execute(
        u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\") VALUES ('T-1', ?)"_s, { may3(9, 0) });
    NoteWindow notes(test);
    // Returns those of the given buttons that are enabled, in the order given. One comparison then
    // covers both the buttons that must be on and those that must be off.
    auto enabled = [&notes](std::initializer_list<int> indexes) {
        QList<int> on;
        for (int index : indexes) {
            if (notes.button(index)->isEnabled())
                on.append(index);
        }
        return on;
    };
    const std::initializer_list<int> all { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    // With an empty note there is nothing to save or undo, so buttons 0 and 4 are off, while
    // generating (3) is offered.
    QCOMPARE(enabled(all), (QList<int> { 3, 8 }));
    QCOMPARE(notes.button(0)->toolTip(), u"Save Current SOAP Note"_s);

    QTabWidget *tabs = notes.control<QTabWidget>(u"cTab"_s);
    tabs->setCurrentIndex(1);
    // Print: a note of any patient is enough; Save and Undo changes follow
    // the clean tracker of the stored note; notes can be imported.
    QCOMPARE(enabled(all), (QList<int> { 2, 5, 6, 9 }));
    QCOMPARE(notes.button(0)->toolTip(), u"Update Modified Soap Note"_s);
    notes.button(5)->click();
    QVERIFY(notes.button(5)->isChecked());
    QVERIFY(!notes.button(6)->isChecked());

    // This chart has no narrative, so there is nothing to print, but a new one can be generated.
    tabs->setCurrentIndex(2);
    QCOMPARE(notes.button(3)->toolTip(), u"Generate New Narrative"_s);
    QVERIFY(notes.button(3)->isEnabled());
    QVERIFY(!notes.button(2)->isEnabled());

    tabs->setCurrentIndex(0);
    QCOMPARE(enabled(all), (QList<int> { 3, 8 }));
    QCOMPARE(notes.button(3)->toolTip(), u"Generate SOAP Note"_s);
    // Save and Undo changes follow the current note.
    notes.type(u"x"_s);
    // One typed character is enough to switch on both, without leaving the page.
    QCOMPARE(enabled({ 0, 4 }), (QList<int> { 0, 4 }));
}

void tst_frmPatientSOAPNotes::undoChangesShowsTheStoredDocument_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("stored");
    // The cast matches the column's type: Qt Test expects each value in a row to have exactly the
    // type declared in addColumn().
    QTest::newRow("prior note") << int(frmPatientSOAPNotes::PagePrior) << u"Stored note"_s;
    QTest::newRow("narrative") << int(frmPatientSOAPNotes::PageNarratives) << u"Stored narrative"_s;
}

// Undo drops the edits and shows the document as stored, still open and ready for editing.
void tst_frmPatientSOAPNotes::undoChangesShowsTheStoredDocument()
{
    QFETCH(int, page);
    QFETCH(QString, stored);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const StoredDocuments documents(test.db());
    NoteWindow notes(test);
    editPage(notes, page, u" edited"_s);
    // Checked first, since without a real edit the checks after the undo would pass even if the
    // button did nothing.
    QVERIFY(notes.window->tracker(page).Dirty());
    QVERIFY(notes.button(4)->isEnabled());

    notes.button(4)->click();
    QCOMPARE(notes.window->editor(page)->toPlainText(), stored);
    // The document is opened again for editing, not merely shown.
    QVERIFY(!notes.window->editor(page)->isReadOnly());
    QVERIFY(!notes.window->tracker(page).Dirty());
    QVERIFY(!notes.button(0)->isEnabled());
    QVERIFY(!notes.button(4)->isEnabled());
    // The edits go without a question, unlike on closing.
    QVERIFY(test.prompts().isEmpty());
}

void tst_frmPatientSOAPNotes::activationShowsTheNewPage()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    auto *tabs = notes.control<QTabWidget>(u"cTab"_s);
    auto *category = notes.control<QComboBox>(u"cCategory"_s);
    tabs->setCurrentIndex(frmPatientSOAPNotes::PageNarratives);
    category->setCurrentText(u"Re-exam"_s);

    // Called directly, so the test does not depend on the desktop really giving the window the
    // focus.
    notes.window->activated();
    QCOMPARE(tabs->currentIndex(), int(frmPatientSOAPNotes::PageNew));
    // Activation also puts the category back to "ROV", though nothing was saved.
    QCOMPARE(category->currentText(), u"ROV"_s);
    QCOMPARE(notes.button(0)->toolTip(), u"Save Current SOAP Note"_s);
}

void tst_frmPatientSOAPNotes::closingAsksAndMarksTheCheckOut()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    {
        // Nothing to save: no question, and the check-out has its note.
        NoteWindow notes(test);
        // Set to started because the close has to move it on: with nothing left to save, the
        // check-out counts as having its note and goes to 2.
        test.patients().setCheckOutState(notes.index, CheckOut::Started);
        QVERIFY(notes.window->closeWindow());
        QVERIFY(test.prompts().isEmpty());
        QCOMPARE(int(notes.entry().CheckOutState()), 2);
        // The order matters to this comparison: CancelQuaddle is logged before ShowFrontDesk.
        QCOMPARE(notes.host->log, (QStringList { u"CancelQuaddle"_s, u"ShowFrontDesk"_s }));
        // Takes the first window's entry out of the patient list before the second window is made
        // for the same session.
        test.patients().removeEntry(notes.index);
    }
    NoteWindow notes(test);
    notes.type(u"Adjusted L5."_s);
    test.boxes().answer(MsgBoxAnswer::Yes);
    QVERIFY(notes.window->closeWindow());
    // One question for the one edited page; the two clean pages are not asked about.
    QCOMPARE(test.prompts(),
        QStringList {
            u"Would you like to save your changes to "_s + notes.window->windowTitle() + u'?' });
    QCOMPARE(notes.storedNotes(), 1);
}

namespace {

// The answers to the closing questions and the pages whose edits were stored.
struct ClosingCase
{
    // In the order the questions come. The length is also the number of questions expected.
    QList<int> answers;
    bool newNoteSaved;
    bool priorNoteSaved;
    bool narrativeSaved;
};

} // namespace

// Stands outside the unnamed namespace because the macro specializes a Qt template, which has to
// happen at global scope. QFETCH needs the type to be known in this way.
Q_DECLARE_METATYPE(ClosingCase)

void tst_frmPatientSOAPNotes::closingAsksAboutThePagesInTurn_data()
{
    QTest::addColumn<ClosingCase>("row");
    const int yes = MsgBoxAnswer::Yes;
    const int no = MsgBoxAnswer::No;
    // One Yes settles the rest: a single answer, yet all three edits are stored.
    QTest::newRow("a Yes to the new note saves the other pages too")
        << ClosingCase { { yes }, true, true, true };
    // A No drops only the page it was asked about, and the next edited page is asked about in its
    // turn.
    QTest::newRow("a Yes to the prior note saves the narrative too")
        << ClosingCase { { no, yes }, false, true, true };
    QTest::newRow("the narrative last") << ClosingCase { { no, no, yes }, false, false, true };
    QTest::newRow("No to each drops every edit")
        << ClosingCase { { no, no, no }, false, false, false };
}

void tst_frmPatientSOAPNotes::closingAsksAboutThePagesInTurn()
{
    QFETCH(ClosingCase, row);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const StoredDocuments documents(test.db());
    NoteWindow notes(test);
    // Edited last to first: the questions keep the pages' order all the same.
    for (int page : { frmPatientSOAPNotes::PageNarratives, frmPatientSOAPNotes::PagePrior,
             frmPatientSOAPNotes::PageNew })
        editPage(notes, page, u" edited"_s);
    // The answers are used up in the order they are queued.
    for (int answer : row.answers)
        test.boxes().answer(answer);

    QVERIFY(notes.window->closeWindow());
    const QString question
        = u"Would you like to save your changes to "_s + notes.window->windowTitle() + u'?';
    // The question names the window and not the page, so the expected list is the same text
    // repeated: for the answers No, Yes it holds two.
    QCOMPARE(test.prompts(), QStringList(row.answers.size(), question));
    // One note was stored before the window opened, so a saved new note makes two.
    QCOMPARE(notes.storedNotes(), row.newNoteSaved ? 2 : 1);
    // The edit is looked for in the stored row, as the window no longer matters once it has
    // closed.
    QCOMPARE(documents.priorNoteHolds(test.db(), " edited"), row.priorNoteSaved);
    QCOMPARE(documents.narrativeHolds(test.db(), " edited"), row.narrativeSaved);
}

void tst_frmPatientSOAPNotes::aYesWhoseSaveFailsKeepsTheWindow_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("said");
    QTest::newRow("blank new note")
        << int(frmPatientSOAPNotes::PageNew) << u"   "_s << false << u"Can't save blank note."_s;
    QTest::newRow("new note refused by the converter")
        << int(frmPatientSOAPNotes::PageNew) << u"Adjusted C5."_s << true
        << u"Error streaming note to PWI format"_s;
    QTest::newRow("prior note deleted meanwhile")
        << int(frmPatientSOAPNotes::PagePrior) << u" edited"_s << false
        << u"Unable to update SOAP note."_s;
}

// A Yes is a promise to save. When the save fails, the window stays open with its text, and
// closing stops there, without going on to the later pages.
void tst_frmPatientSOAPNotes::aYesWhoseSaveFailsKeepsTheWindow()
{
    QFETCH(int, page);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, said);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const StoredDocuments documents(test.db());
    NoteWindow notes(test);
    // The narrative's edits too: the questions stop at the failure.
    editPage(notes, frmPatientSOAPNotes::PageNarratives, u" later"_s);
    // Edited after the narrative, so the narrative is already waiting when the close begins,
    // although its question would come later.
    editPage(notes, page, typed);
    const QString text = notes.window->editor(page)->toPlainText();
    notes.host->converter.accept = !refused;
    // Another workstation deleted the note meanwhile.
    test.db().execute(u"DELETE FROM \"SG_DSIRTF\" WHERE \"UID\" = ?"_s, { documents.priorNote });
    // One answer only: the failing page's question is the last one that may be asked.
    test.boxes().answer(MsgBoxAnswer::Yes);

    QVERIFY(!notes.window->closeWindow());
    // The question and then the failure message. A third entry would mean that the narrative was
    // asked about after the failure.
    QCOMPARE(test.prompts().size(), 2);
    QCOMPARE(test.prompts().first(),
        u"Would you like to save your changes to "_s + notes.window->windowTitle() + u'?');
    QVERIFY2(test.prompts().last().contains(said), qPrintable(test.prompts().last()));
    QVERIFY(notes.window->isVisible());
    QVERIFY(notes.window->tracker(page).Dirty());
    QVERIFY(notes.window->tracker(frmPatientSOAPNotes::PageNarratives).Dirty());
    QCOMPARE(notes.window->editor(page)->toPlainText(), text);
    // The only note was deleted above in every row, and the failed save added none, nor did it put
    // the deleted one back.
    QCOMPARE(notes.storedNotes(), 0);
    QVERIFY(!documents.narrativeHolds(test.db(), " later"));
}

namespace {

// The Close button (10) on a page showing an edited document.
struct CloseCase
{
    // Unlike closing the window, this button closes only the document on the shown page and asks
    // about that one alone.
    int page;
    QString edited; // typed after the text; empty: left clean
    // Zero where the row has a dismissal, since the box is then closed without any answer.
    int answer;
    QString question; // empty: none asked
    bool stored;
    bool stillShown;
    // The real box closed unanswered instead of the answer.
    std::optional<UnansweredMsgBox::Dismissal> dismissal = {};
};

} // namespace

// At global scope for the same reason as ClosingCase above.
Q_DECLARE_METATYPE(CloseCase)

void tst_frmPatientSOAPNotes::closeAsksAboutTheShownDocument_data()
{
    QTest::addColumn<CloseCase>("row");
    const int prior = frmPatientSOAPNotes::PagePrior;
    const int narratives = frmPatientSOAPNotes::PageNarratives;
    const QString note = u"This note has been changed.  Save changes?"_s;
    const QString narrative = u"This narrative has been changed.  Save changes?"_s;
    const int yes = MsgBoxAnswer::Yes;
    const int no = MsgBoxAnswer::No;
    const auto esc = UnansweredMsgBox::Dismissal::EscapeKey;
    const auto closeBox = UnansweredMsgBox::Dismissal::CloseBox;
    QTest::newRow("prior note, Yes saves it")
        << CloseCase { prior, u" edited"_s, yes, note, true, false };
    QTest::newRow("prior note, No drops the edits")
        << CloseCase { prior, u" edited"_s, no, note, false, false };
    // Esc means neither Yes nor No: nothing is stored, and the edited document stays open.
    QTest::newRow("prior note, Esc stays")
        << CloseCase { prior, u" edited"_s, 0, note, false, true, esc };
    QTest::newRow("prior note, the close box stays")
        << CloseCase { prior, u" edited"_s, 0, note, false, true, closeBox };
    // The Yes is there but must not be used: a clean document closes without asking.
    QTest::newRow("prior note, clean: closed without a question")
        << CloseCase { prior, QString(), yes, QString(), false, false };
    QTest::newRow("narrative, Yes saves it")
        << CloseCase { narratives, u" edited"_s, yes, narrative, true, false };
    QTest::newRow("narrative, No drops the edits")
        << CloseCase { narratives, u" edited"_s, no, narrative, false, false };
    QTest::newRow("narrative, Esc stays")
        << CloseCase { narratives, u" edited"_s, 0, narrative, false, true, esc };
    QTest::newRow("narrative, the close box stays")
        << CloseCase { narratives, u" edited"_s, 0, narrative, false, true, closeBox };
}

void tst_frmPatientSOAPNotes::closeAsksAboutTheShownDocument()
{
    QFETCH(CloseCase, row);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const StoredDocuments documents(test.db());
    NoteWindow notes(test);
    editPage(notes, row.page, row.edited);
    // Kept for the rows in which the document must stay exactly as it was.
    const QString shown = notes.window->editor(row.page)->toPlainText();
    test.boxes().answer(row.answer);
    // Declared out here so that it lives until its prompts are read after the click; made only for
    // the rows that leave the box unanswered.
    std::optional<UnansweredMsgBox> real;
    if (row.dismissal)
        real.emplace(*row.dismissal);

    notes.button(10)->click();
    if (row.question.isEmpty()) {
        QVERIFY(test.prompts().isEmpty());
    } else if (real) {
        // With the real box in use, the question is recorded by this object and not by the
        // session's scripted boxes.
        QCOMPARE(real->prompts(), QStringList { row.question });
    } else {
        QCOMPARE(test.prompts(), QStringList { row.question });
        QCOMPARE(test.boxes().shown().first().title, u"Save changes?"_s);
    }
    const bool stored = row.page == frmPatientSOAPNotes::PagePrior
        ? documents.priorNoteHolds(test.db(), " edited")
        : documents.narrativeHolds(test.db(), " edited");
    QCOMPARE(stored, row.stored);
    // A closed document leaves an empty editor, even after a Yes that stored the text.
    QCOMPARE(notes.window->editor(row.page)->toPlainText(), row.stillShown ? shown : QString());
    // Edits remain pending only where the document stayed open without being saved; closing clears
    // the mark whether the answer was Yes or No.
    QCOMPARE(notes.window->tracker(row.page).Dirty(), row.stillShown && !row.stored);
}

void tst_frmPatientSOAPNotes::listAndDetailSwitchTheView_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("otherPage");
    QTest::newRow("prior notes") << int(frmPatientSOAPNotes::PagePrior) << u"lvwPrevious"_s
                                 << int(frmPatientSOAPNotes::PageNarratives);
    QTest::newRow("narratives") << int(frmPatientSOAPNotes::PageNarratives) << u"lvwNarrative"_s
                                << int(frmPatientSOAPNotes::PagePrior);
}

// Button 5 shows a list with the first column alone, button 6 the report view with its header and
// columns. Each page's list keeps its own view.
void tst_frmPatientSOAPNotes::listAndDetailSwitchTheView()
{
    QFETCH(int, page);
    QFETCH(QString, list);
    QFETCH(int, otherPage);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const StoredDocuments documents(test.db());
    NoteWindow notes(test);
    auto *tabs = notes.control<QTabWidget>(u"cTab"_s);
    auto *view = notes.control<QTreeView>(list);
    tabs->setCurrentIndex(page);
    QVERIFY(!view->isHeaderHidden()); // the report view at first
    QVERIFY(notes.button(6)->isChecked());

    notes.button(5)->click();
    QVERIFY(view->isHeaderHidden());
    // Columns 1 and 2 go and column 0 stays, so each entry can still be recognised.
    QVERIFY(view->isColumnHidden(1));
    QVERIFY(view->isColumnHidden(2));
    QVERIFY(!view->isColumnHidden(0));
    QVERIFY(notes.button(5)->isChecked());
    QVERIFY(!notes.button(6)->isChecked());

    // The buttons show the view of the list of the page shown.
    tabs->setCurrentIndex(otherPage);
    // The other page's list was not switched, so its report view is still the one ticked.
    QVERIFY(!notes.button(5)->isChecked());
    QVERIFY(notes.button(6)->isChecked());
    tabs->setCurrentIndex(page);
    QVERIFY(notes.button(5)->isChecked());
    QVERIFY(!notes.button(6)->isChecked());

    notes.button(6)->click();
    QVERIFY(!view->isHeaderHidden());
    // Going back must show the hidden columns again, not only the header.
    QVERIFY(!view->isColumnHidden(1));
    QVERIFY(!view->isColumnHidden(2));
    QVERIFY(notes.button(6)->isChecked());
    QVERIFY(!notes.button(5)->isChecked());
}

void tst_frmPatientSOAPNotes::printIsOfferedOnEveryVisit()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // A note of another patient only, and a narrative of this one.
    test.db().execute(
        u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\") VALUES ('T-1', ?)"_s, { may3(9, 0) });
    Narratives::Add(test.db(), Chart, u"Initial Report"_s, "{\\rtf1\\ansi Stored}", u"JMK"_s);
    NoteWindow notes(test);
    auto *tabs = notes.control<QTabWidget>(u"cTab"_s);
    // Goes to the page twice, because the list may already be loaded the second time, and the
    // button must not depend on a fresh load.
    for (int visit = 0; visit < 2; ++visit) {
        tabs->setCurrentIndex(frmPatientSOAPNotes::PagePrior);
        QVERIFY2(notes.button(2)->isEnabled(), qPrintable(u"visit %1"_s.arg(visit)));
        tabs->setCurrentIndex(frmPatientSOAPNotes::PageNew);
    }

    // Opens the narrative without typing: being open is enough for Print, edited or not.
    editPage(notes, frmPatientSOAPNotes::PageNarratives, QString());
    QVERIFY(notes.button(2)->isEnabled());
    tabs->setCurrentIndex(frmPatientSOAPNotes::PageNew);
    tabs->setCurrentIndex(frmPatientSOAPNotes::PageNarratives);
    QVERIFY(notes.button(2)->isEnabled());
    // Closed, no narrative is shown to print.
    notes.button(10)->click();
    // The narrative is still in the list, so it is the open document that counts here and not the
    // stored one.
    QVERIFY(!notes.button(2)->isEnabled());
    tabs->setCurrentIndex(frmPatientSOAPNotes::PageNew);
    tabs->setCurrentIndex(frmPatientSOAPNotes::PageNarratives);
    QVERIFY(!notes.button(2)->isEnabled());
}

void tst_frmPatientSOAPNotes::theNarrativePrintsThroughThePrintDialog()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const StoredDocuments documents(test.db());
    NoteWindow notes(test);
    editPage(notes, frmPatientSOAPNotes::PageNarratives, QString());
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"narrative.pdf"_s);
    QList<QPrinter::PrintRange> asked; // the range each dialog started with
    // The chooser below refers to this variable, so changing it later changes the answer of the
    // same chooser.
    bool accept = false;
    const CommonDialogs::PrinterChooser previous
        = CommonDialogs::setPrinterChooser([&](QPrinter &printer) {
              // Recorded before anything is changed, so it is the range the window itself
              // proposed.
              asked.append(printer.printRange());
              // Sends the output to a file, so the test needs no printer and can look for the
              // result.
              printer.setOutputFormat(QPrinter::PdfFormat);
              printer.setOutputFileName(pdf);
              return accept;
          });
    // Anything else opened modally would wait for the user: it is closed.
    QTimer::singleShot(500, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });

    notes.button(2)->click();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first(), QPrinter::AllPages);
    // The chooser had already set the file name, so a print that ignored the cancel would have
    // left the file here.
    QVERIFY(!QFile::exists(pdf)); // cancelled: nothing printed
    QVERIFY(test.prompts().isEmpty());

    // Text selected is offered to print alone.
    accept = true;
    notes.window->editor(frmPatientSOAPNotes::PageNarratives)->selectAll();
    notes.button(2)->click();
    // Put back before the checks that follow: a failed check leaves the function at once, and the
    // chooser refers to variables that end with it.
    CommonDialogs::setPrinterChooser(previous);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.last(), QPrinter::Selection);
    // The size is 0 for a missing file too, so this shows both that the file exists and that
    // something was written.
    QVERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY(test.prompts().isEmpty());
}

void tst_frmPatientSOAPNotes::toolBarButtonsAreButtons()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    // Save and Undo among them: pressed for a moment, never ticked; each
    // with a name of its own (the close button is not "Detail").
    QStringList names;
    for (int index = 0; index <= 10; ++index) {
        QAbstractButton *button = notes.button(index);
        // Asks for what a screen reader is told, which can differ from how the button looks.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        QVERIFY2(face->role() == QAccessible::Button, qPrintable(button->objectName()));
        QVERIFY(!face->state().checkable);
        // An empty name may occur once at most, since a second one would already be in the list.
        QVERIFY2(!names.contains(face->text(QAccessible::Name)), qPrintable(button->objectName()));
        names.append(face->text(QAccessible::Name));
    }
    // The names were added in index order, so position 10 is the close button.
    QCOMPARE(names.at(10), u"Close"_s);
}

// Makes the QApplication that the widgets need. The moc file is included below because the class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_frmPatientSOAPNotes)
#include "tst_frmpatientsoapnotes.moc"
