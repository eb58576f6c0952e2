// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace {

// RTF_TESTDATA has to be a string literal supplied by the build, since it is pasted onto the "/"
// at compile time.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(RTF_TESTDATA "/") + name);
    // Aborting here keeps a missing file from being read as an empty document, which would
    // round-trip without a complaint.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data %s", qPrintable(name));
    return file.readAll();
}

QString number(qreal value)
{
    // Rounding to hundredths hides tiny floating-point differences between a document and its
    // copy: 13.499999 and 13.5 both print as 13.5.
    return QString::number(qRound(value * 100) / 100.0);
}

// The formatting that a round trip must keep, one line per run, paragraph or cell.
QString describe(const QTextCharFormat &format)
{
    QStringList parts;
    const QStringList families = format.fontFamilies().toStringList();
    // Only the first family is compared. A run that leaves its font to the document prints as
    // "-,0", which is why a built document and its copy cannot be compared directly.
    parts << (families.isEmpty() ? u"-"_s : families.first()) << number(format.fontPointSize());
    // Weights from DemiBold upwards all count as bold, so a change from 600 to 700 would not show
    // in the description.
    if (format.fontWeight() >= QFont::DemiBold)
        parts << u"bold"_s;
    if (format.fontItalic())
        parts << u"italic"_s;
    if (format.underlineStyle() != QTextCharFormat::NoUnderline)
        parts << u"underline%1"_s.arg(int(format.underlineStyle()));
    if (format.fontStrikeOut())
        parts << u"strike"_s;
    // Testing for the property, rather than the brush, tells a colour that was set explicitly from
    // one that was left to the default.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        parts << u"color"_s + format.foreground().color().name();
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        parts << u"background"_s + format.background().color().name();
    if (format.verticalAlignment() != QTextCharFormat::AlignNormal)
        parts << u"script%1"_s.arg(int(format.verticalAlignment()));
    if (format.fontCapitalization() != QFont::MixedCase)
        parts << u"caps%1"_s.arg(int(format.fontCapitalization()));
    if (format.isAnchor())
        parts << u"link="_s + format.anchorHref();
    if (format.isImageFormat()) {
        parts << u"picture %1x%2"_s.arg(
            number(format.toImageFormat().width()), number(format.toImageFormat().height()));
    }
    return parts.join(u',');
}

QString describe(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    // A format without an alignment reports left in Qt, so an untouched paragraph prints as
    // align1.
    QStringList parts { u"align%1"_s.arg(int(format.alignment() & Qt::AlignHorizontal_Mask)) };
    const std::pair<const char *, qreal> lengths[] = {
        { "left", format.leftMargin() },
        { "right", format.rightMargin() },
        { "first", format.textIndent() },
        { "before", format.topMargin() },
        { "after", format.bottomMargin() },
    };
    for (const auto &[name, value] : lengths) {
        // Zero lengths are left out, so a margin set to 0 and a margin never set describe the same
        // paragraph.
        if (value != 0)
            parts << QLatin1String(name) + number(value);
    }
    if (format.lineHeightType() != QTextBlockFormat::SingleHeight)
        parts << u"line%1:%2"_s.arg(format.lineHeightType()).arg(number(format.lineHeight()));
    for (const QTextOption::Tab &tab : format.tabPositions())
        parts << u"tab%1@%2"_s.arg(int(tab.type)).arg(number(tab.position));
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        parts << u"pagebreak"_s;
    QString text = u"P "_s + parts.join(u',') + u'\n';
    // Iterating a block yields its fragments, the stretches of text that share one character
    // format. A run split or joined by the round trip changes the output, and an empty paragraph
    // prints its P line alone.
    for (auto it = block.begin(); !it.atEnd(); ++it)
        text += u"  ["_s + describe(it.fragment().charFormat()) + u"] "_s + it.fragment().text()
            + u'\n';
    return text;
}

QString describe(const QTextFrame *frame)
{
    QString text;
    // The cast picks out tables. Other frames, the root frame among them, go to the plain loop at
    // the end.
    if (const auto *table = qobject_cast<const QTextTable *>(frame)) {
        text += u"TABLE %1x%2 border%3 widths"_s.arg(table->rows())
                    .arg(table->columns())
                    .arg(table->format().border());
        // Only the raw number is printed, not whether it is fixed, a percentage or variable.
        for (const QTextLength &width : table->format().columnWidthConstraints())
            text += u' ' + number(width.rawValue());
        text += u'\n';
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // cellAt() returns the same merged cell for each position it covers. Printing it
                // only at its top-left corner avoids duplicates: with a 1x2 cell at 0,0, position
                // 0,1 reports column 0 and is skipped.
                if (cell.row() != row || cell.column() != column)
                    continue;
                text += u"CELL %1,%2 span %3x%4"_s.arg(row)
                            .arg(column)
                            .arg(cell.rowSpan())
                            .arg(cell.columnSpan());
                if (cell.format().background().style() != Qt::NoBrush)
                    text += u" background"_s + cell.format().background().color().name();
                text += u'\n';
                // currentFrame() is null while the iterator stands on a block. Where it is set,
                // the call recurses, so a table inside a cell is described in place.
                for (auto it = cell.begin(); !it.atEnd(); ++it)
                    text += it.currentFrame() ? describe(it.currentFrame())
                                              : describe(it.currentBlock());
            }
        }
        return text;
    }
    for (auto it = frame->begin(); !it.atEnd(); ++it)
        text += it.currentFrame() ? describe(it.currentFrame()) : describe(it.currentBlock());
    return text;
}

QString describe(const QTextDocument &document)
{
    return describe(document.rootFrame());
}

QString roundTrip(const QTextDocument &document)
{
    QTextDocument copy;
    // Warnings are returned in place of the description, so a caller's comparison fails and shows
    // their text. The copy must therefore read without any warning, not merely look right.
    const QStringList warnings = RtfReader::read(RtfWriter::write(document), &copy);
    if (!warnings.isEmpty())
        return u"warnings: "_s + warnings.join(u'\n');
    return describe(copy);
}

// A document with every kind of formatting the writer knows, built as the
// editors build it.
void buildFormattedDocument(QTextDocument &document)
{
    // Two tests depend on this content: one builds it twice and expects equal bytes, the other
    // looks for exact lines of its description. Changing a value here means changing the strings
    // in roundTripKeepsFormatting() too.
    document.setDefaultFont(QFont(u"Tahoma"_s, 10));
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignJustify);
    block.setLeftMargin(48);
    block.setRightMargin(24);
    // The negative indent makes a hanging first line: with a left margin of 48 it starts at 24.
    block.setTextIndent(-24);
    block.setTopMargin(8);
    block.setBottomMargin(12);
    block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    // The four tab types have the values 0 to 3, which describe() prints in front of the position.
    // The delimiter character of the last one is not printed, so its survival is not tested.
    block.setTabPositions({ QTextOption::Tab(96, QTextOption::LeftTab),
        QTextOption::Tab(192, QTextOption::RightTab), QTextOption::Tab(288, QTextOption::CenterTab),
        QTextOption::Tab(384, QTextOption::DelimiterTab, u'.') });
    cursor.setBlockFormat(block);

    QTextCharFormat plain; // the document's font
    cursor.insertText(u"Plain "_s, plain);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    cursor.insertText(u"bold "_s, format);
    // Starting from an empty format keeps the bold of the previous run from leaking into this one.
    format = {};
    format.setFontItalic(true);
    format.setFontFamilies({ u"Courier New"_s });
    format.setFontPointSize(13.5);
    cursor.insertText(u"italic "_s, format);
    const QTextCharFormat::UnderlineStyle underlines[] = {
        QTextCharFormat::SingleUnderline,
        QTextCharFormat::DashUnderline,
        QTextCharFormat::DotLine,
        QTextCharFormat::DashDotLine,
        QTextCharFormat::DashDotDotLine,
        QTextCharFormat::WaveUnderline,
    };
    for (const auto style : underlines) {
        format = {};
        format.setUnderlineStyle(style);
        // The style's number goes into the text as well, so the test can pair "underline4" with
        // the run "u4".
        cursor.insertText(u"u%1 "_s.arg(int(style)), format);
    }
    format = {};
    format.setFontStrikeOut(true);
    format.setForeground(QColor(0x12, 0x34, 0x56));
    format.setBackground(QColor(Qt::yellow));
    cursor.insertText(u"struck\tcoloured "_s, format);
    format = {};
    format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(u"sup"_s, format);
    // The format is reused on purpose, as the new alignment replaces the old one. The
    // capitalization below is switched in the same way.
    format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    cursor.insertText(u"sub"_s, format);
    format = {};
    format.setFontCapitalization(QFont::SmallCaps);
    cursor.insertText(u" small caps "_s, format);
    format.setFontCapitalization(QFont::AllUppercase);
    cursor.insertText(u"caps"_s, format);

    QTextBlockFormat second;
    second.setAlignment(Qt::AlignRight);
    second.setLineHeight(20, QTextBlockFormat::FixedHeight);
    second.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(second);
    // The sample mixes characters that take different paths through the writer: Latin-1, the euro
    // sign, Greek, Chinese, a surrogate pair, RTF's own specials, and the fixed spaces, hyphens
    // and line break.
    cursor.insertText(u"Unicode: caf\u00e9 \u20ac \u03b1\u03b2 \u4e2d \U0001F600 "
                      "{braces} back\\slash\u00a0nbsp\u00adsoft\u2011hard\u2028next line"_s,
        plain);
    format = {};
    format.setAnchor(true);
    format.setAnchorHref(u"https://example.org/?q=\"x\"&y=\u00e9"_s);
    format.setForeground(QColor(Qt::blue));
    cursor.insertText(u"a link"_s, format);

    QTextBlockFormat third;
    third.setAlignment(Qt::AlignHCenter);
    third.setLineHeight(16, QTextBlockFormat::MinimumHeight);
    cursor.insertBlock(third);
    cursor.insertBlock(QTextBlockFormat()); // an empty paragraph
    cursor.insertText(u"last"_s, plain);
}

} // namespace

// Most tests write a document, read the result into a second document and compare descriptions or
// plain text. As a reader and a writer could share the same mistake and still agree,
// smallDocument(), escapes() and fromPlainText() also check the written bytes themselves.
class TestRtfWriter : public QObject
{
    Q_OBJECT

private slots:
    void smallDocument();
    void escapes_data();
    void escapes();
    void sameDocumentSameBytes();
    void roundTripKeepsFormatting();
    void roundTripFixtures_data();
    void roundTripFixtures();
    void rewritingIsStable_data();
    void rewritingIsStable();
    void tablesRoundTrip();
    void picturesRoundTrip();
    void listsAreWrittenAsText();
    void selection();
    void fromPlainText();
};

void TestRtfWriter::smallDocument()
{
    QTextDocument document;
    document.setDefaultFont(QFont(u"Tahoma"_s, 10));
    QTextCursor cursor(&document);
    cursor.insertText(u"Hello "_s);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(Qt::red));
    cursor.insertText(u"world"_s, bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The empty character format stops the bold red of "world" from carrying over into the new
    // paragraph, whose text is inserted without a format of its own.
    cursor.insertBlock(centred, QTextCharFormat());
    cursor.insertText(u"caf\u00e9"_s);

    // RTF counts font sizes in half points, so 10 points become \fs20. The colour table begins
    // with an empty entry for the default colour, which makes red number 1, hence \cf1.
    QCOMPARE(RtfWriter::write(document),
        QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
                   "{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}}\n"
                   "{\\colortbl;\\red255\\green0\\blue0;}\n"
                   "\\pard\\plain\\f0\\fs20{\\plain\\f0\\fs20 Hello }"
                   "{\\plain\\f0\\fs20\\b\\cf1 world}\\par\n"
                   "\\pard\\qc\\plain\\f0\\fs20{\\plain\\f0\\fs20 caf\\'e9}\\par\n"
                   "}\n"));
}

void TestRtfWriter::escapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("rtf specials") << u"a\\b{c}"_s << QByteArray("a\\\\b\\{c\\}");
    QTest::newRow("tab and line break") << u"a\tb\u2028c"_s << QByteArray("a\\tab b\\line c");
    QTest::newRow("windows-1252 characters")
        << u"\u00e9\u20ac\u201c\u00ff"_s << QByteArray("\\'e9\\'80\\'93\\'ff");
    QTest::newRow("other characters as signed unicode")
        << u"\u03b1\u4e2d\uf0b7"_s << QByteArray("\\u945?\\u20013?\\u-3913?");
    QTest::newRow("surrogate pair") << u"\U0001F600"_s << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("special spaces and hyphens")
        << u"a\u00a0b\u00adc\u2011d"_s << QByteArray("a\\~b\\-c\\_d");
    QTest::newRow("controls are dropped") << u"a\u0001\u000bb"_s << QByteArray("ab");
    // Qt marks the place of a picture in the text with U+FFFC, so one that was typed must not come
    // back looking like a picture. It is written as U+FFFD, which is 65533 - 65536 = -3.
    QTest::newRow("a typed object replacement character is kept as a replacement character")
        << u"a\ufffcb"_s << QByteArray("a\\u-3?b");
}

void TestRtfWriter::escapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QTextDocument document;
    QTextCursor(&document).insertText(text);
    const QByteArray rtf = RtfWriter::write(document);
    // Only the escaped text is searched for, since header and paragraph formatting surround it. On
    // failure the whole output is shown.
    QVERIFY2(rtf.contains(written), rtf.constData());
    for (const char byte : rtf)
        QVERIFY2(uchar(byte) < 0x80, "the output must be plain ASCII");
    // And back.
    QTextDocument copy;
    RtfReader::read(rtf, &copy);
    QString expected = text;
    // The expected text goes through the same losses as the written one: the two controls vanish
    // and U+FFFC turns into U+FFFD. For the other rows these calls change nothing.
    expected.remove(QChar(0x0001)).remove(QChar(0x000b));
    expected.replace(QChar(0xFFFC), QChar(0xFFFD));
    // The text of the block is compared because toPlainText() would turn a no-break space into a
    // plain one and U+2028 into a newline, hiding a loss of either.
    QCOMPARE(copy.firstBlock().text(), expected);
}

void TestRtfWriter::sameDocumentSameBytes()
{
    QTextDocument first;
    QTextDocument second;
    buildFormattedDocument(first);
    buildFormattedDocument(second);
    const QByteArray rtf = RtfWriter::write(first);
    // Writing the same document again shows that a call leaves nothing behind that alters the next
    // one. The second document shows that the bytes depend on content, not on the particular
    // object.
    QCOMPARE(RtfWriter::write(first), rtf);
    QCOMPARE(RtfWriter::write(second), rtf);
}

void TestRtfWriter::roundTripKeepsFormatting()
{
    QTextDocument document;
    buildFormattedDocument(document);
    QTextDocument copy;
    RtfReader::read(RtfWriter::write(document), &copy);
    QCOMPARE(copy.toPlainText(), document.toPlainText());

    // The reader states the font of every run; the original leaves the
    // document's font implied, so compare them through a second round.
    const QString once = describe(copy);
    // Once the fonts are spelled out, another round trip must change nothing. The checks below
    // then pin this stable description to the values set in the builder.
    QCOMPARE(roundTrip(copy), once);
    QVERIFY2(once.contains(u"[Tahoma,10] Plain"_s), qPrintable(once));
    QVERIFY(once.contains(u"[Courier New,13.5,italic] italic"_s));
    QVERIFY(once.contains(u"[Tahoma,10,strike,color#123456,background#ffff00] struck\tcoloured"_s));
    for (int style = 1; style <= 6; ++style)
        QVERIFY(once.contains(u"underline%1] u%1"_s.arg(style)));
    QVERIFY(once.contains(u"script1] sup"_s));
    QVERIFY(once.contains(u"script2] sub"_s));
    QVERIFY(once.contains(u"caps3]  small caps"_s));
    QVERIFY(once.contains(u"caps1] caps"_s));
    // The numbers are Qt's enum values: 8 is justified, line type 1 is proportional, and tabs 0 to
    // 3 are left, right, centre and delimiter.
    QVERIFY(once.contains(u"P align8,left48,right24,first-24,before8,after12,line1:150,"
                          "tab0@96,tab1@192,tab2@288,tab3@384\n"_s));
    QVERIFY(once.contains(u"P align2,line2:20,pagebreak\n"_s));
    QVERIFY(once.contains(u"link=https://example.org/?q=%22x%22&y=\u00e9] a link"_s));
    // The centred paragraph has no run line because nothing is inserted between the last two
    // insertBlock() calls. An empty paragraph must still keep its alignment and line height.
    QVERIFY(once.contains(u"P align4,line3:16\nP align1\n  [Tahoma,10] last"_s));
}

void TestRtfWriter::roundTripFixtures_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
        { "lo-formatting.rtf", "lo-tabs.rtf", "lo-image.rtf", "wordpad.rtf", "word-style.rtf" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestRtfWriter::roundTripFixtures()
{
    QFETCH(QString, name);
    QTextDocument document;
    // Warnings about the fixture itself are not checked here. Only the writer's own output has to
    // be read without any.
    RtfReader::read(fixture(name), &document);
    const QByteArray written = RtfWriter::write(document);
    QTextDocument copy;
    QVERIFY(RtfReader::read(written, &copy).isEmpty());
    QCOMPARE(describe(copy), describe(document));
    // Equal bytes are a stricter test than equal descriptions, as they also cover details that
    // describe() leaves out.
    QCOMPARE(RtfWriter::write(copy), written);
}

// Inputs the fuzzer found where writing what was read, reading it and writing
// again gave other bytes.
void TestRtfWriter::rewritingIsStable_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("font names differing by a control character")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fnil\x11 Tahoma;}{\\f1 Tahoma;}}\\f0 a\\f1 b\\par}");
    QTest::newRow("font name ending in blanks and a semicolon")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 A\\;B ;}{\\f1 AB;}}\\f0 a\\f1 b}");
    QTest::newRow("unicode in a font name")
        << QByteArray("{\\rtf1{\\fonttbl{\\f1 \\u945?\\u946?;}}\\f1 x}");
    // The outer group is never closed, so this row also covers input that ends early.
    QTest::newRow("symbol font text next to plain text")
        << QByteArray("{\\rtf{\\fonttbl\\f0r\\f3\\fcharset2}3\\f3a");
    QTest::newRow("control character in plain text") << QByteArray("\x01\x02x\ty", 5);
    // The literal is split after \x03 because a hex escape takes in all the hex digits that
    // follow, and the b would become part of it. The two addresses differ only by that control
    // character.
    QTest::newRow("control character in a link")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"a\x03"
                      "b\"}{\\fldrslt x}}"
                      "{\\field{\\*\\fldinst HYPERLINK \"ab\"}{\\fldrslt y}}}");
    QTest::newRow("merged cells without widths")
        << QByteArray("{\\rtf1\\trowd\\clmgf\\clmrg\\intbl a\\cell b\\cell c\\cell\\row}");
    // The cell that is merged away still has its own \cell, so the row has two \cellx and two
    // \cell although one merged cell results.
    QTest::newRow("merged cells with widths") << QByteArray(
        "{\\rtf1\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\intbl a\\cell\\cell\\row}");
}

void TestRtfWriter::rewritingIsStable()
{
    QFETCH(QByteArray, input);
    QTextDocument document;
    RtfReader::read(input, &document);
    const QByteArray written = RtfWriter::write(document);
    QTextDocument copy;
    QVERIFY(RtfReader::read(written, &copy).isEmpty());
    // The input itself is not compared, since reading it may drop or normalize things. What counts
    // is that the first written form is reproduced exactly by the next pass.
    QCOMPARE(RtfWriter::write(copy), written);
}

void TestRtfWriter::tablesRoundTrip()
{
    QTextDocument document;
    document.setDefaultFont(QFont(u"Arial"_s, 11));
    QTextCursor cursor(&document);
    cursor.insertText(u"Findings"_s);
    QTextTableFormat format;
    format.setBorder(1);
    format.setCellPadding(6);
    format.setAlignment(Qt::AlignHCenter);
    // Each column uses another kind of width. All come back as plain lengths: fixed 100 stays 100,
    // 25 percent becomes 156 and the variable column 208.
    format.setColumnWidthConstraints({ QTextLength(QTextLength::FixedLength, 100),
        QTextLength(QTextLength::PercentageLength, 25),
        QTextLength(QTextLength::VariableLength, 0) });
    QTextTable *table = cursor.insertTable(3, 3, format);
    // The arguments are row, column, row count and column count: this joins 0,0 with 0,1, and the
    // next call joins 1,2 with 2,2.
    table->mergeCells(0, 0, 1, 2);
    table->mergeCells(1, 2, 2, 1);
    table->cellAt(0, 0).firstCursorPosition().insertText(u"wide"_s);
    // setFormat() replaces the cell's format, so the current one is taken and extended. Building
    // it from nothing would lose the properties that the merges and the table have put there.
    QTextTableCellFormat shaded = table->cellAt(0, 2).format().toTableCellFormat();
    shaded.setBackground(QColor(0xd9, 0xd9, 0xd9));
    table->cellAt(0, 2).setFormat(shaded);
    table->cellAt(0, 2).firstCursorPosition().insertText(u"shaded"_s);
    table->cellAt(1, 2).firstCursorPosition().insertText(u"tall"_s);
    QTextCursor cell = table->cellAt(2, 0).firstCursorPosition();
    cell.insertText(u"two"_s);
    cell.insertBlock();
    cell.insertText(u"paragraphs"_s);
    // The last position in the table is still inside its last cell. One block further is the
    // paragraph that follows the table.
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.insertText(u"after"_s);

    QTextDocument copy;
    RtfReader::read(RtfWriter::write(document), &copy);
    const QString once = describe(copy);
    QVERIFY2(once.startsWith(
                 u"P align1\n  [Arial,11] Findings\nTABLE 3x3 border1 widths 100 156 208\n"_s),
        qPrintable(once));
    QVERIFY(once.contains(u"CELL 0,0 span 1x2\n"_s));
    QVERIFY(once.contains(u"CELL 0,2 span 1x1 background#d9d9d9\n"_s));
    QVERIFY(once.contains(u"CELL 1,2 span 2x1\nP align1\n  [Arial,11] tall"_s));
    QVERIFY(once.contains(
        u"CELL 2,0 span 1x1\nP align1\n  [Arial,11] two\nP align1\n  [Arial,11] paragraphs"_s));
    QVERIFY(once.endsWith(u"P align1\n  [Arial,11] after\n"_s));
    // Block 0 is "Findings", so block 1 is the first cell's paragraph. currentTable() would be
    // null if the cells had been read as ordinary paragraphs.
    QTextTable *read = QTextCursor(copy.findBlockByNumber(1)).currentTable();
    QVERIFY(read);
    // Padding and table alignment are not part of describe(), so they are checked on the table
    // itself.
    QCOMPARE(read->format().cellPadding(), 6.0);
    QCOMPARE(read->format().alignment(), Qt::AlignHCenter);
    QCOMPARE(roundTrip(copy), once);
}

void TestRtfWriter::picturesRoundTrip()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(Qt::green));
    // One odd pixel in the bottom right corner reveals a picture that comes back flipped or
    // mirrored, which a single colour would not.
    image.setPixelColor(2, 1, QColor(Qt::blue));
    QTextDocument document;
    document.addResource(QTextDocument::ImageResource, QUrl(u"mem:pic"_s), image);
    QTextCursor cursor(&document);
    cursor.insertText(u"x"_s);
    QTextImageFormat picture;
    picture.setName(u"mem:pic"_s);
    // Only the width is set. The height follows from the 3x2 image: 30 * 2 / 3 = 20, as checked
    // below.
    picture.setWidth(30);
    cursor.insertImage(picture);
    QTextImageFormat missing;
    missing.setName(u"mem:nothing-here"_s);
    cursor.insertImage(missing);
    cursor.insertText(u"y"_s);

    QTextDocument copy;
    QVERIFY(RtfReader::read(RtfWriter::write(document), &copy).isEmpty());
    // The missing picture is left out; the other keeps its size and pixels.
    QCOMPARE(copy.toPlainText(), u"x\ufffcy"_s);
    QTextBlock::iterator it = copy.firstBlock().begin();
    // The first fragment is the "x", so one step leads to the picture, which is a fragment of its
    // own.
    ++it;
    const QTextImageFormat read = it.fragment().charFormat().toImageFormat();
    QCOMPARE(read.width(), 30.0);
    QCOMPARE(read.height(), 20.0);
    // The image is looked up under the name the reader gave it, as the copy need not know the name
    // mem:pic.
    const QImage back
        = copy.resource(QTextDocument::ImageResource, QUrl(read.name())).value<QImage>();
    QCOMPARE(back.size(), image.size());
    QCOMPARE(back.pixelColor(2, 1), QColor(Qt::blue));
    QCOMPARE(back.pixelColor(0, 0), QColor(Qt::green));
    QCOMPARE(roundTrip(copy), describe(copy));
}

void TestRtfWriter::listsAreWrittenAsText()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"Plan:"_s);
    cursor.insertBlock();
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    cursor.createList(bullets);
    cursor.insertText(u"ice"_s);
    cursor.insertBlock();
    cursor.insertText(u"rest"_s);
    // A plain insertBlock() stays in the list, while an empty block format leaves it. Without this
    // the numbered list would start from a block that is still a bullet item.
    cursor.insertBlock(QTextBlockFormat());
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    cursor.createList(numbers);
    cursor.insertText(u"first"_s);
    cursor.insertBlock();
    cursor.insertText(u"second"_s);

    QTextDocument copy;
    RtfReader::read(RtfWriter::write(document), &copy);
    // Marker and tab have become part of the paragraph's text, and the numbers count from 1 within
    // their own list.
    QCOMPARE(copy.toPlainText(), u"Plan:\n\u2022\tice\n\u2022\trest\n1.\tfirst\n2.\tsecond"_s);
    const QTextBlockFormat item = copy.findBlockByNumber(1).blockFormat();
    // The list's one level of indent turns into a left margin of one indentWidth(), and the
    // negative first-line indent lets the marker hang to the left of the text.
    QCOMPARE(item.leftMargin(), document.indentWidth());
    QCOMPARE(item.textIndent(), -24.0);
}

void TestRtfWriter::selection()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"one two"_s);
    cursor.insertBlock();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(u"three"_s, bold);
    cursor.insertBlock();
    cursor.insertText(u"four"_s);

    // Within a paragraph: no paragraph end comes with it.
    cursor.setPosition(4);
    // "one two" takes positions 0 to 6 and its paragraph end is at 7, so the range from 4 to 7 is
    // just "two".
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    QTextDocument target;
    target.setPlainText(u"[]"_s);
    QTextCursor at(&target);
    at.setPosition(1);
    RtfReader::insert(RtfWriter::writeSelection(cursor), at);
    QCOMPARE(target.toPlainText(), u"[two]"_s);

    // Across paragraphs, up to the start of the last: its paragraph end comes along.
    cursor.setPosition(4);
    // "three" starts at 8 and its paragraph end is at 13, so stopping at 14 takes in both
    // paragraph ends and nothing of "four".
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    target.setPlainText(u"[]"_s);
    // setPlainText() replaces the whole content, so the cursor is taken anew and placed between
    // the brackets again.
    at = QTextCursor(&target);
    at.setPosition(1);
    RtfReader::insert(RtfWriter::writeSelection(cursor), at);
    QCOMPARE(target.toPlainText(), u"[two\nthree\n]"_s);
    QTextBlock::iterator fragment = target.findBlockByNumber(1).begin();
    QCOMPARE(fragment.fragment().charFormat().fontWeight(), int(QFont::Bold));
}

void TestRtfWriter::fromPlainText()
{
    // The three kinds of line end are mixed, and \r\n must count as one. After "Line three" come
    // \n and \r\n, two ends in a row, which leave one empty line.
    const QByteArray rtf = RtfWriter::fromPlainText(
        u"Line one\r\nLine two\rLine three\n\r\n\u00e9"_s, u"Tahoma"_s, 10);
    QVERIFY(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}}"));
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document).isEmpty());
    QCOMPARE(document.toPlainText(), u"Line one\nLine two\nLine three\n\n\u00e9"_s);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The format of the block is checked instead of that of a fragment, because the empty line
        // has no fragments but still needs the font for text typed there later.
        QCOMPARE(block.charFormat().fontFamilies().toStringList(), QStringList { u"Tahoma"_s });
        QCOMPARE(block.charFormat().fontPointSize(), 10.0);
    }
    // An empty string still gives one paragraph, and the colour table holds just the empty default
    // entry.
    QCOMPARE(RtfWriter::fromPlainText(QString(), u"Tahoma"_s, 10),
        QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
                   "{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}}\n"
                   "{\\colortbl;}\n"
                   "\\pard\\plain\\f0\\fs20\\par\n"
                   "}\n"));
}

// Fonts and text documents need a GUI application object, so the guiless main of the tokenizer
// test would not do here.
QTEST_MAIN(TestRtfWriter)
#include "tst_rtf_writer.moc"
