// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtftokenizer.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The tokens as one readable line: {  }  \word  \word-5  \'e9  "text"  bin(3)  \~
QString describe(QByteArrayView input, int *problems = nullptr)
{
    RtfTokenizer tokenizer(input);
    QStringList parts;
    // The bound makes a tokenizer that never reaches End fail the comparison with "(no end)"
    // rather than hang the test run. In that case the caller's problem value stays untouched.
    for (int guard = 0; guard < 10000; ++guard) {
        const RtfTokenizer::Token token = tokenizer.next();
        using Type = RtfTokenizer::Type;
        switch (token.type) {
        case Type::End:
            if (problems)
                *problems = tokenizer.problems();
            return parts.join(u' ');
        case Type::GroupStart:
            parts.append(u"{"_s);
            break;
        case Type::GroupEnd:
            parts.append(u"}"_s);
            break;
        case Type::ControlWord:
            parts.append(u'\\' + QString::fromLatin1(token.text)
                + (token.hasParameter ? QString::number(token.parameter) : QString()));
            break;
        case Type::ControlSymbol:
            parts.append(token.symbol == '\n' ? u"\\<newline>"_s
                                              : u'\\' + QString(QLatin1Char(token.symbol)));
            break;
        case Type::Text:
            parts.append(u'"' + QString::fromLatin1(token.text) + u'"');
            break;
        case Type::HexByte:
            // The value is printed without zero padding, so \'0a in the input becomes \'a in the
            // expected line.
            parts.append(u"\\'"_s + QString::number(token.byte, 16));
            break;
        case Type::Binary:
            parts.append(u"bin(%1)"_s.arg(token.text.size()));
            break;
        }
    }
    return u"(no end)"_s;
}

} // namespace

// Each row of tokens_data() is one run of tokens(), which compares the printed token line first
// and the problem flags second.
class TestRtfTokenizer : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data();
    void tokens();
};

void TestRtfTokenizer::tokens_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("problems");

    // One space after a control word is its delimiter and vanishes. Of the two spaces after \b0
    // the second is therefore text, which gives " plain".
    QTest::newRow("words, delimiter space and text")
        << QByteArray("{\\rtf1\\ansi \\b bold\\b0  plain}")
        << u"{ \\rtf1 \\ansi \\b \"bold\" \\b0 \" plain\" }"_s << 0;
    QTest::newRow("negative parameter and a minus that is text")
        << QByteArray("\\fi-360\\li-x") << u"\\fi-360 \\li \"-x\""_s << 0;
    QTest::newRow("line ends are not text")
        << QByteArray("ab\r\ncd\\\ne") << u"\"ab\" \"cd\" \\<newline> \"e\""_s << 0;
    QTest::newRow("control symbols and hex escapes")
        << QByteArray("\\{\\}\\\\\\~\\'E9\\'0a") << u"\\{ \\} \\\\ \\~ \\'e9 \\'a"_s << 0;
    QTest::newRow("binary data hides braces")
        << QByteArray("{\\bin3 }{\\x}") << u"{ bin(3) \"x\" }"_s << 0;
    QTest::newRow("truncated binary data")
        << QByteArray("\\bin100 abc") << u"bin(3)"_s << int(RtfTokenizer::BinaryTruncated);
    QTest::newRow("negative binary length reads nothing")
        << QByteArray("\\bin-5 ab") << u"bin(0) \"ab\""_s << 0;
    QTest::newRow("huge parameter is clamped")
        << QByteArray("\\fs99999999999999999999 x") << u"\\fs2147483647 \"x\""_s
        << int(RtfTokenizer::ParameterOutOfRange);
    // The lower bound is -2147483647, not the smallest int, so a clamped value can still be
    // negated without overflow.
    QTest::newRow("huge negative parameter is clamped") << QByteArray(
        "\\u-99999999999") << u"\\u-2147483647"_s << int(RtfTokenizer::ParameterOutOfRange);
    // With a wrong digit only the backslash and apostrophe are dropped, and g1b stays as text. An
    // escape cut short by the end of the input loses its single digit as well.
    QTest::newRow("bad hex escape is dropped")
        << QByteArray("a\\'g1b\\'4") << u"\"a\" \"g1b\""_s << int(RtfTokenizer::BadHexEscape);
    // Forty letters are too many, so the token's text is empty, but its parameter 5 survives and
    // prints as \5.
    QTest::newRow("over-long word has no name")
        << QByteArray("\\") + QByteArray(40, 'a') + QByteArray("5 x") << u"\\5 \"x\""_s
        << int(RtfTokenizer::WordTooLong);
    QTest::newRow("backslash at the end") << QByteArray("x\\") << u"\"x\""_s << 0;
    // The explicit length is needed because a length taken from the literal would stop at the zero
    // byte. That byte also splits the text into two tokens.
    QTest::newRow("zero bytes are ignored") << QByteArray("a\0b}", 4) << u"\"a\" \"b\" }"_s << 0;
}

void TestRtfTokenizer::tokens()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    QFETCH(int, problems);
    // No row expects -1, so a value that describe() never filled in cannot pass as a result
    // without problems.
    int found = -1;
    QCOMPARE(describe(input, &found), expected);
    QCOMPARE(found, problems);
}

QTEST_GUILESS_MAIN(TestRtfTokenizer)
#include "tst_rtf_tokenizer.moc"
