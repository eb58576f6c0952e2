// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/error/spinologerror.h"
#include "platform/vb/strings.h"
#include "support/errornumber.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

// Checks the string functions of the Vb namespace against fixed texts and results. Three of the
// tests take their rows from a companion slot with the suffix _data, which QTest runs first and
// whose columns the test fetches by name, so the names and types in addColumn and QFETCH must
// agree. Positions in these functions count from 1, and a search that finds nothing gives 0.
// Results that are merely empty stand in the ordinary tests, while arguments that must raise an
// error are gathered in argumentErrors. The tests share no state and can run in any order.
class TestVbStrings : public QObject
{
    Q_OBJECT

private slots:
    void trimBlanksOnly();
    void leftRightMid_data();
    void leftRightMid();
    void inStr_data();
    void inStr();
    void inStrRev();
    void replace_data();
    void replace();
    void spaceStringAndCase();
    void ascAndChr_data();
    void ascAndChr();
    void codePage();
    void argumentErrors();
};

// Blanks are the space character alone: a tab or a line break at either end stays and also shields
// what lies behind it. So " \t " loses its two spaces and keeps the tab. An expected QString()
// matches an empty result whether it is null or not, since Qt compares the two as equal.
void TestVbStrings::trimBlanksOnly()
{
    QCOMPARE(Vb::trim(u"  a b  "_s), u"a b"_s);
    QCOMPARE(Vb::lTrim(u"  a b  "_s), u"a b  "_s);
    QCOMPARE(Vb::rTrim(u"  a b  "_s), u"  a b"_s);
    QCOMPARE(Vb::trim(u"\ta\r\n"_s), u"\ta\r\n"_s);
    QCOMPARE(Vb::trim(u" \t "_s), u"\t"_s);
    QCOMPARE(Vb::trim(u"   "_s), QString());
    QCOMPARE(Vb::trim(QString()), QString());
}

// The start column matters to the mid rows alone; left and right take just the length. A length
// past either end of the text is cut to what is there, so 50 characters of "abcdef" are all six.
void TestVbStrings::leftRightMid_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length"); // -1: mid without a length
    QTest::addColumn<QString>("expected");

    QTest::newRow("left") << u"left"_s << 0 << 2 << u"ab"_s;
    QTest::newRow("left beyond the end") << u"left"_s << 0 << 50 << u"abcdef"_s;
    QTest::newRow("left none") << u"left"_s << 0 << 0 << QString();
    QTest::newRow("right") << u"right"_s << 0 << 2 << u"ef"_s;
    QTest::newRow("right beyond the start") << u"right"_s << 0 << 50 << u"abcdef"_s;
    // Counting from 1, position 3 of "abcdef" is the c, so the rest is "cdef".
    QTest::newRow("mid to the end") << u"mid"_s << 3 << -1 << u"cdef"_s;
    QTest::newRow("mid with length") << u"mid"_s << 2 << 3 << u"bcd"_s;
    QTest::newRow("mid length beyond the end") << u"mid"_s << 5 << 10 << u"ef"_s;
    // Start 7 is one past the last of six characters. That gives an empty text and no error,
    // unlike start 0, which argumentErrors expects to fail.
    QTest::newRow("mid start beyond the end") << u"mid"_s << 7 << -1 << QString();
    QTest::newRow("mid start far beyond the end") << u"mid"_s << 100 << 2 << QString();
}

void TestVbStrings::leftRightMid()
{
    QFETCH(QString, function);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, expected);
    const QString text = u"abcdef"_s;
    QString result;
    // A name other than left or right falls through to mid. The -1 in the length column picks the
    // overload without a length and must not be passed on, since mid raises an error for a
    // negative length.
    if (function == u"left")
        result = Vb::left(text, length);
    else if (function == u"right")
        result = Vb::right(text, length);
    else if (length < 0)
        result = Vb::mid(text, start);
    else
        result = Vb::mid(text, start, length);
    QCOMPARE(result, expected);
}

// The result is a position in the whole text, counted from 1, whatever the start was; 0 means not
// found.
void TestVbStrings::inStr_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("textCompare");
    QTest::addColumn<int>("expected");

    QTest::newRow("found") << 1 << u"abcabc"_s << u"c"_s << false << 3;
    // The search begins at the second "a", yet the answer is 6 and not 3, because the count still
    // runs from the beginning of the text.
    QTest::newRow("from a start") << 4 << u"abcabc"_s << u"c"_s << false << 6;
    QTest::newRow("absent") << 1 << u"abc"_s << u"x"_s << false << 0;
    QTest::newRow("case matters") << 1 << u"ABC"_s << u"b"_s << false << 0;
    QTest::newRow("text compare ignores case") << 1 << u"ABC"_s << u"b"_s << true << 2;
    // An empty search text matches at once where the search begins, so the result is the start
    // itself, here 2.
    QTest::newRow("empty search at start") << 2 << u"abc"_s << QString() << false << 2;
    QTest::newRow("empty text") << 1 << QString() << u"a"_s << false << 0;
    // The start is checked against the text before the empty search can match: 5 lies beyond three
    // characters, so the result is 0 and not 5.
    QTest::newRow("start beyond the text") << 5 << u"abc"_s << QString() << false << 0;
    QTest::newRow("tag delimiter") << 1 << u"<1:value>"_s << u":"_s << false << 3;
}

void TestVbStrings::inStr()
{
    QFETCH(int, start);
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(bool, textCompare);
    QFETCH(int, expected);
    const auto compare = textCompare ? Vb::Compare::Text : Vb::Compare::Binary;
    QCOMPARE(Vb::inStr(start, text, search, compare), expected);
    // The overload without a start must behave as if it began at 1, so rows with that start are
    // run through it as well. Rows with another start would expect a different answer from it.
    if (start == 1)
        QCOMPARE(Vb::inStr(text, search, compare), expected);
}

// The search runs from the end towards the front, but the position it gives still counts from the
// front.
void TestVbStrings::inStrRev()
{
    QCOMPARE(Vb::inStrRev(u"abcabc"_s, u"c"_s), 6);
    // A match has to end at or before the start. The last "c" is at 6, past 5, so the one at 3 is
    // found.
    QCOMPARE(Vb::inStrRev(u"abcabc"_s, u"c"_s, 5), 3);
    // The first "bc" covers positions 2 and 3. With start 2 it would reach past the start, so
    // nothing is found.
    QCOMPARE(Vb::inStrRev(u"abcabc"_s, u"bc"_s, 2), 0);
    // A start of -1 means the end of the text, which lets a caller reach the compare argument
    // without choosing a start.
    QCOMPARE(Vb::inStrRev(u"abcabc"_s, u"BC"_s, -1, Vb::Compare::Text), 5);
    // A start beyond the three characters gives 0 even though the letter is there; it is not
    // pulled back to the end.
    QCOMPARE(Vb::inStrRev(u"abc"_s, u"a"_s, 10), 0);
}

// A count of -1 replaces without a limit. Start does more than skip: the result begins at that
// position.
void TestVbStrings::replace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("textCompare");
    QTest::addColumn<QString>("expected");

    QTest::newRow("every one") << u"a,b,c"_s << u","_s << u"~"_s << 1 << -1 << false << u"a~b~c"_s;
    QTest::newRow("first only") << u"a,b,c"_s << u","_s << u"~"_s << 1 << 1 << false << u"a~b,c"_s;
    // Start 3 is the "b" in "a,b,c", so "a," is missing from the result and the remaining comma is
    // replaced, giving "b~c".
    QTest::newRow("from a start drops the text before it")
        << u"a,b,c"_s << u","_s << u"~"_s << 3 << -1 << false << u"b~c"_s;
    QTest::newRow("entity") << u"a&b"_s << u"&"_s << u"&amp;"_s << 1 << -1 << false << u"a&amp;b"_s;
    // Each "a" of the original becomes "aa", four letters in all. If the inserted text were
    // searched again, the replacing would find new matches without end.
    QTest::newRow("longer replacement is not rescanned")
        << u"aa"_s << u"a"_s << u"aa"_s << 1 << -1 << false << u"aaaa"_s;
    QTest::newRow("case matters") << u"aAa"_s << u"a"_s << u"x"_s << 1 << -1 << false << u"xAx"_s;
    QTest::newRow("text compare") << u"aAa"_s << u"a"_s << u"x"_s << 1 << -1 << true << u"xxx"_s;
    // An empty find text leaves the text as it is, where a plain search would match between all
    // characters.
    QTest::newRow("empty find") << u"abc"_s << QString() << u"x"_s << 1 << -1 << false << u"abc"_s;
    QTest::newRow("count zero") << u"abc"_s << u"b"_s << u"x"_s << 1 << 0 << false << u"abc"_s;
    // Start 4 is past the three characters, so nothing is left to return: the result is empty, not
    // the unchanged text.
    QTest::newRow("start beyond the end")
        << u"abc"_s << u"b"_s << u"x"_s << 4 << -1 << false << QString();
    QTest::newRow("remove") << u"(555) 123"_s << u" "_s << QString() << 1 << -1 << false
                            << u"(555)123"_s;
}

void TestVbStrings::replace()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(bool, textCompare);
    QFETCH(QString, expected);
    QCOMPARE(Vb::replace(text, find, replacement, start, count,
                 textCompare ? Vb::Compare::Text : Vb::Compare::Binary),
        expected);
}

void TestVbStrings::spaceStringAndCase()
{
    QCOMPARE(Vb::space(3), u"   "_s);
    QCOMPARE(Vb::space(0), QString());
    QCOMPARE(Vb::string(4, u'*'), u"****"_s);
    // Given a text instead of a character, string repeats its first character and ignores the
    // rest.
    QCOMPARE(Vb::string(2, u"xyz"_s), u"xx"_s);
    // Case conversion has to reach beyond ASCII: the accented letter changes too.
    QCOMPARE(Vb::uCase(u"Smith é"_s), u"SMITH É"_s);
    QCOMPARE(Vb::lCase(u"SMITH"_s), u"smith"_s);
}

// Codes are Windows-1252 byte values, not Unicode numbers. The two differ between 128 and 159, so
// 128 is U+20AC. The five codes the code page leaves undefined stand for the control character of
// the same number, as 129 for U+0081. From 160 on both agree again, as with 174 and U+00AE.
void TestVbStrings::ascAndChr_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("character");

    QTest::newRow("letter") << 65 << u"A"_s;
    QTest::newRow("line break in addresses") << 11 << u"\u000B"_s;
    QTest::newRow("euro") << 128 << u"\u20AC"_s;
    QTest::newRow("undefined 129") << 129 << u"\u0081"_s;
    QTest::newRow("undefined 141") << 141 << u"\u008D"_s;
    QTest::newRow("undefined 143") << 143 << u"\u008F"_s;
    QTest::newRow("undefined 144") << 144 << u"\u0090"_s;
    QTest::newRow("finding code normal") << 150 << u"\u2013"_s;
    QTest::newRow("finding code anesthesia") << 151 << u"\u2014"_s;
    QTest::newRow("finding code hyperesthesia") << 152 << u"\u02DC"_s;
    QTest::newRow("finding code hypoesthesia") << 153 << u"\u2122"_s;
    QTest::newRow("finding code paraesthesia") << 154 << u"\u0161"_s;
    QTest::newRow("undefined 157") << 157 << u"\u009D"_s;
    QTest::newRow("Y with diaeresis") << 159 << u"\u0178"_s;
    QTest::newRow("registered sign") << 174 << u"\u00AE"_s;
    QTest::newRow("y with diaeresis") << 255 << u"\u00FF"_s;
}

void TestVbStrings::ascAndChr()
{
    QFETCH(int, code);
    QFETCH(QString, character);
    QCOMPARE(Vb::chr(code), character);
    QCOMPARE(Vb::asc(character), code);
    // Just the first character counts, so adding more text after it must not change the code.
    QCOMPARE(Vb::asc(character + u"tail"_s), code);
}

void TestVbStrings::codePage()
{
    // No code may be lost on the way through Unicode and back, the undefined ones included.
    for (int code = 0; code < 256; ++code)
        QCOMPARE(Vb::asc(Vb::chr(code)), code);
    // U+0100 has no place in the code page, so asc gives the code of a question mark, while ascW
    // below gives the character's own number, 256.
    QCOMPARE(Vb::asc(u"\u0100"_s), int('?'));
    QCOMPARE(Vb::ascW(u"\u0100"_s), 0x100);
    QCOMPARE(Vb::chrW(0x2122), u"\u2122"_s);
}

// Each call goes through a lambda so that errorNumberOf can run it and hand back the number of the
// error it raised. The values sit mostly right at the edge of what is allowed.
void TestVbStrings::argumentErrors()
{
    const QString text = u"abc"_s;
    const int invalid = ErrorNumber::InvalidProcedureCall;
    QCOMPARE(errorNumberOf([&] { Vb::left(text, -1); }), invalid);
    QCOMPARE(errorNumberOf([&] { Vb::right(text, -1); }), invalid);
    QCOMPARE(errorNumberOf([&] { Vb::mid(text, 0); }), invalid);
    QCOMPARE(errorNumberOf([&] { Vb::mid(text, 1, -1); }), invalid);
    QCOMPARE(errorNumberOf([&] { Vb::inStr(0, text, u"a"_s); }), invalid);
    QCOMPARE(errorNumberOf([&] { Vb::replace(text, u"a"_s, u"b"_s, 0); }), invalid);
    // A count of -1 means no limit, so -2 is the first negative count to be refused.
    QCOMPARE(errorNumberOf([&] { Vb::replace(text, u"a"_s, u"b"_s, 1, -2); }), invalid);
    QCOMPARE(errorNumberOf([] { Vb::space(-1); }), invalid);
    // An empty text has no first character to repeat or, in the next check, to give a code for.
    QCOMPARE(errorNumberOf([] { Vb::string(2, QString()); }), invalid);
    QCOMPARE(errorNumberOf([] { Vb::asc(QString()); }), invalid);
    QCOMPARE(errorNumberOf([] { Vb::chr(256); }), invalid);
    QCOMPARE(errorNumberOf([] { Vb::chr(-1); }), invalid);
    // 65535 is the largest value one UTF-16 unit can hold, so 65536 is the first that does not
    // fit.
    QCOMPARE(errorNumberOf([] { Vb::chrW(65536); }), invalid);
}

// No widgets are used, so a QCoreApplication is enough. The moc file has to be included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVbStrings)
#include "tst_vb_strings.moc"
