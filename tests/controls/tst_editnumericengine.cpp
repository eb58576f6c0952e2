// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/editnumericengine.h"

#include "platform/vb/currency.h"

#include <QTest>

using namespace Qt::StringLiterals;

using EditNumericEngine::Limit;
using EditNumericEngine::Typing;

// Table-driven checks of the numeric field's editing rules, made as plain calls with no widget
// involved. Qt Test runs each slot once per row of the slot with the same name plus _data, and
// QFETCH picks the columns up by name. For an edit, a row's text, caret and selection go in as a
// Typing, and the returned NumericEdit carries the new text, the key left for the box, and the
// beep, message or refusal. The last two pairs cover the way between text and Currency: reading
// what was typed and showing an amount.
class tst_EditNumericEngine : public QObject
{
    Q_OBJECT

private slots:
    void keyPress_data();
    void keyPress();
    void refusedFraction_data();
    void refusedFraction();
    void paste_data();
    void paste();
    void keyDown_data();
    void keyDown();
    void value_data();
    void value();
    void format_data();
    void format();
};

// Rows for one typed character. The values must follow the order and exact types of the columns: a
// float column needs 0.0f, since a plain 0 is an int and stops the test. String literals are
// accepted for QString columns.
void tst_EditNumericEngine::keyPress_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<float>("max"); // 0: no maximum test
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected"); // the selection's length, from the caret
    // A character code, not a key code: 8 is Backspace, 1 is Ctrl+A and 46 is the point.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expectedText");
    // 0 when the engine has dealt with the key itself, whether it took or refused it; otherwise
    // the code the box still has to handle.
    QTest::addColumn<int>("givenBack");
    QTest::addColumn<bool>("beep");
    QTest::addColumn<QString>("message");

    // The two formats differ in what they let in: money takes two decimals, whole takes no point
    // at all.
    const QString money = u"0.00"_s;
    const QString whole = u"#,##0"_s;
    QTest::newRow("digit appended")
        << money << 0.0f << "12" << 2 << 0 << int('5') << "125" << 0 << false << "";
    QTest::newRow("second decimal appended")
        << money << 0.0f << "12.3" << 4 << 0 << int('4') << "12.34" << 0 << false << "";
    QTest::newRow("third decimal refused with the beep")
        << money << 0.0f << "12.34" << 5 << 0 << int('5') << "12.34" << 0 << true << "";
    // With nothing selected the caret is ignored: 5 typed at position 0 of "12" gives "125", not
    // "512".
    QTest::newRow("digit goes to the end whatever the caret")
        << money << 0.0f << "12" << 0 << 0 << int('5') << "125" << 0 << false << "";
    // The selection of 6 covers all of "123.45", so its two decimals no longer count against the
    // new digit.
    QTest::newRow("the whole text selected is replaced")
        << money << 0.0f << "123.45" << 0 << 6 << int('7') << "7" << 0 << false << "";
    QTest::newRow("a selected last decimal is replaced")
        << money << 0.0f << "12.34" << 4 << 1 << int('9') << "12.39" << 0 << false << "";
    // A selection does decide the place: taking out "1" leaves "2.34" and the 9 goes in front, not
    // to the end, where it would be a third decimal.
    QTest::newRow("a selected first digit is replaced, the rest kept")
        << money << 0.0f << "12.34" << 0 << 1 << int('9') << "92.34" << 0 << false << "";
    // An unselected digit would be appended, so a caret before the point does not help: the result
    // would be "12.345".
    QTest::newRow("third decimal refused whatever the caret")
        << money << 0.0f << "12.34" << 0 << 0 << int('5') << "12.34" << 0 << true << "";
    QTest::newRow("point goes to the end")
        << money << 0.0f << "12" << 0 << 0 << int('.') << "12." << 0 << false << "";
    // Replacing the "1" with a point would give ".234". The check must look at the text that would
    // result, not just at whether a point is there already.
    QTest::newRow("point that would leave three decimals refused")
        << money << 0.0f << "1234" << 0 << 1 << int('.') << "1234" << 0 << true << "";
    // The old point goes with the selection, so the new one is not a second point.
    QTest::newRow("point replaces a selected point")
        << money << 0.0f << "12.3" << 2 << 1 << int('.') << "12.3" << 0 << false << "";
    QTest::newRow("Ctrl+A given back to the box")
        << money << 0.0f << "12" << 2 << 0 << 1 << "12" << 1 << false << "";
    QTest::newRow("second point refused")
        << money << 0.0f << "12.3" << 4 << 0 << int('.') << "12.3" << 0 << true << "";
    QTest::newRow("point refused in a whole-number field")
        << whole << 0.0f << "12" << 2 << 0 << int('.') << "12" << 0 << true << "";
    QTest::newRow("point refused without a format")
        << QString() << 0.0f << "12" << 2 << 0 << int('.') << "12" << 0 << true << "";
    // A Currency is a 64-bit count of ten-thousandths, so its largest amount is
    // 922337203685477.5807. This row reaches the whole part of it exactly.
    QTest::newRow("the largest whole amount taken")
        << money << 0.0f << "92233720368547" << 14 << 0 << int('7') << "922337203685477" << 0
        << false << "";
    // One more digit would make 9223372036854770, which a Currency cannot hold. The key is refused
    // before the text can become an amount that overflows.
    QTest::newRow("a digit past the largest amount beeps")
        << money << 0.0f << "922337203685477" << 15 << 0 << int('0') << "922337203685477" << 0
        << true << "";
    // .59 is above the .5807 that still fits, although the format would allow a second decimal.
    QTest::newRow("a decimal past the largest amount beeps")
        << money << 0.0f << "922337203685477.5" << 17 << 0 << int('9') << "922337203685477.5" << 0
        << true << "";
    // .58 is below .5807, so the same position accepts an 8.
    QTest::newRow("the largest amount's decimals taken")
        << money << 0.0f << "922337203685477.5" << 17 << 0 << int('8') << "922337203685477.58" << 0
        << false << "";
    QTest::newRow("Backspace given back")
        << money << 0.0f << "12" << 2 << 0 << 8 << "12" << 8 << false << "";
    QTest::newRow("letter beeps") << money << 0.0f << "12" << 2 << 0 << int('a') << "12" << 0
                                  << true << "";
    QTest::newRow("minus beeps") << money << 0.0f << "12" << 2 << 0 << int('-') << "12" << 0 << true
                                 << "";
    // A typed comma is refused even where the format shows grouping, while pasted text may contain
    // grouping commas.
    QTest::newRow("comma beeps") << whole << 0.0f << "12" << 2 << 0 << int(',') << "12" << 0 << true
                                 << "";
    // Going over the maximum is no refusal: "101" is replaced by the maximum itself, and the
    // message takes the place of the beep.
    QTest::newRow("101 over 100 is clamped with the message")
        << money << 100.0f << "10" << 2 << 0 << int('1') << "100" << 0 << false
        << "Value cannot exceed 100";
    // The maximum is inclusive, so reaching it gives no message.
    QTest::newRow("100 passes a maximum of 100")
        << money << 100.0f << "10" << 2 << 0 << int('0') << "100" << 0 << false << "";
    QTest::newRow("late charge cap 21") << money << 21.0f << "2" << 1 << 0 << int('2') << "21" << 0
                                        << false << "Value cannot exceed 21";
    // "1,23" and 4 make 1234. A reading that stopped at the comma would see 1 and let the amount
    // pass the maximum.
    QTest::newRow("grouping does not hide the amount")
        << whole << 100.0f << "1,23" << 4 << 0 << int('4') << "100" << 0 << false
        << "Value cannot exceed 100";
}

void tst_EditNumericEngine::keyPress()
{
    QFETCH(QString, format);
    QFETCH(float, max);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(int, key);
    QFETCH(QString, expectedText);
    QFETCH(int, givenBack);
    QFETCH(bool, beep);
    QFETCH(QString, message);

    // The first member switches the limit on, so a row with 0 runs without one. A maximum of zero
    // cannot be expressed in this table.
    const Limit limit { max > 0, max };
    const EditNumericEngine::NumericEdit edit
        = EditNumericEngine::keyPress(format, limit, Typing { text, caret, selected }, key);
    QCOMPARE(edit.text, expectedText);
    QCOMPARE(edit.keyCode, givenBack);
    QCOMPARE(edit.beep, beep);
    QCOMPARE(edit.message, message);
    // The caret is checked only where the text changes. Refused and given-back keys skip it, and
    // so does the point typed over a point, whose text ends up the same.
    if (expectedText != text)
        QCOMPARE(edit.caret, int(expectedText.size())); // a typed character leaves it at the end
}

// Rows for keys that follow a refused point. Without this state, typing "250.00" into a
// whole-number field would lose the point and join the zeros on, turning 250 into 25000.
void tst_EditNumericEngine::refusedFraction_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<bool>("beep");
    QTest::addColumn<bool>("stillRefused");
    const QString money = u"0.00"_s;
    const QString whole = u"#,##0"_s;
    QTest::newRow("a digit after the point refused") << whole << int('5') << "250" << true << true;
    // Money normally accepts a digit after "250", so here the refusal can come only from the state
    // passed in, not from the format.
    QTest::newRow("in money too") << money << int('5') << "250" << true << true;
    QTest::newRow("a letter keeps it refused") << whole << int('x') << "250" << true << true;
    QTest::newRow("another point keeps it refused") << whole << int('.') << "250" << true << true;
    // Backspace and Ctrl+A (8 and 1) show that the user is correcting the text, so digits may be
    // taken again afterwards.
    QTest::newRow("Backspace ends it") << whole << 8 << "250" << false << false;
    QTest::newRow("Ctrl+A ends it") << whole << 1 << "250" << false << false;
}

void tst_EditNumericEngine::refusedFraction()
{
    QFETCH(QString, format);
    QFETCH(int, key);
    QFETCH(QString, expectedText);
    QFETCH(bool, beep);
    QFETCH(bool, stillRefused);
    // The last Typing value is true, so each row starts just after a refused point, with the caret
    // at the end of "250".
    const EditNumericEngine::NumericEdit edit
        = EditNumericEngine::keyPress(format, Limit(), Typing { u"250"_s, 3, 0, true }, key);
    QCOMPARE(edit.text, expectedText);
    QCOMPARE(edit.beep, beep);
    QCOMPARE(edit.fractionRefused, stillRefused);
}

// Rows for pasted text. It is judged as a whole, so a row ends with either the accepted number or
// the old text, never with part of the paste.
void tst_EditNumericEngine::paste_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<float>("max"); // 0: no maximum test
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("message");
    const QString money = u"0.00"_s;
    const QString whole = u"#,##0"_s;
    // Pasted over "12.5", all of it selected. A character a typed key would
    // refuse refuses the whole paste: the text stays, no beep (a message).
    QTest::newRow("a number replaces the selection") << money << 0.0f << "42.5"
                                                     << "42.5" << false << "";
    QTest::newRow("blanks around it left out") << money << 0.0f << " 42.5\n"
                                               << "42.5" << false << "";
    // Cutting or rounding "12.345" would put in an amount the user did not copy.
    QTest::newRow("a third decimal refuses it, never rounded") << money << 0.0f << "12.345"
                                                               << "12.5" << true << "";
    // Dropping just the point would turn 250 into 25000, and even a fraction of zeros is refused.
    QTest::newRow("a whole number's fraction refuses it") << whole << 0.0f << "250.00"
                                                          << "12.5" << true << "";
    QTest::newRow("letters refuse it") << money << 0.0f << "abc"
                                       << "12.5" << true << "";
    QTest::newRow("a sign refuses it") << money << 0.0f << "-7"
                                       << "12.5" << true << "";
    // Blanks are forgiven at the ends only. Joining the two lines would make 12 out of two
    // separate numbers.
    QTest::newRow("a line break inside refuses it") << money << 0.0f << "1\n2"
                                                    << "12.5" << true << "";
    // The commas are accepted as grouping but do not stay in the text.
    QTest::newRow("grouped as the field shows it") << whole << 0.0f << "1,234,567"
                                                   << "1234567" << false << "";
    QTest::newRow("grouped, with cents") << money << 0.0f << "1,234.50"
                                         << "1234.50" << false << "";
    // "1,5" has no three digits after the comma. Read as grouping it would become 15, where a
    // decimal comma may have been meant.
    QTest::newRow("a comma that groups nothing refuses it") << money << 0.0f << "1,5"
                                                            << "12.5" << true << "";
    // A valid number over the maximum is not refused: 1011 becomes 100 with the message, as it
    // does for typed digits.
    QTest::newRow("stops at the maximum") << money << 100.0f << "1011"
                                          << "100" << false << "Value cannot exceed 100";
    // An empty paste must not delete the selected text, although replacing a selection with
    // nothing would do just that.
    QTest::newRow("nothing pasted changes nothing") << money << 0.0f << ""
                                                    << "12.5" << false << "";
}

void tst_EditNumericEngine::paste()
{
    QFETCH(QString, format);
    QFETCH(float, max);
    QFETCH(QString, pasted);
    QFETCH(QString, expectedText);
    QFETCH(bool, refused);
    QFETCH(QString, message);
    const EditNumericEngine::NumericEdit edit = EditNumericEngine::paste(
        format, Limit { max > 0, max }, Typing { u"12.5"_s, 0, 4 }, pasted);
    QCOMPARE(edit.text, expectedText);
    QCOMPARE(edit.pasteRefused, refused);
    QVERIFY(!edit.beep);
    QCOMPARE(edit.message, message);
    // There is no key for the box to handle after a paste, whether it was taken or refused.
    QCOMPARE(edit.keyCode, 0);
}

// Rows for the key-down step, which sees Windows virtual key codes. The same number can mean
// something else in the keyPress rows: 46 is Delete here and the point there.
void tst_EditNumericEngine::keyDown_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("givenBack");
    QTest::addColumn<bool>("fractionRefused"); // after a refused point

    QTest::newRow("Left given back") << 37 << "12.50" << 37 << false;
    QTest::newRow("Right given back") << 39 << "12.50" << 39 << false;
    QTest::newRow("Home given back") << 36 << "12.50" << 36 << false;
    QTest::newRow("End given back") << 35 << "12.50" << 35 << false;
    // Tab comes back as 0, so the box gets nothing to act on.
    QTest::newRow("Tab swallowed") << 9 << "12.50" << 0 << false;
    // Delete empties the whole field, not just the character after the caret, which stands at 2
    // with nothing selected.
    QTest::newRow("Delete clears") << 46 << "" << 0 << false;
    QTest::newRow("Up given back") << 38 << "12.50" << 38 << false;
    // A digit's key-down arrives before its character. If it ended the refused state, the key
    // press that follows would find the state gone and take the digit.
    QTest::newRow("digit given back for key-press") << 49 << "12.50" << 49 << true;
    // A modifier alone changes nothing either, so holding Shift does not lift the refusal.
    QTest::newRow("Shift given back") << 16 << "12.50" << 16 << true;
}

void tst_EditNumericEngine::keyDown()
{
    QFETCH(int, key);
    QFETCH(QString, expectedText);
    QFETCH(int, givenBack);
    QFETCH(bool, fractionRefused);
    // Each row starts with the refused state set, so the last column shows whether the key ended
    // it.
    const EditNumericEngine::NumericEdit edit
        = EditNumericEngine::keyDown(Typing { u"12.50"_s, 2, 0, true }, key);
    QCOMPARE(edit.text, expectedText);
    QCOMPARE(edit.keyCode, givenBack);
    QCOMPARE(edit.fractionRefused, fractionRefused);
}

// Amounts are given in ticks of a ten-thousandth: 12.5 is 125000. The qint64 casts are needed
// because a plain int literal does not match the column's type.
void tst_EditNumericEngine::value_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("ticks");

    QTest::newRow("plain") << "12.5" << qint64(125000);
    QTest::newRow("grouped") << "1,234.56" << qint64(12345600);
    // Commas are skipped wherever they stand: ",234" reads 234, and "1,2345" in the next row reads
    // 12345. Editing can leave them in such places.
    QTest::newRow("grouping left by a deleted digit") << ",234" << qint64(2340000);
    QTest::newRow("grouping left in the middle") << "1,2345" << qint64(123450000);
    // Text without a number gives 0 rather than an error, so a caller cannot tell an empty field
    // from a typed zero.
    QTest::newRow("empty reads 0") << "" << qint64(0);
    QTest::newRow("not a number reads 0") << "abc" << qint64(0);
    QTest::newRow("point alone reads 0") << "." << qint64(0);
}

void tst_EditNumericEngine::value()
{
    QFETCH(QString, text);
    QFETCH(qint64, ticks);
    // Comparing whole ticks keeps the check exact, with no floating-point tolerance.
    QCOMPARE(EditNumericEngine::valueOf(text).ticks(), ticks);
}

void tst_EditNumericEngine::format_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");

    QTest::newRow("two decimals") << "0.00"
                                  << "12.5"
                                  << "12.50";
    QTest::newRow("zero with two decimals") << "0.00"
                                            << "0"
                                            << "0.00";
    QTest::newRow("whole, grouped") << "#,##0"
                                    << "1234"
                                    << "1,234";
    // The half goes up: 12.5 shows as 13, where rounding to the even neighbour would show 12.
    QTest::newRow("whole, rounded") << "#,##0"
                                    << "12.5"
                                    << "13";
    // An empty format neither groups nor pads, so 1234.5 stays as it is.
    QTest::newRow("no format") << ""
                               << "1234.5"
                               << "1234.5";
}

void tst_EditNumericEngine::format()
{
    QFETCH(QString, format);
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    // The amount is built by Currency itself and not by valueOf, so a mistake in reading text
    // cannot hide one in formatting.
    QCOMPARE(EditNumericEngine::formatValue(format, Currency::fromString(amount)), shown);
}

// The guiless main creates no GUI application, so these tests run without a display.
QTEST_GUILESS_MAIN(tst_EditNumericEngine)
#include "tst_editnumericengine.moc"
