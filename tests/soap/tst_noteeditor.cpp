// SPDX-License-Identifier: GPL-2.0-or-later
#include "dropsimulation.h"

#include "soap/noteeditor.h"

#include "platform/richtext/notebytes.h"
#include "platform/spell/spellchecker.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// An editor holding the text, one paragraph per "\n".
std::unique_ptr<NoteEditor> editorWith(const QString &text)
{
    // QTextEdit leaves the caret at position 0 after setPlainText, so tests that need it elsewhere
    // move it themselves.
    auto editor = std::make_unique<NoteEditor>();
    editor->setPlainText(text);
    return editor;
}

// The two parts are joined by one blank: "Lumbar" and "flexion" read back as "Lumbar flexion" with
// the second word bold. The blank after \b merely ends the control word. The parts go in
// unescaped, so they must not contain braces or backslashes.
QByteArray boldRtf(const QByteArray &plain, const QByteArray &bold)
{
    return "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + plain + " {\\b " + bold
        + "}\\par}";
}

} // namespace

// The note editor: RTF in and out (and the stored-note bytes made from it),
// absolute positions with the caret rules the helpers rely on, formatting,
// files, merge fields, printing, commands, the change and drop events, and
// spelling.
class TestNoteEditor : public QObject
{
    Q_OBJECT

private slots:
    void contentRoundTripsThroughStoredBytes();
    void savedNoteIsTheOwnersAlone_data();
    void savedNoteIsTheOwnersAlone();
    void setContentEmptiesAndRaisesNoChange();
    void editsRaiseChanged();

    void selectRangeKeepsTheCaret_data();
    void selectRangeKeepsTheCaret();
    void selectionTextHasOnePositionPerCharacter();
    void insertTextGoesInAtTheCaretNotOverTheSelection();
    void deleteSelectionLeavesTheCaretAtItsStart();
    void caretAsLineAndColumn();

    void formattingAppliesToTheSelection();
    void tabStopsOnTheSelectedParagraphs();
    void tabStopKinds_data();
    void tabStopKinds();
    void filesRoundTrip();
    void mergeFieldsAreFilled();
    void printsToAPdf();
    void printDialogOffersNoPageNumbers_data();
    void printDialogOffersNoPageNumbers();

    void commands();
    void fittedViewWrapsAtTheWindow();
    void copyAndPasteCarryRtf();
    void dropRaisesItsEventsAroundTheInsertion();
    void readOnlyRefusesDrops();

    void spellingMarksAndSuggestions();
    void nextMisspellingWrapsAround();
};

void TestNoteEditor::contentRoundTripsThroughStoredBytes()
{
    NoteEditor editor;
    editor.SetContent(boldRtf("Cervical ROM", "reduced"));
    QTextCursor cursor = editor.textCursor();
    cursor.movePosition(QTextCursor::End);
    // Characters outside Windows-1252 must survive the stored form.
    cursor.insertText(u" \u03b1 \u2713 \U0001F642 caf\u00e9"_s);
    const QString text = editor.toPlainText();

    const QByteArray stored = NoteBytes::fromRtf(editor.GetContent());
    QCOMPARE(stored.back(), '\0');
    // The first zero byte is also the last byte, so the stored form has exactly one terminator and
    // none inside the text.
    QCOMPARE(stored.indexOf('\0'), stored.size() - 1);
    for (const char byte : stored.first(stored.size() - 1))
        QVERIFY2(uchar(byte) < 0x80, "stored RTF is plain ASCII; other characters are escaped");
    QVERIFY(stored.contains("\\u945?"));

    NoteEditor reread;
    reread.SetContent(NoteBytes::toRtf(stored));
    QCOMPARE(reread.toPlainText(), text);
    QTextCursor bold(reread.document());
    // A cursor reports the format of the character before it, hence the + 1. "reduced" begins at
    // 13, so position 14 gives the format of its first letter.
    bold.setPosition(text.indexOf(u"reduced"_s) + 1);
    QCOMPARE(bold.charFormat().fontWeight(), int(QFont::Bold));
    // The same document always gives the same bytes.
    QCOMPARE(reread.GetContent(), editor.GetContent());
}

void TestNoteEditor::setContentEmptiesAndRaisesNoChange()
{
    NoteEditor editor;
    // The spy watches from before the first load, so the count of 0 further down covers both loads
    // and the style set in between, which without a selection changes no text.
    QSignalSpy changed(&editor, &NoteEditor::changed);
    // The second argument becomes the document's title and does not appear in the text.
    editor.SetContent(boldRtf("Generated", "note"), u"Spinolog"_s);
    QCOMPARE(editor.toPlainText(), u"Generated note"_s);
    QCOMPARE(editor.document()->metaInformation(QTextDocument::DocumentTitle), u"Spinolog"_s);
    QVERIFY(!editor.document()->isUndoAvailable());
    QCOMPARE(editor.CaretPosition(), 0);
    // Emptied, the note keeps nothing of the text it had: neither its
    // formats for what is typed next, nor an undo step, nor the caret.
    editor.MoveCaret(NoteEditor::CaretToEnd);
    // Sets up what the emptying has to undo: a caret at the end and bold waiting for the next
    // typed character.
    editor.SetCharStyle(NoteEditor::StyleBold, true);
    editor.SetContent(QByteArrayView());
    QVERIFY(editor.toPlainText().isEmpty());
    QCOMPARE(editor.CaretPosition(), 0);
    QVERIFY(!editor.document()->isUndoAvailable());
    QVERIFY(editor.currentCharFormat().fontWeight() != QFont::Bold);
    QCOMPARE(changed.count(), 0);
    editor.InsertText(u"Seen"_s);
    // The first fragment of the first block is the word just inserted, so this reads the format it
    // really got, not the one the editor announces.
    QVERIFY(editor.document()->begin().begin().fragment().charFormat().fontWeight() != QFont::Bold);
    QCOMPARE(changed.count(), 1);
    changed.clear();
    editor.SetContent(QByteArrayView());
    // Plain text loads as it stands.
    editor.SetContent("Seen today");
    // The content did not start as RTF, so it was taken as plain text, again without raising a
    // change.
    QCOMPARE(editor.toPlainText(), u"Seen today"_s);
    QCOMPARE(changed.count(), 0);
}

void TestNoteEditor::editsRaiseChanged()
{
    NoteEditor editor;
    SpellChecker checker(SpellChecker::defaultDictionary());
    editor.setSpellChecker(&checker);
    editor.SetContent("Patient Ostrander seen");
    // The spy is made after the content is loaded, so it counts what happens from here on.
    QSignalSpy changed(&editor, &NoteEditor::changed);
    // Marking and unmarking words is no edit.
    checker.addSessionWord(u"ostrander"_s);
    // Adding and clearing the word changes whether "Ostrander" is marked as misspelt. If marking
    // counted as an edit, an untouched note would be reported as changed.
    checker.clearSessionWords();
    QCOMPARE(changed.count(), 0);

    editor.InsertText(u"x"_s);
    QCOMPARE(changed.count(), 1);
    editor.undo();
    // More than one, not exactly two, because an undo may raise the signal more than once.
    QVERIFY(changed.count() > 1);
    const int beforeFormatting = changed.count();
    editor.SelectRange(0, -1, editor.endPosition(), -1);
    // Formatting is part of the stored note, so it must raise a change although the text stays the
    // same.
    editor.SetCharStyle(NoteEditor::StyleBold, true);
    QVERIFY(changed.count() > beforeFormatting);
}

void TestNoteEditor::selectRangeKeepsTheCaret_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<QString>("selected");
    // The text is "Neck pain" (positions 0 to 9).
    QTest::newRow("caret at the range's end stays") << 5 << 2 << 5 << 5 << u"ck "_s;
    // Positions lie between characters: "Neck " takes up 0 to 5, so 5 to 8 is "pai". The caret is
    // already on one end of the range and is left there.
    QTest::newRow("caret at the range's start stays") << 5 << 5 << 8 << 5 << u"pai"_s;
    QTest::newRow("caret elsewhere goes to the end") << 0 << 5 << 8 << 8 << u"pai"_s;
    // The text ends at 9, so 40 is cut to 9 and the selection is "in".
    QTest::newRow("range past the end is cut short") << 9 << 7 << 40 << 9 << u"in"_s;
    // The caret goes to the second value given, here the smaller one, while the selected text is
    // the same as for 5 to 8.
    QTest::newRow("backwards range") << 0 << 8 << 5 << 5 << u"pai"_s;
}

void TestNoteEditor::selectRangeKeepsTheCaret()
{
    QFETCH(int, caret);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, caretAfter);
    QFETCH(QString, selected);
    const auto editor = editorWith(u"Neck pain"_s);
    editor->SetCaretPosition(caret);
    // With a column of -1 the value before it is an absolute position, not a line number.
    editor->SelectRange(from, -1, to, -1);
    QCOMPARE(editor->CaretPosition(), caretAfter);
    QCOMPARE(editor->GetSelectionText(), selected);
    // Four times -1 takes the selection away and leaves the caret where it was.
    editor->SelectRange(-1, -1, -1, -1);
    QVERIFY(editor->GetSelectionText().isEmpty());
    QCOMPARE(editor->CaretPosition(), caretAfter);
}

void TestNoteEditor::selectionTextHasOnePositionPerCharacter()
{
    NoteEditor editor;
    editor.setPlainText(u"One\nTwo"_s);
    QTextCursor cursor = editor.textCursor();
    cursor.movePosition(QTextCursor::End);
    // A line separator is a break inside a paragraph, unlike the "\n" above, which starts a new
    // one. Both have to come out as a single "\n", so that an offset in the selected text can be
    // used as a position in the document: 3 + 1 + 3 + 1 + 5 = 13.
    cursor.insertText(QString(QChar::LineSeparator) + u"Three"_s);
    editor.SelectRange(0, -1, editor.endPosition(), -1);
    const QString text = editor.GetSelectionText();
    QCOMPARE(text, u"One\nTwo\nThree"_s);
    QCOMPARE(text.size(), editor.endPosition());
}

void TestNoteEditor::insertTextGoesInAtTheCaretNotOverTheSelection()
{
    const auto editor = editorWith(u"end.Next"_s);
    editor->SetCaretPosition(4);
    // The caret is at 4, the end of this range, and so stays there. The two blanks go in at 4 and
    // leave it at 6, and the selected "nd." is not replaced.
    editor->SelectRange(1, -1, 4, -1);
    editor->InsertText(u"  "_s);
    QCOMPARE(editor->toPlainText(), u"end.  Next"_s);
    QCOMPARE(editor->CaretPosition(), 6);
    QVERIFY(editor->GetSelectionText().isEmpty());

    // The caret is at 6, on neither end of the range, so selecting moves it to 3. The "x"
    // therefore lands behind "end", which itself stays.
    editor->SelectRange(0, -1, 3, -1);
    editor->InsertRich("{\\rtf1\\ansi {\\i x}}");
    QCOMPARE(editor->toPlainText(), u"endx.  Next"_s);
}

void TestNoteEditor::deleteSelectionLeavesTheCaretAtItsStart()
{
    const auto editor = editorWith(u"Neck pain"_s);
    editor->SetCaretPosition(9);
    // The selection is " pain" with the caret at its far end, 9. Deleting has to bring the caret
    // back to 4, the new end of the text.
    editor->SelectRange(4, -1, 9, -1);
    editor->DeleteSelection();
    QCOMPARE(editor->toPlainText(), u"Neck"_s);
    QCOMPARE(editor->CaretPosition(), 4);
}

void TestNoteEditor::caretAsLineAndColumn()
{
    const auto editor = editorWith(u"Subjective\nNeck pain\nPlan"_s);
    editor->SetCaret(1, 4);
    QCOMPARE(editor->CaretPosition(), 15);
    QCOMPARE(editor->GetCaret(), (NoteEditor::Caret { 1, 4 }));
    // A column of -1 makes the line an absolute position.
    editor->SetCaret(22, -1);
    QCOMPARE(editor->GetCaret(), (NoteEditor::Caret { 2, 1 }));
    // Out-of-range values stop at the document's ends.
    editor->SetCaret(9, 0);
    QCOMPARE(editor->CaretPosition(), editor->endPosition());
    editor->SetCaret(1, 99);
    // "Neck pain" has 9 characters. A column past the end stops there and does not run on into the
    // next line.
    QCOMPARE(editor->GetCaret(), (NoteEditor::Caret { 1, 9 }));
    editor->MoveCaret(NoteEditor::CaretToStart);
    QCOMPARE(editor->CaretPosition(), 0);
    editor->MoveCaret(NoteEditor::CaretToEnd);
    QCOMPARE(editor->CaretPosition(), 25);
    QCOMPARE(editor->endPosition(), 25);
}

void TestNoteEditor::formattingAppliesToTheSelection()
{
    const auto editor = editorWith(u"Header text"_s);
    // Selects "Header". The three calls that follow work on the same selection, so formatting must
    // not drop it.
    editor->SelectRange(0, -1, 6, -1);
    editor->SetCharStyle(NoteEditor::StyleBold, true);
    editor->SetFontName(u"Tahoma"_s);
    editor->SetPointSize(9);
    QTextCursor inside(editor->document());
    inside.setPosition(3);
    QCOMPARE(inside.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(inside.charFormat().fontFamilies().toStringList(), QStringList { u"Tahoma"_s });
    QCOMPARE(inside.charFormat().fontPointSize(), 9.0);
    QTextCursor outside(editor->document());
    // Position 9 is inside "text", which was not selected and must keep its weight.
    outside.setPosition(9);
    QVERIFY(outside.charFormat().fontWeight() != QFont::Bold);

    // Without a selection the style is for what is typed next.
    editor->MoveCaret(NoteEditor::CaretToEnd);
    // The styles are flags and can be combined in one call.
    editor->SetCharStyle(NoteEditor::StyleItalic | NoteEditor::StyleUnderline, true);
    editor->InsertText(u"!"_s);
    QTextCursor typed(editor->document());
    // "Header text" has 11 characters, so the "!" lies between 11 and 12, and position 12 reads
    // its format.
    typed.setPosition(12);
    QVERIFY(typed.charFormat().fontItalic());
    QVERIFY(typed.charFormat().fontUnderline());

    // Changes the font the document falls back on, which is separate from the fonts set on pieces
    // of text above.
    editor->DefaultFont(u"Tahoma"_s, 10);
    QCOMPARE(editor->document()->defaultFont().pointSizeF(), 10.0);
}

void TestNoteEditor::tabStopsOnTheSelectedParagraphs()
{
    const auto editor = editorWith(u"one\ntwo\nthree"_s);
    editor->SetCaretPosition(4);
    editor->SelectRange(4, -1, 13, -1); // "two" and "three"
    // Stops are given in twips, 1440 to the inch, and kept at 96 to the inch: 2880 becomes 192 and
    // 1440 becomes 96. They are set out of order and one of them twice, yet have to end up sorted
    // and without duplicates.
    editor->SetTabStop(NoteEditor::TabLeft, 2880);
    editor->SetTabStop(NoteEditor::TabLeft, 1440);
    editor->SetTabStop(NoteEditor::TabLeft, 2880); // the same stop again
    const auto stops = [&editor](int block) {
        QList<qreal> positions;
        for (const QTextOption::Tab &tab :
            editor->document()->findBlockByNumber(block).blockFormat().tabPositions())
            positions.append(tab.position);
        return positions;
    };
    // The first paragraph lies outside the selection and gets no stops.
    QVERIFY(stops(0).isEmpty());
    QCOMPARE(stops(1), (QList<qreal> { 96, 192 }));
    QCOMPARE(stops(2), (QList<qreal> { 96, 192 }));
    // The stops are kept in the RTF.
    QVERIFY(editor->GetContent().contains("\\tx1440\\tx2880"));
    // Works on the selected paragraphs like SetTabStop, so the selection from above must still be
    // in place.
    editor->ClearTabStops();
    QVERIFY(stops(1).isEmpty());
    QVERIFY(stops(2).isEmpty());
}

void TestNoteEditor::tabStopKinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QChar>("delimiter");
    QTest::newRow("left") << int(NoteEditor::TabLeft) << int(QTextOption::LeftTab) << QChar();
    QTest::newRow("right") << int(NoteEditor::TabRight) << int(QTextOption::RightTab) << QChar();
    QTest::newRow("centre") << int(NoteEditor::TabCenter) << int(QTextOption::CenterTab) << QChar();
    // The decimal stop is the one kind that needs a delimiter, the character at which numbers are
    // lined up; the other rows expect a null character.
    QTest::newRow("decimal, on the point")
        << int(NoteEditor::TabDecimal) << int(QTextOption::DelimiterTab) << QChar(u'.');
}

void TestNoteEditor::tabStopKinds()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    QFETCH(QChar, delimiter);
    const auto editor = editorWith(u"one\ttwo"_s);
    // Nothing is selected, so the stops go to the paragraph with the caret. They are again given
    // in the wrong order.
    editor->SetTabStops(type, { 2880, 1440 });
    const QList<QTextOption::Tab> stops = editor->document()->begin().blockFormat().tabPositions();
    QCOMPARE(stops.size(), 2);
    for (int i = 0; i < stops.size(); ++i) {
        QCOMPARE(stops.at(i).position, 96.0 * (i + 1)); // in order, 1440 twips an inch
        QCOMPARE(int(stops.at(i).type), kind);
        QCOMPARE(stops.at(i).delimiter, delimiter);
    }
}

void TestNoteEditor::filesRoundTrip()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"note.rtf"_s);
    NoteEditor editor;
    editor.SetContent(boldRtf("Lumbar", "flexion"));
    QVERIFY(editor.SaveToFile(file));
    NoteEditor loaded;
    // Watches from before the load: reading a file into the editor is no edit, just as with
    // SetContent.
    QSignalSpy changed(&loaded, &NoteEditor::changed);
    QVERIFY(loaded.LoadFile(file));
    QCOMPARE(loaded.toPlainText(), u"Lumbar flexion"_s);
    QCOMPARE(changed.count(), 0);
    // A missing file leaves the document as it was.
    QVERIFY(!loaded.LoadFile(dir.filePath(u"missing.rtf"_s)));
    QCOMPARE(loaded.toPlainText(), u"Lumbar flexion"_s);
    // Saving does not create missing folders; it reports failure.
    QVERIFY(!loaded.SaveToFile(dir.filePath(u"no/such/folder/x.rtf"_s)));
}

void TestNoteEditor::savedNoteIsTheOwnersAlone_data()
{
    QTest::addColumn<bool>("existed");
    QTest::newRow("a new file") << false;
    QTest::newRow("a file others could read") << true;
}

void TestNoteEditor::savedNoteIsTheOwnersAlone()
{
    QFETCH(bool, existed);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"note.rtf"_s);
    if (existed) {
        // The file object lives in this block alone, so it is closed before the editor writes to
        // the same path.
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther);
    }
    NoteEditor editor;
    editor.SetContent(boldRtf("Lumbar", "flexion"));
    QVERIFY(editor.SaveToFile(file));
    // Compares the rights of the group and of others and leaves the owner's out. None may remain,
    // even where the file existed before and could be read by others.
    QCOMPARE(QFile::permissions(file)
            & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                | QFileDevice::WriteOther),
        QFileDevice::Permissions());
}

void TestNoteEditor::mergeFieldsAreFilled()
{
    const auto editor = editorWith(
        u"Patient: \u00abFull Name\u00bb (\u00abChart\u00bb)\n\u00abFull Name\u00bb, \u00abCity\u00bb \u00abUnknown\u00bb"_s);
    // Names and values are matched by their place between the bars. The fourth value has no name
    // and is ignored, and «Unknown» has no value and stays as it is. A field that occurs twice,
    // like «Full Name», is filled in both places.
    editor->FillMergeFields(
        u"Chart|Full Name|City"_s, u"2024-00001|Lydia R. Ostrander|Brookhaven|x"_s);
    QCOMPARE(editor->toPlainText(),
        u"Patient: Lydia R. Ostrander (2024-00001)\nLydia R. Ostrander, Brookhaven \u00abUnknown\u00bb"_s);
    // A value that looks like a field is not filled again.
    const auto again = editorWith(u"\u00abA\u00bb \u00abB\u00bb"_s);
    again->FillMergeFields(
        QStringList { u"A"_s, u"B"_s }, QStringList { u"\u00abB\u00bb"_s, u"b"_s });
    // «A» was replaced by the text «B», and only the «B» of the original text became "b".
    // Replacing one name after another over the whole text would have given "b b".
    QCOMPARE(again->toPlainText(), u"\u00abB\u00bb b"_s);
}

void TestNoteEditor::printsToAPdf()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"note.pdf"_s);
    const auto editor = editorWith(u"Subjective: neck pain.\nPlan: return in one week."_s);
    {
        // The writer finishes the file when it is destroyed, so it gets a block of its own that
        // ends before the file is read.
        QPdfWriter pdf(file);
        editor->printTo(&pdf);
    }
    QFile printed(file);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    QVERIFY(printed.read(5).startsWith("%PDF"));
    QVERIFY(printed.size() > 500);
}

void TestNoteEditor::commands()
{
    const auto editor = editorWith(u"Neck"_s);
    // The caret starts at 0, so without this the text would go in before "Neck".
    editor->MoveCaret(NoteEditor::CaretToEnd);
    editor->InsertText(u" pain"_s);
    editor->RunCommand(NoteEditor::CommandUndo);
    QCOMPARE(editor->toPlainText(), u"Neck"_s);
    editor->RunCommand(NoteEditor::CommandRedo);
    QCOMPARE(editor->toPlainText(), u"Neck pain"_s);

    editor->SelectRange(4, -1, 9, -1);
    editor->RunCommand(NoteEditor::CommandCut);
    QCOMPARE(editor->toPlainText(), u"Neck"_s);
    QCOMPARE(QGuiApplication::clipboard()->text(), u" pain"_s);
    // After the cut the caret is behind "Neck"; moved to the start, it makes the paste give "
    // painNeck".
    editor->MoveCaret(NoteEditor::CaretToStart);
    editor->RunCommand(NoteEditor::CommandPaste);
    QCOMPARE(editor->toPlainText(), u" painNeck"_s);
    editor->SelectRange(0, -1, 5, -1);
    editor->RunCommand(NoteEditor::CommandCopy);
    QCOMPARE(QGuiApplication::clipboard()->text(), u" pain"_s);

    // Commands this editor has no use for do nothing.
    for (const int command : { 744, 676, 776, 0 })
        editor->RunCommand(command);
    QCOMPARE(editor->toPlainText(), u" painNeck"_s);
    // Undo is an action, not a state, so it is not reported as checked, unlike the fitted view.
    QVERIFY(!editor->IsCommandChecked(NoteEditor::CommandUndo));
}

void TestNoteEditor::fittedViewWrapsAtTheWindow()
{
    NoteEditor editor;
    QVERIFY(editor.isFittedView());
    QVERIFY(editor.IsCommandChecked(NoteEditor::CommandFittedView));
    QCOMPARE(editor.lineWrapMode(), QTextEdit::WidgetWidth);
    // The same command switches the view both ways.
    editor.RunCommand(NoteEditor::CommandFittedView);
    QVERIFY(!editor.IsCommandChecked(NoteEditor::CommandFittedView));
    QCOMPARE(editor.lineWrapMode(), QTextEdit::FixedPixelWidth);
    // Outside the fitted view the lines break at a fixed 6.5 inches, whatever the window's width:
    // 624 pixels on a screen of 96 dots per inch.
    QCOMPARE(editor.lineWrapColumnOrWidth(), qRound(6.5 * editor.logicalDpiX()));
    editor.RunCommand(NoteEditor::CommandFittedView);
    QCOMPARE(editor.lineWrapMode(), QTextEdit::WidgetWidth);
}

void TestNoteEditor::copyAndPasteCarryRtf()
{
    NoteEditor source;
    source.SetContent(boldRtf("Gait", "antalgic"));
    // "Gait " takes up 0 to 5, so this selects just the bold word "antalgic", 5 to 13.
    source.SelectRange(5, -1, 13, -1);
    source.copy();
    // The clipboard owns this object and may delete it when its content changes, so it is read
    // before anything else is copied.
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied->hasFormat(u"text/rtf"_s));
    QVERIFY(copied->data(u"text/rtf"_s).contains("\\b"));

    NoteEditor target;
    target.paste();
    QCOMPARE(target.toPlainText(), u"antalgic"_s);
    // Reads the format inside the pasted word: bold has to arrive along with the text, which a
    // plain text paste would lose.
    QTextCursor inside(target.document());
    inside.setPosition(3);
    QCOMPARE(inside.charFormat().fontWeight(), int(QFont::Bold));
}

void TestNoteEditor::dropRaisesItsEventsAroundTheInsertion()
{
    NoteEditor editor;
    editor.resize(400, 200);
    editor.setPlainText(u"Neck pain"_s);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QStringList order;
    int caretAtStart = -1;
    int caretAtEnd = -1;
    // The handler itself inserts text while the drop is under way, so the test also covers a
    // listener that edits the note before the dropped text goes in.
    connect(&editor, &NoteEditor::dropStarting, &editor, [&] {
        order.append(u"starting"_s);
        caretAtStart = editor.CaretPosition();
        editor.InsertText(u"_"_s); // as leading blanks would go in
    });
    connect(&editor, &NoteEditor::dropInserted, &editor, [&] {
        order.append(u"inserted"_s);
        caretAtEnd = editor.CaretPosition();
    });
    connect(&editor, &NoteEditor::caretEngaged, &editor, [&] { order.append(u"engaged"_s); });
    QSignalSpy changed(&editor, &NoteEditor::changed);

    QMimeData data;
    data.setText(u"severe"_s);
    // The found cursor stands at the end of "pain". A drop 40 pixels to the right of it is beyond
    // the text and lands at the end of the line, position 9.
    const QPoint behindLastWord = editor.cursorRect(editor.document()->find(u"pain"_s)).center();
    QVERIFY(simulateDrop(
        editor.viewport(), QPointF(behindLastWord.x() + 40, behindLastWord.y()), data));

    QCOMPARE(order, (QStringList { u"starting"_s, u"inserted"_s, u"engaged"_s }));
    // The caret is already at the place of the drop when dropStarting is raised, so a listener can
    // look at the text around it.
    QCOMPARE(caretAtStart, 9);
    QCOMPARE(editor.toPlainText(), u"Neck pain_severe"_s);
    // 9 for the old text, 1 for the underscore and 6 for "severe": at dropInserted the caret
    // stands behind the dropped text.
    QCOMPARE(caretAtEnd, 16);
    QVERIFY(changed.count() > 0);
    // The whole drop is one step to undo.
    editor.undo();
    // One undo also removes the underscore, so what a listener inserts belongs to the same step as
    // the drop.
    QCOMPARE(editor.toPlainText(), u"Neck pain"_s);

    // A paste is no drop.
    order.clear();
    QGuiApplication::clipboard()->setText(u"x"_s);
    editor.paste();
    QVERIFY(order.isEmpty());
}

void TestNoteEditor::readOnlyRefusesDrops()
{
    NoteEditor editor;
    editor.setPlainText(u"Stored note"_s);
    editor.SetReadOnly(true);
    QSignalSpy starting(&editor, &NoteEditor::dropStarting);
    QMimeData data;
    data.setText(u"phrase"_s);
    // The drop is refused as such. dropStarting must not be raised either, since a listener could
    // otherwise insert text into a read-only note.
    QVERIFY(!simulateDrop(editor.viewport(), QPointF(5, 5), data));
    QCOMPARE(editor.toPlainText(), u"Stored note"_s);
    QCOMPARE(starting.count(), 0);
}

void TestNoteEditor::spellingMarksAndSuggestions()
{
    // Declared before the editor, which keeps a pointer to it, and therefore destroyed after it.
    SpellChecker checker(SpellChecker::defaultDictionary());
    NoteEditor editor;
    editor.resize(500, 200);
    editor.setPlainText(u"The pateint is well"_s);
    editor.setSpellChecker(&checker);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The marks lie in the layout and not in the formats of the text, so they do not become part
    // of the note that GetContent returns.
    const QList<QTextLayout::FormatRange> marks
        = editor.document()->firstBlock().layout()->formats();
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.first().start, 4);

    QTextCursor word = editor.document()->find(u"pateint"_s);
    // Moves the cursor from the end of the word to a place inside it, 4 + 2 = 6, so that the point
    // taken from it falls on the word and not on its edge.
    word.setPosition(word.selectionStart() + 2);
    const QPoint onWord = editor.cursorRect(word).center();
    std::unique_ptr<QMenu> menu = editor.createContextMenu(onWord);
    // Suggestions stand above the ordinary commands, the first of them at the top.
    QAction *first = menu->actions().value(0);
    QVERIFY(first);
    QCOMPARE(first->text(), u"patient"_s);
    first->trigger();
    QCOMPARE(editor.toPlainText(), u"The patient is well"_s);
    QVERIFY(editor.document()->firstBlock().layout()->formats().isEmpty());
    editor.undo();
    // The misspelling is back in the same place, so the point found earlier still falls on it for
    // the next menu.
    QCOMPARE(editor.toPlainText(), u"The pateint is well"_s);

    // "Ignore All" accepts the word for the session.
    menu = editor.createContextMenu(onWord);
    QAction *ignore = nullptr;
    // Looked up by its text, since its place depends on how many suggestions come before it.
    for (QAction *action : menu->actions()) {
        if (action->text() == u"Ignore All"_s)
            ignore = action;
    }
    QVERIFY(ignore);
    ignore->trigger();
    // The word is accepted by the checker itself, so other editors that share the checker accept
    // it too.
    QVERIFY(checker.isCorrect(u"pateint"_s));
    QVERIFY(editor.document()->firstBlock().layout()->formats().isEmpty());

    // On a correct word, or in a read-only note, only the editing commands.
    const QStringList standard = [&editor] {
        QStringList texts;
        // The caller owns the menu that createStandardContextMenu returns, so it is held in a
        // unique_ptr.
        const std::unique_ptr<QMenu> plain(editor.createStandardContextMenu());
        for (const QAction *action : plain->actions())
            texts.append(action->text());
        return texts;
    }();
    const auto texts = [](const QMenu &m) {
        QStringList list;
        for (const QAction *action : m.actions())
            list.append(action->text());
        return list;
    };
    // The word was accepted above, so the menu has neither suggestions nor "Ignore All".
    QCOMPARE(texts(*editor.createContextMenu(onWord)), standard);
    // Makes the word a misspelling again, so that being read-only is the one reason left for not
    // offering suggestions.
    checker.clearSessionWords();
    editor.SetReadOnly(true);
    // Compared with a new standard menu and not with the list from above, because Qt builds a
    // shorter one for a read-only editor.
    QCOMPARE(texts(*editor.createContextMenu(onWord)).size(),
        texts(*std::unique_ptr<QMenu>(editor.createStandardContextMenu())).size());
}

void TestNoteEditor::nextMisspellingWrapsAround()
{
    SpellChecker checker(SpellChecker::defaultDictionary());
    const auto editor = editorWith(u"Teh neck.\nGood ROM, pian on flexion."_s);
    QVERIFY(!editor->selectNextMisspelling()); // no checker, nothing to find
    editor->setSpellChecker(&checker);
    QSignalSpy complete(editor.get(), &NoteEditor::spellingComplete);
    // Position 5 is inside "neck", behind "Teh". The search therefore finds "pian" first, goes
    // round to "Teh" at the start, and then comes to "pian" again.
    editor->SetCaretPosition(5);
    QVERIFY(editor->selectNextMisspelling());
    QCOMPARE(editor->GetSelectionText(), u"pian"_s);
    QVERIFY(editor->selectNextMisspelling());
    QCOMPARE(editor->GetSelectionText(), u"Teh"_s);
    QVERIFY(editor->selectNextMisspelling());
    QCOMPARE(editor->GetSelectionText(), u"pian"_s);

    const auto clean = editorWith(u"All well.\nROM full."_s);
    clean->setSpellChecker(&checker);
    clean->SetCaretPosition(4);
    // The search starts in the middle, so it has to go through the whole text, including the part
    // before the caret, before it can say that nothing is wrong.
    QVERIFY(!clean->selectNextMisspelling());
    clean->RunCommand(NoteEditor::CommandCheckSpelling);
    // Made after the first check has run, so the count of 1 belongs to the second run alone.
    QSignalSpy cleanComplete(clean.get(), &NoteEditor::spellingComplete);
    clean->RunCommand(NoteEditor::CommandCheckSpelling);
    QCOMPARE(cleanComplete.count(), 1);
    // The first editor's searches found a word each time, so it had no reason to report that the
    // spelling is complete.
    QCOMPARE(complete.count(), 0);
}

void TestNoteEditor::printDialogOffersNoPageNumbers_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("nothing selected") << false;
    QTest::newRow("a selection: offered and chosen") << true;
}

void TestNoteEditor::printDialogOffersNoPageNumbers()
{
    QFETCH(bool, selected);
    auto editor = editorWith(u"Cervical range of motion improved."_s);
    if (selected)
        editor->SelectRange(0, 0, 0, 8);
    bool shown = false;
    // Starts as true, the opposite of what is expected. The range below already has the value
    // expected without a selection, so it is the check of shown that proves the dialog was read.
    bool pageNumbers = true;
    bool selection = false;
    QPrinter::PrintRange range = QPrinter::AllPages;
    // The real dialog, read and cancelled as soon as it shows.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        // Without a print dialog shown stays false, and the check after the call fails.
        if (!dialog)
            return;
        shown = true;
        pageNumbers = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
        selection = dialog->testOption(QAbstractPrintDialog::PrintSelection);
        // Read from the dialog's printer: with a selection the range must already be set to it,
        // not merely be on offer.
        range = dialog->printer()->printRange();
        dialog->reject();
    });
    // The call blocks until the dialog closes, so the timer has to be started beforehand; it fires
    // in the dialog's own event loop. The rejected dialog makes the call return false.
    QVERIFY(!editor->PrintDocument(true));
    QVERIFY(shown);
    QVERIFY(!pageNumbers);
    QCOMPARE(selection, selected);
    QCOMPARE(range, selected ? QPrinter::Selection : QPrinter::AllPages);
}

QTEST_MAIN(TestNoteEditor)
#include "tst_noteeditor.moc"
