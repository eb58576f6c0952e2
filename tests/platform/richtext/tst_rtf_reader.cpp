// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/documenttext.h"
#include "platform/richtext/rtfreader.h"

#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace {

// Checks the RTF reader with whole documents from fixture files and with small bodies that rtf()
// wraps in a minimal header. Each test reads into a QTextDocument, then looks up blocks, character
// formats and tables through the helpers here, or compares the plain text. Tables of test data
// cover character decoding, damaged input with its warnings, and cell layout. The last tests cover
// paragraph ends, page breaks, insertion at a cursor and the undo state after a read. A fixture
// that cannot be opened ends the whole program.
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
    // The text sought must lie within one fragment, as a change of format starts a new one. The
    // first match in document order wins, and no match gives a default format, so callers pick a
    // text that occurs once or first.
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
    // A format may name several families, the preferred one first. With none set the result is
    // empty, and the comparison fails instead of reading past the list.
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

QTextTable *firstTable(const QTextDocument &document)
{
    // A cursor inside a cell knows its table, so the first block within a table leads to it.
    // Returns null if the document has none.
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
    // The selection runs from the start to the end of the cell. Qt puts U+2029 between paragraphs
    // in selected text; it becomes "|" to keep expected values readable, as in "Normal|second
    // line".
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'|');
}

// Wraps a body in a minimal RTF document.
QByteArray rtf(const QByteArray &body)
{
    // The code page is ANSI and font 0 is the default, so bodies can use \f0 without declaring it.
    // A body may add a font table of its own.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + body + "}";
}

// A twip is 1/1440 inch, so 1440 twips make 96 pixels and 720 make 48. Being a floating-point
// number, it keeps fractions: 144 / Twips is 9.6.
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

    const QTextCharFormat bold = format(document, u"low back pain"_s);
    QCOMPARE(bold.fontWeight(), int(QFont::Bold));
    QCOMPARE(family(bold), u"Liberation Sans"_s);
    QCOMPARE(bold.fontPointSize(), 12.0);
    QVERIFY(format(document, u"worse"_s).fontItalic());
    QCOMPARE(format(document, u"sitting"_s).underlineStyle(), QTextCharFormat::SingleUnderline);
    QVERIFY(format(document, u"no"_s).fontStrikeOut());
    QCOMPARE(format(document, u" radiating"_s).fontWeight(), int(QFont::Normal));

    const QTextBlock heading = block(document, u"Centered heading"_s);
    QCOMPARE(heading.blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(format(document, u"Centered"_s).fontPointSize(), 16.0);
    QCOMPARE(family(format(document, u"Centered"_s)), u"Liberation Serif"_s);

    QCOMPARE(block(document, u"Right aligned"_s).blockFormat().alignment(), Qt::AlignRight);
    QCOMPARE(format(document, u"red text"_s).foreground().color(), QColor(Qt::red));
    QCOMPARE(format(document, u"highlighted"_s).background().color(), QColor(Qt::yellow));

    const QTextBlockFormat justified = block(document, u"Justified"_s).blockFormat();
    QCOMPARE(justified.alignment(), Qt::AlignJustify);
    QCOMPARE(justified.leftMargin(), 1440 / Twips);
    QCOMPARE(justified.rightMargin(), 720 / Twips);
    // A negative indent makes a hanging first line: 24 pixels to the left of the 96-pixel margin.
    QCOMPARE(justified.textIndent(), -360 / Twips);
    QCOMPARE(justified.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    QCOMPARE(justified.lineHeight(), 115.0);

    QCOMPARE(block(document, u"Accents"_s).text(),
        u"Accents: café, naïve, Müller, señor, € 12, “quotes” – dash — em; "
        "Greek: αβγ Ω; CJK: 中文; x2 and H2O."_s);
    const QTextBlock accents = block(document, u"Accents"_s);
    // The two digits of "x2 and H2O" are fragments of their own, since their vertical alignment
    // differs from the text round them. In reading order the first is raised and the second
    // lowered.
    QList<QTextCharFormat::VerticalAlignment> scripts;
    for (auto it = accents.begin(); !it.atEnd(); ++it) {
        if (it.fragment().text() == u"2")
            scripts.append(it.fragment().charFormat().verticalAlignment());
    }
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(
        scripts, (QList { QTextCharFormat::AlignSuperScript, QTextCharFormat::AlignSubScript }));

    // Lists arrive as their text.
    QVERIFY(block(document, u"•\tFirst bullet"_s).isValid());
    QVERIFY(block(document, u" 2.\tStep two"_s).isValid());
    QCOMPARE(block(document, u"•\tSecond"_s).blockFormat().leftMargin(), 709 / Twips);

    QTextTable *table = firstTable(document);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(cellText(table, 0, 0), u"Cell A1"_s);
    QCOMPARE(cellText(table, 1, 0), u"A2 é"_s);
    QCOMPARE(format(document, u"Cell B1"_s).fontWeight(), int(QFont::Bold));
    QVERIFY(table->format().border() > 0);
    QCOMPARE(document.lastBlock().text(), u"After the table."_s);
}

void TestRtfReader::libreOfficeTabsAndSpacing()
{
    QTextDocument document;
    QVERIFY(RtfReader::read(fixture("lo-tabs.rtf"), &document).isEmpty());

    const QTextBlockFormat first = block(document, u"Name\tLeft"_s).blockFormat();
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
    QCOMPARE(family(format(document, u"Name"_s)), u"Tahoma"_s);
    QCOMPARE(format(document, u"Name"_s).fontPointSize(), 10.0);

    // A line break stays within its block as U+2028, so both lines belong to one paragraph and
    // share its format.
    QCOMPARE(block(document, u"Line one"_s).text(), u"Line one\u2028line two after a line break"_s);
    const QTextBlockFormat exact = block(document, u"Exact"_s).blockFormat();
    // An exact line height is a length, 360 twips or 24 pixels, while the 150 above is a
    // percentage.
    QCOMPARE(exact.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    QCOMPARE(exact.lineHeight(), 360 / Twips);
    QVERIFY(block(document, u"Exact"_s).text().contains(u"10\u00a0mg"_s));
    QCOMPARE(format(document, u"blue underlined"_s).foreground().color(), QColor(Qt::blue));

    const QTextBlock heading = block(document, u"Second page"_s);
    QCOMPARE(heading.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    QVERIFY(heading.previous().text().isEmpty()); // the empty paragraph stays
    QCOMPARE(document.lastBlock().text(), u"Symbols: ½ ° ± × µ ß Ж שלום"_s);
}

void TestRtfReader::libreOfficePictureAndLink()
{
    QTextDocument document;
    QVERIFY(RtfReader::read(fixture("lo-image.rtf"), &document).isEmpty());
    const QTextBlock first = document.firstBlock();
    // Qt holds a picture as the character U+FFFC in the block's text, which is also how format()
    // finds it below.
    QCOMPARE(first.text(), u"Before the picture \ufffc after the picture."_s);
    const QTextCharFormat picture = format(document, u"\ufffc"_s);
    QVERIFY(picture.isImageFormat());
    // The size shown comes from the format, while the stored image keeps its own 4 by 3 pixels.
    // The format's name is the key under which the image is found among the document's resources.
    QCOMPARE(picture.toImageFormat().width(), 40.0);
    QCOMPARE(picture.toImageFormat().height(), 30.0);
    const QImage image
        = document.resource(QTextDocument::ImageResource, QUrl(picture.toImageFormat().name()))
              .value<QImage>();
    QCOMPARE(image.size(), QSize(4, 3));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));

    const QTextCharFormat link = format(document, u"example link"_s);
    QVERIFY(link.isAnchor());
    QCOMPARE(link.anchorHref(), u"https://example.org/a?b=1"_s);
    // The link must end with its field and not run on into the following text.
    QVERIFY(!format(document, u" end."_s).isAnchor());
}

void TestRtfReader::wordPadNote()
{
    // Stored with its terminating zero, as notes are.
    const QByteArray bytes = fixture("wordpad.rtf");
    // Makes sure the fixture still has its zero, as an editor could drop it. The reader must take
    // that byte as the end without a warning.
    QCOMPARE(bytes.back(), '\0');
    QTextDocument document;
    const QStringList warnings = RtfReader::read(bytes, &document);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    QCOMPARE(text(document),
        u"SUBJECTIVE:\r\n"
        "Chief complaint: low back pain, intermittent, worse in the morning.\r\n"
        "Pain 7/10 – better; café, naïve, € 5\r\n"
        "Red text and blue text\r\n"
        "αβγ (Greek)\r\n"
        "€中\U0001F600\r\n"
        "•\tFlexion limited\r\n"
        "•\tExtension normal\r\n"
        "Centered\r\n"
        "Col1\tCol2\tCol3\r\nsecond line"_s);
    QCOMPARE(family(format(document, u"SUBJECTIVE"_s)), u"Tahoma"_s);
    QCOMPARE(format(document, u"SUBJECTIVE"_s).fontPointSize(), 10.0);
    QCOMPARE(format(document, u"blue text"_s).foreground().color(), QColor(Qt::blue));
    // The bullet was a Symbol glyph; as Unicode it no longer needs that font.
    QCOMPARE(family(format(document, u"•"_s)), u"Tahoma"_s);
    const QTextBlock item = block(document, u"•"_s);
    QCOMPARE(item.blockFormat().leftMargin(), 720 / Twips);
    QCOMPARE(item.blockFormat().textIndent(), -360 / Twips);
    QCOMPARE(block(document, u"Centered"_s).blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(format(document, u"Centered"_s).fontPointSize(), 14.0);
    const QList<QTextOption::Tab> tabs = block(document, u"Col1"_s).blockFormat().tabPositions();
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(tabs[1].type, QTextOption::RightTab);
}

void TestRtfReader::wordStyleDocument()
{
    QTextDocument document;
    const QStringList warnings = RtfReader::read(fixture("word-style.rtf"), &document);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    const QString all = text(document);
    // These texts stand in parts of the file that are not body text. Each is checked by itself, so
    // that a failure names the one that came through.
    for (const char *hidden : { "HEADER", "FOOTNOTE", "Page", "Front Desk", "Visit narrative",
             "ANSI fallback", "504b03", "Default Paragraph", "Normal;" }) {
        QVERIFY2(!all.contains(QLatin1String(hidden)), hidden);
    }
    QCOMPARE(document.firstBlock().text(), u"Narrative: patient seen on 05/03/2004."_s);
    QVERIFY(block(document, u"•\tCervical"_s).isValid());
    QVERIFY(block(document, u"•\tLumbar flexion"_s).isValid());
    // Shift_JIS, Windows-1251 and the Unicode half of \upr.
    QCOMPARE(block(document, u"Japanese"_s).text(), u"Japanese: 日本; Russian: Привет; δε"_s);
    QCOMPARE(format(document, u"the link"_s).anchorHref(), u"http://example.com/x"_s);
    // The PNG of \shppict is kept; its metafile twin in \nonshppict is not.
    QCOMPARE(block(document, u"See"_s).text(), u"See the link and a picture: \ufffc."_s);

    QTextTable *table = firstTable(document);
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->columns(), 3);
    // The merged cell covers columns 0 and 1, so "Finding" is looked up at column 2 although it is
    // the second cell of its row.
    QCOMPARE(table->cellAt(0, 0).columnSpan(), 2);
    QCOMPARE(cellText(table, 0, 0), u"Region"_s);
    QCOMPARE(cellText(table, 0, 2), u"Finding"_s);
    QCOMPARE(table->cellAt(1, 0).rowSpan(), 2);
    QCOMPARE(cellText(table, 1, 0), u"Lumbar"_s);
    QCOMPARE(cellText(table, 2, 2), u"Normal|second line"_s);
    QCOMPARE(table->cellAt(0, 0).format().background().color(), QColor(217, 217, 217));
    QVERIFY(table->format().border() > 0);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 3);
    // RTF gives the right edge of each cell, so a width is the difference of two edges: 9468 -
    // 4680 = 4788 twips, or 319.2 pixels.
    QCOMPARE(widths[2].rawValue(), (9468 - 4680) / Twips);
    QCOMPARE(document.lastBlock().text(), u"After the table – end."_s);
}

void TestRtfReader::characters_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("hex escape") << QByteArray("caf\\'e9") << u"café"_s;
    QTest::newRow("raw 8-bit byte") << QByteArray("caf\xe9") << u"café"_s;
    QTest::newRow("unicode with default skip of one") << QByteArray("\\u8364?x") << u"€x"_s;
    QTest::newRow("uc2 skips two fallback bytes")
        << QByteArray("\\uc2\\u233\\'e9\\'e9x") << u"éx"_s;
    QTest::newRow("uc0 skips nothing") << QByteArray("\\uc0\\u233 x") << u"éx"_s;
    // The blank only ends the control word. "a", "b" and the hex escape are the three skipped
    // characters, so the count must carry on from a text run into the next control.
    QTest::newRow("fallback longer than the text run")
        << QByteArray("\\uc3\\u233 ab\\'e9c") << u"éc"_s;
    // Two characters were still to be skipped when the group closed. The rest of the count is
    // dropped, or "ab" would be lost.
    QTest::newRow("group end stops the skipping") << QByteArray("{\\uc2\\u233}ab") << u"éab"_s;
    QTest::newRow("uc is scoped to its group") << QByteArray("{\\uc0 x}\\u233?y") << u"xéy"_s;
    // RTF writes values above 32767 as negative numbers: -4009 + 65536 = 61527, which is U+F057.
    QTest::newRow("negative unicode value") << QByteArray("\\u-4009?") << u"\uf057"_s;
    // The values are D83D and DE00, the two halves of U+1F600. The first has to wait for the
    // second, across the fallback "?" between them.
    QTest::newRow("surrogate pair") << QByteArray("\\u-10179?\\u-8704?") << u"\U0001F600"_s;
    QTest::newRow("lone surrogate becomes a replacement")
        << QByteArray("\\u-10179?x") << u"\ufffdx"_s;
    QTest::newRow("named characters")
        << QByteArray("\\lquote a\\rquote \\ldblquote b\\rdblquote \\emdash\\endash\\bullet")
        << u"‘a’“b”—–•"_s;
    QTest::newRow("control symbols")
        << QByteArray("a\\~b\\-c\\_d\\\\\\{\\}") << u"a\u00a0b\u00adc\u2011d\\{}"_s;
    QTest::newRow("tab and line") << QByteArray("a\\tab b\\line c") << u"a\tb\r\nc"_s;
    QTest::newRow("windows-1251 document")
        << QByteArray("\\ansicpg1251 \\'cf\\'f0\\'e8") << u"При"_s;
    // The same byte E1 is read twice: as α with the Greek font and as á after the return to font
    // 0.
    QTest::newRow("font charset selects the code page")
        << QByteArray("{\\fonttbl{\\f1\\fcharset161 Greek;}}\\f1\\'e1\\f0\\'e1") << u"αá"_s;
    // 93 FA is one character in Shift_JIS. The line break between the bytes is no text in RTF, so
    // the first byte must be kept until the second arrives.
    QTest::newRow("double-byte character split over two runs")
        << QByteArray("{\\fonttbl{\\f1\\fcharset128 Mincho;}}\\f1\\'93\r\n\\'fa") << u"日"_s;
    QTest::newRow("utf-8 code page") << QByteArray("\\ansicpg65001 \\'e2\\'82\\'ac") << u"€"_s;
    QTest::newRow("fields keep their result")
        << QByteArray("{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}") << u"7"_s;
    // The star marks a group that a reader may skip whole if it does not know its keyword. Without
    // the star, as in the next row, only the unknown word is ignored and the text is kept.
    QTest::newRow("unknown starred destination")
        << QByteArray("a{\\*\\unknownthing b}c") << u"ac"_s;
    QTest::newRow("unknown plain group is read") << QByteArray("a{\\unknownword b}c") << u"abc"_s;
    // The first three characters leave just one line end between them. U+FFFC and U+FDD0 are marks
    // that Qt uses inside a document for objects and frames, so as plain characters they are
    // replaced by U+FFFD.
    QTest::newRow("controls and structure markers are not text")
        << QByteArray("\\uc0 a\\u1 \\u13 \\u8233 \\u65532 \\u64976 b") << u"a\r\n\ufffd\ufffdb"_s;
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

    QTest::newRow("groups left open") << QByteArray("{\\rtf1 {\\b bold text") << u"bold text"_s
                                      << u"before 2 of its groups are closed"_s;
    QTest::newRow("truncated in a hex escape")
        << QByteArray("{\\rtf1 abc\\'e") << u"abc"_s << u"\\'"_s;
    QTest::newRow("truncated in a control word")
        << QByteArray("{\\rtf1 abc\\pa") << u"abc"_s << u"groups are closed"_s;
    // The first brace closes the document. The second brace and all after it, the group included,
    // are left out.
    QTest::newRow("text after the last brace")
        << QByteArray("{\\rtf1 a}}b{c}") << u"a"_s << u"after the end"_s;
    QTest::newRow("huge numbers") << QByteArray(
        "{\\rtf1\\fs99999999999999\\li-99999999999\\tx99999999999 big}")
                                  << u"big"_s << u"too large"_s;
    // The text at the bottom of the nesting is dropped, but the closing braces are still counted,
    // so "b" is read as part of the outer group. The depth of 100000 would also show a reader that
    // calls itself for each group.
    QTest::newRow("deep nesting") << QByteArray("{\\rtf1 a") + QByteArray(100000, '{') + "deep"
            + QByteArray(100000, '}')
            + "b}" << u"ab"_s << u"nested more than 200"_s;
    // The value lies above 65535, so no character is inserted, yet its fallback "?" is still
    // skipped.
    QTest::newRow("unicode out of range")
        << QByteArray("{\\rtf1 a\\u99999?b}") << u"ab"_s << u"\\u"_s;
    QTest::newRow("binary data past the end")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin999 xx") << u"a"_s << u"Binary data"_s;
    QTest::newRow("picture that is not a PNG")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip 0011aabb}b}") << u"ab"_s
        << u"could not be decoded"_s;
    QTest::newRow("metafile picture") << QByteArray("{\\rtf1 a{\\pict\\wmetafile8 0011}b}")
                                      << u"ab"_s << u"other than PNG or JPEG"_s;
    // The text is still read, with E9 as é, and the warning names the page.
    QTest::newRow("unknown code page")
        << QByteArray("{\\rtf1\\ansicpg4242 \\'e9}") << u"é"_s << u"Code page 4242"_s;
    // Input without an RTF header is taken as plain text. CR LF, CR and LF each end a paragraph,
    // so the final LF leaves an empty one at the end.
    QTest::newRow("not rtf") << QByteArray("Hello\r\nWorld\rAgain\n")
                             << u"Hello\r\nWorld\r\nAgain\r\n"_s << u"not RTF"_s;
    QTest::newRow("leading blanks before rtf")
        << QByteArray("\r\n  {\\rtf1 ok}") << u"ok"_s << QString();
    QTest::newRow("empty") << QByteArray() << QString() << QString();
    QTest::newRow("header only") << QByteArray("{\\rtf") << QString() << u"groups are closed"_s;
    // Neither the second cell nor the row is closed, and only one cell edge was given. Both texts
    // still have to arrive in a table.
    QTest::newRow("row never closed")
        << QByteArray("{\\rtf1\\trowd\\cellx1000\\intbl a\\cell\\intbl b") << u"\r\na\tb\r\n"_s
        << u"table row was not closed"_s;
}

void TestRtfReader::malformedInput()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    QFETCH(QString, warning);
    QTextDocument document;
    const QStringList warnings = RtfReader::read(input, &document);
    QCOMPARE(text(document), expected);
    // An empty expectation means no warnings at all. Otherwise one fragment of the wording is
    // enough, and further warnings are allowed.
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
                              << u"\r\na\tb\r\nc\td\r\nafter"_s << u"2x2 1x1 1x1 1x1 1x1"_s;
    // The cell edges of all rows together make the columns: 1000 and 2000 give two, and the cell
    // reaching to 2000 in the first row spans both.
    QTest::newRow("a wider cell spans the narrower ones")
        << QByteArray("\\trowd\\cellx2000\\intbl wide\\cell\\row"
                      "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row")
        << u"\r\nwide\r\na\tb\r\n"_s << u"2x2 1x2 1x1 1x1"_s;
    // The edge at 1000 lies inside the merged cell and no other row uses it, so it makes no
    // column: three cell definitions end up as two columns. In the next row of data the unmerged
    // cells above need that edge, and the merge becomes a span of 2.
    QTest::newRow("horizontal merge is one cell")
        << QByteArray("\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000"
                      "\\intbl ab\\cell\\cell c\\cell\\row")
        << u"\r\nab\tc\r\n"_s << u"1x2 1x1 1x1"_s;
    QTest::newRow("horizontal merge under unmerged cells")
        << QByteArray("\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\intbl c\\cell\\cell\\row")
        << u"\r\na\tb\r\nc\r\n"_s << u"2x2 1x1 1x1 1x2"_s;
    // The continued cell still has its own \cell, which must be counted or "c" would land in the
    // wrong column. In plain text the spanned place leaves no tab.
    QTest::newRow("vertical merge")
        << QByteArray("\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl\\cell c\\cell\\row")
        << u"\r\na\tb\r\nc\r\n"_s << u"2x2 2x1 1x1 1x1"_s;
    // Without edges the longest row sets the number of columns. The second row has one cell and is
    // filled up with two empty ones, hence the two tabs after "d".
    QTest::newRow("cells without widths")
        << QByteArray("\\intbl a\\cell b\\cell c\\cell\\row\\intbl d\\cell\\row")
        << u"\r\na\tb\tc\r\nd\t\t\r\n"_s << u"2x3 1x1 1x1 1x1 1x1 1x1 1x1"_s;
    QTest::newRow("more cells than widths")
        << QByteArray("\\trowd\\cellx1000\\intbl a\\cell b\\cell\\row") << u"\r\na\tb\r\n"_s
        << u"1x2 1x1 1x1"_s;
    QTest::newRow("several paragraphs in a cell")
        << QByteArray("\\trowd\\cellx1000\\intbl a\\par b\\cell\\row") << u"\r\na\r\nb\r\n"_s
        << u"1x1 1x1"_s;
    // The inner cells become paragraphs of the outer cell. The \cell after \itap1 ends one more,
    // empty paragraph, which accounts for the second of the two line ends at the end.
    QTest::newRow("nested table is flattened into its cell") << QByteArray(
        "\\trowd\\cellx4000\\intbl outer\\par"
        "\\itap2 x\\nestcell y\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
        "\\itap1 \\cell\\row") << u"\r\nouter\r\nx\r\ny\r\n\r\n"_s
                                                             << u"1x1 1x1"_s;
    QTest::newRow("paragraph before the table")
        << QByteArray("first\\par\\trowd\\cellx1000\\intbl a\\cell\\row\\pard last")
        << u"first\r\na\r\nlast"_s << u"1x1 1x1"_s;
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
    // Builds the same notation as the expected shape: first rows by columns, then rows by columns
    // spanned for each cell, row by row.
    QStringList found { u"%1x%2"_s.arg(table->rows()).arg(table->columns()) };
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt() returns the same cell for every place it covers. Comparing with its own row
            // and column counts a merged cell once, at its top left corner.
            if (cell.row() == r && cell.column() == c)
                found.append(u"%1x%2"_s.arg(cell.rowSpan()).arg(cell.columnSpan()));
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
    // The first \par ends "a" and the second ends an empty paragraph, so there are two blocks and
    // not three.
    RtfReader::read(rtf("a\\par\\par"), &document);
    QCOMPARE(document.blockCount(), 2);
}

void TestRtfReader::pageBreaks()
{
    QTextDocument document;
    // The first \page stands within a paragraph and splits it. The second stands at the start of
    // one, so the break goes to "c" without an empty paragraph before it. \pagebb is a property of
    // the paragraph holding "d".
    RtfReader::read(rtf("a\\page b\\par\\page c\\par\\pagebb d"), &document);
    QCOMPARE(text(document), u"a\r\nb\r\nc\r\nd"_s);
    QList<bool> breaks;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        breaks.append(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    QCOMPARE(breaks, (QList<bool> { false, true, true, true }));
}

void TestRtfReader::insertAtCursor()
{
    QTextDocument document;
    document.setPlainText(u"Hello cruel World"_s);
    QTextCursor cursor(&document);
    cursor.setPosition(6);
    cursor.setPosition(12, QTextCursor::KeepAnchor); // "cruel "
    // The selection is replaced. The last inserted paragraph joins the text behind the cursor, and
    // the blank before "World" was part of the selection, so the result is "new éWorld".
    const QStringList warnings
        = RtfReader::insert(rtf("{\\b big}\\par {\\i new} \\cf0\\'e9"), cursor);
    QVERIFY(warnings.isEmpty());
    QCOMPARE(text(document), u"Hello big\r\nnew éWorld"_s);
    QCOMPARE(format(document, u"big"_s).fontWeight(), int(QFont::Bold));
    QVERIFY(format(document, u"new"_s).fontItalic());

    // One undo step brings the text back.
    document.undo();
    QCOMPARE(document.toPlainText(), u"Hello cruel World"_s);

    // A paragraph end at the end of the inserted text splits the paragraph.
    cursor.setPosition(6);
    RtfReader::insert(rtf("note\\par"), cursor);
    QCOMPARE(text(document), u"Hello note\r\ncruel World"_s);
}

void TestRtfReader::readReplacesTheDocument()
{
    QTextDocument document;
    document.setPlainText(u"old text"_s);
    // setPlainText() clears the undo history, so this insertion provides a step that read() has to
    // remove.
    QTextCursor(&document).insertText(u"more "_s);
    QVERIFY(document.isUndoAvailable());
    RtfReader::read(rtf("new"), &document);
    QCOMPARE(document.toPlainText(), u"new"_s);
    QVERIFY(!document.isUndoAvailable());
    QVERIFY(!document.isModified());
    // Switching undo off also empties the history, so the check above would pass with undo left
    // off. This one makes sure that later edits can be undone.
    QVERIFY(document.isUndoRedoEnabled());
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtf_reader.moc"
