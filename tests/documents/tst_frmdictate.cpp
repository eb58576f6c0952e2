// SPDX-License-Identifier: GPL-2.0-or-later
// The dictation window: whose notes it lists, playing a note's file, a file
// that is missing or lies outside the folder, saving the transcription and
// the boxes, deleting after a question, and its keys.
#include "patienttestsession.h"

#include "core/clssgdatabase.h"
#include "documents/clsmci.h"
#include "documents/frmdictate.h"
#include "platform/audio/scriptedaudio.h"
#include "platform/audio/wavefile.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/richtext/rtfreader.h"
#include "support/unansweredmsgbox.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QIcon>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// The one question for edits not yet saved, whether the window is closed, another note is clicked
// or the other list is chosen.
const QString LeaveQuestion = u"Would you like to save your changes to Voice Notes?"_s;
const QString Refused = u"The voice note was changed on another workstation since you opened "
                        u"it. Your changes were not saved and are still shown; choose the note "
                        u"in the list again to see the other workstation's version."_s;
} // namespace

class tst_frmDictate : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test and around each row of a table, so no
    // row sees the database, window or sound device of the one before.
    void init();
    void cleanup();
    void listsMineOrEverybodys();
    void playsTheNoteChosen();
    void missingFileCanStillBeTranscribed();
    void fileOutsideTheFolderIsLeftAlone();
    void savesTranscriptionAndBoxes();
    void aNoteChangedElsewhere_data();
    void aNoteChangedElsewhere();
    void saveOrDeleteWithoutANote_data();
    void saveOrDeleteWithoutANote();
    void deleteAsksFirst();
    void chosenFromTheKeyboard();
    void transcriptionKeys();
    void escapeCloses_data();
    void escapeCloses();
    void anotherNoteAsksFirst_data();
    void anotherNoteAsksFirst();
    void anotherListAsksFirst_data();
    void anotherListAsksFirst();
    void buttonsHaveTheirOwnNames();

private:
    void addNote(const QString &owner, const QString &patient, const QString &file, int minute,
        bool isPrivate = false);
    void choose(const QString &patient);
    // Clicks the patient's note in the list, as the user does.
    void click(const QString &patient);
    QStringList listed() const;
    QTreeView *list() const { return child<QTreeView>(u"lvwVoiceNotes"_s); }
    // The list's text of the patient's note in a column.
    QString cell(const QString &patient, int column) const;
    // Finds a control of the window by its object name and type. It returns null when there is no
    // such control, and the tests use the result directly, so renaming a control in the window
    // means renaming it here too.
    template<typename W> W *child(const QString &name) const
    {
        return m_window->findChild<W *>(name);
    }
    // File names are appended to this path without a separator, so it has to end in one.
    QString folder() const { return DataSession::current()->gDBEnvironment->VoiceNotePath(); }

    // Members are destroyed in reverse order, so the window goes before the audio, the clock and
    // the session it works with. cleanup() keeps that order as well.
    std::unique_ptr<PatientTestSession> m_test;
    std::unique_ptr<Clock::Override> m_clock;
    std::shared_ptr<ScriptedAudio> m_audio;
    std::unique_ptr<frmDictate> m_window;
};

void tst_frmDictate::init()
{
    m_test = std::make_unique<PatientTestSession>();
    PATIENT_REQUIRE_SESSION(*m_test);
    // Saving stamps the note with the current time; the fixed clock lets
    // savesTranscriptionAndBoxes() compare that stamp exactly.
    m_clock = std::make_unique<Clock::Override>(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    QDir().mkpath(folder());
    // The lists are compared as a whole, so notes from the demo data would break the expected
    // rows.
    m_test->db().execute(u"DELETE FROM \"tblVoiceNote\""_s);
    // A second of sound in one file.
    PcmBuffer sound(AudioFormat {}, QByteArray(22050 * 2, '\x10'));
    QString error;
    QVERIFY2(WaveFile::write(folder() + u"mine.wav"_s, sound, &error), qPrintable(error));
    // The five notes cover the cases: one with its file, one whose file is missing, one whose file
    // name leads out of the folder, and two of another owner, the second private. The minutes set
    // their order, since the list shows the newest first.
    addNote(u"PLD"_s, u"Ada 2024-00004"_s, u"mine.wav"_s, 1);
    addNote(u"PLD"_s, u"Gone 2024-00012"_s, u"gone.wav"_s, 2);
    addNote(u"PLD"_s, u"Outside 2024-00013"_s, u"../outside.wav"_s, 3);
    addNote(u"Dr Other"_s, u"Shared 2024-00020"_s, u"x.wav"_s, 4);
    addNote(u"Dr Other"_s, u"Secret 2024-00021"_s, u"y.wav"_s, 5, true);
    // Shared with the window, so the test can move the playback forward itself instead of waiting
    // for real sound.
    m_audio = std::make_shared<ScriptedAudio>();
    m_window = std::make_unique<frmDictate>(m_audio);
    // The list's model keeps the rules of item models through every fill.
    new QAbstractItemModelTester(
        list()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, m_window.get());
    // Clicks need rows that are laid out and focus needs a visible window, so the tests start only
    // when it is on screen.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// The window goes first, while the clock and the session it was opened with still exist.
void tst_frmDictate::cleanup()
{
    m_window.reset();
    m_clock.reset();
    m_test.reset();
}

// The chart is the part of the patient text behind the first blank: "Ada 2024-00004" gives
// 2024-00004. Flags are stored as -1 for yes and 0 for no. Each note starts with an empty title
// and marked for transcription, which the tests take as the starting state.
void tst_frmDictate::addNote(
    const QString &owner, const QString &patient, const QString &file, int minute, bool isPrivate)
{
    m_test->db().execute(
        u"INSERT INTO \"tblVoiceNote\" (\"Chart\", \"Owner\", \"title\", \"Patient\", "
        "\"NoteDate\", \"Transcribe\", \"FileName\", \"Private\") VALUES (?, ?, '', ?, ?, -1, ?, ?)"_s,
        { patient.section(u' ', 1), owner, patient,
            QDateTime(QDate(2026, 12, 14), QTime(9, minute)), file, isPrivate ? -1 : 0 });
}

// Gives the patients in the order of the rows, so comparing the list checks the sorting too.
QStringList tst_frmDictate::listed() const
{
    QStringList patients;
    const QAbstractItemModel *notes = list()->model();
    for (int row = 0; row < notes->rowCount(); ++row)
        patients.append(notes->index(row, 0).data().toString());
    return patients;
}

// A patient who is not in the list gives a text that matches no expected value, so the failure
// says what is wrong.
QString tst_frmDictate::cell(const QString &patient, int column) const
{
    const QAbstractItemModel *notes = list()->model();
    const QModelIndexList found
        = notes->match(notes->index(0, 0), Qt::DisplayRole, patient, 1, Qt::MatchExactly);
    return found.isEmpty() ? u"(not listed)"_s
                           : found.first().siblingAtColumn(column).data().toString();
}

void tst_frmDictate::click(const QString &patient)
{
    const QAbstractItemModel *notes = list()->model();
    // Asks for all matches instead of the first, so a patient listed twice fails as well as one
    // not listed. A failed check leaves only this helper, and the calling test runs on.
    const QModelIndexList found
        = notes->match(notes->index(0, 0), Qt::DisplayRole, patient, -1, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(patient));
    // Clicked as the user clicks it: the row becomes current, then the click.
    const QRect cell = list()->visualRect(found.first());
    // The rectangle is in the coordinates of the viewport, and the viewport is the widget that
    // receives the list's mouse events, so the click goes there and not to the list itself.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
}

// For notes the window is expected to accept: the row must be current afterwards. Where the window
// may refuse to leave the note shown, the test uses click() and checks the row itself.
void tst_frmDictate::choose(const QString &patient)
{
    click(patient);
    QCOMPARE(list()->currentIndex().data().toString(), patient);
}

void tst_frmDictate::listsMineOrEverybodys()
{
    QVERIFY(child<QRadioButton>(u"cDisplayOption_0"_s)->isChecked());
    // Newest first: the notes of 9:03, 9:02 and 9:01. Those of Dr Other are missing until
    // everybody's notes are asked for.
    QCOMPARE(listed(),
        QStringList({ u"Outside 2024-00013"_s, u"Gone 2024-00012"_s, u"Ada 2024-00004"_s }));
    const QAbstractItemModel *notes = list()->model();
    QCOMPARE(notes->headerData(2, Qt::Horizontal).toString(), u"Date/Time"_s);
    QCOMPARE(notes->headerData(4, Qt::Horizontal).toString(), u"Revised Date"_s);
    QVERIFY(!notes->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    // The hour has no leading zero and the seconds are shown. The stored -1 reads Yes, and a note
    // that was never transcribed has N/A for its revised date.
    QCOMPARE(cell(u"Outside 2024-00013"_s, 2), u"12/14/2026 9:03:00 AM"_s);
    QCOMPARE(cell(u"Outside 2024-00013"_s, 3), u"Yes"_s);
    QCOMPARE(cell(u"Outside 2024-00013"_s, 4), u"N/A"_s);
    // Everybody's: the others' notes too, but not their private ones.
    child<QRadioButton>(u"cDisplayOption_1"_s)->click();
    // The shared note of 9:04 now leads. The private one of 9:05 would stand above it if it were
    // listed.
    QCOMPARE(listed(),
        QStringList({ u"Shared 2024-00020"_s, u"Outside 2024-00013"_s, u"Gone 2024-00012"_s,
            u"Ada 2024-00004"_s }));
    // Filling the list does not choose a note, so there is none to save or delete until the user
    // picks one.
    QVERIFY(!m_window->currentNote());
}

void tst_frmDictate::playsTheNoteChosen()
{
    choose(u"Ada 2024-00004"_s);
    QCOMPARE(child<QLineEdit>(u"cNoteFor"_s)->text(), u"Ada 2024-00004"_s);
    QCOMPARE(child<QLineEdit>(u"cTranscribeDate"_s)->text(), u"N/A"_s);
    QCOMPARE(child<QLineEdit>(u"cOwner"_s)->text(), u"PLD"_s);
    // The file is there, so this button can be used, in contrast to the missing file and the file
    // outside the folder, where it stays disabled.
    QVERIFY(child<QToolButton>(u"cRecorderCmd_2"_s)->isEnabled());
    QVERIFY2(
        !child<QToolButton>(u"cRecorderCmd_4"_s)->isEnabled(), "nothing recorded here is kept");
    // The key goes to the window and not to the button, so this also checks that the shortcut
    // works from the window. The mode must then be 2, and 4 after Ctrl+T.
    QTest::keyClick(m_window.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(m_window->mci().mciMode(), qint16(2));
    // Moves the scripted sound on, so that Ctrl+T comes in the middle of playing.
    m_audio->advance(400);
    QTest::keyClick(m_window.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(m_window->mci().mciMode(), qint16(4));
    // With Shift held as well, Ctrl+P does nothing.
    QTest::keyClick(m_window.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_window->mci().mciMode(), qint16(4));
    QVERIFY(m_test->prompts().isEmpty());
}

void tst_frmDictate::missingFileCanStillBeTranscribed()
{
    choose(u"Gone 2024-00012"_s);
    // Choosing the note brings exactly one message, and it names the file. The recorder buttons
    // checked below are off, but the text can still be typed and saved.
    QCOMPARE(m_test->prompts().size(), 1);
    QVERIFY(m_test->prompts().constFirst().contains(u"gone.wav"_s));
    QVERIFY(!child<QToolButton>(u"cRecorderCmd_2"_s)->isEnabled());
    QVERIFY(!child<QToolButton>(u"cRecorderCmd_0"_s)->isEnabled());
    child<QTextEdit>(u"cTranscription"_s)->setPlainText(u"Follow-up in two weeks."_s);
    child<QToolButton>(u"cTranscribeCmd_0"_s)->click();
    // Read from the table and not from the window, so the test sees what was really stored.
    Db::Recordset row = m_test->db().openRecordset(
        u"SELECT \"Notes\" FROM \"tblVoiceNote\" WHERE \"Patient\" = 'Gone 2024-00012'"_s,
        Db::RecordsetType::Snapshot);
    QTextDocument read;
    // The notes are stored as rich text, so they are compared by their plain text after reading
    // them back; the formatting codes themselves are left free.
    RtfReader::read(row.value(u"Notes"_s).toString().toLatin1(), &read);
    QCOMPARE(read.toPlainText(), u"Follow-up in two weeks."_s);
}

void tst_frmDictate::fileOutsideTheFolderIsLeftAlone()
{
    // This is the path the note's "../outside.wav" leads to. The file has to exist, or its
    // survival at the end would prove nothing.
    QFile outside(folder() + u"../outside.wav"_s);
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write("keep");
    outside.close();
    // Set up before the note is chosen, because the file would be opened during the choice.
    QSignalSpy sent(&m_window->mci(), &clsMCI::commandSent);
    choose(u"Outside 2024-00013"_s);
    for (const QList<QVariant> &command : std::as_const(sent))
        QVERIFY2(!command.at(0).toString().startsWith(u"open"_s), "opened a file outside");
    QVERIFY(!child<QToolButton>(u"cRecorderCmd_2"_s)->isEnabled());
    // The answer has to be ready before the click, since the question is asked and answered while
    // the click is handled.
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    child<QToolButton>(u"cTranscribeCmd_1"_s)->click();
    QVERIFY(!listed().contains(u"Outside 2024-00013"_s));
    // Deleting removes the note from the list but leaves a file that lies outside the folder where
    // it is.
    QVERIFY2(QFile::exists(outside.fileName()), "a file outside the folder was deleted");
    // The file is the test's own and lies above the notes folder, so the test removes it.
    QFile::remove(outside.fileName());
}

void tst_frmDictate::savesTranscriptionAndBoxes()
{
    choose(u"Ada 2024-00004"_s);
    child<QLineEdit>(u"cTitle"_s)->setText(u"Knee & hip"_s);
    // Both boxes are turned round from the state addNote() stored, so the values read back, 0 and
    // -1, can only come from this save.
    child<QCheckBox>(u"cTranscribe"_s)->setChecked(false);
    child<QCheckBox>(u"cPrivate"_s)->setChecked(true);
    // The dash and the accented letters check that characters beyond ASCII survive the way into
    // rich text and back.
    child<QTextEdit>(u"cTranscription"_s)->setPlainText(u"Patient reports less pain — ça va."_s);
    child<QToolButton>(u"cTranscribeCmd_0"_s)->click();
    // Saved twice in a row: the note stays the one shown.
    child<QToolButton>(u"cTranscribeCmd_0"_s)->click();
    QVERIFY(m_test->prompts().isEmpty());
    Db::Recordset row = m_test->db().openRecordset(
        u"SELECT * FROM \"tblVoiceNote\" WHERE \"Patient\" = 'Ada 2024-00004'"_s,
        Db::RecordsetType::Snapshot);
    QCOMPARE(row.value(u"title"_s).toString(), u"Knee & hip"_s);
    QCOMPARE(row.value(u"Transcribe"_s).toInt(), 0);
    QCOMPARE(row.value(u"Private"_s).toInt(), -1);
    // The stamp is that of the fixed clock, which does not move between the two saves and this
    // comparison.
    QCOMPARE(row.value(u"TranscribeDate"_s).toDateTime(), Clock::now());
    QTextDocument read;
    RtfReader::read(row.value(u"Notes"_s).toString().toLatin1(), &read);
    QCOMPARE(read.toPlainText(), u"Patient reports less pain — ça va."_s);
    // The list shows what was saved.
    QCOMPARE(cell(u"Ada 2024-00004"_s, 1), u"Knee & hip"_s);
    QCOMPARE(cell(u"Ada 2024-00004"_s, 3), u"No"_s);
    // ... and keeps the saved note chosen.
    QCOMPARE(list()->currentIndex().data().toString(), u"Ada 2024-00004"_s);
}

// Another workstation saves the note while it is shown here: what this
// window did not change stays as that workstation saved it, a field both
// changed is refused with the message, and the edits stay on screen.
void tst_frmDictate::aNoteChangedElsewhere_data()
{
    // This name is put into the UPDATE statement itself, because a column cannot be bound as a
    // parameter. It comes only from the rows below; the new value is bound.
    QTest::addColumn<QString>("theirs"); // the column the other workstation sets
    QTest::addColumn<QString>("mine"); // "title" or "transcription"
    QTest::addColumn<bool>("refused");
    // The two saves touch different columns, so both must survive. Only when both change the same
    // column is the save refused.
    QTest::newRow("their title, my transcription") << u"title"_s << u"transcription"_s << false;
    QTest::newRow("their transcription, my title") << u"Notes"_s << u"title"_s << false;
    QTest::newRow("both the title") << u"title"_s << u"title"_s << true;
}

void tst_frmDictate::aNoteChangedElsewhere()
{
    QFETCH(QString, theirs);
    QFETCH(QString, mine);
    QFETCH(bool, refused);
    // The note has to be shown before the other workstation saves. Chosen afterwards, the window
    // would start from the new title and there would be nothing to conflict with.
    choose(u"Ada 2024-00004"_s);
    // The other workstation's save, after this window showed the note.
    m_test->db().execute(u"UPDATE \"tblVoiceNote\" SET \""_s + theirs
            + u"\" = ? WHERE \"Patient\" = 'Ada 2024-00004'"_s,
        { theirs == u"title"_s ? u"Theirs"_s : u"{\\rtf1 theirs}"_s });
    if (mine == u"title"_s)
        child<QLineEdit>(u"cTitle"_s)->setText(u"Mine"_s);
    else
        child<QTextEdit>(u"cTranscription"_s)->setPlainText(u"Mine"_s);
    child<QToolButton>(u"cTranscribeCmd_0"_s)->click();
    Db::Recordset row = m_test->db().openRecordset(
        u"SELECT * FROM \"tblVoiceNote\" WHERE \"Patient\" = 'Ada 2024-00004'"_s,
        Db::RecordsetType::Snapshot);
    QTextDocument read;
    RtfReader::read(row.value(u"Notes"_s).toString().toLatin1(), &read);
    // After a refusal the table holds the other workstation's title and the window still holds the
    // typed one, so neither text is lost.
    if (refused) {
        QCOMPARE(m_test->prompts(),
            QStringList { u"The voice note was changed on another workstation since you opened "
                          u"it. Your changes were not saved and are still shown; choose the note "
                          u"in the list again to see the other workstation's version."_s });
        QCOMPARE(row.value(u"title"_s).toString(), u"Theirs"_s);
        QCOMPARE(child<QLineEdit>(u"cTitle"_s)->text(), u"Mine"_s);
        return;
    }
    QVERIFY2(m_test->prompts().isEmpty(), qPrintable(m_test->prompts().join(u'|')));
    // With their title and my transcription, the title reads "Theirs" and the notes "Mine". With
    // their transcription and my title, the title reads "Mine" and the notes "theirs".
    QCOMPARE(row.value(u"title"_s).toString(), theirs == u"title"_s ? u"Theirs"_s : u"Mine"_s);
    QCOMPARE(read.toPlainText(), theirs == u"title"_s ? u"Mine"_s : u"theirs"_s);
}

void tst_frmDictate::saveOrDeleteWithoutANote_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("save") << u"cTranscribeCmd_0"_s << u"Unable to save voice note."_s;
    QTest::newRow("delete") << u"cTranscribeCmd_1"_s << u"Unable to delete voice note."_s;
}

void tst_frmDictate::saveOrDeleteWithoutANote()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    // No note has been chosen since init(), so both buttons have to answer with a message and
    // leave the three listed notes alone.
    child<QToolButton>(button)->click();
    QVERIFY2(
        m_test->prompts().join(u'|').contains(message), qPrintable(m_test->prompts().join(u'|')));
    QCOMPARE(listed().size(), 3);
}

void tst_frmDictate::deleteAsksFirst()
{
    choose(u"Ada 2024-00004"_s);
    // After No, both the row and its file must still be there; after Yes below, both must be gone.
    m_test->boxes().answer(MsgBoxAnswer::No);
    child<QToolButton>(u"cTranscribeCmd_1"_s)->click();
    QVERIFY(listed().contains(u"Ada 2024-00004"_s));
    QVERIFY(QFile::exists(folder() + u"mine.wav"_s));

    m_test->boxes().answer(MsgBoxAnswer::Yes);
    child<QToolButton>(u"cTranscribeCmd_1"_s)->click();
    QVERIFY(!listed().contains(u"Ada 2024-00004"_s));
    QVERIFY(!QFile::exists(folder() + u"mine.wav"_s));
    // Nothing is current after the list is filled again.
    m_test->boxes().clear();
    // With no note chosen, the button reports that it cannot delete. Had the next note in the list
    // become current on its own, this click would go for that note.
    child<QToolButton>(u"cTranscribeCmd_1"_s)->click();
    QVERIFY(m_test->prompts().join(u'|').contains(u"Unable to delete voice note."_s));
}

void tst_frmDictate::chosenFromTheKeyboard()
{
    list()->setFocus();
    // The arrow keys move the current row, which is not the same as the note shown: currentNote()
    // stays empty until Enter.
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Down);
    // Moving through the list chooses nothing; Enter chooses the note.
    QVERIFY(!m_window->currentNote());
    QTest::keyClick(list(), Qt::Key_Return);
    // The note opened is the one on the current row, whichever row the two key presses reached.
    QCOMPARE(child<QLineEdit>(u"cNoteFor"_s)->text(), list()->currentIndex().data().toString());
    QVERIFY(m_window->currentNote());
}

void tst_frmDictate::transcriptionKeys()
{
    choose(u"Ada 2024-00004"_s);
    auto *editor = child<QTextEdit>(u"cTranscription"_s);
    editor->setFocus();
    QTest::keyClicks(editor, u"a"_s);
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::keyClick(editor, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClicks(editor, u"b"_s);
    QCOMPARE(editor->toPlainText(), u"a\tb"_s);
    QVERIFY(editor->currentCharFormat().fontItalic());
    QVERIFY(editor->hasFocus());
}

void tst_frmDictate::escapeCloses_data()
{
    QTest::addColumn<QString>("theirTitle"); // another workstation's, after the note was shown
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    // An invalid variant means that the scripted answer is used. Otherwise a real message box is
    // opened and dismissed in the given way, and the answer column, 0 in those rows, plays no
    // part.
    QTest::addColumn<QVariant>("dismissal"); // the real box closed unanswered instead
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("storedTitle");
    QTest::addColumn<QString>("shownTitle");
    const QString question = LeaveQuestion;
    const QString refused = Refused;
    QTest::newRow("nothing changed: no question")
        << QString() << QString() << 0 << QVariant() << QStringList() << true << QString()
        << QString();
    // A saved edit shows in both places; the title field still holds it after the window has
    // closed.
    QTest::newRow("Yes saves") << QString() << u"Knee"_s << int(MsgBoxAnswer::Yes) << QVariant()
                               << QStringList { question } << true << u"Knee"_s << u"Knee"_s;
    // The empty shown title means that the field itself goes back to the stored text, not just
    // that the edit is left unsaved.
    QTest::newRow("No drops the edit")
        << QString() << u"Knee"_s << int(MsgBoxAnswer::No) << QVariant() << QStringList { question }
        << true << QString() << QString();
    QTest::newRow("Cancel keeps the window")
        << QString() << u"Knee"_s << int(MsgBoxAnswer::Cancel) << QVariant()
        << QStringList { question } << false << QString() << u"Knee"_s;
    QTest::newRow("Esc on the question keeps the window")
        << QString() << u"Knee"_s << 0
        << QVariant::fromValue(UnansweredMsgBox::Dismissal::EscapeKey) << QStringList { question }
        << false << QString() << u"Knee"_s;
    QTest::newRow("the question's close box keeps the window")
        << QString() << u"Knee"_s << 0 << QVariant::fromValue(UnansweredMsgBox::Dismissal::CloseBox)
        << QStringList { question } << false << QString() << u"Knee"_s;
    // What counts as an edit is what was typed here, not a difference from the table. The window
    // therefore closes without a question and without picking up the other title.
    QTest::newRow("retitled elsewhere, nothing typed: no question")
        << u"Theirs"_s << QString() << 0 << QVariant() << QStringList() << true << u"Theirs"_s
        << QString();
    // Two boxes appear in turn: the question, answered with Yes, and then the message of the
    // refused save. The window must stay open, as closing would lose the typed title.
    QTest::newRow("Yes whose save is refused keeps the window")
        << u"Theirs"_s << u"Knee"_s << int(MsgBoxAnswer::Yes) << QVariant()
        << QStringList { question, refused } << false << u"Theirs"_s << u"Knee"_s;
}

void tst_frmDictate::escapeCloses()
{
    QFETCH(QString, theirTitle);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QVariant, dismissal);
    QFETCH(QStringList, prompts);
    QFETCH(bool, closed);
    QFETCH(QString, storedTitle);
    QFETCH(QString, shownTitle);
    choose(u"Ada 2024-00004"_s);
    // Runs after the note was chosen, so the window still holds the old title and a later save of
    // the title meets a changed one.
    if (!theirTitle.isEmpty())
        m_test->db().execute(
            u"UPDATE \"tblVoiceNote\" SET \"title\" = ? WHERE \"Patient\" = 'Ada 2024-00004'"_s,
            { theirTitle });
    auto *title = child<QLineEdit>(u"cTitle"_s);
    title->setFocus();
    QTest::keyClicks(title, typed);
    // An answer is prepared only for rows that expect the question.
    if (!prompts.isEmpty())
        m_test->boxes().answer(answer);
    // Takes the place of the scripted boxes while it exists, and keeps its own list of prompts.
    // That is why the check below reads one list or the other.
    std::optional<UnansweredMsgBox> real;
    if (dismissal.isValid())
        real.emplace(dismissal.value<UnansweredMsgBox::Dismissal>());
    QTest::keyClick(title, Qt::Key_Escape);

    QCOMPARE(real ? real->prompts() : m_test->prompts(), prompts);
    QCOMPARE(m_window->isVisible(), !closed);
    Db::Recordset row = m_test->db().openRecordset(
        u"SELECT \"title\" FROM \"tblVoiceNote\" WHERE \"Patient\" = 'Ada 2024-00004'"_s,
        Db::RecordsetType::Snapshot);
    QCOMPARE(row.value(0).toString(), storedTitle);
    // Whatever was answered, the window shows no edit it has not kept.
    QCOMPARE(title->text(), shownTitle);
}

// Another note clicked (or the one shown clicked again) while the note shown
// has edits: the one leave question first. Yes saves and moves on, No drops
// the edits and moves on; Cancel, Esc, the box's close box and a refused
// save stay on the note shown with the edits.
void tst_frmDictate::anotherNoteAsksFirst_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("theirTitle"); // another workstation's, after the note was shown
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QVariant>("dismissal"); // the real box closed unanswered instead
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("shownNote");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("storedTitle");
    const QString ada = u"Ada 2024-00004"_s;
    // A note without a file to open: choosing it puts no message of its own.
    const QString other = u"Outside 2024-00013"_s;
    const QString question = LeaveQuestion;
    const QString refused = Refused;
    const QVariant none;
    const auto esc = QVariant::fromValue(UnansweredMsgBox::Dismissal::EscapeKey);
    const auto closeBox = QVariant::fromValue(UnansweredMsgBox::Dismissal::CloseBox);
    // With nothing typed, the click moves on at once. The other note has an empty title too, so
    // the shown note's name is what proves the move.
    QTest::newRow("nothing typed: no question") << other << QString() << QString() << 0 << none
                                                << QStringList() << other << QString() << QString();
    QTest::newRow("Yes saves, then the other note")
        << other << QString() << u"Knee"_s << int(MsgBoxAnswer::Yes) << none
        << QStringList { question } << other << QString() << u"Knee"_s;
    QTest::newRow("No drops the edits, then the other note")
        << other << QString() << u"Knee"_s << int(MsgBoxAnswer::No) << none
        << QStringList { question } << other << QString() << QString();
    QTest::newRow("Cancel stays") << other << QString() << u"Knee"_s << int(MsgBoxAnswer::Cancel)
                                  << none << QStringList { question } << ada << u"Knee"_s
                                  << QString();
    QTest::newRow("Esc on the question stays")
        << other << QString() << u"Knee"_s << 0 << esc << QStringList { question } << ada
        << u"Knee"_s << QString();
    QTest::newRow("the question's close box stays")
        << other << QString() << u"Knee"_s << 0 << closeBox << QStringList { question } << ada
        << u"Knee"_s << QString();
    QTest::newRow("Yes whose save is refused stays")
        << other << u"Theirs"_s << u"Knee"_s << int(MsgBoxAnswer::Yes) << none
        << QStringList { question, refused } << ada << u"Knee"_s << u"Theirs"_s;
    // A click on the note already shown is no shortcut around the question, since choosing it
    // reads the note again and would drop what was typed.
    QTest::newRow("the note shown again, Esc keeps the edits")
        << ada << QString() << u"Knee"_s << 0 << esc << QStringList { question } << ada << u"Knee"_s
        << QString();
    // Choosing No on the same note reads it afresh: "Knee" is gone and the title the other
    // workstation saved meanwhile appears.
    QTest::newRow("the note shown again, No shows it as stored")
        << ada << u"Theirs"_s << u"Knee"_s << int(MsgBoxAnswer::No) << none
        << QStringList { question } << ada << u"Theirs"_s << u"Theirs"_s;
}

void tst_frmDictate::anotherNoteAsksFirst()
{
    QFETCH(QString, clicked);
    QFETCH(QString, theirTitle);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QVariant, dismissal);
    QFETCH(QStringList, prompts);
    QFETCH(QString, shownNote);
    QFETCH(QString, shownTitle);
    QFETCH(QString, storedTitle);
    choose(u"Ada 2024-00004"_s);
    // Kept to tell afterwards whether the window still works on the same note, independent of the
    // name it displays.
    const std::optional<qint64> ada = m_window->currentNote();
    if (!theirTitle.isEmpty())
        m_test->db().execute(
            u"UPDATE \"tblVoiceNote\" SET \"title\" = ? WHERE \"Patient\" = 'Ada 2024-00004'"_s,
            { theirTitle });
    auto *title = child<QLineEdit>(u"cTitle"_s);
    title->setFocus();
    QTest::keyClicks(title, typed);
    if (!dismissal.isValid() && !prompts.isEmpty())
        m_test->boxes().answer(answer);
    std::optional<UnansweredMsgBox> real;
    if (dismissal.isValid())
        real.emplace(dismissal.value<UnansweredMsgBox::Dismissal>());
    // Uses click() because choose() would insist that the clicked row becomes current, which is
    // not so in the rows that stay.
    click(clicked);

    QCOMPARE(real ? real->prompts() : m_test->prompts(), prompts);
    QCOMPARE(child<QLineEdit>(u"cNoteFor"_s)->text(), shownNote);
    QCOMPARE(title->text(), shownTitle);
    // The list stays on the note shown, which a later save writes.
    QCOMPARE(list()->currentIndex().data().toString(), shownNote);
    // Checks both directions: the same note where the window should stay, and a different one
    // where it should move on.
    QCOMPARE(m_window->currentNote() == ada, shownNote == u"Ada 2024-00004"_s);
    Db::Recordset row = m_test->db().openRecordset(
        u"SELECT \"title\" FROM \"tblVoiceNote\" WHERE \"Patient\" = 'Ada 2024-00004'"_s,
        Db::RecordsetType::Snapshot);
    QCOMPARE(row.value(0).toString(), storedTitle);
    // Edits kept are still the note's unsaved edits: closing asks about them.
    if (shownTitle == u"Knee"_s && theirTitle.isEmpty()) {
        // The real box has to go before the scripted one can answer again. This part runs for the
        // rows that keep "Knee" with no change from elsewhere. The row with the refused save is
        // left out, because a Yes there would be refused once more and the window would not close.
        real.reset();
        m_test->boxes().answer(int(MsgBoxAnswer::Yes));
        QVERIFY(m_window->close());
        row = m_test->db().openRecordset(
            u"SELECT \"title\" FROM \"tblVoiceNote\" WHERE \"Patient\" = 'Ada 2024-00004'"_s,
            Db::RecordsetType::Snapshot);
        QCOMPARE(row.value(0).toString(), u"Knee"_s);
    }
}

void tst_frmDictate::anotherListAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QVariant>("dismissal"); // the real box closed unanswered instead
    // Also tells which of the two options must end up checked, as the buttons have to agree with
    // the list shown.
    QTest::addColumn<bool>("refilled"); // with everybody's notes, none current
    QTest::addColumn<QString>("storedTitle");
    const QVariant none;
    QTest::newRow("Yes saves, then everybody's")
        << int(MsgBoxAnswer::Yes) << none << true << u"Knee"_s;
    QTest::newRow("No drops the edits, then everybody's")
        << int(MsgBoxAnswer::No) << none << true << QString();
    QTest::newRow("Cancel stays") << int(MsgBoxAnswer::Cancel) << none << false << QString();
    QTest::newRow("Esc on the question stays")
        << 0 << QVariant::fromValue(UnansweredMsgBox::Dismissal::EscapeKey) << false << QString();
    QTest::newRow("the question's close box stays")
        << 0 << QVariant::fromValue(UnansweredMsgBox::Dismissal::CloseBox) << false << QString();
}

void tst_frmDictate::anotherListAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QVariant, dismissal);
    QFETCH(bool, refilled);
    QFETCH(QString, storedTitle);
    const QString ada = u"Ada 2024-00004"_s;
    choose(ada);
    // Remembers the rows so that a refused change can be compared with the whole list, order
    // included.
    const QStringList mine = listed();
    auto *title = child<QLineEdit>(u"cTitle"_s);
    title->setFocus();
    QTest::keyClicks(title, u"Knee"_s);
    std::optional<UnansweredMsgBox> real;
    if (dismissal.isValid())
        real.emplace(dismissal.value<UnansweredMsgBox::Dismissal>());
    else
        m_test->boxes().answer(answer);
    auto *everybodys = child<QRadioButton>(u"cDisplayOption_1"_s);
    // A radio button reacts only on its mark and label, not on the empty space to the right of
    // them. A click in the middle of a wide button could miss, so this one aims close to the left
    // edge.
    QTest::mouseClick(everybodys, Qt::LeftButton, {}, QPoint(8, everybodys->height() / 2));

    const QStringList prompts { LeaveQuestion };
    QCOMPARE(real ? real->prompts() : m_test->prompts(), prompts);
    // A click checks a radio button by itself. When the user stays, the window has to set the
    // choice back, or the buttons would say everybody's while the list still shows one's own
    // notes.
    QCOMPARE(everybodys->isChecked(), refilled);
    QCOMPARE(child<QRadioButton>(u"cDisplayOption_0"_s)->isChecked(), !refilled);
    QCOMPARE(listed().contains(u"Shared 2024-00020"_s), refilled);
    if (!refilled) {
        // The note, its edits and the list stay as they were.
        QCOMPARE(listed(), mine);
        QCOMPARE(list()->currentIndex().data().toString(), ada);
        QCOMPARE(m_window->currentNote().has_value(), true);
        QCOMPARE(title->text(), u"Knee"_s);
    } else {
        // The new list starts without a chosen note, even though Ada's note is in it as well.
        QVERIFY(!m_window->currentNote());
    }
    Db::Recordset row = m_test->db().openRecordset(
        u"SELECT \"title\" FROM \"tblVoiceNote\" WHERE \"Patient\" = 'Ada 2024-00004'"_s,
        Db::RecordsetType::Snapshot);
    // Only Yes has written the title. No and the three ways of staying leave the stored one empty.
    QCOMPARE(row.value(0).toString(), storedTitle);
}

void tst_frmDictate::buttonsHaveTheirOwnNames()
{
    // The name a screen reader announces for the field, which holds no text of its own at this
    // point.
    QCOMPARE(QAccessible::queryAccessibleInterface(child<QLineEdit>(u"cTitle"_s))
                 ->text(QAccessible::Name),
        u"Title"_s);
    QStringList names;
    const QList<QToolButton *> buttons = m_window->findChildren<QToolButton *>();
    QVERIFY(!buttons.isEmpty());
    // Goes through all tool buttons of the window, so a button added later is checked too. Each
    // name must be filled and must not have occurred before; the message gives the button or the
    // name at fault.
    for (QToolButton *button : buttons) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        QVERIFY(face);
        // Pressed for a moment, never ticked: buttons, not check boxes.
        QVERIFY2(face->role() == QAccessible::Button, qPrintable(button->objectName()));
        QVERIFY(!face->state().checkable);
        const QString name = face->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(button->objectName()));
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.append(name);
    }
    QCOMPARE(child<QToolButton>(u"cTranscribeCmd_0"_s)->toolTip(),
        u"Save Changes or Transcription Notes"_s);
}

QTEST_MAIN(tst_frmDictate)
#include "tst_frmdictate.moc"
