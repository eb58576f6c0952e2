// SPDX-License-Identifier: GPL-2.0-or-later
#include "dropsimulation.h"

#include "soap/droppunctuation.h"
#include "soap/noteeditor.h"
#include "soap/soapservices.h"

#include "controls/textentryservices.h"
#include "core/coresession.h"

#include <QApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

// Drops the text onto the widget's viewport at the point of a text position.
template<typename Edit> void dropAt(Edit &edit, int position, const QString &text)
{
    QTextCursor at(edit.document());
    at.setPosition(position);
    QMimeData data;
    data.setText(text);
    // cursorRect() is in viewport coordinates, which is what an event sent to the viewport needs.
    simulateDrop(edit.viewport(), QPointF(edit.cursorRect(at).center()), data);
}

// A note editor whose drops get the note's spacing, as the SOAP note
// window's editors do.
class PunctuatingEditor : public NoteEditor
{
public:
    // Ties the two halves of a drop together. Before the insertion, TocLeadingPunctuation returns
    // a position, which is kept; after it, TocDropPunctuation gets that position to work from. The
    // fixed size gives the text room, so that points map back to the intended positions.
    PunctuatingEditor()
    {
        resize(600, 300);
        connect(this, &NoteEditor::dropStarting, this,
            [this] { m_dropStart = TocLeadingPunctuation(*this); });
        connect(this, &NoteEditor::dropInserted, this,
            [this] { TocDropPunctuation(*this, m_dropStart); });
    }

private:
    // Carries the start position from dropStarting to dropInserted, and is set anew by each drop.
    int m_dropStart = 0;
};

} // namespace

// The spacing around dropped text: the rules for text boxes and for note
// editors on their own, and drops into both.
class TestDropPunctuation : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test does not run a slot ending in _data as a test; it calls it to fill the rows for the
    // slot of the same name without the suffix. Rename both together or the test loses its data.
    void textBoxPrefix_data();
    void textBoxPrefix();
    void textBoxSuffix_data();
    void textBoxSuffix();
    void dropOntoATextBox_data();
    void dropOntoATextBox();
    void textBoxDropWithoutText();
    void registeredForTheTextBoxes();

    void editorLeadingBlanks_data();
    void editorLeadingBlanks();
    void editorTrailingBlanks_data();
    void editorTrailingBlanks();
    void whiteSpaceAtTheEnds_data();
    void whiteSpaceAtTheEnds();

    void dropIntoAnEditor_data();
    void dropIntoAnEditor();
    void droppedRichTextKeepsItsFormatWhenClean();
    void trailingPunctuationAtAPosition();

private:
    // The services and hooks registered here end with it.
    CoreSession m_core;
};

// The prefix is what must be added, not the total spacing. A period or colon wants two blanks
// after it, so "pain." gets two, "pain. " gets one more and "pain.  " gets none. A word or comma
// wants one, and a line start none.
void TestDropPunctuation::textBoxPrefix_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("at the start") << QString() << QString();
    QTest::newRow("after a word") << u"Neck"_s << u" "_s;
    QTest::newRow("after one letter") << u"A"_s << u" "_s;
    QTest::newRow("after a colon") << u"Plan:"_s << u"  "_s;
    QTest::newRow("after a period") << u"pain."_s << u"  "_s;
    // The closing quote does not hide the period before it: this still counts as the end of a
    // sentence.
    QTest::newRow("after a quoted sentence") << u"said.\""_s << u"  "_s;
    QTest::newRow("after a colon and a blank") << u"Plan: "_s << u" "_s;
    QTest::newRow("after a period and a blank") << u"pain. "_s << u" "_s;
    QTest::newRow("after two blanks") << u"pain.  "_s << QString();
    QTest::newRow("after a blank") << u"neck "_s << QString();
    QTest::newRow("at a line start") << u"Plan:\n"_s << QString();
    QTest::newRow("after a comma") << u"neck,"_s << u" "_s;
}

void TestDropPunctuation::textBoxPrefix()
{
    // QFETCH finds the column by this variable's name and type, so both must match the addColumn
    // calls above.
    QFETCH(QString, before);
    QFETCH(QString, prefix);
    QCOMPARE(droppedTextPrefix(before), prefix);
}

// The suffix depends on how the dropped text ends and on what follows it. A period or colon at its
// end asks for two blanks before a word, a plain phrase for one, and nothing is added at the end
// of the text.
void TestDropPunctuation::textBoxSuffix_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("at the end") << u"Worse."_s << QString() << QString();
    QTest::newRow("sentence before two blanks") << u"Worse."_s << u"  Better"_s << QString();
    // A single blank that ends the text is made up to two, so only one is added.
    QTest::newRow("sentence before a lone last blank") << u"Worse."_s << u" "_s << u" "_s;
    // With a word behind the blank, two blanks are added to the one already there, giving three in
    // all. The note editors differ: they add one in this case.
    QTest::newRow("sentence before a blank and a word") << u"Worse."_s << u" Better"_s << u"  "_s;
    QTest::newRow("sentence before a word") << u"Worse."_s << u"Better"_s << u"  "_s;
    QTest::newRow("heading before a word") << u"Plan:"_s << u"Ice"_s << u"  "_s;
    QTest::newRow("phrase before a blank") << u"severe"_s << u" pain"_s << QString();
    QTest::newRow("phrase before a word") << u"severe"_s << u"pain"_s << u" "_s;
    // Text boxes put a blank before the comma as well, unlike the note editors' rule further down.
    QTest::newRow("phrase before a comma") << u"severe"_s << u", pain"_s << u" "_s;
}

void TestDropPunctuation::textBoxSuffix()
{
    QFETCH(QString, dropped);
    QFETCH(QString, after);
    QFETCH(QString, suffix);
    QCOMPARE(droppedTextSuffix(dropped, after), suffix);
}

// Each row combines both rules in one drop, giving the text, the position of the drop and the
// whole text expected afterwards.
void TestDropPunctuation::dropOntoATextBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("expected");
    QTest::newRow("right after a word") << u"Neck"_s << 4 << u"pain"_s << u"Neck pain"_s;
    QTest::newRow("right after a colon") << u"Plan:"_s << 5 << u"ice"_s << u"Plan:  ice"_s;
    QTest::newRow("right after a blank") << u"Neck "_s << 5 << u"pain"_s << u"Neck pain"_s;
    QTest::newRow("at position 0") << u"pain"_s << 0 << u"Neck"_s << u"Neck pain"_s;
    // The dropped phrase loses its own blanks first, so the single blank in the result comes from
    // the prefix rule and none trails at the end.
    QTest::newRow("blanks of the phrase trimmed")
        << u"Neck"_s << 4 << u"  pain  "_s << u"Neck pain"_s;
    // Position 7 lies behind the two blanks after "Pain.", so no prefix is added. "Worse." ends a
    // sentence before a word and brings two blanks of its own.
    QTest::newRow("sentence between sentences")
        << u"Pain.  Better."_s << 7 << u"Worse."_s << u"Pain.  Worse.  Better."_s;
    // One blank goes in front of "Worse." and two behind it, and the blank already before "Better"
    // stays, hence three there.
    QTest::newRow("sentence before a blank and a word")
        << u"Pain Better"_s << 4 << u"Worse."_s << u"Pain Worse.   Better"_s;
    QTest::newRow("at a line start") << u"Plan:\nrest"_s << 6 << u"Ice"_s << u"Plan:\nIce rest"_s;
}

void TestDropPunctuation::dropOntoATextBox()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, dropped);
    QFETCH(QString, expected);
    QPlainTextEdit box;
    box.resize(400, 200);
    box.setPlainText(text);
    QTextCursor at(box.document());
    at.setPosition(position);
    QMimeData data;
    data.setText(dropped);
    // The event is handed straight to InsertDroppedText and not sent through the application, so
    // this tests the function alone. It has to find the text position from the point in the event.
    const QDropEvent drop(QPointF(box.cursorRect(at).center()), Qt::CopyAction, &data,
        Qt::LeftButton, Qt::NoModifier);
    QVERIFY(InsertDroppedText(&box, &drop));
    QCOMPARE(box.toPlainText(), expected);
    // One step to undo.
    box.undo();
    QCOMPARE(box.toPlainText(), text);
}

// A drop with no text in it still returns true, meaning it was dealt with, and must leave the box
// as it was.
void TestDropPunctuation::textBoxDropWithoutText()
{
    QPlainTextEdit box;
    box.setPlainText(u"Neck pain"_s);
    QMimeData data;
    data.setData(u"application/octet-stream"_s, "\x01\x02");
    const QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(InsertDroppedText(&box, &drop));
    QCOMPARE(box.toPlainText(), u"Neck pain"_s);
}

// Checks the route through TextEntryServices: with nothing registered the call returns false and
// inserts nothing, and after registration the same drop is taken.
void TestDropPunctuation::registeredForTheTextBoxes()
{
    QPlainTextEdit box;
    box.resize(400, 200);
    box.setPlainText(u"Neck pain. Worse"_s);
    // A drop onto the selection replaces it.
    QTextCursor selection(box.document());
    // Positions 11 to 16 select "Worse", and the drop at 13 falls inside it. What counts for the
    // spacing is the text before the selection, "Neck pain. ", so one blank is added to make two.
    selection.setPosition(11);
    selection.setPosition(16, QTextCursor::KeepAnchor);
    box.setTextCursor(selection);
    QTextCursor inside(box.document());
    inside.setPosition(13);
    QMimeData data;
    data.setText(u"Better"_s);
    QDropEvent drop(QPointF(box.cursorRect(inside).center()), Qt::CopyAction, &data, Qt::LeftButton,
        Qt::NoModifier);

    // Relies on no earlier test having left the services registered.
    QVERIFY(!TextEntryServices::InsertDroppedText(&box, &drop));
    SoapServices::registerServices();
    QVERIFY(TextEntryServices::InsertDroppedText(&box, &drop));
    // Done before the comparison, because a failing QCOMPARE returns from the function at once and
    // would skip it.
    SoapServices::unregisterServices();
    QCOMPARE(box.toPlainText(), u"Neck pain.  Better"_s);
}

// The window is the text just before the drop, at most three characters long. In a full window a
// sentence end or colon is made up to two blanks: "in." gets two, "n. " gets one and ".  " gets
// none. A comma or semicolon needs only the one blank.
void TestDropPunctuation::editorLeadingBlanks_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("blanks");
    QTest::newRow("document start") << QString() << QString();
    QTest::newRow("after a word") << u"eck"_s << u" "_s;
    QTest::newRow("after a sentence and two blanks") << u".  "_s << QString();
    QTest::newRow("after a question and two blanks") << u"?  "_s << QString();
    QTest::newRow("after a sentence and one blank") << u"n. "_s << u" "_s;
    QTest::newRow("after an exclamation and one blank") << u"n! "_s << u" "_s;
    QTest::newRow("after a colon and one blank") << u"n: "_s << u" "_s;
    QTest::newRow("after a comma and a blank") << u"n, "_s << QString();
    QTest::newRow("after a semicolon and a blank") << u"n; "_s << QString();
    QTest::newRow("at a line start") << u"an\n"_s << QString();
    QTest::newRow("after a period") << u"in."_s << u"  "_s;
    QTest::newRow("after a question mark") << u"in?"_s << u"  "_s;
    QTest::newRow("after a colon") << u"an:"_s << u"  "_s;
    QTest::newRow("after a blank") << u"ck "_s << QString();
    QTest::newRow("after a comma") << u"ck,"_s << u" "_s;
    // Before the document's fourth character the window is short, and one
    // blank goes in whatever it holds.
    QTest::newRow("one letter") << u"A"_s << u" "_s;
    QTest::newRow("short, after a period") << u"A."_s << u" "_s;
    QTest::newRow("short, after a colon") << u"A:"_s << u" "_s;
    // Even a line start gets a blank here, while the full window "an\n" above gets none.
    QTest::newRow("short, at a line start") << u"\n"_s << u" "_s;
    QTest::newRow("short, after a sentence and a blank") << u". "_s << u" "_s;
}

void TestDropPunctuation::editorLeadingBlanks()
{
    QFETCH(QString, window);
    QFETCH(QString, blanks);
    QCOMPARE(leadingBlanks(window), blanks);
}

// The window is the text just behind the drop, at most three characters, and sentenceEnd says
// whether the dropped text closes a sentence. Before a word that decides between two blanks and
// one.
void TestDropPunctuation::editorTrailingBlanks_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("sentenceEnd");
    QTest::addColumn<QString>("blanks");
    QTest::newRow("document end") << QString() << true << QString();
    QTest::newRow("before a sentence end and two blanks") << u".  "_s << false << QString();
    QTest::newRow("before a line end") << u"\nPl"_s << true << QString();
    // This row and the next differ only in sentenceEnd and expect the same single blank, so the
    // flag has no effect before a period and a blank.
    QTest::newRow("before a period and a blank") << u". W"_s << false << u" "_s;
    QTest::newRow("before a period and a blank, sentence") << u". W"_s << true << u" "_s;
    QTest::newRow("before two blanks") << u"  W"_s << true << QString();
    QTest::newRow("before a period") << u".W"_s << false << QString();
    QTest::newRow("before a comma") << u", s"_s << false << QString();
    // A semicolon alone in the window gets a blank, although a period or comma with text behind it
    // gets none.
    QTest::newRow("before a semicolon") << u";"_s << false << u" "_s;
    QTest::newRow("phrase before a blank") << u" pa"_s << false << QString();
    // One blank is already there, so one more makes the two that follow a sentence; a phrase in
    // the same place gets none.
    QTest::newRow("sentence before a blank") << u" Be"_s << true << u" "_s;
    QTest::newRow("phrase before a word") << u"pai"_s << false << u" "_s;
    QTest::newRow("sentence before a word") << u"Bet"_s << true << u"  "_s;
}

void TestDropPunctuation::editorTrailingBlanks()
{
    QFETCH(QString, window);
    QFETCH(bool, sentenceEnd);
    QFETCH(QString, blanks);
    QCOMPARE(trailingBlanks(window, sentenceEnd), blanks);
}

// Blanks, tabs and line ends go from both ends only. Text made up of nothing else becomes empty.
void TestDropPunctuation::whiteSpaceAtTheEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("clean") << u"Ice"_s << u"Ice"_s;
    QTest::newRow("line end behind") << u"Ice.\r\n"_s << u"Ice."_s;
    QTest::newRow("tab in front") << u"\tIce"_s << u"Ice"_s;
    QTest::newRow("inner white space stays") << u"Ice\tand\nrest"_s << u"Ice\tand\nrest"_s;
    QTest::newRow("white space only") << u" \t\n"_s << QString();
}

void TestDropPunctuation::whiteSpaceAtTheEnds()
{
    QFETCH(QString, text);
    QFETCH(QString, cleaned);
    // The front is cleaned first and its result passed on to the cleaning of the end, so one
    // comparison covers both functions.
    QCOMPARE(kvTrailingWhiteSpace(kvLeadingWhiteSpace(text)), cleaned);
}

// The caret column expects the position right behind the dropped text and before any blanks added
// after it.
void TestDropPunctuation::dropIntoAnEditor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    // The window "n. " asks for one more blank, so the text starts at 12 and its 15 characters put
    // the caret at 27.
    QTest::newRow("after a sentence and one blank")
        << u"Neck pain. "_s << 11 << u"Worse at night."_s << u"Neck pain.  Worse at night."_s << 27;
    QTest::newRow("after a comma and a blank")
        << u"Neck pain, "_s << 11 << u"stiffness"_s << u"Neck pain, stiffness"_s << 20;
    // Two blanks after position 10 and six characters of text give 18; the two blanks before
    // "Better" lie behind the caret.
    QTest::newRow("sentence before a word")
        << u"Neck pain.Better"_s << 10 << u"Worse."_s << u"Neck pain.  Worse.  Better"_s << 18;
    QTest::newRow("phrase before a word")
        << u"Neck pain"_s << 5 << u"severe"_s << u"Neck severe pain"_s << 11;
    QTest::newRow("phrase before a comma")
        << u"Neck pain, stiff"_s << 9 << u"severe"_s << u"Neck pain severe, stiff"_s << 16;
    QTest::newRow("into an empty note")
        << QString() << 0 << u"Neck pain."_s << u"Neck pain."_s << 10;
    QTest::newRow("at a line start") << u"Plan:\n"_s << 6 << u"Ice."_s << u"Plan:\nIce."_s << 10;
    // The drop's own blank and line end are removed, then the colon rule adds two blanks: 5 + 2 +
    // 3 gives the caret at 10.
    QTest::newRow("white space of the drop removed")
        << u"Plan:"_s << 5 << u" ice\n"_s << u"Plan:  ice"_s << 10;
    // Only two characters precede the drop, so the window is short and one blank is added despite
    // the period.
    QTest::newRow("near the start, after a period")
        << u"A."_s << 2 << u"Next"_s << u"A. Next"_s << 7;
    // With three characters before the drop the window is full, and the period gets its two
    // blanks: 3 + 2 + 4 is 9.
    QTest::newRow("after a period at the fourth character")
        << u"Ab."_s << 3 << u"Next"_s << u"Ab.  Next"_s << 9;
}

void TestDropPunctuation::dropIntoAnEditor()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, dropped);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    PunctuatingEditor editor;
    editor.setPlainText(text);
    editor.show();
    // The editor must be on screen before the drop, so that its layout is settled when the point
    // is worked out from the text position.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    dropAt(editor, position, dropped);
    QCOMPARE(editor.toPlainText(), expected);
    QCOMPARE(editor.CaretPosition(), caret);
    // The dropped text must not stay selected, or the next key typed would replace it.
    QVERIFY(editor.GetSelectionText().isEmpty());
    // Painting must be switched on again for both the editor and its viewport once the drop is
    // finished.
    QVERIFY(editor.updatesEnabled() && editor.viewport()->updatesEnabled());
    // A single undo has to take back the text together with the blanks added around it.
    editor.undo();
    QCOMPARE(editor.toPlainText(), text);
}

void TestDropPunctuation::droppedRichTextKeepsItsFormatWhenClean()
{
    PunctuatingEditor editor;
    editor.setPlainText(u"Neck pain"_s);
    QMimeData data;
    // Only RTF is offered, with no plain text beside it, so the inserted word and its bold must
    // both come from this data.
    data.setData(u"text/rtf"_s, "{\\rtf1\\ansi {\\b severe}}");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTextCursor at(editor.document());
    at.setPosition(5);
    simulateDrop(editor.viewport(), QPointF(editor.cursorRect(at).center()), data);
    QCOMPARE(editor.toPlainText(), u"Neck severe pain"_s);
    QTextCursor inside(editor.document());
    // The word starts at 5, so 8 lies inside it. A cursor's charFormat() is that of the character
    // before it, here a letter of "severe" and not an added blank.
    inside.setPosition(8);
    QCOMPARE(inside.charFormat().fontWeight(), int(QFont::Bold));
}

void TestDropPunctuation::trailingPunctuationAtAPosition()
{
    NoteEditor editor;
    editor.setPlainText(u"Worse.Better"_s);
    // The caret is put at 0, away from the position passed in, to show that the functions work at
    // their argument and not at the caret.
    editor.SetCaretPosition(0);
    QVERIFY(TerTrailingPunctuation(editor, 6, true));
    QCOMPARE(editor.toPlainText(), u"Worse.  Better"_s);
    // A second call finds the two blanks in place, adds nothing and returns false.
    QVERIFY(!TerTrailingPunctuation(editor, 6, true));
    int position = 8;
    // Position 8 is behind the period and both blanks, so nothing is added and the position passed
    // by reference stays as it was.
    QVERIFY(!TerLeadingPunctuation(editor, position));
    QCOMPARE(position, 8);
    position = 5;
    editor.setPlainText(u"Worse"_s);
    QVERIFY(TerLeadingPunctuation(editor, position));
    // The inserted blank moves the position on from 5 to 6, so the caller can go on behind it.
    QCOMPARE(position, 6);
    QCOMPARE(editor.toPlainText(), u"Worse "_s);
}

// Supplies main() with an application object and runs the slots in the order they are declared.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestDropPunctuation)
#include "tst_droppunctuation.moc"
