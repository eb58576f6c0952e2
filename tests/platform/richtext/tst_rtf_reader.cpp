// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/documenttext.h"
#include "platform/richtext/rtfreader.h"

#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(RTF_TESTDATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data %s", name);
    return file.readAll();
}

QString text(const QTextDocument &document)
{
    return DocumentText::plainText(document);
}

// The first block (tables included) whose text starts with `prefix`.
QTextBlock block(const QTextDocument &document, const QString &prefix)
{
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b.text().startsWith(prefix))
            return b;
    }
    return {};
}

// The format of the fragment holding `part`.
QTextCharFormat format(const QTextDocument &document, const QString &part)
{
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(part))
                return it.fragment().charFormat();
        }
    }
    return {};
}

QString family(const QTextCharFormat &format)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

QTextTable *firstTable(const QTextDocument &document)
{
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (QTextTable *table = QTextCursor(b).currentTable())
            return table;
    }
    return nullptr;
}

QString cellText(QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'|');
}

// Wraps a body in a minimal RTF document.
QByteArray rtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + body + "}";
}

constexpr qreal Twips = 15.0; // per layout pixel

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void libreOfficeFormatting();
    void libreOfficeTabsAndSpacing();
    void libreOfficePictureAndLink();
    void wordPadNote();
    void wordStyleDocument();
    void characters_data();
    void characters();
    void malformedInput_data();
    void malformedInput();
    void tables_data();
    void tables();
    void paragraphFormattingIsTakenAtTheParagraphEnd();
    void pageBreaks();
    void insertAtCursor();
    void readReplacesTheDocument();
};

void TestRtfReader::libreOfficeFormatting()
{
    QTextDocument document;
    const QStringList warnings = RtfReader::read(fixture("lo-formatting.rtf"), &document);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));

    const QTextCharFormat bold = format(document, QStringLiteral("low back pain"));
    QCOMPARE(bold.fontWeight(), int(QFont::Bold));
    QCOMPARE(family(bold), QStringLiteral("Liberation Sans"));
    QCOMPARE(bold.fontPointSize(), 12.0);
    QVERIFY(format(document, QStringLiteral("worse")).fontItalic());
    QCOMPARE(format(document, QStringLiteral("sitting")).underlineStyle(),
        QTextCharFormat::SingleUnderline);
    QVERIFY(format(document, QStringLiteral("no")).fontStrikeOut());
    QCOMPARE(format(document, QStringLiteral(" radiating")).fontWeight(), int(QFont::Normal));

    const QTextBlock heading = block(document, QStringLiteral("Centered heading"));
    QCOMPARE(heading.blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(format(document, QStringLiteral("Centered")).fontPointSize(), 16.0);
    QCOMPARE(
        family(format(document, QStringLiteral("Centered"))), QStringLiteral("Liberation Serif"));

    QCOMPARE(
        block(document, QStringLiteral("Right aligned")).blockFormat().alignment(), Qt::AlignRight);
    QCOMPARE(format(document, QStringLiteral("red text")).foreground().color(), QColor(Qt::red));
    QCOMPARE(
        format(document, QStringLiteral("highlighted")).background().color(), QColor(Qt::yellow));

    const QTextBlockFormat justified = block(document, QStringLiteral("Justified")).blockFormat();
    QCOMPARE(justified.alignment(), Qt::AlignJustify);
    QCOMPARE(justified.leftMargin(), 1440 / Twips);
    QCOMPARE(justified.rightMargin(), 720 / Twips);
    QCOMPARE(justified.textIndent(), -360 / Twips);
    QCOMPARE(justified.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    QCOMPARE(justified.lineHeight(), 115.0);

    QCOMPARE(block(document, QStringLiteral("Accents")).text(),
        QStringLiteral("Accents: café, naïve, Müller, señor, € 12, “quotes” – dash — em; "
                       "Greek: αβγ Ω; CJK: 中文; x2 and H2O."));
    const QTextBlock accents = block(document, QStringLiteral("Accents"));
    QList<QTextCharFormat::VerticalAlignment> scripts;
    for (auto it = accents.begin(); !it.atEnd(); ++it) {
        if (it.fragment().text() == u"2")
            scripts.append(it.fragment().charFormat().verticalAlignment());
    }
    QCOMPARE(
        scripts, (QList { QTextCharFormat::AlignSuperScript, QTextCharFormat::AlignSubScript }));

    // Lists arrive as their text.
    QVERIFY(block(document, QStringLiteral("•\tFirst bullet")).isValid());
    QVERIFY(block(document, QStringLiteral(" 2.\tStep two")).isValid());
    QCOMPARE(block(document, QStringLiteral("•\tSecond")).blockFormat().leftMargin(), 709 / Twips);

    QTextTable *table = firstTable(document);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("Cell A1"));
    QCOMPARE(cellText(table, 1, 0), QStringLiteral("A2 é"));
    QCOMPARE(format(document, QStringLiteral("Cell B1")).fontWeight(), int(QFont::Bold));
    QVERIFY(table->format().border() > 0);
    QCOMPARE(document.lastBlock().text(), QStringLiteral("After the table."));
}

void TestRtfReader::libreOfficeTabsAndSpacing()
{
    QTextDocument document;
    QVERIFY(RtfReader::read(fixture("lo-tabs.rtf"), &document).isEmpty());

    const QTextBlockFormat first = block(document, QStringLiteral("Name\tLeft")).blockFormat();
    const QList<QTextOption::Tab> tabs = first.tabPositions();
    QCOMPARE(tabs.size(), 3);
    QCOMPARE(tabs[0].position, 1440 / Twips);
    QCOMPARE(tabs[0].type, QTextOption::LeftTab);
    QCOMPARE(tabs[1].type, QTextOption::CenterTab);
    QCOMPARE(tabs[2].position, 7200 / Twips);
    QCOMPARE(tabs[2].type, QTextOption::RightTab);
    QCOMPARE(first.lineHeight(), 150.0);
    QCOMPARE(first.topMargin(), 144 / Twips);
    QCOMPARE(first.bottomMargin(), 288 / Twips);
    QCOMPARE(family(format(document, QStringLiteral("Name"))), QStringLiteral("Tahoma"));
    QCOMPARE(format(document, QStringLiteral("Name")).fontPointSize(), 10.0);

    QCOMPARE(block(document, QStringLiteral("Line one")).text(),
        QStringLiteral("Line one\u2028line two after a line break"));
    const QTextBlockFormat exact = block(document, QStringLiteral("Exact")).blockFormat();
    QCOMPARE(exact.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    QCOMPARE(exact.lineHeight(), 360 / Twips);
    QVERIFY(block(document, QStringLiteral("Exact")).text().contains(QStringLiteral("10\u00a0mg")));
    QCOMPARE(
        format(document, QStringLiteral("blue underlined")).foreground().color(), QColor(Qt::blue));

    const QTextBlock heading = block(document, QStringLiteral("Second page"));
    QCOMPARE(heading.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    QVERIFY(heading.previous().text().isEmpty()); // the empty paragraph stays
    QCOMPARE(document.lastBlock().text(), QStringLiteral("Symbols: ½ ° ± × µ ß Ж שלום"));
}

void TestRtfReader::libreOfficePictureAndLink()
{
    QTextDocument document;
    QVERIFY(RtfReader::read(fixture("lo-image.rtf"), &document).isEmpty());
    const QTextBlock first = document.firstBlock();
    QCOMPARE(first.text(), QStringLiteral("Before the picture \ufffc after the picture."));
    const QTextCharFormat picture = format(document, QStringLiteral("\ufffc"));
    QVERIFY(picture.isImageFormat());
    QCOMPARE(picture.toImageFormat().width(), 40.0);
    QCOMPARE(picture.toImageFormat().height(), 30.0);
    const QImage image
        = document.resource(QTextDocument::ImageResource, QUrl(picture.toImageFormat().name()))
              .value<QImage>();
    QCOMPARE(image.size(), QSize(4, 3));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));

    const QTextCharFormat link = format(document, QStringLiteral("example link"));
    QVERIFY(link.isAnchor());
    QCOMPARE(link.anchorHref(), QStringLiteral("https://example.org/a?b=1"));
    QVERIFY(!format(document, QStringLiteral(" end.")).isAnchor());
}

void TestRtfReader::wordPadNote()
{
    // Stored with its terminating zero, as notes are.
    const QByteArray bytes = fixture("wordpad.rtf");
    QCOMPARE(bytes.back(), '\0');
    QTextDocument document;
    const QStringList warnings = RtfReader::read(bytes, &document);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    QCOMPARE(text(document),
        QStringLiteral("SUBJECTIVE:\r\n"
                       "Chief complaint: low back pain, intermittent, worse in the morning.\r\n"
                       "Pain 7/10 – better; café, naïve, € 5\r\n"
                       "Red text and blue text\r\n"
                       "αβγ (Greek)\r\n"
                       "€中\U0001F600\r\n"
                       "•\tFlexion limited\r\n"
                       "•\tExtension normal\r\n"
                       "Centered\r\n"
                       "Col1\tCol2\tCol3\r\nsecond line"));
    QCOMPARE(family(format(document, QStringLiteral("SUBJECTIVE"))), QStringLiteral("Tahoma"));
    QCOMPARE(format(document, QStringLiteral("SUBJECTIVE")).fontPointSize(), 10.0);
    QCOMPARE(format(document, QStringLiteral("blue text")).foreground().color(), QColor(Qt::blue));
    // The bullet was a Symbol glyph; as Unicode it no longer needs that font.
    QCOMPARE(family(format(document, QStringLiteral("•"))), QStringLiteral("Tahoma"));
    const QTextBlock item = block(document, QStringLiteral("•"));
    QCOMPARE(item.blockFormat().leftMargin(), 720 / Twips);
    QCOMPARE(item.blockFormat().textIndent(), -360 / Twips);
    QCOMPARE(
        block(document, QStringLiteral("Centered")).blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(format(document, QStringLiteral("Centered")).fontPointSize(), 14.0);
    const QList<QTextOption::Tab> tabs
        = block(document, QStringLiteral("Col1")).blockFormat().tabPositions();
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(tabs[1].type, QTextOption::RightTab);
}

void TestRtfReader::wordStyleDocument()
{
    QTextDocument document;
    const QStringList warnings = RtfReader::read(fixture("word-style.rtf"), &document);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    const QString all = text(document);
    for (const char *hidden : { "HEADER", "FOOTNOTE", "Page", "Front Desk", "Visit narrative",
             "ANSI fallback", "504b03", "Default Paragraph", "Normal;" }) {
        QVERIFY2(!all.contains(QLatin1String(hidden)), hidden);
    }
    QCOMPARE(
        document.firstBlock().text(), QStringLiteral("Narrative: patient seen on 05/03/2004."));
    QVERIFY(block(document, QStringLiteral("•\tCervical")).isValid());
    QVERIFY(block(document, QStringLiteral("•\tLumbar flexion")).isValid());
    // Shift_JIS, Windows-1251 and the Unicode half of \upr.
    QCOMPARE(block(document, QStringLiteral("Japanese")).text(),
        QStringLiteral("Japanese: 日本; Russian: Привет; δε"));
    QCOMPARE(format(document, QStringLiteral("the link")).anchorHref(),
        QStringLiteral("http://example.com/x"));
    // The PNG of \shppict is kept; its metafile twin in \nonshppict is not.
    QCOMPARE(block(document, QStringLiteral("See")).text(),
        QStringLiteral("See the link and a picture: \ufffc."));

    QTextTable *table = firstTable(document);
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->columns(), 3);
    QCOMPARE(table->cellAt(0, 0).columnSpan(), 2);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("Region"));
    QCOMPARE(cellText(table, 0, 2), QStringLiteral("Finding"));
    QCOMPARE(table->cellAt(1, 0).rowSpan(), 2);
    QCOMPARE(cellText(table, 1, 0), QStringLiteral("Lumbar"));
    QCOMPARE(cellText(table, 2, 2), QStringLiteral("Normal|second line"));
    QCOMPARE(table->cellAt(0, 0).format().background().color(), QColor(217, 217, 217));
    QVERIFY(table->format().border() > 0);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 3);
    QCOMPARE(widths[2].rawValue(), (9468 - 4680) / Twips);
    QCOMPARE(document.lastBlock().text(), QStringLiteral("After the table – end."));
}

void TestRtfReader::characters_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("hex escape") << QByteArray("caf\\'e9") << QStringLiteral("café");
    QTest::newRow("raw 8-bit byte") << QByteArray("caf\xe9") << QStringLiteral("café");
    QTest::newRow("unicode with default skip of one")
        << QByteArray("\\u8364?x") << QStringLiteral("€x");
    QTest::newRow("uc2 skips two fallback bytes")
        << QByteArray("\\uc2\\u233\\'e9\\'e9x") << QStringLiteral("éx");
    QTest::newRow("uc0 skips nothing") << QByteArray("\\uc0\\u233 x") << QStringLiteral("éx");
    QTest::newRow("fallback longer than the text run")
        << QByteArray("\\uc3\\u233 ab\\'e9c") << QStringLiteral("éc");
    QTest::newRow("group end stops the skipping")
        << QByteArray("{\\uc2\\u233}ab") << QStringLiteral("éab");
    QTest::newRow("uc is scoped to its group")
        << QByteArray("{\\uc0 x}\\u233?y") << QStringLiteral("xéy");
    QTest::newRow("negative unicode value") << QByteArray("\\u-4009?") << QStringLiteral("\uf057");
    QTest::newRow("surrogate pair")
        << QByteArray("\\u-10179?\\u-8704?") << QStringLiteral("\U0001F600");
    QTest::newRow("lone surrogate becomes a replacement")
        << QByteArray("\\u-10179?x") << QStringLiteral("\ufffdx");
    QTest::newRow("named characters")
        << QByteArray("\\lquote a\\rquote \\ldblquote b\\rdblquote \\emdash\\endash\\bullet")
        << QStringLiteral("‘a’“b”—–•");
    QTest::newRow("control symbols")
        << QByteArray("a\\~b\\-c\\_d\\\\\\{\\}") << QStringLiteral("a\u00a0b\u00adc\u2011d\\{}");
    QTest::newRow("tab and line") << QByteArray("a\\tab b\\line c") << QStringLiteral("a\tb\r\nc");
    QTest::newRow("windows-1251 document")
        << QByteArray("\\ansicpg1251 \\'cf\\'f0\\'e8") << QStringLiteral("При");
    QTest::newRow("font charset selects the code page")
        << QByteArray("{\\fonttbl{\\f1\\fcharset161 Greek;}}\\f1\\'e1\\f0\\'e1")
        << QStringLiteral("αá");
    QTest::newRow("double-byte character split over two runs")
        << QByteArray("{\\fonttbl{\\f1\\fcharset128 Mincho;}}\\f1\\'93\r\n\\'fa")
        << QStringLiteral("日");
    QTest::newRow("utf-8 code page")
        << QByteArray("\\ansicpg65001 \\'e2\\'82\\'ac") << QStringLiteral("€");
    QTest::newRow("fields keep their result")
        << QByteArray("{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}") << QStringLiteral("7");
    QTest::newRow("unknown starred destination")
        << QByteArray("a{\\*\\unknownthing b}c") << QStringLiteral("ac");
    QTest::newRow("unknown plain group is read")
        << QByteArray("a{\\unknownword b}c") << QStringLiteral("abc");
    QTest::newRow("controls and structure markers are not text") << QByteArray(
        "\\uc0 a\\u1 \\u13 \\u8233 \\u65532 \\u64976 b") << QStringLiteral("a\r\n\ufffd\ufffdb");
}

void TestRtfReader::characters()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QTextDocument document;
    RtfReader::read(rtf(body), &document);
    QCOMPARE(text(document), expected);
}

void TestRtfReader::malformedInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("warning");

    QTest::newRow("groups left open")
        << QByteArray("{\\rtf1 {\\b bold text") << QStringLiteral("bold text")
        << QStringLiteral("before 2 of its groups are closed");
    QTest::newRow("truncated in a hex escape")
        << QByteArray("{\\rtf1 abc\\'e") << QStringLiteral("abc") << QStringLiteral("\\'");
    QTest::newRow("truncated in a control word")
        << QByteArray("{\\rtf1 abc\\pa") << QStringLiteral("abc")
        << QStringLiteral("groups are closed");
    QTest::newRow("text after the last brace")
        << QByteArray("{\\rtf1 a}}b{c}") << QStringLiteral("a") << QStringLiteral("after the end");
    QTest::newRow("huge numbers") << QByteArray(
        "{\\rtf1\\fs99999999999999\\li-99999999999\\tx99999999999 big}")
                                  << QStringLiteral("big") << QStringLiteral("too large");
    QTest::newRow("deep nesting") << QByteArray("{\\rtf1 a") + QByteArray(100000, '{') + "deep"
            + QByteArray(100000, '}') + "b}"
                                  << QStringLiteral("ab") << QStringLiteral("nested more than 200");
    QTest::newRow("unicode out of range")
        << QByteArray("{\\rtf1 a\\u99999?b}") << QStringLiteral("ab") << QStringLiteral("\\u");
    QTest::newRow("binary data past the end")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin999 xx") << QStringLiteral("a")
        << QStringLiteral("Binary data");
    QTest::newRow("picture that is not a PNG")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip 0011aabb}b}") << QStringLiteral("ab")
        << QStringLiteral("could not be decoded");
    QTest::newRow("metafile picture")
        << QByteArray("{\\rtf1 a{\\pict\\wmetafile8 0011}b}") << QStringLiteral("ab")
        << QStringLiteral("other than PNG or JPEG");
    QTest::newRow("unknown code page") << QByteArray("{\\rtf1\\ansicpg4242 \\'e9}")
                                       << QStringLiteral("é") << QStringLiteral("Code page 4242");
    QTest::newRow("not rtf") << QByteArray("Hello\r\nWorld\rAgain\n")
                             << QStringLiteral("Hello\r\nWorld\r\nAgain\r\n")
                             << QStringLiteral("not RTF");
    QTest::newRow("leading blanks before rtf")
        << QByteArray("\r\n  {\\rtf1 ok}") << QStringLiteral("ok") << QString();
    QTest::newRow("empty") << QByteArray() << QString() << QString();
    QTest::newRow("header only") << QByteArray("{\\rtf") << QString()
                                 << QStringLiteral("groups are closed");
    QTest::newRow("row never closed")
        << QByteArray("{\\rtf1\\trowd\\cellx1000\\intbl a\\cell\\intbl b")
        << QStringLiteral("\r\na\tb\r\n") << QStringLiteral("table row was not closed");
}

void TestRtfReader::malformedInput()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    QFETCH(QString, warning);
    QTextDocument document;
    const QStringList warnings = RtfReader::read(input, &document);
    QCOMPARE(text(document), expected);
    if (warning.isEmpty()) {
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    } else {
        QVERIFY2(warnings.join(u'\n').contains(warning), qPrintable(warnings.join(u'\n')));
    }
}

void TestRtfReader::tables_data()
{
    QTest::addColumn<QByteArray>("body");
    // Plain text: QTextDocument keeps an empty paragraph before a table that
    // opens the document and always one after a table.
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("shape"); // rows x columns, then each cell's spans

    QTest::newRow("two rows") << QByteArray(
        "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
        "\\trowd\\cellx1000\\cellx2000\\intbl c\\cell d\\cell\\row\\pard after\\par")
                              << QStringLiteral("\r\na\tb\r\nc\td\r\nafter")
                              << QStringLiteral("2x2 1x1 1x1 1x1 1x1");
    QTest::newRow("a wider cell spans the narrower ones")
        << QByteArray("\\trowd\\cellx2000\\intbl wide\\cell\\row"
                      "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row")
        << QStringLiteral("\r\nwide\r\na\tb\r\n") << QStringLiteral("2x2 1x2 1x1 1x1");
    QTest::newRow("horizontal merge is one cell")
        << QByteArray("\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000"
                      "\\intbl ab\\cell\\cell c\\cell\\row")
        << QStringLiteral("\r\nab\tc\r\n") << QStringLiteral("1x2 1x1 1x1");
    QTest::newRow("horizontal merge under unmerged cells")
        << QByteArray("\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\intbl c\\cell\\cell\\row")
        << QStringLiteral("\r\na\tb\r\nc\r\n") << QStringLiteral("2x2 1x1 1x1 1x2");
    QTest::newRow("vertical merge")
        << QByteArray("\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl\\cell c\\cell\\row")
        << QStringLiteral("\r\na\tb\r\nc\r\n") << QStringLiteral("2x2 2x1 1x1 1x1");
    QTest::newRow("cells without widths")
        << QByteArray("\\intbl a\\cell b\\cell c\\cell\\row\\intbl d\\cell\\row")
        << QStringLiteral("\r\na\tb\tc\r\nd\t\t\r\n")
        << QStringLiteral("2x3 1x1 1x1 1x1 1x1 1x1 1x1");
    QTest::newRow("more cells than widths")
        << QByteArray("\\trowd\\cellx1000\\intbl a\\cell b\\cell\\row")
        << QStringLiteral("\r\na\tb\r\n") << QStringLiteral("1x2 1x1 1x1");
    QTest::newRow("several paragraphs in a cell")
        << QByteArray("\\trowd\\cellx1000\\intbl a\\par b\\cell\\row")
        << QStringLiteral("\r\na\r\nb\r\n") << QStringLiteral("1x1 1x1");
    QTest::newRow("nested table is flattened into its cell") << QByteArray(
        "\\trowd\\cellx4000\\intbl outer\\par"
        "\\itap2 x\\nestcell y\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
        "\\itap1 \\cell\\row") << QStringLiteral("\r\nouter\r\nx\r\ny\r\n\r\n")
                                                             << QStringLiteral("1x1 1x1");
    QTest::newRow("paragraph before the table")
        << QByteArray("first\\par\\trowd\\cellx1000\\intbl a\\cell\\row\\pard last")
        << QStringLiteral("first\r\na\r\nlast") << QStringLiteral("1x1 1x1");
}

void TestRtfReader::tables()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QFETCH(QString, shape);
    QTextDocument document;
    RtfReader::read(rtf(body), &document);
    QCOMPARE(text(document), expected);
    QTextTable *table = firstTable(document);
    QVERIFY(table);
    QStringList found { QStringLiteral("%1x%2").arg(table->rows()).arg(table->columns()) };
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() == r && cell.column() == c)
                found.append(QStringLiteral("%1x%2").arg(cell.rowSpan()).arg(cell.columnSpan()));
        }
    }
    QCOMPARE(found.join(u' '), shape);
}

void TestRtfReader::paragraphFormattingIsTakenAtTheParagraphEnd()
{
    QTextDocument document;
    RtfReader::read(rtf("{\\qc a}\\par b\\qr\\par\\pard\\qc\\li720 c"), &document);
    QCOMPARE(document.blockCount(), 3);
    // The group that centred "a" ended before its paragraph did.
    QCOMPARE(document.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignLeft);
    QCOMPARE(document.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignRight);
    // The last paragraph has no \par: the properties at the end of the text count.
    QCOMPARE(document.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(document.findBlockByNumber(2).blockFormat().leftMargin(), 720 / Twips);

    // A final \par ends the last paragraph; it does not open an empty one.
    RtfReader::read(rtf("a\\par b\\par"), &document);
    QCOMPARE(document.blockCount(), 2);
    RtfReader::read(rtf("a\\par\\par"), &document);
    QCOMPARE(document.blockCount(), 2);
}

void TestRtfReader::pageBreaks()
{
    QTextDocument document;
    RtfReader::read(rtf("a\\page b\\par\\page c\\par\\pagebb d"), &document);
    QCOMPARE(text(document), QStringLiteral("a\r\nb\r\nc\r\nd"));
    QList<bool> breaks;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        breaks.append(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    QCOMPARE(breaks, (QList<bool> { false, true, true, true }));
}

void TestRtfReader::insertAtCursor()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("Hello cruel World"));
    QTextCursor cursor(&document);
    cursor.setPosition(6);
    cursor.setPosition(12, QTextCursor::KeepAnchor); // "cruel "
    const QStringList warnings
        = RtfReader::insert(rtf("{\\b big}\\par {\\i new} \\cf0\\'e9"), cursor);
    QVERIFY(warnings.isEmpty());
    QCOMPARE(text(document), QStringLiteral("Hello big\r\nnew éWorld"));
    QCOMPARE(format(document, QStringLiteral("big")).fontWeight(), int(QFont::Bold));
    QVERIFY(format(document, QStringLiteral("new")).fontItalic());

    // One undo step brings the text back.
    document.undo();
    QCOMPARE(document.toPlainText(), QStringLiteral("Hello cruel World"));

    // A paragraph end at the end of the inserted text splits the paragraph.
    cursor.setPosition(6);
    RtfReader::insert(rtf("note\\par"), cursor);
    QCOMPARE(text(document), QStringLiteral("Hello note\r\ncruel World"));
}

void TestRtfReader::readReplacesTheDocument()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("old text"));
    QTextCursor(&document).insertText(QStringLiteral("more "));
    QVERIFY(document.isUndoAvailable());
    RtfReader::read(rtf("new"), &document);
    QCOMPARE(document.toPlainText(), QStringLiteral("new"));
    QVERIFY(!document.isUndoAvailable());
    QVERIFY(!document.isModified());
    QVERIFY(document.isUndoRedoEnabled());
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtf_reader.moc"
