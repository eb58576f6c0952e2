// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/editmaskengine.h"

#include <QTest>

using namespace Qt::StringLiterals;

using EditMaskEngine::Mask;

namespace {
// Gives an empty mask for an unknown type, so a wrong number in a data row shows up as a failed
// comparison and not as access to an empty optional.
Mask maskOf(int type)
{
    return EditMaskEngine::maskOfType(type).value_or(Mask {});
}
// Fourteen characters. The digit places are 1 to 3, 6 to 8 and 10 to 13; positions 0, 4, 5 and 9
// are literals. The caret numbers in the phone rows below refer to this layout.
const QString EmptyPhone = u"(   )    -    "_s;
const QString Phone = u"(555) 123-4567"_s;
} // namespace

// Tests the mask logic as plain functions: mask, text, caret and key go in, and a FieldEdit with
// the new text and caret comes out. No widget takes part, and nothing is carried from one call to
// the next.
class tst_EditMaskEngine : public QObject
{
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void valueOf_data();
    void valueOf();
    void insertPosition_data();
    void insertPosition();
    void keys_data();
    void keys();
    void unknownTypeIgnoresKeys();
    void typingOverASelection_data();
    void typingOverASelection();
};

// The value holds only the characters for the places; formatting adds the literals and leaves
// blanks where the value runs out.
void tst_EditMaskEngine::format_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("phone: ten digits") << 1 << "5551234567"
                                       << "(555) 123-4567";
    QTest::newRow("phone: empty shows the bare pattern") << 1 << ""
                                                         << "(   )    -    ";
    QTest::newRow("phone: short value fills from the left") << 1 << "555"
                                                            << "(555)    -    ";
    QTest::newRow("seven-digit phone") << 0 << "5551234"
                                       << "555-1234";
    QTest::newRow("leading zeros kept") << 0 << "0012345"
                                        << "001-2345";
    // The x in the value is not recognised as the mask's own x. It takes the first extension
    // place, which is why two of them are shown.
    QTest::newRow("extension") << 2 << "5551234567x12"
                               << "(555) 123-4567 xx12  ";
    QTest::newRow("extension of five") << 2 << "5551234567ABCDE"
                                       << "(555) 123-4567 xABCDE";
    QTest::newRow("ZIP+4") << 3 << "123456789"
                           << "12345-6789";
    QTest::newRow("social security") << 4 << "123456789"
                                     << "123-45-6789";
}

void tst_EditMaskEngine::format()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QCOMPARE(EditMaskEngine::formatValue(maskOf(type), value), shown);
}

void tst_EditMaskEngine::valueOf_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");

    QTest::newRow("phone reads its ten digits") << 1 << Phone << "5551234567";
    // Blank places are kept as spaces and not trimmed, so an emptied phone box reads as ten spaces
    // while a box without text reads as empty.
    QTest::newRow("blank phone reads ten spaces") << 1 << EmptyPhone << QString(10, u' ');
    // Reading goes by position, not by content: the x at 4 and the slash at 9 stand on literal
    // positions and are dropped.
    QTest::newRow("overwritten literals are skipped") << 1 << "(555x 123/4567"
                                                      << "5551234567";
    QTest::newRow("empty box reads empty") << 1 << ""
                                           << "";
    QTest::newRow("short text: placeholders up to its end") << 1 << "(55"
                                                            << "55";
    QTest::newRow("extension, blanks kept") << 2 << "(555) 123-4567 x12   "
                                            << "555123456712   ";
}

void tst_EditMaskEngine::valueOf()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, value);
    QCOMPARE(EditMaskEngine::valueOf(maskOf(type), text), value);
}

// Typing may only start at a place, so a caret on a literal moves right to the next one: from 4
// over the bracket and the blank to 6.
void tst_EditMaskEngine::insertPosition_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("expected");

    QTest::newRow("before ( goes to the first digit") << 1 << 0 << 1;
    QTest::newRow("on a digit stays") << 1 << 3 << 3;
    QTest::newRow("before ) goes past the blank") << 1 << 4 << 6;
    QTest::newRow("before - goes on") << 1 << 9 << 10;
    QTest::newRow("after the end stays at the end") << 1 << 14 << 14;
    QTest::newRow("SSN before the second dash") << 4 << 6 << 7;
}

// The rows give no text, so the position is worked out against the mask's bare pattern.
void tst_EditMaskEngine::insertPosition()
{
    QFETCH(int, type);
    QFETCH(int, caret);
    QFETCH(int, expected);
    const Mask mask = maskOf(type);
    QCOMPARE(
        EditMaskEngine::insertPosition(mask, EditMaskEngine::formatValue(mask, QString()), caret),
        expected);
}

// The key column has two meanings. In key-down rows it is a key number, in key-press rows a
// character code: 46 is Delete in the first case and the point in the second.
void tst_EditMaskEngine::keys_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("keyDown"); // false: key-press with a character code
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedCaret");
    // 0 means the key was used up; another number is handed back for normal handling.
    QTest::addColumn<int>("givenBack");
    QTest::addColumn<bool>("beep");

    QTest::newRow("digit fills and skips ) and blank")
        << 1 << false << "(55 ) 123-4567" << 3 << int('7') << "(557) 123-4567" << 6 << 0 << false;
    QTest::newRow("digit at the first place")
        << 1 << false << EmptyPhone << 1 << int('5') << "(5  )    -    " << 2 << 0 << false;
    // Typing overwrites and does not insert: the 3 at position 8 becomes 9, and the caret skips
    // the dash at 9 to land on 10.
    QTest::newRow("digit before the dash moves past it")
        << 1 << false << Phone << 8 << int('9') << "(555) 129-4567" << 10 << 0 << false;
    QTest::newRow("letter at a digit place beeps")
        << 1 << false << Phone << 1 << int('a') << Phone << 1 << 0 << true;
    QTest::newRow("letter at an extension place is taken")
        << 2 << false << "(555) 123-4567 x     " << 16 << int('A') << "(555) 123-4567 xA    " << 17
        << 0 << false;
    // An extension place takes letters as well as digits, but not control characters; Enter is
    // dropped without a beep.
    QTest::newRow("Enter at an extension place is not taken")
        << 2 << false << "(555) 123-4567 x     " << 16 << 13 << "(555) 123-4567 x     " << 16 << 0
        << false;
    QTest::newRow("digit on the literal ( goes into the first place")
        << 1 << false << EmptyPhone << 0 << int('5') << "(5  )    -    " << 2 << 0 << false;
    // The digit moves on from the bracket at 4 to place 6, replaces the 1 there and leaves the
    // caret at 7.
    QTest::newRow("digit on the literal ) goes into the next place")
        << 1 << false << Phone << 4 << int('9') << "(555) 923-4567" << 7 << 0 << false;
    QTest::newRow("digit after the end is refused")
        << 1 << false << Phone << 14 << int('8') << Phone << 14 << 0 << true;
    // A refused key must not move the caret, so it stays at 4 and does not jump to the next place.
    QTest::newRow("letter on a literal is refused where it was typed")
        << 1 << false << Phone << 4 << int('a') << Phone << 4 << 0 << true;
    // The caret has already skipped the bracket, so a user who types it anyway is repeating a
    // literal just passed. It is accepted without a change or a beep.
    QTest::newRow(") and blank after the area code confirm the pattern")
        << 1 << false << "(555)    -    " << 6 << int(')') << "(555)    -    " << 6 << 0 << false;
    QTest::newRow("( on the literal ( moves to the first place")
        << 1 << false << EmptyPhone << 0 << int('(') << EmptyPhone << 1 << 0 << false;
    QTest::newRow("dash after the ZIP's five digits confirms the pattern")
        << 3 << false << "97201-    " << 6 << int('-') << "97201-    " << 6 << 0 << false;
    // The literals just before position 6 are the bracket and the blank, so a dash confirms
    // nothing and is refused.
    QTest::newRow("dash where the phone has none is refused")
        << 1 << false << "(555)    -    " << 6 << int('-') << "(555)    -    " << 6 << 0 << true;
    QTest::newRow("point in a ZIP is refused")
        << 3 << false << "972  -    " << 3 << int('.') << "972  -    " << 3 << 0 << true;
    QTest::newRow("Backspace on the ( blanks the first place, never the literal")
        << 1 << false << Phone << 0 << 8 << "( 55) 123-4567" << 1 << 0 << false;
    QTest::newRow("Backspace after the first digit blanks it")
        << 1 << false << Phone << 2 << 8 << "( 55) 123-4567" << 1 << 0 << false;
    // From 6 the caret steps back over the literals at 5 and 4 and blanks the digit at 3; the
    // digits after it do not move up.
    QTest::newRow("Backspace after the blank goes back over ) and the blank")
        << 1 << false << Phone << 6 << 8 << "(55 ) 123-4567" << 3 << 0 << false;
    QTest::newRow("Backspace before the first place blanks the one after")
        << 1 << false << Phone << 1 << 8 << "( 55) 123-4567" << 1 << 0 << false;
    // The seven-digit pattern is laid out first, and only then does the 5 go into its first place.
    QTest::newRow("short text is shown as the pattern first")
        << 0 << false << "" << 0 << int('5') << "5  -    " << 1 << 0 << false;
    // Delete ignores the caret at 9: it blanks every place and returns to the first one.
    QTest::newRow("Delete clears to the bare pattern")
        << 1 << true << Phone << 9 << 46 << EmptyPhone << 1 << 0 << false;
    QTest::newRow("Home goes to the first place")
        << 1 << true << Phone << 9 << 36 << Phone << 1 << 0 << false;
    QTest::newRow("End goes after the last character")
        << 1 << true << Phone << 2 << 35 << Phone << 14 << 0 << false;
    QTest::newRow("Left goes to the place before")
        << 1 << true << Phone << 6 << 37 << Phone << 3 << 0 << false;
    QTest::newRow("Left at the first place stays")
        << 1 << true << Phone << 1 << 37 << Phone << 1 << 0 << false;
    QTest::newRow("Left on the ( goes to the first place")
        << 1 << true << Phone << 0 << 37 << Phone << 1 << 0 << false;
    QTest::newRow("Right goes to the next place")
        << 1 << true << Phone << 3 << 39 << Phone << 6 << 0 << false;
    // Tab comes back as 9 with the text untouched, so the caller can still act on it.
    QTest::newRow("Tab is given back") << 1 << true << Phone << 3 << 9 << Phone << 3 << 9 << false;
    QTest::newRow("Up is swallowed") << 1 << true << Phone << 3 << 38 << Phone << 3 << 0 << false;
    // Backspace does its work on key-press, as the rows above show. Acting on key-down as well
    // would blank two places for one stroke.
    QTest::newRow("Backspace is swallowed on key-down")
        << 1 << true << Phone << 3 << 8 << Phone << 3 << 0 << false;
}

void tst_EditMaskEngine::keys()
{
    QFETCH(int, type);
    QFETCH(bool, keyDown);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedCaret);
    QFETCH(int, givenBack);
    QFETCH(bool, beep);

    const Mask mask = maskOf(type);
    const FieldEdit edit = keyDown ? EditMaskEngine::keyDown(mask, text, caret, key)
                                   : EditMaskEngine::keyPress(mask, text, caret, key);
    QCOMPARE(edit.text, expectedText);
    QCOMPARE(edit.caret, expectedCaret);
    QCOMPARE(edit.keyCode, givenBack);
    QCOMPARE(edit.beep, beep);
}

// With a mask that has no places, a key changes nothing but is still used up, and reading any text
// gives an empty value.
void tst_EditMaskEngine::unknownTypeIgnoresKeys()
{
    QVERIFY(!EditMaskEngine::maskOfType(5));
    const Mask none;
    const FieldEdit edit = EditMaskEngine::keyPress(none, u"abc"_s, 1, '5');
    QCOMPARE(edit.text, u"abc"_s);
    QCOMPARE(edit.keyCode, 0);
    QCOMPARE(EditMaskEngine::valueOf(none, u"abc"_s), QString());
}

// A selection is blanked place by place and its literals stay; the typed character then goes into
// the first place from the selection's start.
void tst_EditMaskEngine::typingOverASelection_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret"); // the selection's start
    QTest::addColumn<int>("selected"); // its length
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedCaret");

    const QString extension = u"(503) 555-1234 x12   "_s;
    QTest::newRow("the whole field: a digit starts it again")
        << 2 << extension << 0 << int(extension.size()) << int('2') << "(2  )    -     x     " << 2;
    QTest::newRow("the whole field: Backspace empties it")
        << 2 << extension << 0 << int(extension.size()) << 8 << "(   )    -     x     " << 1;
    // The selection covers 6 to 8. The 9 replaces the first of these digits, the other two become
    // blanks, and the last four digits keep their positions.
    QTest::newRow("the exchange only") << 1 << Phone << 6 << 3 << int('9') << "(555) 9  -4567" << 7;
    // The key is judged before anything is blanked, so a refused letter costs the user no text.
    QTest::newRow("a letter where a digit belongs leaves the selection as it was")
        << 1 << Phone << 6 << 3 << int('x') << Phone << 6;
}

void tst_EditMaskEngine::typingOverASelection()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(int, key);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedCaret);

    const FieldEdit edit = EditMaskEngine::keyPress(maskOf(type), text, caret, key, selected);
    QCOMPARE(edit.text, expectedText);
    QCOMPARE(edit.caret, expectedCaret);
}

// Runs on a QCoreApplication without a display, which is enough as long as the engine uses no
// widgets.
QTEST_GUILESS_MAIN(tst_EditMaskEngine)
#include "tst_editmaskengine.moc"
