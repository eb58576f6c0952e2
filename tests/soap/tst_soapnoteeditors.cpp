// SPDX-License-Identifier: GPL-2.0-or-later
#include "dropsimulation.h"
#include "noteeditorwindow.h"

#include "soap/noteeditor.h"
#include "soap/soapnoteeditors.h"

#include "controls/textentryservices.h"
#include "core/appinfo.h"
#include "core/coresession.h"
#include "platform/settings/settings.h"

#include <QApplication>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// How the SOAP note window answers its editors' events, and the Edit
// commands on the selected tab.
class TestSoapNoteEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void commandsWorkOnTheSelectedTab_data();
    void commandsWorkOnTheSelectedTab();
    void commandsWithoutAnEditorTab();
    void fittedViewIsKept_data();
    void fittedViewIsKept();
    void changesMakeThePaneDirty_data();
    void changesMakeThePaneDirty();
    void aDropIsPunctuatedAndStartsTheTimer();
    void focusMakesTheEditorThePhraseTarget();
    void trackersAreMadeWhenFirstNeeded();

private:
    QTemporaryDir m_settings;
    // The services and hooks registered here end with it.
    CoreSession m_core;
};

void TestSoapNoteEditors::initTestCase()
{
    QVERIFY(m_settings.isValid());
    Settings::setFolder(m_settings.path());
}

void TestSoapNoteEditors::cleanup()
{
    TextEntryServices::setActiveControlHandler({});
}

void TestSoapNoteEditors::commandsWorkOnTheSelectedTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("new note") << 0;
    QTest::newRow("prior note") << 1;
    QTest::newRow("narrative") << 2;
}

void TestSoapNoteEditors::commandsWorkOnTheSelectedTab()
{
    QFETCH(int, tab);
    NoteEditorWindow window;
    for (NoteEditor *editor : window.editors) {
        editor->setPlainText(u"Neck"_s);
        editor->MoveCaret(NoteEditor::CaretToEnd);
        editor->InsertText(u" pain"_s);
    }
    window.tabs->setCurrentIndex(tab);
    SoapNoteEditors &commands = *window.noteEditors;

    commands.Undo();
    for (int pane = 0; pane < 3; ++pane)
        QCOMPARE(window.editors[pane]->toPlainText(), pane == tab ? u"Neck"_s : u"Neck pain"_s);
    commands.Redo();
    QCOMPARE(window.editors[tab]->toPlainText(), u"Neck pain"_s);

    commands.SelectAll();
    QCOMPARE(window.editors[tab]->GetSelectionText(), u"Neck pain"_s);
    commands.Copy();
    commands.Cut();
    QVERIFY(window.editors[tab]->toPlainText().isEmpty());
    commands.Paste();
    commands.Paste();
    QCOMPARE(window.editors[tab]->toPlainText(), u"Neck painNeck pain"_s);
    for (int pane = 0; pane < 3; ++pane) {
        if (pane != tab)
            QCOMPARE(window.editors[pane]->toPlainText(), u"Neck pain"_s);
    }
}

void TestSoapNoteEditors::commandsWithoutAnEditorTab()
{
    NoteEditorWindow window;
    window.tabs->addTab(new QWidget, u"Other"_s);
    window.tabs->setCurrentIndex(3);
    window.editors[0]->setPlainText(u"Neck"_s);
    window.editors[0]->InsertText(u"x"_s);
    window.noteEditors->Undo();
    window.noteEditors->SelectAll();
    window.noteEditors->FittedView();
    QCOMPARE(window.editors[0]->toPlainText(), u"xNeck"_s);
    QVERIFY(window.editors[0]->isFittedView());
}

void TestSoapNoteEditors::fittedViewIsKept_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("key");
    QTest::newRow("new note") << 0 << u"FittedCurrent"_s;
    QTest::newRow("prior note") << 1 << u"FittedPrevious"_s;
    QTest::newRow("narrative") << 2 << u"FittedNarrative"_s;
}

void TestSoapNoteEditors::fittedViewIsKept()
{
    QFETCH(int, tab);
    QFETCH(QString, key);
    NoteEditorWindow window;
    window.tabs->setCurrentIndex(tab);
    const auto stored
        = [&key] { return Settings::getSetting(AppInfo::title(), u"SOAPMain"_s, key, u"none"_s); };
    window.noteEditors->FittedView();
    QVERIFY(!window.editors[tab]->isFittedView());
    QCOMPARE(stored(), u"False"_s);
    window.noteEditors->FittedView();
    QVERIFY(window.editors[tab]->isFittedView());
    QCOMPARE(stored(), u"True"_s);
    for (int pane = 0; pane < 3; ++pane) {
        if (pane != tab)
            QVERIFY(window.editors[pane]->isFittedView());
    }
}

void TestSoapNoteEditors::changesMakeThePaneDirty_data()
{
    QTest::addColumn<int>("pane");
    QTest::addColumn<bool>("newNarrativeEnabled");
    QTest::newRow("new note leaves the tool bar") << 0 << true;
    QTest::newRow("prior note leaves the tool bar") << 1 << true;
    QTest::newRow("narrative disables new narrative") << 2 << false;
}

void TestSoapNoteEditors::changesMakeThePaneDirty()
{
    QFETCH(int, pane);
    QFETCH(bool, newNarrativeEnabled);
    NoteEditorWindow window;
    window.button(3)->setEnabled(true);
    // Loading a note is no change.
    window.editors[pane]->SetContent("{\\rtf1\\ansi Stored note}");
    QVERIFY(!window.noteEditors->tracker(pane).Dirty());
    QVERIFY(!window.button(0)->isEnabled());

    window.editors[pane]->InsertText(u"x"_s);
    QVERIFY(window.noteEditors->tracker(pane).Dirty());
    QVERIFY(window.button(0)->isEnabled()); // Save follows the tracker
    QCOMPARE(window.button(3)->isEnabled(), newNarrativeEnabled);
    for (int other = 0; other < 3; ++other) {
        if (other != pane)
            QVERIFY(!window.noteEditors->tracker(other).Dirty());
    }
}

void TestSoapNoteEditors::aDropIsPunctuatedAndStartsTheTimer()
{
    NoteEditorWindow window;
    window.tabs->setCurrentIndex(2);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    NoteEditor *narrative = window.editors[2];
    narrative->setPlainText(u"Neck pain.Better"_s);
    QVERIFY(!window.timer.isActive());

    QTextCursor at(narrative->document());
    at.setPosition(10);
    QMimeData data;
    data.setText(u"Worse."_s);
    QVERIFY(simulateDrop(narrative->viewport(), QPointF(narrative->cursorRect(at).center()), data));

    QCOMPARE(narrative->toPlainText(), u"Neck pain.  Worse.  Better"_s);
    QCOMPARE(window.noteEditors->DropStart(), 12);
    QVERIFY(window.noteEditors->tracker(2).Dirty());
    QVERIFY(window.timer.isActive());
    QCOMPARE(narrative->CaretPosition(), 18);
}

void TestSoapNoteEditors::focusMakesTheEditorThePhraseTarget()
{
    NoteEditorWindow window;
    QWidget *target = nullptr;
    TextEntryServices::setActiveControlHandler([&target](QWidget *control) { target = control; });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (int pane = 0; pane < 3; ++pane) {
        window.tabs->setCurrentIndex(pane);
        window.editors[pane]->setFocus();
        QTRY_COMPARE(target, static_cast<QWidget *>(window.editors[pane]));
        // The Tab key stays in the note.
        QTest::keyClick(window.editors[pane], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.editors[pane]));
        QCOMPARE(window.editors[pane]->toPlainText(), u"\t"_s);
    }
}

void TestSoapNoteEditors::trackersAreMadeWhenFirstNeeded()
{
    QWidget window;
    QTabWidget tabs(&window);
    std::array<NoteEditor *, 3> editors { new NoteEditor, new NoteEditor, new NoteEditor };
    for (NoteEditor *editor : editors)
        tabs.addTab(editor, QString());
    SoapNoteEditors::Parts parts;
    parts.window = &window;
    parts.tabs = &tabs;
    parts.editors = editors;
    SoapNoteEditors noteEditors(parts);
    // A change before the window made its trackers: the new tracker is still
    // loading, so the change does not count yet, and nothing fails.
    editors[1]->InsertText(u"x"_s);
    QCOMPARE(noteEditors.tracker(1).Parent(), &window);
    QVERIFY(!noteEditors.tracker(1).Dirty());
    QCOMPARE(&noteEditors.tracker(1), &noteEditors.tracker(1));
}

QTEST_MAIN(TestSoapNoteEditors)
#include "tst_soapnoteeditors.moc"
