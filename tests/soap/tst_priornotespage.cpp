// SPDX-License-Identifier: GPL-2.0-or-later
#include "handheldholdsnote.h"
#include "soapnotewindow.h"
#include "support/scrolledlist.h"
#include "support/typeddate.h"
#include "support/unansweredmsgbox.h"

#include "soap/frmsoapdialg.h"
#include "soap/inkconverter.h"
#include "soap/notelist.h"
#include "soap/previousnotes.h"
#include "soap/priornotespage.h"

#include "core/commondialogs.h"
#include "platform/clock/clock.h"
#include "platform/db/workspace.h"
#include "platform/richtext/notebytes.h"
#include "platform/richtext/rtfreader.h"
#include "platform/widgets/nullabledateedit.h"
#include "platform/widgets/nullabletimeedit.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;
using SoapTest::Chart;
using SoapTest::NoteWindow;

// The Prior page of the note window on both engines: the list, showing a
// note, the lock test and the save under a lock, redating, deleting,
// exporting and importing.
class tst_PriorNotesPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row, so a clock pinned by one
    // test, as the import test does, doesn't leak into the next.
    void cleanup() { Clock::reset(); }
    void listsTheChartsNotesNewestFirst();
    void leavingAnEditedNoteAsksFirst_data();
    void leavingAnEditedNoteAsksFirst();
    void aNoteWhoseSaveFailsIsNotLeft();
    void aHeldNoteIsShownReadOnly();
    void aNoteStoredWithItsZeroFirstReadsAlike();
    void anAmendmentOverANoteAmendedElsewhere_data();
    void anAmendmentOverANoteAmendedElsewhere();
    void savingUnderALockRetriesOrGivesUp_data();
    void savingUnderALockRetriesOrGivesUp();
    void propertiesRedateTheNote();
    void propertiesDateIsReadAsTyped_data();
    void propertiesDateIsReadAsTyped();
    void propertiesTimeIsReadAsTyped_data();
    void propertiesTimeIsReadAsTyped();
    void propertiesOkTakesTheDateAsTyped_data();
    void propertiesOkTakesTheDateAsTyped();
    void deleteAsksAndEmptiesThePane_data();
    void deleteAsksAndEmptiesThePane();
    void propertiesOverADetailChangedElsewhere_data();
    void propertiesOverADetailChangedElsewhere();
    void deleteOverANoteAmendedElsewhere();
    void exportWritesWhatTheEditorShows();
    void importListsTheNoteAndEmptiesThePane();
    void pagesKeepTheListOrder_data();
    void pagesKeepTheListOrder();
    void aNoteListedLateIsAskedAboutAndDeleted_data();
    void aNoteListedLateIsAskedAboutAndDeleted();
};

namespace {

// Local time on one fixed day. Tests that care about order or about reading alike give seconds
// too, as the list shows a note's date to the minute.
QDateTime may3(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2004, 5, 3), QTime(hour, minute, second));
}

// Stores a note by plain SQL, past the page, so it leaves nothing in the queue of changes. The
// text goes into the RTF as it is: braces or backslashes in it would be read as markup. A null
// `when` makes an undated note. Returns the new row's UID.
qint64 addNote(Db::Database &db, const QString &chart, const QVariant &when, const QString &text,
    const QVariant &category = u"ROV"_s)
{
    const QByteArray rtf = "{\\rtf1\\ansi " + text.toLatin1() + "}";
    db.execute(u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"Category\", \"VisitType\", "
               "\"binNote\", \"EnteredBy\") VALUES (?, ?, ?, 'CV', ?, 'JMK')"_s,
        { chart, when, category, NoteBytes::fromRtf(rtf) });
    // The highest UID is taken for the row just inserted, which holds as long as UIDs grow and no
    // other connection inserts in between.
    Db::Recordset last = db.openRecordset(
        u"SELECT MAX(\"UID\") FROM \"SG_DSIRTF\""_s, Db::RecordsetType::Snapshot);
    return last.value(0).toLongLong();
}

// Reads the note from the table and not from the editor, so a test can tell what was saved from
// what is merely shown.
QString storedText(Db::Database &db, qint64 uid)
{
    QTextDocument document;
    RtfReader::read(NoteBytes::toRtf(PreviousNotes::Read(db, uid).bytes), &document);
    return document.toPlainText();
}

// Counts the queue rows for one note. Notes from addNote start at 0, so a 1 after a save shows
// that the save queued its change.
int queuedChanges(Db::Database &db, qint64 uid)
{
    Db::Recordset rows
        = db.openRecordset(u"SELECT COUNT(*) FROM \"tblQZInkNoteChanges\" WHERE \"UID\" = ?"_s,
            Db::RecordsetType::Snapshot, { uid });
    return rows.value(0).toInt();
}

// Drives the page as a user would, through its list, editor and buttons. It keeps a reference to
// the window, so the NoteWindow has to be declared before it and outlive it.
struct PriorPage
{
    explicit PriorPage(NoteWindow &window_)
        : window(window_)
    {
        window.control<QTabWidget>(u"cTab"_s)->setCurrentIndex(frmPatientSOAPNotes::PagePrior);
    }
    QTreeView *list() const { return window.control<QTreeView>(u"lvwPrevious"_s); }
    NoteEditor *editor() const { return window.window->editor(frmPatientSOAPNotes::PagePrior); }
    // One string a row, its first three columns joined by a bar, as in "05-03-2004 02:05
    // PM|ROV|JMK". It covers the rows the model has listed so far; with a long history that is
    // fewer than the chart holds.
    QStringList rows() const
    {
        QStringList texts;
        const QAbstractItemModel *notes = list()->model();
        for (int i = 0; i < notes->rowCount(); ++i) {
            texts.append(notes->index(i, 0).data().toString() + u'|'
                + notes->index(i, 1).data().toString() + u'|'
                + notes->index(i, 2).data().toString());
        }
        return texts;
    }
    void pick(int row)
    {
        const QModelIndex item = list()->model()->index(row, 0);
        list()->selectionModel()->setCurrentIndex(
            item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Changing the current index from code makes the view send no click, so the signal is sent
        // by hand after the row is selected, the order a mouse click would give.
        emit list()->clicked(item);
    }
    // Sends real key presses at the end of the text, so the editor takes them as the user's edits.
    // Replacing the text from code would not go through the same path.
    void type(const QString &text)
    {
        editor()->setFocus();
        editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor(), text);
    }
    // The tests use 0 to save, 1 to delete, 4 to undo and 7 to export. A click on a disabled
    // button does nothing, so a press can also check that nothing happens.
    void press(int button) { window.button(button)->click(); }

    NoteWindow &window;
};

// Runs the check on the next modal dialog, once it is shown.
template<typename Dialog> void onNextDialog(std::function<void(Dialog *)> act)
{
    // Call this before the command that opens the dialog: a modal dialog blocks its caller, and
    // the zero timer then fires inside the dialog's own event loop. A QVERIFY that fails in here
    // records the failure but leaves just the lambda, not the test.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(dialog);
    });
}

// Runs `command`, taking one step on each showing of a modal dialog in
// turn (a dialog shown again is a showing of its own); whether every step ran.
template<typename Dialog>
bool onDialogShowings(
    QList<std::function<void(Dialog *)>> steps, const std::function<void()> &command)
{
    // A repeating timer is needed because command() doesn't return while a modal dialog is up. The
    // ticks run in the dialog's event loop, and one timer serves all its showings.
    QTimer timer;
    timer.setInterval(5);
    bool answered = false; // the showing on screen has had its step
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        // No dialog of this type on screen, or another box in front of it, ends the current
        // showing, so the next time it is seen it gets the next step.
        if (!dialog || !dialog->isVisible()) {
            answered = false;
            return;
        }
        if (answered || steps.isEmpty())
            return;
        // The step leaves the list before it runs, so it can't run twice. If it closes the dialog,
        // `answered` goes back to false at once; a dialog shown again before the next tick then
        // still counts as new. If the dialog stays open, later ticks wait until it has gone.
        steps.takeFirst()(dialog);
        answered = dialog->isVisible();
    });
    timer.start();
    command();
    // Steps left over mean the dialog was shown fewer times than the test expected.
    return steps.isEmpty();
}

// The other workstation, through a connection of its own.
std::unique_ptr<Db::Database> otherWorkstation(PatientTestSession &test)
{
    // On a server the second workstation is another connection to the same server; otherwise it is
    // a second connection to the same SQLite file. Either way its writes reach the table without
    // the window under test taking part.
    const TestDatabase *server = test.folder().publicServer();
    return server ? server->open() : Db::Database::openSqlite(test.db().name());
}

} // namespace

void tst_PriorNotesPage::listsTheChartsNotesNewestFirst()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addNote(test.db(), Chart, may3(14, 5, 10), u"Early"_s);
    // Thirty seconds later than the note above, so it is listed first although both read 02:05 PM.
    // Its null category shows as the empty middle column.
    addNote(test.db(), Chart, may3(14, 5, 40), u"Same minute"_s, QVariant());
    addNote(test.db(), Chart, QVariant(), u"Undated"_s);
    // The latest of the four notes: it would head the list if the list were not limited to the
    // window's chart.
    addNote(test.db(), u"2024-00002"_s, may3(15, 0), u"Other chart"_s);
    NoteWindow notes(test);
    PriorPage prior(notes);

    // Notes of the same minute read alike; an undated note comes last.
    QCOMPARE(prior.rows(),
        QStringList({ u"05-03-2004 02:05 PM||JMK"_s, u"05-03-2004 02:05 PM|ROV|JMK"_s,
            u"<Missing Date>|ROV|JMK"_s }));
    QVERIFY(notes.window->previousNotesLoaded());
    // Opening the page chooses no note, and the editor stays read-only until one is picked.
    QVERIFY(!prior.list()->currentIndex().isValid());
    QVERIFY(prior.editor()->isReadOnly());
    QVERIFY(notes.button(2)->isEnabled());
}

// Both rows end with the second note on screen; the answer decides what is stored for the first.
void tst_PriorNotesPage::leavingAnEditedNoteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("firstStored");
    QTest::newRow("yes saves the note being left") << int(MsgBoxAnswer::Yes) << u"First, edited"_s;
    QTest::newRow("no drops the edits") << int(MsgBoxAnswer::No) << u"First"_s;
}

void tst_PriorNotesPage::leavingAnEditedNoteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, firstStored);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const qint64 first = addNote(test.db(), Chart, may3(10, 0), u"First"_s);
    addNote(test.db(), Chart, may3(9, 0), u"Second"_s);
    NoteWindow notes(test);
    PriorPage prior(notes);

    prior.pick(0);
    QCOMPARE(prior.editor()->toPlainText(), u"First"_s);
    QVERIFY(!prior.editor()->isReadOnly());
    QVERIFY(test.prompts().isEmpty());
    // Picking it again without edits asks nothing.
    prior.pick(0);
    QVERIFY(test.prompts().isEmpty());

    prior.type(u", edited"_s);
    // The answer has to be in place before pick(), because the question is asked and answered
    // inside that call.
    test.boxes().answer(answer);
    prior.pick(1);
    QCOMPARE(test.prompts(),
        QStringList { u"Would you like to save your changes to this soap note?"_s });
    QCOMPARE(prior.editor()->toPlainText(), u"Second"_s);
    QCOMPARE(storedText(test.db(), first), firstStored);
    // Dropping the edits must leave the queue alone as well as the note: 1 queued change after
    // Yes, 0 after No.
    QCOMPARE(queuedChanges(test.db(), first), answer == MsgBoxAnswer::Yes ? 1 : 0);
    QCOMPARE(notes.window->priorNotes().PreviousBookmark().has_value(), true);
}

// A Yes that can't be carried out must not lose the typed text: the page stays on the note instead
// of going on to the one picked.
void tst_PriorNotesPage::aNoteWhoseSaveFailsIsNotLeft()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const qint64 first = addNote(test.db(), Chart, may3(10, 0), u"First"_s);
    addNote(test.db(), Chart, may3(9, 0), u"Second"_s);
    NoteWindow notes(test);
    PriorPage prior(notes);
    prior.pick(0);
    prior.type(u", edited"_s);
    // Another workstation deleted the note meanwhile.
    test.db().execute(u"DELETE FROM \"SG_DSIRTF\" WHERE \"UID\" = ?"_s, { first });

    test.boxes().answer(MsgBoxAnswer::Yes);
    prior.pick(1);
    // Two messages in this order: the question, then the failure of the save that the answer Yes
    // started.
    QCOMPARE(test.prompts().size(), 2);
    QCOMPARE(test.prompts().first(), u"Would you like to save your changes to this soap note?"_s);
    QVERIFY2(test.prompts().last().contains(u"Unable to update SOAP note."_s),
        qPrintable(test.prompts().last()));
    // The edits stay shown, unsaved, with their note chosen in the list.
    QCOMPARE(prior.editor()->toPlainText(), u"First, edited"_s);
    QVERIFY(notes.window->tracker(frmPatientSOAPNotes::PagePrior).Dirty());
    QCOMPARE(notes.window->priorNotes().PreviousBookmark(), std::optional<qint64>(first));
    // pick(1) had already moved the list to the second note, so the page has to move the selection
    // back for the list and the editor to agree.
    QCOMPARE(NoteList::Selected(prior.list()), first);
}

void tst_PriorNotesPage::aNoteStoredWithItsZeroFirstReadsAlike()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // As the programs sharing the table store an edited note: the zero first.
    const QByteArray rtf = "{\\rtf1\\ansi Shared}";
    // Inserted by hand because addNote builds its bytes with NoteBytes::fromRtf. Here the layout
    // itself is under test: one zero byte, then the RTF text.
    test.db().execute(u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"Category\", "
                      "\"VisitType\", \"binNote\", \"EnteredBy\") VALUES (?, ?, 'ROV', 'ROV', ?, "
                      "'JMK')"_s,
        { Chart, may3(10, 0), QVariant(QByteArray(1, '\0') + rtf) });
    Db::Recordset last = test.db().openRecordset(
        u"SELECT MAX(\"UID\") FROM \"SG_DSIRTF\""_s, Db::RecordsetType::Snapshot);
    const qint64 uid = last.value(0).toLongLong();
    NoteWindow notes(test);
    PriorPage prior(notes);

    prior.pick(0);
    QCOMPARE(prior.editor()->toPlainText(), u"Shared"_s);
    // Editing and saving as well as showing checks that a note read from this layout can also be
    // written back and read again.
    prior.type(u", edited"_s);
    prior.press(0);
    QCOMPARE(storedText(test.db(), uid), u"Shared, edited"_s);
}

// The two rows differ in what the other workstation touched: the text, which is also edited here,
// or the date and category, which are not.
void tst_PriorNotesPage::anAmendmentOverANoteAmendedElsewhere_data()
{
    QTest::addColumn<bool>("amendedThere");
    QTest::newRow("amended there: refused, the edits kept") << true;
    QTest::newRow("redated there: merged") << false;
}

// Two workstations show one prior note; the other one saves first.
void tst_PriorNotesPage::anAmendmentOverANoteAmendedElsewhere()
{
    QFETCH(bool, amendedThere);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const qint64 uid = addNote(test.db(), Chart, may3(10, 0), u"Shown"_s);
    NoteWindow notes(test);
    PriorPage prior(notes);
    prior.pick(0);
    prior.type(u", here"_s);

    const TestDatabase *server = test.folder().publicServer();
    std::unique_ptr<Db::Database> there
        = server ? server->open() : Db::Database::openSqlite(test.db().name());
    // The other workstation's own picture of the row, read before it saves. SaveEdited takes it
    // along with the new text; nobody has written since, so that save goes through.
    RowMerge shownThere = PreviousNotes::Read(*there, uid).shown;
    if (amendedThere) {
        PassThroughInkConverter converter;
        PreviousNotes::SaveEdited(*there, uid,
            *PreviousNotes::Stream(converter, "{\\rtf1\\ansi Shown, there}"), shownThere);
    } else {
        // The text is left alone and the date and category change, so there is no clash with the
        // edit typed here.
        PreviousNotes::Redate(*there, uid, PreviousNotes::Listed(PreviousNotes::Read(*there, uid)),
            QDate(2004, 5, 4), QTime(9, 0), u"Recheck"_s);
    }

    prior.press(0);
    // The merge keeps both sides: the text from here, "Shown, here", and the category from there,
    // "Recheck". A save that went through empties the pane, while the refused one below leaves it
    // as it was.
    if (!amendedThere) {
        QVERIFY2(test.prompts().isEmpty(), qPrintable(test.prompts().join(u'|')));
        QCOMPARE(storedText(test.db(), uid), u"Shown, here"_s);
        QCOMPARE(PreviousNotes::Read(test.db(), uid).category, u"Recheck"_s);
        QVERIFY(prior.editor()->toPlainText().isEmpty());
        return;
    }
    QCOMPARE(test.prompts(),
        QStringList { u"This SOAP note was changed on another workstation since you opened it. "
                      "Your changes were not saved and are still shown; Undo shows the other "
                      "workstation's version."_s });
    QCOMPARE(storedText(test.db(), uid), u"Shown, there"_s);
    QCOMPARE(prior.editor()->toPlainText(), u"Shown, here"_s);
    QVERIFY(notes.window->tracker(frmPatientSOAPNotes::PagePrior).Dirty());
    // Undo shows the other workstation's amendment, and saving over it then goes.
    prior.press(4);
    QCOMPARE(prior.editor()->toPlainText(), u"Shown, there"_s);
    prior.type(u", here"_s);
    prior.press(0);
    // The typed text follows the other workstation's, which shows that Undo brought in the row as
    // it is stored now and that the next save is measured against that.
    QCOMPARE(storedText(test.db(), uid), u"Shown, there, here"_s);
}

// The note is already held when it is picked, so the lock is met on showing it. The page warns,
// still shows the text, and keeps the editor read-only.
void tst_PriorNotesPage::aHeldNoteIsShownReadOnly()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const qint64 uid = addNote(test.db(), Chart, may3(10, 0), u"Held"_s);
    NoteWindow notes(test);
    PriorPage prior(notes);
    HandheldHoldsNote handheld(test, uid);

    prior.pick(0);
    QCOMPARE(test.prompts(),
        QStringList {
            u"The Pellorn SOAP note you have chosen is currently locked and may not be edited.  "_s });
    QCOMPARE(prior.editor()->toPlainText(), u"Held"_s);
    QVERIFY(prior.editor()->isReadOnly());
    handheld.release();
    QCOMPARE(storedText(test.db(), uid), u"Held"_s);
}

void tst_PriorNotesPage::savingUnderALockRetriesOrGivesUp_data()
{
    QTest::addColumn<bool>("retry");
    QTest::addColumn<QString>("stored");
    QTest::newRow("OK after the handheld let go stores the edit") << true << u"Held, edited"_s;
    QTest::newRow("Cancel keeps the stored note") << false << u"Held"_s;
}

void tst_PriorNotesPage::savingUnderALockRetriesOrGivesUp()
{
    QFETCH(bool, retry);
    QFETCH(QString, stored);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const qint64 uid = addNote(test.db(), Chart, may3(10, 0), u"Held"_s);
    NoteWindow notes(test);
    PriorPage prior(notes);
    prior.pick(0);
    prior.type(u", edited"_s);
    // Taken after the note was picked and edited, so the page showed it as editable and first
    // meets the lock when it saves.
    HandheldHoldsNote handheld(test, uid);

    // The question comes back while the handheld holds on; the second time
    // the handheld lets go before the answer.
    const QString question = u"The Pellorn SOAP note you are attempting to edit is currently "
                             "locked. Please disconnect your mobile device and click OK to try "
                             "again, otherwise click CANCEL.\r\n\r\n NOTE: Clicking cancel will "
                             "undo your changes."_s;
    int asked = 0;
    // A responder of its own replaces the fixed answers, because the handheld has to let go in the
    // middle of the save, between two showings of the same question. It refers to locals of this
    // test, so the previous one is put back before the test ends.
    const MsgBoxResponder previous = setMsgBoxResponder([&](const MsgBoxRequest &box) {
        // Other boxes get OK and are not counted, so `asked` counts the lock question alone.
        if (box.prompt != question)
            return int(MsgBoxAnswer::OK);
        ++asked;
        if (!retry)
            return int(MsgBoxAnswer::Cancel);
        // With retry, the first OK finds the note still held and the question returns; at the
        // second the hold ends first, so that OK saves. Hence 2 questions with retry, and 1 when
        // Cancel ends it at once.
        if (asked == 2)
            handheld.release();
        return int(MsgBoxAnswer::OK);
    });
    prior.press(0);
    setMsgBoxResponder(previous);

    QCOMPARE(asked, retry ? 2 : 1);
    QCOMPARE(storedText(test.db(), uid), stored);
    QCOMPARE(queuedChanges(test.db(), uid), retry ? 1 : 0);
    // Either way the pane is empty afterwards.
    QVERIFY(prior.editor()->toPlainText().isEmpty());
    QVERIFY(prior.editor()->isReadOnly());
    QVERIFY(!notes.window->priorNotes().PreviousBookmark());
}

void tst_PriorNotesPage::propertiesRedateTheNote()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const qint64 uid = addNote(test.db(), Chart, may3(10, 30, 45), u"Note"_s);
    // Stands at 11:15:45, the moment the first note would get when set to 11:15 with its own 45
    // seconds kept. The moment is taken, so the redated note is expected at 11:15:46.
    addNote(test.db(), Chart, may3(11, 15, 45), u"In the way"_s);
    NoteWindow notes(test);
    PriorPage prior(notes);
    prior.pick(1);

    // Set up before runMenuChoice below, which doesn't return until the dialog closes. OK is off
    // until a value differs from the note's.
    onNextDialog<frmSOAPDialg>([](frmSOAPDialg *dialog) {
        auto *ok = dialog->findChild<QPushButton *>(u"cCmd_0"_s);
        QVERIFY(!ok->isEnabled());
        auto *time = dialog->findChild<NullableTimeEdit *>(u"cNoteTime"_s);
        // A time without a date is held as a moment on 30 December 1899. The field carries
        // minutes, so the stored 10:30:45 is offered as 10:30.
        QCOMPARE(time->value(), QVariant(QDateTime(QDate(1899, 12, 30), QTime(10, 30))));
        time->setValue(QDateTime(QDate(1899, 12, 30), QTime(11, 15)));
        dialog->findChild<QComboBox *>(u"cCategory"_s)->setCurrentText(u"Typed category"_s);
        QVERIFY(ok->isEnabled());
        ok->click();
    });
    notes.window->priorNotes().runMenuChoice(6);

    const PreviousNotes::StoredNote note = PreviousNotes::Read(test.db(), uid);
    QCOMPARE(note.noteDate.toDateTime(), may3(11, 15, 46));
    QCOMPARE(note.category, u"Typed category"_s);
    // The redated note is now one second newer than the other, yet it is still in the second row:
    // its row is updated in place and not sorted again.
    QCOMPARE(prior.list()->model()->index(1, 0).data().toString(), u"05-03-2004 11:15 AM"_s);
    QCOMPARE(prior.list()->model()->index(1, 1).data().toString(), u"Typed category"_s);
    QVERIFY(prior.editor()->toPlainText().isEmpty());
}

// The typed dates are shared rows from TypedDate. Each gives the text typed, the text shown after
// it, the date read, and the refusal message, empty when there is none.
void tst_PriorNotesPage::propertiesDateIsReadAsTyped_data()
{
    TypedDate::addRows();
}

// Types a date and leaves the field without pressing OK. What counts as a date is up to the field;
// the dialog must pass it on, or keep 3 May when the text is refused.
void tst_PriorNotesPage::propertiesDateIsReadAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QDate, read);
    QFETCH(QString, refusal);
    frmSOAPDialg dialog({ u"ROV"_s });
    dialog.setNote(QDateTime(QDate(2004, 5, 3), QTime(10, 30)), u"ROV"_s);
    auto *date = dialog.findChild<NullableDateEdit *>(u"cNoteDate"_s);
    QVERIFY(date);

    const TypedDate::Outcome outcome = TypedDate::type(date, typed);
    QVERIFY(outcome.focused);
    QCOMPARE(outcome.shown, shown);
    QCOMPARE(outcome.refusals, refusal.isEmpty() ? QStringList() : QStringList { refusal });
    QCOMPARE(dialog.noteDate(), read.isValid() ? read : QDate(2004, 5, 3));
    // A date read is an edit the dialog can apply.
    QCOMPARE(dialog.findChild<QPushButton *>(u"cCmd_0"_s)->isEnabled(), read.isValid());
}

void tst_PriorNotesPage::propertiesTimeIsReadAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("read"); // null: refused, the time before stays
    // P adds twelve hours to 02:30 but none to 12:30, which is already the afternoon: 14:30 and
    // 12:30.
    QTest::newRow("0230P: the afternoon") << u"0230P"_s << QTime(14, 30);
    QTest::newRow("1230P: noon") << u"1230P"_s << QTime(12, 30);
    QTest::newRow("1260: no minute 60") << u"1260"_s << QTime();
}

// The note's time typed and OK pressed at once: OK takes the time as typed,
// or refuses it with the field's message and the dialog stays open.
void tst_PriorNotesPage::propertiesTimeIsReadAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QTime, read);
    frmSOAPDialg dialog({ u"ROV"_s });
    dialog.setNote(QDateTime(QDate(2004, 5, 3), QTime(10, 30)), u"ROV"_s);
    auto *time = dialog.findChild<NullableTimeEdit *>(u"cNoteTime"_s);
    QVERIFY(time);

    // OK is pressed with the field still being edited, so the typed text has to be read before the
    // dialog takes its values.
    const TypedDate::Outcome outcome
        = TypedDate::typeAndPress(time, typed, dialog.findChild<QPushButton *>(u"cCmd_0"_s));
    QVERIFY(outcome.focused);
    QCOMPARE(outcome.refusals,
        read.isValid() ? QStringList() : QStringList { u"Please enter a valid time."_s });
    // An accepted dialog hides itself, so one still visible is one that refused; its time is then
    // the 10:30 it was given.
    QCOMPARE(dialog.isVisible(), !read.isValid());
    QCOMPARE(dialog.noteTime(), read.isValid() ? read : QTime(10, 30));
}

void tst_PriorNotesPage::propertiesOkTakesTheDateAsTyped_data()
{
    TypedDate::addRows();
}

// The note's date typed and OK pressed at once: OK takes the date as typed,
// or refuses it with the field's message and the dialog stays open.
void tst_PriorNotesPage::propertiesOkTakesTheDateAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QDate, read);
    QFETCH(QString, refusal);
    frmSOAPDialg dialog({ u"ROV"_s });
    dialog.setNote(QDateTime(QDate(2004, 5, 3), QTime(10, 30)), u"ROV"_s);
    // Another edit offers OK.
    dialog.findChild<QComboBox *>(u"cCategory"_s)->setEditText(u"Typed category"_s);
    auto *date = dialog.findChild<NullableDateEdit *>(u"cNoteDate"_s);
    QVERIFY(date);

    const TypedDate::Outcome outcome
        = TypedDate::typeAndPress(date, typed, dialog.findChild<QPushButton *>(u"cCmd_0"_s));
    QVERIFY(outcome.focused);
    QCOMPARE(outcome.refusals, refusal.isEmpty() ? QStringList() : QStringList { refusal });
    QCOMPARE(dialog.isVisible(), !read.isValid());
    // An accepted dialog gives Accepted. A refused one has not finished, so its result is still
    // the 0 it started with.
    QCOMPARE(dialog.result(), read.isValid() ? int(QDialog::Accepted) : 0);
    QCOMPARE(dialog.noteDate(), read.isValid() ? read : QDate(2004, 5, 3));
    // The focus may come back to the field only after further events, so this waits for it instead
    // of checking once.
    if (!read.isValid())
        QTRY_VERIFY(date->hasFocus());
}

void tst_PriorNotesPage::deleteAsksAndEmptiesThePane_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("no keeps everything") << int(MsgBoxAnswer::No);
    QTest::newRow("yes deletes and queues") << int(MsgBoxAnswer::Yes);
}

void tst_PriorNotesPage::deleteAsksAndEmptiesThePane()
{
    QFETCH(int, answer);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addNote(test.db(), Chart, may3(9, 0), u"Kept"_s);
    // Older than the other note, so it is row 1. The day and hour tell the parts of the message
    // apart: 7 March, 14:05 must read 03-07-2004 02:05 PM, month first and on a 12-hour clock.
    const qint64 uid = addNote(test.db(), Chart, QDateTime(QDate(2004, 3, 7), QTime(14, 5)),
        u"Doomed"_s, u"Initial Report"_s);
    NoteWindow notes(test);
    PriorPage prior(notes);
    // Nothing selected: nothing asked.
    prior.press(1);
    QVERIFY(test.prompts().isEmpty());

    prior.pick(1);
    test.boxes().answer(answer);
    prior.press(1);
    QCOMPARE(test.prompts(),
        QStringList {
            u"Are you sure you want to delete SOAP note:  03-07-2004 02:05 PM (Initial Report)?"_s });
    const bool deleted = answer == MsgBoxAnswer::Yes;
    QCOMPARE(prior.list()->model()->rowCount(), deleted ? 1 : 2);
    // A deletion is queued in a table of its own, keyed by the UID, which the deleted note's row
    // can no longer supply. Answering No must leave it empty.
    Db::Recordset queued = test.db().openRecordset(
        u"SELECT COUNT(*) FROM \"tblQZInkNoteDeletions\" WHERE \"UID\" = ?"_s,
        Db::RecordsetType::Snapshot, { uid });
    QCOMPARE(queued.value(0).toInt(), deleted ? 1 : 0);
    if (deleted) {
        QVERIFY(!prior.list()->selectionModel()->hasSelection());
        QVERIFY(prior.editor()->toPlainText().isEmpty());
    } else {
        QCOMPARE(prior.editor()->toPlainText(), u"Doomed"_s);
    }
}

// After the refusal the user either gives way or presses OK again, having been told of the change.
// The second OK must go through without another message.
void tst_PriorNotesPage::propertiesOverADetailChangedElsewhere_data()
{
    QTest::addColumn<bool>("okAgain");
    QTest::newRow("cancelled when it comes back: theirs stays") << false;
    QTest::newRow("OK when it comes back: mine over theirs, as shown") << true;
}

// Both workstations list a note; the other one gives it another category,
// then this one another category too: refused with the one message, and the
// dialog comes back with the user's values.
void tst_PriorNotesPage::propertiesOverADetailChangedElsewhere()
{
    QFETCH(bool, okAgain);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const qint64 uid = addNote(test.db(), Chart, may3(10, 30), u"Note"_s);
    NoteWindow notes(test);
    PriorPage prior(notes);
    {
        // The inner block closes the other connection before the page's own edit begins. The date
        // and time are passed unchanged, so the category is the one thing that differs.
        const std::unique_ptr<Db::Database> there = otherWorkstation(test);
        PreviousNotes::Redate(*there, uid, PreviousNotes::Listed(PreviousNotes::Read(*there, uid)),
            QDate(2004, 5, 3), QTime(10, 30), u"Recheck"_s);
    }

    // The first step sets a category and presses OK, which is refused. The second runs when the
    // dialog comes back: the typed category must still be there and OK on, though nothing was
    // changed since. cCmd_0 is OK and cCmd_1 is Cancel.
    QList<std::function<void(frmSOAPDialg *)>> steps {
        [](frmSOAPDialg *dialog) {
            dialog->findChild<QComboBox *>(u"cCategory"_s)->setCurrentText(u"Typed category"_s);
            dialog->findChild<QPushButton *>(u"cCmd_0"_s)->click();
        },
        [okAgain](frmSOAPDialg *dialog) {
            QCOMPARE(dialog->category(), u"Typed category"_s);
            QCOMPARE(dialog->noteTime(), QTime(10, 30));
            auto *ok = dialog->findChild<QPushButton *>(u"cCmd_0"_s);
            QVERIFY(ok->isEnabled());
            (okAgain ? ok : dialog->findChild<QPushButton *>(u"cCmd_1"_s))->click();
        },
    };
    // The dialog is opened by UID with no note picked, so the page knows the note's details from
    // its list alone. A false result means the dialog didn't come back after the refusal.
    QVERIFY(onDialogShowings<frmSOAPDialg>(
        steps, [&] { notes.window->priorNotes().EditPreviousDetail(uid); }));

    QCOMPARE(test.prompts(),
        QStringList { u"This SOAP note was changed on another workstation since you opened it. "
                      "Your changes were not saved and are still shown."_s });
    const QString stored = okAgain ? u"Typed category"_s : u"Recheck"_s;
    QCOMPARE(PreviousNotes::Read(test.db(), uid).category, stored);
    // Even when cancelled the row reads "Recheck", not the ROV it was loaded with: the refusal
    // also brings the list up to date.
    QCOMPARE(prior.list()->model()->index(0, 1).data().toString(), stored);
}

// The note shown is amended on another workstation; deleting it here is
// refused with the one message, and the note, the list and the edits stay.
void tst_PriorNotesPage::deleteOverANoteAmendedElsewhere()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const qint64 uid = addNote(test.db(), Chart, may3(10, 30), u"Shown"_s);
    NoteWindow notes(test);
    PriorPage prior(notes);
    prior.pick(0);
    prior.type(u", here"_s);
    {
        const std::unique_ptr<Db::Database> there = otherWorkstation(test);
        // Read and saved by the other connection alone, so the window still holds the row as it
        // was when picked.
        RowMerge shownThere = PreviousNotes::Read(*there, uid).shown;
        PassThroughInkConverter converter;
        PreviousNotes::SaveEdited(*there, uid,
            *PreviousNotes::Stream(converter, "{\\rtf1\\ansi Shown, there}"), shownThere);
    }

    test.boxes().answer(MsgBoxAnswer::Yes);
    prior.press(1);
    QCOMPARE(test.prompts(),
        (QStringList { u"Are you sure you want to delete SOAP note:  05-03-2004 10:30 AM (ROV)?"_s,
            u"This SOAP note was changed on another workstation since you opened it. It was not "
            "deleted; the list shows it as stored now."_s }));
    // Three versions are kept apart here: the table has the other workstation's text, the editor
    // has the one typed here, and the deletion has touched neither.
    QCOMPARE(storedText(test.db(), uid), u"Shown, there"_s);
    QCOMPARE(prior.list()->model()->rowCount(), 1);
    // The edits of the note shown stay, to be saved or dropped.
    QCOMPARE(prior.editor()->toPlainText(), u"Shown, here"_s);
    QVERIFY(notes.window->tracker(frmPatientSOAPNotes::PagePrior).Dirty());
    Db::Recordset queued = test.db().openRecordset(
        u"SELECT COUNT(*) FROM \"tblQZInkNoteDeletions\""_s, Db::RecordsetType::Snapshot);
    QCOMPARE(queued.value(0).toInt(), 0);
}

void tst_PriorNotesPage::exportWritesWhatTheEditorShows()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const qint64 uid = addNote(test.db(), Chart, may3(10, 0), u"Exported"_s);
    NoteWindow notes(test);
    PriorPage prior(notes);
    prior.pick(0);
    // Left unsaved on purpose: the file must hold "Exported today" while the stored note stays
    // "Exported".
    prior.type(u" today"_s);
    QTemporaryDir dir;
    QString offered;
    // Takes the place of the file dialog, which would block the test. It answers with "note",
    // without an extension, and the file is looked for below as note.rtf, so the page has to add
    // it.
    const CommonDialogs::SaveFileChooser previous
        = CommonDialogs::setSaveFileChooser([&](const QString &, const QString &filter) {
              offered = filter;
              return dir.filePath(u"note"_s);
          });
    prior.press(7);
    // Cancelling writes nothing and says nothing.
    CommonDialogs::setSaveFileChooser([](const QString &, const QString &) { return QString(); });
    prior.press(7);
    CommonDialogs::setSaveFileChooser(previous);

    QCOMPARE(offered, u"Rich Text Format (*.rtf)"_s);
    QVERIFY(test.prompts().isEmpty());
    QFile file(dir.filePath(u"note.rtf"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    QVERIFY(RtfReader::read(file.readAll(), &document).isEmpty());
    QCOMPARE(document.toPlainText(), u"Exported today"_s);
    QCOMPARE(storedText(test.db(), uid), u"Exported"_s);
    // One file after two presses shows that the cancelled export left nothing behind, not even an
    // empty file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

void tst_PriorNotesPage::importListsTheNoteAndEmptiesThePane()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const qint64 shown = addNote(test.db(), Chart, may3(10, 0), u"Shown before"_s);
    NoteWindow notes(test);
    PriorPage prior(notes);
    prior.pick(0);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"visit.rtf"_s);
    {
        // The inner block closes the file, which writes out its buffer, before the import opens
        // it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi Imported visit.\\par }");
    }
    // The imported note is dated by the clock, so pinning it makes the result known: 12:00:07
    // reads 12:00 PM and comes before the note of 10:00.
    Clock::setNow(may3(12, 0, 7));
    notes.window->priorNotes().ImportNoteFile(path);

    QCOMPARE(prior.list()->model()->rowCount(), 2);
    QCOMPARE(prior.list()->model()->index(0, 0).data().toString(), u"05-03-2004 12:00 PM"_s);
    // The note shown before the import must be forgotten, not just cleared from view; otherwise a
    // later save could write the empty pane over it.
    QVERIFY(!notes.window->priorNotes().PreviousBookmark());
    QVERIFY(prior.editor()->toPlainText().isEmpty());
    // A save now cannot land on the note shown before.
    prior.press(0);
    QCOMPARE(storedText(test.db(), shown), u"Shown before"_s);
}

// More than two pages of notes, a day apart, the newest first in the list.
constexpr int LongHistory = 2 * NoteListModel::PageSize + 20;

// Note 0 is the oldest, on 3 May, and each further note is a day later, so the list runs backwards
// and ends with Note 1 and Note 0. One transaction covers all the inserts and is committed before
// a window opens. It needs a current DataSession.
void addLongHistory(Db::Database &db)
{
    Db::TransactionGuard transaction(*DataSession::current()->gWorkspace);
    for (int note = 0; note < LongHistory; ++note)
        addNote(db, Chart, may3(9, 0).addDays(note), u"Note %1"_s.arg(note));
    transaction.commit();
}

// Fixed seeds make the notes the same on every run, so a failure can be repeated from the row's
// name.
void tst_PriorNotesPage::pagesKeepTheListOrder_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : { 5u, 3141u, 60013u })
        QTest::newRow(qPrintable(u"seed %1"_s.arg(seed))) << seed;
}

// Notes crowded on few minutes (many share theirs), some without a date:
// the list reads them a page at a time, yet lists them as one sort of them
// all would, the newest first, the later note first within a minute, the
// notes without a date last.
void tst_PriorNotesPage::pagesKeepTheListOrder()
{
    QFETCH(quint32, seed);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QRandomGenerator random(seed);
    // What the test remembers of each note it stores: the two sort keys and the category it is
    // recognised by.
    struct Stored
    {
        qint64 uid;
        qint64 moment; // seconds, or below every one without a date
        QString category;
    };
    QList<Stored> stored;
    const int count = LongHistory + int(random.bounded(NoteListModel::PageSize));
    {
        Db::TransactionGuard transaction(*DataSession::current()->gWorkspace);
        for (int note = 0; note < count; ++note) {
            const bool undated = random.bounded(12) == 0;
            // Ten days, three minutes and two seconds allow at most 60 different dated moments.
            // Notes that share one can be put in order by the UID alone, also where a page ends
            // between them.
            const QDateTime when = may3(9, 0)
                                       .addDays(random.bounded(10))
                                       .addSecs(60 * random.bounded(3) + random.bounded(2));
            // The category numbers the note, so rows whose dates read alike can still be told
            // apart in the list.
            const QString category = u"c%1"_s.arg(note);
            // A null that still carries the date-time type, so an undated note is bound with the
            // same type as the dated ones.
            const qint64 uid = addNote(test.db(), Chart,
                undated ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(when), QString(),
                category);
            stored.append({ uid,
                undated ? std::numeric_limits<qint64>::min() : when.toSecsSinceEpoch(), category });
        }
        transaction.commit();
    }
    // Later moment first, then higher UID. Undated notes all carry the lowest possible number, so
    // they come last and are ordered among themselves by UID.
    std::sort(stored.begin(), stored.end(), [](const Stored &a, const Stored &b) {
        return a.moment != b.moment ? a.moment > b.moment : a.uid > b.uid;
    });
    QStringList expected;
    for (const Stored &note : std::as_const(stored))
        expected.append(note.category);

    NoteWindow notes(test);
    PriorPage prior(notes);
    // The list must open with part of the notes; if it held them all, no page would be fetched
    // later and the order across pages would go unchecked.
    QVERIFY2(prior.list()->model()->rowCount() < count,
        qPrintable(u"%1 notes listed on opening"_s.arg(prior.list()->model()->rowCount())));
    // Attached before the list grows, so that the model's row signals are checked while the
    // further pages come in. A broken one is reported as a test failure.
    QAbstractItemModelTester tester(
        prior.list()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    prior.list()->setFocus();
    QCOMPARE(pressEndUntilAllListed(*prior.list()), count);
    QStringList shown;
    // Takes the middle part of "date|category|user", the category.
    for (const QString &row : prior.rows())
        shown.append(row.section(u'|', 1, 1));
    QCOMPARE(shown, expected);
}

void tst_PriorNotesPage::aNoteListedLateIsAskedAboutAndDeleted_data()
{
    QTest::addColumn<UnansweredMsgBox::Dismissal>("dismissal");
    QTest::newRow("Esc") << UnansweredMsgBox::Dismissal::EscapeKey;
    QTest::newRow("the close box") << UnansweredMsgBox::Dismissal::CloseBox;
}

// A note listed only once the list is scrolled to it is shown when chosen.
// Its edits are asked about before another note is shown: a question closed
// unanswered keeps it shown with them, and nothing is stored. Deleted, it
// goes as one listed first.
void tst_PriorNotesPage::aNoteListedLateIsAskedAboutAndDeleted()
{
    QFETCH(UnansweredMsgBox::Dismissal, dismissal);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addLongHistory(test.db());
    NoteWindow notes(test);
    PriorPage prior(notes);
    QVERIFY(prior.list()->model()->rowCount() < LongHistory);
    prior.list()->setFocus();
    // End goes on to the last row, Note 0, once everything is listed. One Up therefore lands on
    // Note 1, and Return shows it, a way in by keyboard that the other tests, with their clicks,
    // don't take.
    QCOMPARE(pressEndUntilAllListed(*prior.list()), LongHistory);
    QTest::keyClick(prior.list(), Qt::Key_Up);
    QTest::keyClick(prior.list(), Qt::Key_Return);
    QCOMPARE(prior.editor()->toPlainText(), u"Note 1"_s);
    const std::optional<qint64> shown = notes.window->priorNotes().PreviousBookmark();
    QVERIFY(shown);

    prior.type(u", edited"_s);
    {
        // Within this block the question is really shown and then closed without an answer, and
        // its text is kept here. So test.prompts() further down holds the delete question alone.
        UnansweredMsgBox real(dismissal);
        prior.pick(0);
        QCOMPARE(real.prompts(),
            QStringList { u"Would you like to save your changes to this soap note?"_s });
    }
    QCOMPARE(prior.editor()->toPlainText(), u"Note 1, edited"_s);
    QVERIFY(notes.window->tracker(frmPatientSOAPNotes::PagePrior).Dirty());
    // The page still belongs to Note 1 and the list has gone back to it, although pick(0) had
    // moved the list to the newest note.
    QCOMPARE(notes.window->priorNotes().PreviousBookmark(), shown);
    QCOMPARE(NoteList::Selected(prior.list()), shown);
    QCOMPARE(storedText(test.db(), *shown), u"Note 1"_s);

    test.boxes().answer(MsgBoxAnswer::Yes);
    prior.press(1);
    // Note 1 lies one day after 3 May, hence 05-04-2004. Its unsaved edits are not asked about
    // first; deleting asks this one question.
    QCOMPARE(test.prompts(),
        QStringList {
            u"Are you sure you want to delete SOAP note:  05-04-2004 09:00 AM (ROV)?"_s });
    Db::Recordset left
        = test.db().openRecordset(u"SELECT COUNT(*) FROM \"SG_DSIRTF\" WHERE \"UID\" = ?"_s,
            Db::RecordsetType::Snapshot, { *shown });
    QCOMPARE(left.value(0).toInt(), 0);
    QVERIFY(prior.editor()->toPlainText().isEmpty());
    QVERIFY(!NoteList::Selected(prior.list()));
}

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the test class, with its Q_OBJECT, is declared in this source file and not in a
// header.
QTEST_MAIN(tst_PriorNotesPage)
#include "tst_priornotespage.moc"
