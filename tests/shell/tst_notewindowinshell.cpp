// SPDX-License-Identifier: GPL-2.0-or-later
// The note window among the main window's children: what its activation is
// (the window becoming the active one among the program's windows), and its
// keys after a note was generated with another window of the patient open.
#include "shelltestsession.h"

#include "patient/patientsession.h"
#include "patient/patientwindow.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"
#include "soap/frmpatientsoapnotes.h"
#include "soap/noteeditor.h"
#include "support/scriptedmsgbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QString Chart = u"2024-00001"_s;

} // namespace

// Each test gets its own session from init(), with one patient open and the main window active.
// The tests then tell two things apart: the program regaining focus, which must leave the note
// window as it was, and a change between child windows, which resets its page.
class tst_NoteWindowInShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void leavingTheProgramAndComingBackIsNoActivation();
    void anotherWindowOfTheProgramActivatesItAgain();
    void afterGenerateTheNoteStaysInFrontAndItsKeysSave_data();
    void afterGenerateTheNoteStaysInFrontAndItsKeysSave();

private:
    frmPatientSOAPNotes *openNotes();
    QMdiSubWindow *activeChild() const { return m_main->mdiArea()->activeSubWindow(); }

    std::unique_ptr<ShellTestSession> m_test;
    frmMDI *m_main = nullptr;
};

void tst_NoteWindowInShell::init()
{
    // The session is built anew for each test, so pages, categories and notes changed by one test
    // don't reach the next.
    m_test = std::make_unique<ShellTestSession>(true, true);
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_main = m_test->mainWindow();
    QVERIFY(m_main);
    // Alarms are handed to an empty function, so the tests play nothing.
    PatientSession::current()->setAlarmPlayer([](const QString &) {});
    QVERIFY(m_test->shell().openPatients().OpenPatientByChart(Chart, false));
    QApplication::setActiveWindow(m_main);
    ShellTestSession::settle();
    // Cleared last, after the patient has opened and events have settled, so that the prompts
    // printed when a save fails come from the test itself.
    m_test->core().boxes().clear();
}

void tst_NoteWindowInShell::cleanup()
{
    // The session goes first; m_main only points at a window obtained from it, and is nulled so
    // that nothing uses it between tests.
    m_test.reset();
    m_main = nullptr;
}

// Shows the note window of the chart and returns it, or null if it isn't found or is of another
// class; callers verify the result before using it. Events are settled after showing it and again
// after the main window is made active, so the activation work is over before a test changes pages
// or the category.
frmPatientSOAPNotes *tst_NoteWindowInShell::openNotes()
{
    ShowPatientForm(u"SOAPNotes"_s, Chart);
    ShellTestSession::settle();
    auto *notes = qobject_cast<frmPatientSOAPNotes *>(FindPatientWindow(Chart, u"SOAPNotes"_s));
    if (notes)
        QApplication::setActiveWindow(m_main);
    ShellTestSession::settle();
    return notes;
}

void tst_NoteWindowInShell::leavingTheProgramAndComingBackIsNoActivation()
{
    frmPatientSOAPNotes *notes = openNotes();
    QVERIFY(notes);
    auto *tabs = notes->findChild<QTabWidget *>(u"cTab"_s);
    auto *category = notes->findChild<QComboBox *>(u"cCategory"_s);
    // A category other than the one activation sets.
    QVERIFY(category->count() > 1);
    category->setCurrentIndex(category->currentText() == u"ROV" ? 1 : 0);
    if (category->currentText() == u"ROV")
        category->setCurrentIndex(0);
    const QString picked = category->currentText();
    QVERIFY(picked != u"ROV");
    // The prior page is chosen because activation leads to the new page, as the next test shows; a
    // wrongly repeated activation would therefore be visible.
    tabs->setCurrentIndex(frmPatientSOAPNotes::PagePrior);
    NoteEditor *prior = notes->editor(frmPatientSOAPNotes::PagePrior);
    prior->setFocus();
    QCOMPARE(activeChild()->widget(), notes);

    // Another program takes the focus, and the program gets it back.
    QSignalSpy areaActivations(m_main->mdiArea(), &QMdiArea::subWindowActivated);
    // Losing the focus is played in two parts, the active window set to none and the application
    // event sent by hand. Coming back repeats both the other way round, with events settled in
    // between so that each half takes effect by itself.
    QApplication::setActiveWindow(nullptr);
    QEvent left(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &left);
    ShellTestSession::settle();
    QApplication::setActiveWindow(m_main);
    QEvent back(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(qApp, &back);
    ShellTestSession::settle();
    // The area let its window go and took it again.
    QVERIFY(!areaActivations.isEmpty());
    // The signal carries a null window when the area lets its child go, so the last emission must
    // name the child again.
    QCOMPARE(areaActivations.constLast().constFirst().value<QMdiSubWindow *>(), activeChild());

    // Child, page, category and focus must all be as they were left.
    QCOMPARE(activeChild()->widget(), notes);
    QCOMPARE(tabs->currentIndex(), int(frmPatientSOAPNotes::PagePrior));
    QCOMPARE(category->currentText(), picked);
    QCOMPARE(QApplication::focusWidget(), prior);
}

void tst_NoteWindowInShell::anotherWindowOfTheProgramActivatesItAgain()
{
    frmPatientSOAPNotes *notes = openNotes();
    QVERIFY(notes);
    QMdiSubWindow *noteFrame = activeChild();
    auto *tabs = notes->findChild<QTabWidget *>(u"cTab"_s);
    tabs->setCurrentIndex(frmPatientSOAPNotes::PagePrior);
    m_main->ShowFrontDesk();
    ShellTestSession::settle();
    // Makes sure the front desk really took over; otherwise setting the note's frame active would
    // change nothing and the test would prove little.
    QVERIFY(activeChild() != noteFrame);
    m_main->mdiArea()->setActiveSubWindow(noteFrame);
    ShellTestSession::settle();
    // Unlike a return from another program, a change between child windows is an activation: the
    // page goes from prior back to new.
    QCOMPARE(tabs->currentIndex(), int(frmPatientSOAPNotes::PageNew));
}

void tst_NoteWindowInShell::afterGenerateTheNoteStaysInFrontAndItsKeysSave_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Ctrl+S") << QKeyCombination(Qt::ControlModifier, Qt::Key_S);
    QTest::newRow("Alt+S") << QKeyCombination(Qt::AltModifier, Qt::Key_S);
}

void tst_NoteWindowInShell::afterGenerateTheNoteStaysInFrontAndItsKeysSave()
{
    QFETCH(QKeyCombination, key);
    // The policy window shows the front desk as it closes.
    ShowPatientForm(u"IC"_s, Chart);
    ShellTestSession::settle();
    QVERIFY(FindPatientWindow(Chart, u"IC"_s));
    frmPatientSOAPNotes *notes = openNotes();
    QVERIFY(notes);
    QMdiSubWindow *noteFrame = activeChild();
    QCOMPARE(noteFrame->widget(), notes);

    notes->GenerateSOAPNote();
    ShellTestSession::settle();
    // Generating closes the policy window. As that brings up the front desk, the next check makes
    // sure the note's frame is the active child again.
    QVERIFY(!FindPatientWindow(Chart, u"IC"_s));
    QCOMPARE(activeChild(), noteFrame);
    QAbstractButton *save = notes->findChild<QAbstractButton *>(u"cToolBarButton_0"_s);
    QVERIFY(save->isEnabled());
    auto *gphy = notes->findChild<QCheckBox *>(u"cSuppressGPHY"_s);
    // Remembered so that a key that toggles this check box instead of saving is noticed.
    const bool ticked = gphy->isChecked();

    NoteEditor *current = notes->editor(frmPatientSOAPNotes::PageNew);
    current->setFocus();
    QTest::keyClick(current, key.key(), key.keyboardModifiers());
    // An access key presses its button as a click shown on screen, a moment later.
    QTest::qWait(300);
    ShellTestSession::settle();
    QCOMPARE(gphy->isChecked(), ticked);
    // Saved means two things here: the tracker of the new page is no longer dirty, and the save
    // button, enabled before the key, is disabled. On failure the message lists the prompts raised
    // meanwhile.
    QVERIFY2(!notes->tracker(frmPatientSOAPNotes::PageNew).Dirty(),
        qPrintable(m_test->core().boxes().prompts().join(u'|')));
    QVERIFY(!save->isEnabled());
}

QTEST_MAIN(tst_NoteWindowInShell)
#include "tst_notewindowinshell.moc"
