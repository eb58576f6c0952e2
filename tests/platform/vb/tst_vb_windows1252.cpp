// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/vb/windows1252.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the conversion between Windows-1252 bytes and Unicode, first for single characters and
// then for whole texts. A table of pairs is run in both directions, a loop covers all 256 bytes,
// and a second table holds characters that have no byte. For those, fromUnicode gives an empty
// optional, while encode writes a replacement character instead.
class TestVbWindows1252 : public QObject
{
    Q_OBJECT

private slots:
    void mapsTheSpecialRange_data();
    void mapsTheSpecialRange();
    void everyByteSurvivesARoundTrip();
    void charactersOutsideTheCodePage_data();
    void charactersOutsideTheCodePage();
    void encodeAndDecodeStrings();
};

// The bytes from 0x80 to 0x9F are where the code page departs from Unicode; the rows around them
// show that the neighbours keep their own number. The undefined bytes 0x81 and 0x9D map to the
// control character of the same number, which keeps the mapping reversible.
void TestVbWindows1252::mapsTheSpecialRange_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    QTest::newRow("ascii") << 0x41 << 0x41;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("en dash") << 0x96 << 0x2013;
    QTest::newRow("left double quote") << 0x93 << 0x201C;
    QTest::newRow("bullet") << 0x95 << 0x2022;
    QTest::newRow("y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("undefined 81 stays a control") << 0x81 << 0x0081;
    QTest::newRow("undefined 9D stays a control") << 0x9D << 0x009D;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("e acute") << 0xE9 << 0x00E9;
    QTest::newRow("y diaeresis small") << 0xFF << 0x00FF;
}

void TestVbWindows1252::mapsTheSpecialRange()
{
    QFETCH(int, byte);
    QFETCH(int, character);
    QCOMPARE(int(Windows1252::toUnicode(uchar(byte))), character);
    const auto back = Windows1252::fromUnicode(char16_t(character));
    // The optional must be known to hold a value before it is read below; a failed QVERIFY leaves
    // the function.
    QVERIFY(back.has_value());
    QCOMPARE(int(*back), byte);
}

void TestVbWindows1252::everyByteSurvivesARoundTrip()
{
    for (int byte = 0; byte < 256; ++byte) {
        const auto back = Windows1252::fromUnicode(Windows1252::toUnicode(uchar(byte)));
        // The message names the failing byte in hexadecimal, as the mapping table writes it.
        QVERIFY2(back && *back == byte, qPrintable(QString::number(byte, 16)));
    }
}

void TestVbWindows1252::charactersOutsideTheCodePage_data()
{
    QTest::addColumn<int>("character");
    // Byte 0x80 already means the euro sign. If U+0080 were accepted too, two characters would
    // share one byte and decoding could not tell them apart.
    QTest::newRow("C1 control taken by the euro") << 0x0080;
    QTest::newRow("C1 control taken by the quote") << 0x0093;
    QTest::newRow("greek alpha") << 0x03B1;
    QTest::newRow("cjk") << 0x4E2D;
    // One half of a surrogate pair is not a character by itself.
    QTest::newRow("high surrogate") << 0xD83D;
}

void TestVbWindows1252::charactersOutsideTheCodePage()
{
    QFETCH(int, character);
    QVERIFY(!Windows1252::fromUnicode(char16_t(character)).has_value());
}

void TestVbWindows1252::encodeAndDecodeStrings()
{
    // The last character before the exclamation mark takes two UTF-16 units but must yield a
    // single replacement, so encode has to treat the pair as one.
    const QString text = u"caf\u00e9 \u20ac5 \u03b1 \U0001F600!"_s;
    // The literal is split after \x80 because a hexadecimal escape takes in all hex digits that
    // follow, and the 5 would become part of it.
    QCOMPARE(Windows1252::encode(text),
        QByteArray("caf\xe9 \x80"
                   "5 ? ?!"));
    QCOMPARE(Windows1252::encode(text, '_'),
        QByteArray("caf\xe9 \x80"
                   "5 _ _!"));
    QCOMPARE(Windows1252::decode("caf\xe9 \x80"
                                 "5"),
        u"caf\u00e9 \u20ac5"_s);
    // The length is given because the text holds a zero byte, which would otherwise end it; decode
    // must carry that byte over as a character.
    QCOMPARE(Windows1252::decode(QByteArrayView("a\0b", 3)), QString(u"a"_s + QChar(0) + u'b'));
}

QTEST_GUILESS_MAIN(TestVbWindows1252)
#include "tst_vb_windows1252.moc"
