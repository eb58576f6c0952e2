// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/spell/spellchecker.h"
#include "soap/noteeditor.h"
#include "soap/richtexthelpers.h"
#include "soap/setupnoteeditor.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;

// The helpers every user of a note editor calls: select all, empty, read,
// blank test, trimming, the standard tab stops and the fitted-view toggle.
class TestRichTextHelpers : public QObject
{
    Q_OBJECT

private slots:
    void selectAllLeavesTheCaretAtTheEnd();
    void clearTextEmptiesAndReadsEmpty();
    void isBlank_data();
    void isBlank();
    void trimTrailingSpace_data();
    void trimTrailingSpace();
    void standardTabStops_data();
    void standardTabStops();
    void loadedNoteIsMarkedOnceIn();
    void longNoteShowsBeforeItIsLaidOutAndMarked();
    void syncToggle();
    void setupNoteEditor();
};

void TestRichTextHelpers::selectAllLeavesTheCaretAtTheEnd()
{
    NoteEditor editor;
    editor.setPlainText(u"Subjective\nObjective"_s);
    editor.SetCaretPosition(3);
    TerSelectAll(editor);
    QCOMPARE(editor.GetSelectionText(), u"Subjective\nObjective"_s);
    QCOMPARE(editor.CaretPosition(), 20);
}

void TestRichTextHelpers::clearTextEmptiesAndReadsEmpty()
{
    NoteEditor editor;
    editor.setPlainText(u"Old note"_s);
    QVERIFY(TerGetText(editor).startsWith("{\\rtf1"));
    TerClearText(editor);
    QVERIFY(editor.toPlainText().isEmpty());
    QCOMPARE(editor.document()->metaInformation(QTextDocument::DocumentTitle), u"Spinolog"_s);
    QVERIFY(!editor.document()->isUndoAvailable());
    // An empty document still reads as a (short) RTF text.
    QVERIFY(TerGetText(editor).startsWith("{\\rtf1"));
}

void TestRichTextHelpers::isBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("blanks only") << u"    "_s << true;
    QTest::newRow("a line break only") << u"\n"_s << false;
    QTest::newRow("a tab only") << u"\t"_s << false;
    QTest::newRow("blanks before a line break") << u"  \n"_s << false;
    QTest::newRow("text") << u"Seen."_s << false;
    QTest::newRow("text after blanks") << u"   x"_s << false;
}

void TestRichTextHelpers::isBlank()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    NoteEditor editor;
    editor.setPlainText(text);
    editor.SetCaretPosition(0);
    QCOMPARE(TerIsBlank(editor), blank);
    QCOMPARE(editor.CaretPosition(), editor.endPosition());
    QVERIFY(editor.GetSelectionText().isEmpty());
    QCOMPARE(editor.toPlainText(), text);
}

void TestRichTextHelpers::trimTrailingSpace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<bool>("removed");
    QTest::newRow("blank, tab and line end") << u"Plan: ice \t\n"_s << u"Plan: ice"_s << true;
    QTest::newRow("several empty paragraphs") << u"Plan\n\n\n"_s << u"Plan"_s << true;
    QTest::newRow("form feed and vertical tab") << u"Plan\f\v"_s << u"Plan"_s << true;
    QTest::newRow("nothing to trim") << u"Plan: ice"_s << u"Plan: ice"_s << false;
    QTest::newRow("leading blanks stay") << u"  Plan  "_s << u"  Plan"_s << true;
    QTest::newRow("empty") << QString() << QString() << false;
    QTest::newRow("white space only") << u" \n\t"_s << QString() << true;
}

void TestRichTextHelpers::trimTrailingSpace()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QFETCH(bool, removed);
    NoteEditor editor;
    editor.setPlainText(text);
    QCOMPARE(TerTrimTrailingSpace(editor), removed);
    QCOMPARE(editor.toPlainText(), trimmed);
    QCOMPARE(editor.CaretPosition(), editor.endPosition());
    QVERIFY(editor.GetSelectionText().isEmpty());
}

void TestRichTextHelpers::standardTabStops_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty document") << QString();
    QTest::newRow("three paragraphs") << u"one\ntwo\nthree"_s;
}

void TestRichTextHelpers::standardTabStops()
{
    QFETCH(QString, text);
    NoteEditor editor;
    editor.setPlainText(text);
    // Stops already there are replaced.
    QTextBlockFormat old;
    old.setTabPositions({ QTextOption::Tab(50, QTextOption::RightTab) });
    QTextCursor(editor.document()).setBlockFormat(old);

    TerSetTabStops(editor);
    const QList<qreal> inches = { 2, 2.5, 3.5, 4, 4.5, 5 };
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        const QList<QTextOption::Tab> stops = block.blockFormat().tabPositions();
        QCOMPARE(stops.size(), inches.size());
        for (qsizetype i = 0; i < stops.size(); ++i) {
            QCOMPARE(stops.at(i).position, inches.at(i) * 96);
            QCOMPARE(stops.at(i).type, QTextOption::LeftTab);
        }
    }
    QVERIFY(editor.GetSelectionText().isEmpty());
}

void TestRichTextHelpers::loadedNoteIsMarkedOnceIn()
{
    // A shown note has the standard stops, and its misspelt words are
    // marked although marking waited for the end of the load.
    SpellChecker checker(SpellChecker::defaultDictionary());
    NoteEditor editor;
    editor.setSpellChecker(&checker);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    TerLoadNote(editor, "{\\rtf1 Neck pain.\\par The pateint is well.\\par}", u"Spinolog"_s);
    QVERIFY2(editor.toPlainText().startsWith(u"Neck pain.\nThe pateint is well."_s),
        qPrintable(editor.toPlainText()));
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
        QCOMPARE(block.blockFormat().tabPositions().size(), 6);
    const QTextLayout *second = editor.document()->findBlockByNumber(1).layout();
    QTRY_COMPARE(second->formats().size(), 1);
    QCOMPARE(second->formats().first().start, 4);
    QVERIFY(editor.document()->firstBlock().layout()->formats().isEmpty());
    // The pause ends with the load: what is typed next is marked at once.
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    end.insertText(u" Mroe"_s);
    QVERIFY(!editor.document()->lastBlock().layout()->formats().isEmpty());
}

void TestRichTextHelpers::longNoteShowsBeforeItIsLaidOutAndMarked()
{
    // Twenty pages: the shown part is laid out and marked at once, with the
    // standard stops set on every paragraph before any of it was laid out;
    // the rest is laid out when idle, and marked when it is scrolled to.
    QByteArray rtf = "{\\rtf1\\ansi ";
    const int paragraphs = 1200;
    for (int i = 0; i < paragraphs; ++i)
        rtf += "Visit " + QByteArray::number(i) + ": the pateint reports low back pain.\\par ";
    rtf += '}';
    SpellChecker checker(SpellChecker::defaultDictionary());
    NoteEditor editor;
    editor.setSpellChecker(&checker);
    editor.resize(600, 400);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QSignalSpy changed(&editor, &NoteEditor::changed);

    TerLoadNote(editor, rtf, u"Spinolog"_s);
    QTextDocument *document = editor.document();
    QVERIFY(document->blockCount() >= paragraphs);
    const QTextBlock last = document->findBlockByNumber(paragraphs - 1);
    QVERIFY(document->firstBlock().layout()->lineCount() > 0);
    QCOMPARE(last.layout()->lineCount(), 0);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        QCOMPARE(block.blockFormat().tabPositions().size(), 6);
    QVERIFY(!document->isUndoAvailable());
    QCOMPARE(editor.textCursor().position(), 0);
    QVERIFY(!editor.textCursor().hasSelection());

    const QTextLayout *first = document->firstBlock().layout();
    QTRY_VERIFY(!first->formats().isEmpty());
    QCOMPARE(first->formats().first().start, int(qstrlen("Visit 0: the ")));
    QTest::qWait(50);
    QVERIFY(last.layout()->formats().isEmpty());

    QTRY_VERIFY(last.layout()->lineCount() > 0);
    editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum());
    QTRY_VERIFY(!last.layout()->formats().isEmpty());
    QCOMPARE(last.layout()->formats().first().start, int(qstrlen("Visit 1199: the ")));
    QVERIFY(last.layout()->lineCount() > 0);
    // A paragraph in between that was never shown is not marked.
    QVERIFY(document->findBlockByNumber(paragraphs / 2).layout()->formats().isEmpty());
    QCOMPARE(changed.count(), 0);
}

void TestRichTextHelpers::syncToggle()
{
    NoteEditor editor;
    TerSyncToggle(editor, true);
    QVERIFY(editor.isFittedView());
    TerSyncToggle(editor, false);
    QVERIFY(!editor.isFittedView());
    TerSyncToggle(editor, false);
    QVERIFY(!editor.isFittedView());
    TerSyncToggle(editor, true);
    QVERIFY(editor.isFittedView());
}

void TestRichTextHelpers::setupNoteEditor()
{
    NoteEditor editor;
    editor.setTabChangesFocus(true);
    editor.setPlainText(u"left over"_s);
    SetupNoteEditor(editor);
    QVERIFY(!editor.tabChangesFocus());
    QCOMPARE(editor.document()->defaultFont().family(), u"Tahoma"_s);
    QCOMPARE(editor.document()->defaultFont().pointSizeF(), 10.0);
    QVERIFY(editor.toPlainText().isEmpty());
    QVERIFY(!editor.document()->isUndoAvailable());
}

QTEST_MAIN(TestRichTextHelpers)
#include "tst_richtexthelpers.moc"
