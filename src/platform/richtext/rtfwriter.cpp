// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtfwriter.h"

#include "platform/vb/windows1252.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// Turns a QTextDocument, or a selection of one, into RTF bytes. Each public function builds one
// Writer and calls its write once. The body is written first, into m_body, while fontIndex and
// colorIndex fill the font and colour lists; the header with both tables is built afterwards and
// put in front. The numbers already in the body stay right because the lists only grow at the end.
constexpr qreal TwipsPerPixel = 15.0; // 1440 twips an inch, 96 layout pixels an inch
constexpr int TableWidth = 9360; // 6.5 inches: a letter page less one-inch margins
// In twips: 360 / 15 = 24 pixels, taken off the first line of a list item so that its marker
// stands left of the text.
constexpr int ListHangingIndent = 360;

// Takes the array to fill as a parameter because it serves both the body and the font names in the
// header.
void appendEscaped(QByteArray &out, QStringView text);

// A font's name as the font table can hold it: no semicolon (which ends the
// entry), no controls, no outer blanks (which a reader drops).
QString fontName(QString family)
{
    family.remove(u';');
    family.removeIf([](QChar c) { return c.unicode() < 0x20; });
    // A name made up only of dropped characters comes out empty, which fontIndex answers with font
    // 0.
    return family.trimmed();
}

// Rounds to the nearest twip: 10 pixels give 150, 0.5 give 8. The clamp comes before the
// conversion so that a huge length cannot overflow int.
int twips(qreal pixels)
{
    return int(std::lround(std::clamp(pixels * TwipsPerPixel, -1e8, 1e8)));
}

// The state of one output. Nothing clears the body or the lists, so an object serves for one call
// of write. Both documents are held by reference and must outlive it.
class Writer
{
public:
    // A default size of zero or less becomes 12 points; QFont::pointSizeF gives -1 for a font
    // sized in pixels.
    Writer(const QTextDocument &document, const QTextDocument &resources, QString defaultFamily,
        qreal defaultPointSize)
        : m_document(document)
        , m_resources(resources)
        , m_defaultPointSize(defaultPointSize > 0 ? defaultPointSize : 12.0)
    {
        // The default family must be entry 0, since the header names it with \deff0 and fontIndex
        // returns 0 for text without a family.
        m_fonts.append(fontName(defaultFamily));
    }

    QByteArray write(bool selection);

private:
    // One step through the document: a table when the pointer is set, otherwise a paragraph. The
    // block is invalid for a table.
    struct Item
    {
        QTextBlock block;
        const QTextTable *table = nullptr;
    };

    QList<Item> items(const QTextFrame *frame) const;
    void writeTable(const QTextTable *table);
    QList<int> columnEdges(const QTextTable *table) const;
    void writeBlock(const QTextBlock &block, bool inTable);
    void writeParagraphFormat(const QTextBlock &block);
    void writeCharFormat(const QTextCharFormat &format);
    void writeImage(const QTextImageFormat &format);
    void writeText(QStringView text);
    void writeWord(const char *word);
    void writeWord(const char *word, int parameter);
    int fontIndex(const QTextCharFormat &format);
    int colorIndex(const QColor &color);

    const QTextDocument &m_document;
    const QTextDocument &m_resources; // where the pictures are found
    qreal m_defaultPointSize;
    QStringList m_fonts;
    // Opaque colours; the one at position n has the number n + 1 in the file.
    QList<QRgb> m_colors;
    QByteArray m_body;
};

// Walks the top-level items in order, then assembles header, tables and body. With selection set,
// a paragraph that comes last gets no \par; a table that comes last is written as usual.
QByteArray Writer::write(bool selection)
{
    const QList<Item> all = items(m_document.rootFrame());
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Item &item = all[i];
        if (item.table) {
            writeTable(item.table);
            continue;
        }
        // The empty paragraph that always stands before a table at the start of
        // a document is not the author's.
        if (i == 0 && all.size() > 1 && all[1].table && item.block.length() <= 1
            && item.block.blockFormat().properties().isEmpty())
            continue;
        writeBlock(item.block, false);
        if (selection && i == all.size() - 1)
            break;
        writeWord("par");
        m_body.append('\n');
    }

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        // A family name can hold braces, backslashes or letters outside ASCII, so it is escaped
        // like body text.
        appendEscaped(rtf, m_fonts[i]);
        rtf += ";}";
    }
    // The lone semicolon is entry 0, the automatic colour, so the first colour from the list is
    // number 1.
    rtf += "}\n{\\colortbl;";
    for (const QRgb color : std::as_const(m_colors)) {
        rtf += "\\red" + QByteArray::number(qRed(color)) + "\\green"
            + QByteArray::number(qGreen(color)) + "\\blue" + QByteArray::number(qBlue(color)) + ';';
    }
    rtf += "}\n";
    rtf += m_body;
    rtf += "}\n";
    return rtf;
}

// Lists paragraphs and tables in document order. A frame that is not a table is replaced by its
// contents through recursion; a table stays whole, and writeTable looks up its cells itself.
QList<Writer::Item> Writer::items(const QTextFrame *frame) const
{
    QList<Item> list;
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame()) {
            if (const auto *table = qobject_cast<const QTextTable *>(child))
                list.append({ QTextBlock(), table });
            else
                list.append(items(child));
        } else {
            list.append({ it.currentBlock(), nullptr });
        }
    }
    return list;
}

// Gives each column's right edge in twips from the table's left, as \cellx wants it. Two columns
// without widths give 4680 and 9360; if the first is fixed at 100 pixels, they give 1500 and 6180.
// A column without a width takes an equal share of TableWidth, not what the others leave.
QList<int> Writer::columnEdges(const QTextTable *table) const
{
    const int columns = table->columns();
    const QList<QTextLength> constraints = table->format().columnWidthConstraints();
    QList<int> edges;
    int edge = 0;
    for (int column = 0; column < columns; ++column) {
        int width = TableWidth / columns;
        if (column < constraints.size()) {
            const QTextLength length = constraints[column];
            if (length.type() == QTextLength::FixedLength)
                width = twips(length.rawValue());
            else if (length.type() == QTextLength::PercentageLength)
                width = int(
                    std::lround(TableWidth * std::clamp(length.rawValue(), 0.0, 100.0) / 100.0));
        }
        // At least one pixel a column keeps the edges rising, even for a zero or negative width.
        edge += std::max(width, 15);
        edges.append(edge);
    }
    return edges;
}

// Writes each row in two passes: first the definitions, one \cellx a cell, then the contents, one
// \cell a cell, and \row at the end. The list of cells carries the first pass over to the second,
// so that both counts agree.
void Writer::writeTable(const QTextTable *table)
{
    const QTextTableFormat format = table->format();
    const QList<int> edges = columnEdges(table);
    for (int row = 0; row < table->rows(); ++row) {
        QList<QTextTableCell> cells;
        writeWord("trowd");
        writeWord("trgaph", twips(format.cellPadding()));
        writeWord("trleft", 0);
        if (format.alignment() & Qt::AlignHCenter)
            writeWord("trqc");
        else if (format.alignment() & Qt::AlignRight)
            writeWord("trqr");
        // Steps by cells, not columns: a cell at column 1 spanning two has end 3, takes the edge
        // of column 2, and the loop goes on at column 3.
        for (int column = 0; column < table->columns();) {
            const QTextTableCell cell = table->cellAt(row, column);
            const int end = cell.column() + cell.columnSpan();
            // cellAt returns the same cell for every row it spans, so a start in another row means
            // a continuation from above. The row where it starts gets \clvmgf, those below
            // \clvmrg.
            if (cell.row() != row)
                writeWord("clvmrg");
            else if (cell.rowSpan() > 1)
                writeWord("clvmgf");
            if (format.border() > 0) {
                for (const char *side : { "clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr" }) {
                    writeWord(side);
                    writeWord("brdrs");
                    // The line is 10 twips, half a point, however wide the document's border is.
                    writeWord("brdrw", 10);
                }
            }
            const QBrush background = cell.format().background();
            if (background.style() != Qt::NoBrush)
                writeWord("clcbpat", colorIndex(background.color()));
            // \cellx ends the definition of the cell, so its merge, border and shading words have
            // to stand before it.
            writeWord("cellx", edges.value(std::min(end, table->columns()) - 1));
            cells.append(cell);
            // Moves on by at least one column, so the loop ends whatever span the cell reports.
            column = std::max(end, column + 1);
        }
        m_body.append('\n');
        for (const QTextTableCell &cell : std::as_const(cells)) {
            // A continued cell still needs its own \cell to match its \cellx; its text was written
            // in the row where it starts.
            if (cell.row() != row) {
                writeWord("pard");
                writeWord("intbl");
            } else {
                // Nested tables are flattened into their cell's paragraphs.
                QTextBlock block = m_document.findBlock(cell.firstPosition());
                bool first = true;
                while (block.isValid() && block.position() <= cell.lastPosition()) {
                    // \par goes between paragraphs only, as \cell ends the last one.
                    if (!first)
                        writeWord("par");
                    writeBlock(block, true);
                    first = false;
                    block = block.next();
                }
            }
            writeWord("cell");
            m_body.append('\n');
        }
        writeWord("row");
        m_body.append('\n');
    }
}

// Writes one paragraph without its end, which the caller adds as \par or \cell. \pard and \plain
// first clear what the paragraph before left set.
void Writer::writeBlock(const QTextBlock &block, bool inTable)
{
    writeWord("pard");
    if (inTable)
        writeWord("intbl");
    writeParagraphFormat(block);
    writeWord("plain");
    // Applies to the list marker, and is the only character format an empty paragraph gets.
    writeCharFormat(block.charFormat());

    if (const QTextList *list = block.textList()) {
        const QTextListFormat::Style style = list->format().style();
        QString marker;
        switch (style) {
        case QTextListFormat::ListDisc:
            marker = QString(QChar(0x2022));
            break;
        case QTextListFormat::ListCircle:
            marker = QString(QChar(0x25E6));
            break;
        case QTextListFormat::ListSquare:
            marker = QString(QChar(0x25AA));
            break;
        default:
            // Numbered styles use the text Qt works out from the item's place in the list.
            marker = list->itemText(block);
            break;
        }
        // The blank ends the last control word. Without it a marker "1." after \fs24 would be read
        // as \fs241 and a full stop.
        m_body.append(' ');
        writeText(marker);
        writeWord("tab");
    }

    // The target of the field now open, empty when none is. Neighbouring fragments with the same
    // target share one field, so a link with a bold word inside stays one link.
    QString href;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        const QString link = format.isAnchor() ? format.anchorHref() : QString();
        if (link != href) {
            if (!href.isEmpty())
                m_body.append("}}");
            href = link;
            if (!href.isEmpty()) {
                QString target = href;
                // A quotation mark would end the quoted target early.
                target.replace(u'"', QLatin1String("%22"));
                m_body.append("{\\field{\\*\\fldinst HYPERLINK \"");
                writeText(target);
                // Leaves two groups open, the result and the field, which is why closing a link
                // takes two braces.
                m_body.append("\"}{\\fldrslt ");
            }
        }
        if (format.isImageFormat()) {
            writeImage(format.toImageFormat());
            continue;
        }
        // The group confines the format to this fragment, and \plain inside it drops what the
        // paragraph's own format set before, such as bold.
        m_body.append('{');
        writeWord("plain");
        writeCharFormat(format);
        m_body.append(' ');
        writeText(fragment.text());
        m_body.append('}');
    }
    // A link that runs to the end of the paragraph is closed here, so no field reaches past the
    // paragraph's end.
    if (!href.isEmpty())
        m_body.append("}}");
}

// Relies on the \pard before it: left alignment and zero distances are left out as the defaults. A
// list of indent 1 with an indent width of 40 pixels gives \li600 and \fi-360.
void Writer::writeParagraphFormat(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    const Qt::Alignment alignment = format.alignment();
    if (alignment & Qt::AlignHCenter)
        writeWord("qc");
    else if (alignment & Qt::AlignJustify)
        writeWord("qj");
    else if (alignment & Qt::AlignRight)
        writeWord("qr");

    qreal left = format.leftMargin() + format.indent() * m_document.indentWidth();
    qreal first = format.textIndent();
    if (const QTextList *list = block.textList()) {
        left += list->format().indent() * m_document.indentWidth();
        first -= ListHangingIndent / TwipsPerPixel;
    }
    if (const int value = twips(left))
        writeWord("li", value);
    if (const int value = twips(format.rightMargin()))
        writeWord("ri", value);
    if (const int value = twips(first))
        writeWord("fi", value);
    if (const int value = twips(format.topMargin()))
        writeWord("sb", value);
    if (const int value = twips(format.bottomMargin()))
        writeWord("sa", value);

    const qreal height = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (height > 0) {
            // With \slmult1, 240 is single spacing, so 150 percent gives 360.
            writeWord("sl", int(std::lround(std::min(height, 10000.0) * 240.0 / 100.0)));
            writeWord("slmult", 1);
        }
        break;
    case QTextBlockFormat::MinimumHeight:
        if (twips(height) > 0) {
            // A positive \sl with \slmult0 is a least height, a negative one, as for FixedHeight
            // below, an exact height.
            writeWord("sl", twips(height));
            writeWord("slmult", 0);
        }
        break;
    case QTextBlockFormat::FixedHeight:
        if (twips(height) > 0) {
            writeWord("sl", -twips(height));
            writeWord("slmult", 0);
        }
        break;
    default:
        break;
    }

    // The word for a tab's kind applies to the \tx after it and must come first; a left tab has
    // none.
    for (const QTextOption::Tab &tab : format.tabPositions()) {
        switch (tab.type) {
        case QTextOption::RightTab:
            writeWord("tqr");
            break;
        case QTextOption::CenterTab:
            writeWord("tqc");
            break;
        case QTextOption::DelimiterTab:
            writeWord("tqdec");
            break;
        default:
            break;
        }
        writeWord("tx", twips(tab.position));
    }
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        writeWord("pagebb");
}

// Writes only words that switch something on, never one that switches it off, so the caller must
// write \plain first.
void Writer::writeCharFormat(const QTextCharFormat &format)
{
    writeWord("f", fontIndex(format));
    // A size in points wins over one in pixels, and without either the default holds. 16 pixels
    // times 0.75 are 12 points.
    qreal points = m_defaultPointSize;
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        points = format.fontPointSize();
    else if (format.hasProperty(QTextFormat::FontPixelSize)
        && format.intProperty(QTextFormat::FontPixelSize) > 0)
        points = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
    // \fs counts half points: 12 points give 24. The clamp keeps the number between 1 and 3276.
    writeWord("fs", int(std::lround(std::clamp(points, 0.5, 1638.0) * 2)));
    if (format.fontWeight() >= QFont::DemiBold)
        writeWord("b");
    if (format.fontItalic())
        writeWord("i");
    switch (format.underlineStyle()) {
    case QTextCharFormat::SingleUnderline:
        writeWord("ul");
        break;
    case QTextCharFormat::DashUnderline:
        writeWord("uldash");
        break;
    case QTextCharFormat::DotLine:
        writeWord("uld");
        break;
    case QTextCharFormat::DashDotLine:
        writeWord("uldashd");
        break;
    case QTextCharFormat::DashDotDotLine:
        writeWord("uldashdd");
        break;
    case QTextCharFormat::WaveUnderline:
        writeWord("ulwave");
        break;
    default:
        break; // none, and the spelling checker's marks
    }
    if (format.fontStrikeOut())
        writeWord("strike");
    // Text without a brush of its own gets no \cf and so keeps the automatic colour.
    if (format.hasProperty(QTextFormat::ForegroundBrush)
        && format.foreground().style() != Qt::NoBrush)
        writeWord("cf", colorIndex(format.foreground().color()));
    if (format.hasProperty(QTextFormat::BackgroundBrush)
        && format.background().style() != Qt::NoBrush)
        writeWord("highlight", colorIndex(format.background().color()));
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        writeWord("super");
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        writeWord("sub");
    if (format.fontCapitalization() == QFont::AllUppercase)
        writeWord("caps");
    else if (format.fontCapitalization() == QFont::SmallCaps)
        writeWord("scaps");
}

// Looks the picture up by name and writes it as PNG in hexadecimal, whatever format it was held
// in. Nothing is added to the body until the image is encoded, so a failure leaves no half-written
// group.
void Writer::writeImage(const QTextImageFormat &format)
{
    const QVariant resource
        = m_resources.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image;
    if (resource.userType() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.userType() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    else if (resource.userType() == QMetaType::QByteArray)
        image.loadFromData(resource.toByteArray());
    if (image.isNull())
        return; // nothing to write: the picture is not in the document

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return;

    // The size shown, in pixels. A missing side follows from the image's proportions: 200 by 100
    // shown 50 wide becomes 25 high, written as 750 and 375 twips. The image is not null here, so
    // neither division is by zero.
    qreal width = format.width() > 0 ? format.width() : 0;
    qreal height = format.height() > 0 ? format.height() : 0;
    if (width <= 0 && height <= 0) {
        width = image.width();
        height = image.height();
    } else if (width <= 0) {
        width = height * image.width() / image.height();
    } else if (height <= 0) {
        height = width * image.height() / image.width();
    }
    // The \* lets a reader that does not know \shppict skip the whole group.
    m_body.append("{\\*\\shppict{\\pict");
    writeWord("picw", image.width());
    writeWord("pich", image.height());
    writeWord("picwgoal", twips(width));
    writeWord("pichgoal", twips(height));
    writeWord("pngblip");
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        // The line break also ends \pngblip; without it the first digits of the data would be read
        // as its parameter.
        m_body.append('\n');
        m_body.append(hex.mid(i, 128));
    }
    m_body.append("}}");
}

void Writer::writeText(QStringView text)
{
    appendEscaped(m_body, text);
}

void appendEscaped(QByteArray &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'\\':
            out.append("\\\\");
            continue;
        case u'{':
            out.append("\\{");
            continue;
        case u'}':
            out.append("\\}");
            continue;
        case u'\t':
            // The blank belongs to the control word; without it a letter that follows would be
            // read as part of the name.
            out.append("\\tab ");
            continue;
        // Qt's character for a line break within a paragraph.
        case 0x2028:
            out.append("\\line ");
            continue;
        case 0x00A0:
            out.append("\\~");
            continue;
        case 0x00AD:
            out.append("\\-");
            continue;
        case 0x2011:
            out.append("\\_");
            continue;
        default:
            break;
        }
        if (c < 0x20)
            continue; // controls
        // The replacement character U+FFFD is 65533, which as a signed 16-bit number is -3.
        if (c == 0xFFFC) {
            // Pictures are written apart: this one was typed. The document
            // keeps the character for its objects, so it is written as the
            // replacement character rather than lost.
            out.append("\\u-3?");
            continue;
        }
        if (c < 0x80) {
            out.append(char(c));
        } else if (const auto byte = Windows1252::fromUnicode(c)) {
            static constexpr char digits[] = "0123456789abcdef";
            out.append("\\'");
            out.append(digits[*byte >> 4]);
            out.append(digits[*byte & 0xF]);
        } else {
            // A signed 16-bit number; both halves of a surrogate pair are written.
            out.append("\\u" + QByteArray::number(int(int16_t(c))) + '?');
        }
    }
}

// Adds no blank after the word, so text must not follow directly: the caller writes a blank, a
// brace, a line end or another control word.
void Writer::writeWord(const char *word)
{
    m_body.append('\\');
    m_body.append(word);
}

void Writer::writeWord(const char *word, int parameter)
{
    writeWord(word);
    m_body.append(QByteArray::number(parameter));
}

// Uses the first family only; the alternatives after it are not written. A family not met before
// is added to the font table.
int Writer::fontIndex(const QTextCharFormat &format)
{
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = fontName(families.isEmpty() ? QString() : families.first());
    if (family.isEmpty())
        return 0;
    qsizetype index = m_fonts.indexOf(family);
    if (index < 0) {
        index = m_fonts.size();
        m_fonts.append(family);
    }
    return int(index);
}

// Transparency is dropped, so colours that differ only in that share an entry. The 1 added skips
// the automatic colour at entry 0.
int Writer::colorIndex(const QColor &color)
{
    const QRgb rgb = color.rgb() | 0xFF000000;
    qsizetype index = m_colors.indexOf(rgb);
    if (index < 0) {
        index = m_colors.size();
        m_colors.append(rgb);
    }
    return int(index) + 1;
}

QString defaultFamily(const QTextDocument &document)
{
    const QStringList families = document.defaultFont().families();
    return families.isEmpty() ? document.defaultFont().family() : families.first();
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument &document)
{
    Writer writer(document, document, defaultFamily(document), document.defaultFont().pointSizeF());
    return writer.write(false);
}

// Works on a temporary document that holds just the selection. It takes over the indent width,
// which the writer reads from it, while pictures and the default font come from the source. The
// cursor must belong to a document.
QByteArray RtfWriter::writeSelection(const QTextCursor &cursor)
{
    const QTextDocument *source = cursor.document();
    QTextDocument copy;
    copy.setDefaultFont(source->defaultFont());
    copy.setIndentWidth(source->indentWidth());
    QTextCursor(&copy).insertFragment(cursor.selection());
    Writer writer(copy, *source, defaultFamily(*source), source->defaultFont().pointSizeF());
    return writer.write(true);
}

QByteArray RtfWriter::fromPlainText(QStringView text, const QString &fontFamily, qreal pointSize)
{
    QString lines = text.toString();
    // CR LF has to go before the lone CR, or each such pair would become two line ends and add an
    // empty paragraph.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(u'\r', u'\n');
    QTextDocument document;
    QTextCursor(&document).insertText(lines);
    // The inserted text has no font of its own, so the family and size given here apply to all of
    // it.
    Writer writer(document, document, fontFamily, pointSize);
    return writer.write(false);
}
