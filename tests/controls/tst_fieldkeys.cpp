// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/fieldkeys.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Qt's keys as the field editors see them.
class tst_FieldKeys : public QObject
{
    Q_OBJECT

private slots:
    void fromQt_data();
    void fromQt();
};

// Each row gives a Qt key, its modifiers and text, then the three results: the Windows virtual key
// code, a shift mask (1 Shift, 2 Ctrl, 4 Alt) and the typed character, or -1 when none is typed.
void tst_FieldKeys::fromQt_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("charCode");

    // Kept as plain ints to match the int columns and so that they can be combined with |.
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    const int alt = Qt::AltModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("a") << int(Qt::Key_A) << 0 << "a" << 65 << 0 << int('a');
    QTest::newRow("Shift+A") << int(Qt::Key_A) << shift << "A" << 65 << 1 << int('A');
    // Ctrl with a letter types the letter's code less 64: V is 86, so 22.
    QTest::newRow("Ctrl+V types 22") << int(Qt::Key_V) << ctrl << "\x16" << 86 << 2 << 22;
    // Even with no text from Qt the control character must come out: C is 67, less 64 is 3.
    QTest::newRow("Ctrl+C without text") << int(Qt::Key_C) << ctrl << "" << 67 << 2 << 3;
    // Qt still supplies the text "a" here, but Alt must keep it from being typed into the field.
    QTest::newRow("Alt+A types nothing") << int(Qt::Key_A) << alt << "a" << 65 << 4 << -1;
    QTest::newRow("1") << int(Qt::Key_1) << 0 << "1" << 49 << 0 << int('1');
    // Qt uses one key value for both 1 keys; only the keypad modifier tells 97 from 49. It adds
    // nothing to the shift mask.
    QTest::newRow("keypad 1") << int(Qt::Key_1) << keypad << "1" << 97 << 0 << int('1');
    // Qt names the character, the key code names the physical key: plus and = share 187 and differ
    // in the mask. The codes assume a US layout.
    QTest::newRow("plus is Shift and =")
        << int(Qt::Key_Plus) << shift << "+" << 187 << 1 << int('+');
    QTest::newRow("=") << int(Qt::Key_Equal) << 0 << "=" << 187 << 0 << int('=');
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << keypad << "+" << 107 << 0 << int('+');
    QTest::newRow("minus") << int(Qt::Key_Minus) << 0 << "-" << 189 << 0 << int('-');
    QTest::newRow("slash") << int(Qt::Key_Slash) << 0 << "/" << 191 << 0 << int('/');
    QTest::newRow("question mark") << int(Qt::Key_Question) << shift << "?" << 191 << 1 << int('?');
    QTest::newRow("# is Shift and 3")
        << int(Qt::Key_NumberSign) << shift << "#" << 51 << 1 << int('#');
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8 << 0 << 8;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << "\r" << 13 << 0 << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << "\r" << 13 << 0 << 13;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "\x1b" << 27 << 0 << 27;
    // Qt's text for Delete is a real character, 0x7f, which must not reach the field as typing.
    QTest::newRow("Delete types nothing") << int(Qt::Key_Delete) << 0 << "\x7f" << 46 << 0 << -1;
    QTest::newRow("Tab types nothing") << int(Qt::Key_Tab) << 0 << "\t" << 9 << 0 << -1;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << "" << 37 << 0 << -1;
    // Shift and Ctrl add up in the mask: 1 and 2 make 3.
    QTest::newRow("Shift+Ctrl+Up") << int(Qt::Key_Up) << (shift | ctrl) << "" << 38 << 3 << -1;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << "" << 45 << 0 << -1;
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << " " << 32 << 0 << 32;
    QTest::newRow("F5") << int(Qt::Key_F5) << 0 << "" << 116 << 0 << -1;
    // No key code is known, so it is 0, but the character still arrives and can be typed.
    QTest::newRow("a letter without a key code")
        << int(Qt::Key_Eacute) << 0 << u"\u00e9"_s << 0 << 0 << 0xE9;
}

void tst_FieldKeys::fromQt()
{
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, keyCode);
    QFETCH(int, shift);
    QFETCH(int, charCode);
    const FieldKeys::KeyStroke stroke
        = FieldKeys::fromQt(qtKey, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(stroke.keyCode, keyCode);
    QCOMPARE(stroke.shift, shift);
    QCOMPARE(stroke.charCode, charCode);
}

// The conversion takes plain values, not key events, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_FieldKeys)
#include "tst_fieldkeys.moc"
