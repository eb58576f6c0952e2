// SPDX-License-Identifier: GPL-2.0-or-later
#include "noteeditorwindow.h"

#include "platform/spell/spellchecker.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

// With SPINOLOG_SCREENSHOT_DIR set, the test leaves pictures of the window
// and of the right-button menu there.
void saveScreenshot(QWidget &widget, const QString &name)
{
    // An unset variable reads as an empty string, so an ordinary run writes no files. A failing
    // QVERIFY here returns from this helper only; the test is marked as failed but its caller
    // carries on.
    const QString folder = qEnvironmentVariable("SPINOLOG_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(widget.grab().save(QDir(folder).filePath(name)));
}

} // namespace

class TestNoteEditorDemo : public QObject
{
    Q_OBJECT

private slots:
    void typingUnderlinesMisspellings();
};

void TestNoteEditorDemo::typingUnderlinesMisspellings()
{
    NoteEditorWindow window;
    SpellChecker checker(SpellChecker::defaultDictionary());
    for (NoteEditor *editor : window.editors)
        editor->setSpellChecker(&checker);
    // The word is added in lower case while the typed text has "Ostrander". The expected marks
    // leave the name out, so a session word must also cover its capitalised form.
    checker.addSessionWord(u"ostrander"_s);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.frameGeometry().width() <= 1366 && window.frameGeometry().height() <= 768);

    NoteEditor *note = window.editors[0];
    note->setFocus();
    QTest::keyClicks(
        note, u"Subjective: Ms. Ostrander reports nekc pain.\tWorse in the mornign."_s);
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, u"Objective: Cervical ROM reduced in rotation."_s);

    // The marks are read from the block layout's additional formats, which are separate from the
    // character formats stored in the document.
    const QList<QTextLayout::FormatRange> marks
        = note->document()->firstBlock().layout()->formats();
    QStringList marked;
    const QString firstLine = note->document()->firstBlock().text();
    for (const QTextLayout::FormatRange &range : marks)
        marked.append(firstLine.mid(range.start, range.length));
    QCOMPARE(marked, (QStringList { u"nekc"_s, u"mornign"_s }));
    QVERIFY(note->document()->lastBlock().layout()->formats().isEmpty());
    saveScreenshot(window, u"noteeditor.png"_s);

    // The found word is selected; moving one past its start drops the selection and puts the
    // cursor between "n" and "e", so the point lies inside the word.
    QTextCursor word = note->document()->find(u"nekc"_s);
    word.setPosition(word.selectionStart() + 1);
    const QPoint onWord = note->cursorRect(word).center();
    const std::unique_ptr<QMenu> menu = note->createContextMenu(onWord);
    QCOMPARE(menu->actions().value(0)->text(), u"neck"_s);
    // popup() returns at once, so the test can go on while the menu is open. cursorRect() is in
    // viewport coordinates, hence the mapping through the viewport.
    menu->popup(note->viewport()->mapToGlobal(onWord));
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    saveScreenshot(*menu, u"noteeditor-menu.png"_s);
    const QString folder = qEnvironmentVariable("SPINOLOG_SCREENSHOT_DIR");
    // Window 0 stands for the whole screen, so this picture must be taken before the menu closes
    // to show it over the window.
    if (!folder.isEmpty())
        QVERIFY(
            window.screen()->grabWindow(0).save(QDir(folder).filePath(u"noteeditor-screen.png"_s)));
    menu->close();
}

QTEST_MAIN(TestNoteEditorDemo)
#include "tst_noteeditordemo.moc"
