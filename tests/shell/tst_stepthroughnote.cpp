// SPDX-License-Identifier: GPL-2.0-or-later
// The step-through note button on a demo patient: generate, save and close
// in two presses; a failed save keeps everything open; leaving the note
// window ends the mode unsaved; a waiting check-out is the front desk's.
#include "shelltestsession.h"

#include "core/datasession.h"
#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "schedule/frontdeskaccess.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"
#include "shell/stepthroughnote.h"
#include "soap/frmpatientsoapnotes.h"
#include "soap/noteeditor.h"
#include "support/scriptedmsgbox.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The demo patient that init opens; the note count and the window lookup both go by this chart.
const QString Chart = u"2024-00001"_s;

// The tests compare this count before and after, so notes that the demo data already hold do not
// matter.
int storedNotes()
{
    Db::Recordset rows = DataSession::publicDatabase(u"test"_s).openRecordset(
        u"SELECT COUNT(*) AS \"n\" FROM \"SG_DSIRTF\" "
        "WHERE \"Chart\" = ?"_s,
        Db::RecordsetType::Snapshot, { Chart });
    return rows.value(u"n"_s).toInt();
}

// What the open-patient table held when the note window closed.
class CloseWatch : public QObject
{
public:
    // Both stay -1 until a close is seen. With no patient open at that moment, openPatients
    // becomes 0 and this one remains -1.
    int checkOutState = -1;
    int openPatients = -1;

protected:
    // A filter runs before the window handles the event, so the table is read as it was when the
    // close began. Just the first close is recorded, and false lets the event go on to the window.
    bool eventFilter(QObject *, QEvent *event) override
    {
        const PatientSession *session = PatientSession::current();
        if (event->type() == QEvent::Close && openPatients < 0 && session) {
            openPatients = session->gOpenPatientCount();
            if (openPatients > 0)
                checkOutState = int(session->gOpenPatients(0).CheckOutState());
        }
        return false;
    }
};

} // namespace

// Before each test init starts the program with the demo patient open and finds the button; the
// test then presses it and looks at the stored notes, the open patients and the button's text.
// That text shows the mode: Quaddle outside it, Next while a note waits to be saved.
class tst_StepThroughNote : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pressTwiceSavesAndClosesThePatient();
    void failedSaveKeepsThePatientOpen();
    void leavingTheNoteWindowCancels();
    void waitingCheckOutIsLeftToTheFrontDesk();
    void pressOnAnOpenNoteWindowUsesIt();
    void richTextItemsReachTheNoteWindow_data();
    void richTextItemsReachTheNoteWindow();

private:
    frmPatientSOAPNotes *noteWindow() const;
    void press();

    // Owns the program; the two pointers below belong to its window and are valid just as long.
    std::unique_ptr<ShellTestSession> m_test;
    frmMDI *m_main = nullptr;
    QToolButton *m_button = nullptr;
};

void tst_StepThroughNote::init()
{
    m_test = std::make_unique<ShellTestSession>(true, true);
    // A skip in init also keeps the test function from running.
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_main = m_test->mainWindow();
    QVERIFY(m_main);
    // Set before the patient is opened, so that an alarm makes no sound during the test.
    PatientSession::current()->setAlarmPlayer([](const QString &) {});
    QVERIFY(m_test->shell().openPatients().OpenPatientByChart(Chart, false));
    m_button = m_main->findChild<QToolButton *>(u"cQuaddle"_s);
    QVERIFY(m_button && m_button->isEnabled());
    QCOMPARE(m_button->text(), u"Quaddle"_s);
    // Forgets what start-up and opening the patient have shown, so that the tests see just the
    // prompts of their own presses.
    m_test->core().boxes().clear();
}

void tst_StepThroughNote::cleanup()
{
    m_test.reset();
    m_main = nullptr;
    m_button = nullptr;
}

// Looked up anew each time; null when the patient has no note window.
frmPatientSOAPNotes *tst_StepThroughNote::noteWindow() const
{
    return qobject_cast<frmPatientSOAPNotes *>(FindPatientWindow(Chart, u"SOAPNotes"_s));
}

// A real mouse click, followed by settle so that windows closed by the press are gone before the
// checks.
void tst_StepThroughNote::press()
{
    QTest::mouseClick(m_button, Qt::LeftButton);
    ShellTestSession::settle();
}

void tst_StepThroughNote::pressTwiceSavesAndClosesThePatient()
{
    const int before = storedNotes();
    press();
    frmPatientSOAPNotes *notes = noteWindow();
    QVERIFY(notes);
    QVERIFY(m_button->isChecked());
    QCOMPARE(m_button->text(), u"Next"_s);
    // The first press has already written the text, but nothing is stored until the second.
    QVERIFY(!notes->editor(frmPatientSOAPNotes::PageNew)->toPlainText().trimmed().isEmpty());

    press();
    QCOMPARE(storedNotes(), before + 1);
    QCOMPARE(m_test->shell().openPatients().gOpenPatientCount(), 0);
    QVERIFY(!noteWindow());
    QVERIFY(!m_button->isChecked());
    QCOMPARE(m_button->text(), u"Quaddle"_s);
    // The whole round must need no answer from the user; any prompts are printed.
    QVERIFY2(m_test->core().boxes().prompts().isEmpty(),
        qPrintable(m_test->core().boxes().prompts().join(u'|')));
}

void tst_StepThroughNote::failedSaveKeepsThePatientOpen()
{
    const int before = storedNotes();
    press();
    frmPatientSOAPNotes *notes = noteWindow();
    QVERIFY(notes);
    // A blank note cannot be stored.
    NoteEditor *editor = notes->editor(frmPatientSOAPNotes::PageNew);
    // Inserting over a full selection replaces the generated text, which leaves nothing but
    // blanks.
    editor->selectAll();
    editor->textCursor().insertText(u"   "_s);

    press();
    QCOMPARE(m_test->core().boxes().prompts(), QStringList { u"Can't save blank note."_s });
    QCOMPARE(storedNotes(), before);
    QCOMPARE(m_test->shell().openPatients().gOpenPatientCount(), 1);
    // It must be the same window as before, not a new one opened in its place.
    QCOMPARE(noteWindow(), notes);
    // Still in the mode: the next press saves what is there then.
    QVERIFY(m_button->isChecked());
    QCOMPARE(m_button->text(), u"Next"_s);

    editor->selectAll();
    editor->textCursor().insertText(u"Adjusted C5."_s);
    press();
    QCOMPARE(storedNotes(), before + 1);
    QCOMPARE(m_test->shell().openPatients().gOpenPatientCount(), 0);
}

void tst_StepThroughNote::leavingTheNoteWindowCancels()
{
    const int before = storedNotes();
    press();
    QVERIFY(noteWindow());
    // Making another window active is enough to leave the mode; the note window itself is not
    // closed.
    m_main->ShowFrontDesk();
    ShellTestSession::settle();
    QVERIFY(!m_button->isChecked());
    QCOMPARE(m_button->text(), u"Quaddle"_s);
    QCOMPARE(storedNotes(), before);
    QCOMPARE(m_test->shell().openPatients().gOpenPatientCount(), 1);
    QVERIFY(noteWindow());
}

void tst_StepThroughNote::waitingCheckOutIsLeftToTheFrontDesk()
{
    PatientSession &session = *PatientSession::current();
    // Index 0 is the demo patient, the only one open.
    session.setCheckOutState(0, CheckOut::Started);
    const int before = storedNotes();
    press();
    QPointer<frmPatientSOAPNotes> notes = noteWindow();
    QVERIFY(notes);
    // The save marks the check-out as having its note; only the note window
    // closes, and the front desk, active next, completes the check-out.
    CloseWatch watch;
    // Must be in place before the second press, which closes the window.
    notes->installEventFilter(&watch);
    press();
    QCOMPARE(storedNotes(), before + 1);
    QVERIFY(!notes);
    QCOMPARE(watch.checkOutState, 2);
    // The patient was still open when the note window closed, so it is not the press that closes
    // the patient; the count of 0 below is reached afterwards, through the front desk.
    QCOMPARE(watch.openPatients, 1);
    QCOMPARE(m_main->mdiArea()->activeSubWindow()->widget(), m_main->frontDesk()->window());
    QCOMPARE(session.gOpenPatientCount(), qint16(0));
    QCOMPARE(m_button->text(), u"Quaddle"_s);
}

void tst_StepThroughNote::pressOnAnOpenNoteWindowUsesIt()
{
    ShowPatientForm(u"SOAPNotes"_s);
    QPointer<frmPatientSOAPNotes> open = noteWindow();
    QVERIFY(open);
    press();
    QCOMPARE(noteWindow(), open.data());
    int windows = 0;
    // The comparison adds 1 for each note window and 0 for any other, so a second one would show
    // as 2.
    for (QWidget *window : LoadedWindows())
        windows += WindowKey(window) == u"SOAPNotes"_s;
    QCOMPARE(windows, 1);
    QVERIFY(!open->editor(frmPatientSOAPNotes::PageNew)->toPlainText().trimmed().isEmpty());
}

void tst_StepThroughNote::richTextItemsReachTheNoteWindow_data()
{
    // The index is the item's place in the menu, separators included: 8 selects all, 1 is a
    // separator, and 11 lies beyond the end and must be ignored.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("selected");
    QTest::newRow("Select All") << 8 << true;
    QTest::newRow("a separator does nothing") << 1 << false;
    QTest::newRow("past the last item") << 11 << false;
}

void tst_StepThroughNote::richTextItemsReachTheNoteWindow()
{
    QFETCH(int, index);
    QFETCH(bool, selected);
    // Fills the note, since in an empty one Select All would leave no selection to find.
    press();
    frmPatientSOAPNotes *notes = noteWindow();
    NoteEditor *editor = notes->editor(frmPatientSOAPNotes::PageNew);
    editor->setFocus();
    QTextCursor cursor = editor->textCursor();
    cursor.clearSelection();
    // textCursor returns a copy, so the cleared selection has to be set back. After that a
    // selection can come just from the handler.
    editor->setTextCursor(cursor);
    // The note window asked, though the front desk is active meanwhile.
    m_main->ShowFrontDesk();
    // The editor is passed along, so the command reaches the note although its window is not the
    // active one.
    m_main->SOAPMainItemHandler(index, editor);
    QCOMPARE(editor->textCursor().hasSelection(), selected);
}

QTEST_MAIN(tst_StepThroughNote)
#include "tst_stepthroughnote.moc"
