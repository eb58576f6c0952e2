// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtftokenizer.h"

#include <QTest>

namespace {

// The tokens as one readable line: {  }  \word  \word-5  \'e9  "text"  bin(3)  \~
QString describe(QByteArrayView input, int *problems = nullptr)
{
    RtfTokenizer tokenizer(input);
    QStringList parts;
    for (int guard = 0; guard < 10000; ++guard) {
        const RtfTokenizer::Token token = tokenizer.next();
        using Type = RtfTokenizer::Type;
        switch (token.type) {
        case Type::End:
            if (problems)
                *problems = tokenizer.problems();
            return parts.join(u' ');
        case Type::GroupStart:
            parts.append(QStringLiteral("{"));
            break;
        case Type::GroupEnd:
            parts.append(QStringLiteral("}"));
            break;
        case Type::ControlWord:
            parts.append(u'\\' + QString::fromLatin1(token.text)
                + (token.hasParameter ? QString::number(token.parameter) : QString()));
            break;
        case Type::ControlSymbol:
            parts.append(token.symbol == '\n' ? QStringLiteral("\\<newline>")
                                              : u'\\' + QString(QLatin1Char(token.symbol)));
            break;
        case Type::Text:
            parts.append(u'"' + QString::fromLatin1(token.text) + u'"');
            break;
        case Type::HexByte:
            parts.append(QStringLiteral("\\'") + QString::number(token.byte, 16));
            break;
        case Type::Binary:
            parts.append(QStringLiteral("bin(%1)").arg(token.text.size()));
            break;
        }
    }
    return QStringLiteral("(no end)");
}

} // namespace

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

    QTest::newRow("words, delimiter space and text")
        << QByteArray("{\\rtf1\\ansi \\b bold\\b0  plain}")
        << QStringLiteral("{ \\rtf1 \\ansi \\b \"bold\" \\b0 \" plain\" }") << 0;
    QTest::newRow("negative parameter and a minus that is text")
        << QByteArray("\\fi-360\\li-x") << QStringLiteral("\\fi-360 \\li \"-x\"") << 0;
    QTest::newRow("line ends are not text")
        << QByteArray("ab\r\ncd\\\ne") << QStringLiteral("\"ab\" \"cd\" \\<newline> \"e\"") << 0;
    QTest::newRow("control symbols and hex escapes")
        << QByteArray("\\{\\}\\\\\\~\\'E9\\'0a") << QStringLiteral("\\{ \\} \\\\ \\~ \\'e9 \\'a")
        << 0;
    QTest::newRow("binary data hides braces")
        << QByteArray("{\\bin3 }{\\x}") << QStringLiteral("{ bin(3) \"x\" }") << 0;
    QTest::newRow("truncated binary data") << QByteArray("\\bin100 abc") << QStringLiteral("bin(3)")
                                           << int(RtfTokenizer::BinaryTruncated);
    QTest::newRow("negative binary length reads nothing")
        << QByteArray("\\bin-5 ab") << QStringLiteral("bin(0) \"ab\"") << 0;
    QTest::newRow("huge parameter is clamped")
        << QByteArray("\\fs99999999999999999999 x") << QStringLiteral("\\fs2147483647 \"x\"")
        << int(RtfTokenizer::ParameterOutOfRange);
    QTest::newRow("huge negative parameter is clamped")
        << QByteArray("\\u-99999999999") << QStringLiteral("\\u-2147483647")
        << int(RtfTokenizer::ParameterOutOfRange);
    QTest::newRow("bad hex escape is dropped")
        << QByteArray("a\\'g1b\\'4") << QStringLiteral("\"a\" \"g1b\"")
        << int(RtfTokenizer::BadHexEscape);
    QTest::newRow("over-long word has no name")
        << QByteArray("\\") + QByteArray(40, 'a') + QByteArray("5 x") << QStringLiteral("\\5 \"x\"")
        << int(RtfTokenizer::WordTooLong);
    QTest::newRow("backslash at the end") << QByteArray("x\\") << QStringLiteral("\"x\"") << 0;
    QTest::newRow("zero bytes are ignored")
        << QByteArray("a\0b}", 4) << QStringLiteral("\"a\" \"b\" }") << 0;
}

void TestRtfTokenizer::tokens()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    QFETCH(int, problems);
    int found = -1;
    QCOMPARE(describe(input, &found), expected);
    QCOMPARE(found, problems);
}

QTEST_GUILESS_MAIN(TestRtfTokenizer)
#include "tst_rtf_tokenizer.moc"
