// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/notebytes.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the conversion between RTF and the bytes stored for a note: recognising RTF by its
// header, ending the stored form with one zero, mapping characters to the ANSI code page and
// finding the RTF again in stored bytes of several shapes. Test data with embedded zeros passes
// its length, since a plain C string would end at the first zero.
class TestRtfNoteBytes : public QObject
{
    Q_OBJECT

private slots:
    void isRtf_data();
    void isRtf();
    void storedFormHasOneTerminatingZero();
    void charactersGoThroughTheAnsiCodePage();
    void storedBytesBackToRtf_data();
    void storedBytesBackToRtf();
};

void TestRtfNoteBytes::isRtf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rtf");
    QTest::newRow("rtf") << QByteArray("{\\rtf1\\ansi x}") << true;
    // The five bytes of the header are enough; no version digit is needed. They must come first
    // and in lower case.
    QTest::newRow("bare header") << QByteArray("{\\rtf") << true;
    QTest::newRow("plain text") << QByteArray("Patient seen") << false;
    QTest::newRow("leading blank") << QByteArray(" {\\rtf1}") << false;
    QTest::newRow("capitals") << QByteArray("{\\RTF1}") << false;
    QTest::newRow("short") << QByteArray("{\\rt") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestRtfNoteBytes::isRtf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rtf);
    QCOMPARE(NoteBytes::isRtf(bytes), rtf);
}

void TestRtfNoteBytes::storedFormHasOneTerminatingZero()
{
    // A note of 1000 characters is stored in 1001 bytes, the last one 0.
    const QByteArray rtf = "{\\rtf1 " + QByteArray(992, 'x') + '}';
    QCOMPARE(rtf.size(), 1000);
    const QByteArray stored = NoteBytes::fromRtf(rtf);
    QCOMPARE(stored.size(), 1001);
    QCOMPARE(stored.back(), '\0');
    QCOMPARE(stored.first(1000), rtf);
    QCOMPARE(NoteBytes::fromRtf(QByteArray()), QByteArray(1, '\0'));
}

void TestRtfNoteBytes::charactersGoThroughTheAnsiCodePage()
{
    // é becomes E9 and € becomes 80, as in Windows-1252. α has no place there and turns into "?",
    // so it does not survive the way back.
    const QByteArray stored = NoteBytes::fromRtfText(u"{\\rtf1 caf\u00e9 \u20ac \u03b1}"_s);
    QCOMPARE(stored, QByteArray("{\\rtf1 caf\xe9 \x80 ?}\0", 17));
    QCOMPARE(NoteBytes::toRtfText(stored), u"{\\rtf1 caf\u00e9 \u20ac ?}"_s);
}

void TestRtfNoteBytes::storedBytesBackToRtf_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("terminated") << QByteArray("{\\rtf1 a}\0", 10) << QByteArray("{\\rtf1 a}");
    QTest::newRow("without terminator") << QByteArray("{\\rtf1 a}") << QByteArray("{\\rtf1 a}");
    // Reading stops at the first zero after the RTF: 9 bytes are kept out of 15.
    QTest::newRow("padding after the zero")
        << QByteArray("{\\rtf1 a}\0\0junk", 15) << QByteArray("{\\rtf1 a}");
    // The edited-note form of the programs sharing the table: the zero first.
    QTest::newRow("zero first") << QByteArray("\0{\\rtf1 a}", 10) << QByteArray("{\\rtf1 a}");
    QTest::newRow("zero first and last")
        << QByteArray("\0{\\rtf1 a}\0", 11) << QByteArray("{\\rtf1 a}");
    // The first zero is skipped and the second ends the text, so nothing is left.
    QTest::newRow("only one leading zero is skipped")
        << QByteArray("\0\0{\\rtf1 a}", 11) << QByteArray();
    QTest::newRow("only the zero") << QByteArray(1, '\0') << QByteArray();
    QTest::newRow("nothing") << QByteArray() << QByteArray();
}

void TestRtfNoteBytes::storedBytesBackToRtf()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, rtf);
    QCOMPARE(NoteBytes::toRtf(stored).toByteArray(), rtf);
}

QTEST_GUILESS_MAIN(TestRtfNoteBytes)
#include "tst_rtf_notebytes.moc"
