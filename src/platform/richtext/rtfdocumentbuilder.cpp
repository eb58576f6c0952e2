// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtfdocumentbuilder.h"

#include <QHash>
#include <QTextTable>
#include <QTextTableCellFormat>
#include <QTextTableFormat>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Writes parsed RTF content at a cursor. Text and images gather as runs in m_paragraph; a
// paragraph ended outside a table is written at once, while one inside moves through
// m_cellParagraphs and m_rowCells into m_rows. Rows wait there until the next paragraph outside a
// table, or finish(), has them written, because the column grid needs the edges of all rows.
// m_needNewBlock records that the cursor's block is used up and the next paragraph must open
// another. finish() has to come last, or waiting text and rows do not reach the document.
constexpr qreal TwipsPerPixel = 15.0; // 1440 twips an inch, 96 layout pixels an inch

// Characters that must not reach the document as text: controls other than
// the tab, the markers QTextDocument uses for its own structure, unpaired
// surrogates. A paragraph separator inside a run becomes a line break.
QString cleanText(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Controls other than the tab vanish without a trace, carriage return and line feed
        // included, while the markers and lone surrogates further down leave a replacement
        // character.
        if (c < 0x20) {
            if (c == u'\t')
                clean.append(QChar(c));
        } else if (c == 0x2029) {
            clean.append(QChar::LineSeparator);
        } else if (c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC || c == 0xFFFE || c == 0xFFFF) {
            clean.append(QChar::ReplacementCharacter);
        } else if (QChar::isHighSurrogate(c)) {
            // A complete pair is copied whole, and the index moves past its second half so that it
            // is not taken for a lone one.
            if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                clean.append(text[i]);
                clean.append(text[++i]);
            } else {
                clean.append(QChar::ReplacementCharacter);
            }
        } else if (QChar::isLowSurrogate(c)) {
            clean.append(QChar::ReplacementCharacter);
        } else {
            clean.append(QChar(c));
        }
    }
    return clean;
}

} // namespace

RtfDocumentBuilder::RtfDocumentBuilder(const QTextCursor &cursor, bool insertMode)
    : m_cursor(cursor)
    , m_insertMode(insertMode)
{ }

void RtfDocumentBuilder::appendText(const QString &text, const QTextCharFormat &format)
{
    const QString clean = cleanText(text);
    // Text made only of dropped controls must not leave an empty run, since finish() and endRow()
    // take a run to mean content still to be written.
    if (clean.isEmpty())
        return;
    if (!m_paragraph.runs.isEmpty()) {
        Run &last = m_paragraph.runs.last();
        // Text in the same format joins the run before it, so a word that arrives in pieces is
        // inserted in one go. An image run takes no text.
        if (!last.image && last.format == format) {
            last.text.append(clean);
            return;
        }
    }
    m_paragraph.runs.append({ clean, format, false });
}

void RtfDocumentBuilder::appendImage(const QTextImageFormat &format)
{
    // The image format is held as a character format; writeRuns() gets it back with
    // toImageFormat().
    m_paragraph.runs.append({ QString(), format, true });
}

// Moves the gathered runs out, leaving m_paragraph empty for the next paragraph, and adds the
// formats known at its end. A pending page break goes to the first paragraph taken outside a
// table; paragraphs inside one leave it pending.
RtfDocumentBuilder::Paragraph RtfDocumentBuilder::takeParagraph(
    const QTextBlockFormat &block, const QTextCharFormat &chars, bool inTable)
{
    Paragraph paragraph = std::exchange(m_paragraph, {});
    paragraph.block = block;
    paragraph.chars = chars;
    if (m_pendingPageBreak && !inTable) {
        paragraph.block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_pendingPageBreak = false;
    }
    return paragraph;
}

// Inside a table the paragraph only waits for its cell to end. Outside one, the rows gathered
// earlier precede it in the document, so they are written first.
void RtfDocumentBuilder::endParagraph(
    const QTextBlockFormat &block, const QTextCharFormat &chars, bool inTable)
{
    Paragraph paragraph = takeParagraph(block, chars, inTable);
    if (inTable) {
        m_cellParagraphs.append(std::move(paragraph));
        return;
    }
    // No row definition is at hand here, so a row left open gets an empty one. placeCells() then
    // gives up the edges for the whole table and makes each cell one column.
    closeOpenRow({});
    flushTable();
    emitParagraph(paragraph, true);
}

void RtfDocumentBuilder::pageBreak()
{
    m_pendingPageBreak = true;
}

// Takes a paragraph even without runs, so an empty cell still holds one paragraph and keeps its
// place in the row.
void RtfDocumentBuilder::endCell(const QTextBlockFormat &block, const QTextCharFormat &chars)
{
    m_cellParagraphs.append(takeParagraph(block, chars, true));
    m_rowCells.append({ std::exchange(m_cellParagraphs, {}) });
}

void RtfDocumentBuilder::endRow(const RtfRowDefinition &row)
{
    // Text after the last \cell of the row still belongs to the row.
    if (!m_paragraph.runs.isEmpty())
        m_cellParagraphs.append(takeParagraph({}, {}, true));
    // Paragraphs without a cell end form one more cell. Two ended cells and trailing text give
    // three; with only two cells defined, that turns off the edge grid in placeCells().
    if (!m_cellParagraphs.isEmpty())
        m_rowCells.append({ std::exchange(m_cellParagraphs, {}) });
    // With neither text nor definition there is no row. A definition alone still makes a row of
    // empty cells.
    if (m_rowCells.isEmpty() && row.cells.isEmpty())
        return;
    m_rows.append({ std::exchange(m_rowCells, {}), row });
}

void RtfDocumentBuilder::closeOpenRow(const RtfRowDefinition &row)
{
    if (!m_rowCells.isEmpty() || !m_cellParagraphs.isEmpty()) {
        warn(u"A table row was not closed; it ends where the table's text ends."_s);
        endRow(row);
    }
}

void RtfDocumentBuilder::finish(const QTextBlockFormat &block, const QTextCharFormat &chars,
    bool inTable, const RtfRowDefinition &openRow)
{
    if (!m_paragraph.runs.isEmpty()) {
        if (inTable) {
            m_cellParagraphs.append(takeParagraph(block, chars, true));
        } else {
            closeOpenRow(openRow);
            flushTable();
            // This text had no paragraph end. In insert mode its block therefore keeps the format
            // it has, and only the runs go in.
            emitParagraph(takeParagraph(block, chars, false), !m_insertMode);
            return;
        }
    }
    closeOpenRow(openRow);
    flushTable();
    // Nothing is left open, so the last paragraph had its end. In insert mode that end must show:
    // what follows the insertion point starts on a new block. Otherwise no empty paragraph is
    // added at the end.
    if (m_insertMode && m_needNewBlock)
        m_cursor.insertBlock();
}

void RtfDocumentBuilder::emitParagraph(const Paragraph &paragraph, bool applyBlockFormat)
{
    // A new paragraph gets its formats as it goes in, in one step.
    if (m_needNewBlock && applyBlockFormat) {
        m_cursor.insertBlock(paragraph.block, paragraph.chars);
    } else {
        // Without arguments insertBlock() carries on the formats of the current block.
        if (m_needNewBlock)
            m_cursor.insertBlock();
        if (applyBlockFormat) {
            m_cursor.setBlockFormat(paragraph.block);
            m_cursor.setBlockCharFormat(paragraph.chars);
        }
    }
    writeRuns(m_cursor, paragraph.runs);
    m_needNewBlock = true;
}

void RtfDocumentBuilder::writeRuns(QTextCursor &cursor, const QList<Run> &runs)
{
    for (const Run &run : runs) {
        if (run.image)
            cursor.insertImage(run.format.toImageFormat());
        else
            cursor.insertText(run.text, run.format);
    }
}

// Lays the waiting rows out on one grid, first collecting the cell edges, then giving each cell
// its column and spans. `boundaries` comes back sorted and without duplicates, or empty when the
// edges are not used. A row with edges 1000 and 3000 above a row with the single edge 3000 gives
// the boundaries 1000 and 3000, and the lone cell spans two columns.
QList<QList<RtfDocumentBuilder::PlacedCell>> RtfDocumentBuilder::placeCells(
    QList<int> &boundaries) const
{
    // The column grid is the union of every row's cell edges, so that a cell
    // as wide as two cells of another row spans two columns. Without usable
    // edges each cell is one column.
    boundaries.clear();
    bool useEdges = true;
    for (const Row &row : m_rows) {
        const QList<RtfCellDefinition> &cells = row.definition.cells;
        // A row with more cells than definitions would have cells without an edge. One such row
        // turns the edges off for the whole table, since all rows share the grid.
        if (cells.isEmpty() || cells.size() < row.cells.size()) {
            useEdges = false;
            break;
        }
        int previous = 0;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // Edges must rise strictly from 0: after 2000, an edge of 1500 or again 2000 would
            // give a cell without width.
            if (cells[i].right <= previous) {
                useEdges = false;
                break;
            }
            previous = cells[i].right;
            // The edge between horizontally merged cells is not one of the grid.
            if (i + 1 == cells.size() || !cells[i + 1].merged)
                boundaries.append(cells[i].right);
        }
        if (!useEdges)
            break;
    }
    if (useEdges) {
        std::sort(boundaries.begin(), boundaries.end());
        boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
        useEdges = boundaries.size() <= MaxTableColumns;
    }
    if (!useEdges)
        boundaries.clear();

    QList<QList<PlacedCell>> placed;
    placed.reserve(m_rows.size());
    QHash<int, std::pair<int, int>>
        openAnchors; // column -> (row, index) of a cell others merge into
    for (const Row &row : m_rows) {
        const QList<RtfCellDefinition> &definitions = row.definition.cells;
        // With edges in use the definitions number at least as many as the cells. Defined cells
        // without text are placed too.
        const qsizetype count
            = useEdges ? definitions.size() : std::max(row.cells.size(), definitions.size());
        QList<PlacedCell> cells;
        int column = 0;
        int previousRight = 0;
        for (qsizetype i = 0; i < count; ++i) {
            PlacedCell cell;
            if (i < row.cells.size())
                cell.paragraphs = row.cells[i].paragraphs;
            if (i < definitions.size())
                cell.definition = definitions[i];
            int span = 1;
            if (useEdges) {
                const int right = cell.definition.right;
                // Counts the grid edges the cell reaches: with 1000, 2000 and 3000, a cell from
                // 1000 to 3000 spans 2. A cell followed by a merged one can count 0, as its edge
                // was left out of the grid; the merged cell then adds its own span to it.
                span = int(std::count_if(boundaries.cbegin(), boundaries.cend(),
                    [&](int edge) { return edge > previousRight && edge <= right; }));
                previousRight = right;
            }
            // Without edges a merge could not be written back the same way: the
            // merged cells stay apart.
            const bool full = !useEdges && column >= MaxTableColumns;
            // A row's first cell has none before it and is placed even when marked as merged. Past
            // MaxTableColumns a cell's text goes into the last cell, which is not widened.
            if (((cell.definition.merged && useEdges) || full) && !cells.isEmpty()) {
                // Merged into the cell before: widen it and keep any text.
                PlacedCell &before = cells.last();
                if (!full)
                    before.columnSpan += span;
                for (const Paragraph &paragraph : std::as_const(cell.paragraphs)) {
                    if (!paragraph.runs.isEmpty())
                        before.paragraphs.append(paragraph);
                }
                if (!full)
                    column += span;
                continue;
            }
            cell.column = column;
            cell.columnSpan = span;
            column += span;
            cells.append(std::move(cell));
        }

        const int rowIndex = int(placed.size());
        // Vertical merges wait until the whole row is placed, because a horizontal merge can still
        // widen a cell and the widths are compared here.
        for (qsizetype i = 0; i < cells.size(); ++i) {
            PlacedCell &cell = cells[i];
            const auto anchor = openAnchors.constFind(cell.column);
            if (cell.definition.verticalMerged && anchor != openAnchors.cend()) {
                PlacedCell &above = placed[anchor->first][anchor->second];
                // The merged area must stay a rectangle without gaps: the widths have to match and
                // the rows to adjoin. An anchor in row 0 with a row span of 2 can take in row 2,
                // but not row 3.
                if (above.columnSpan == cell.columnSpan
                    && anchor->first + above.rowSpan == rowIndex) {
                    ++above.rowSpan;
                    cell.coveredFromAbove = true;
                    for (const Paragraph &paragraph : std::as_const(cell.paragraphs)) {
                        if (!paragraph.runs.isEmpty())
                            above.paragraphs.append(paragraph);
                    }
                    continue;
                }
            }
            // A cell that did not join the one above becomes the anchor of its column, even when
            // marked as vertically merged, and is then an ordinary cell.
            openAnchors.insert(cell.column, { rowIndex, int(i) });
        }
        placed.append(std::move(cells));
    }
    return placed;
}

// Writes the waiting rows as one table and empties m_rows. Without rows it does nothing, so
// callers need not check.
void RtfDocumentBuilder::flushTable()
{
    if (m_rows.isEmpty())
        return;

    QList<int> boundaries;
    QList<QList<PlacedCell>> placed = placeCells(boundaries);
    int columns = int(boundaries.size());
    bool border = std::any_of(
        m_rows.cbegin(), m_rows.cend(), [](const Row &row) { return row.definition.border; });
    for (const QList<PlacedCell> &row : std::as_const(placed)) {
        for (const PlacedCell &cell : row) {
            // Without edges `columns` starts at 0 and the furthest cell end decides: rows of two
            // and three cells give three columns.
            columns = std::max(columns, cell.column + cell.columnSpan);
            border = border || cell.definition.border;
        }
    }
    columns = std::max(columns, 1);
    const qsizetype rows = placed.size();
    // Tested before anything is inserted, while m_rows still holds the rows that the fallback
    // writes.
    if (rows * columns > MaxTableCells) {
        warn(u"A table was too large to build; its cells were read as paragraphs."_s);
        writeTableAsParagraphs();
        return;
    }

    // The table has one format, so the first row's gap and alignment serve for all rows. A gap of
    // 108 twips gives a padding of 7.2 pixels; above 1440 it is cut to 96 pixels.
    const RtfRowDefinition &first = m_rows.first().definition;
    QTextTableFormat tableFormat;
    tableFormat.setBorder(border ? 1 : 0);
    tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tableFormat.setBorderCollapse(true);
    tableFormat.setCellSpacing(0);
    tableFormat.setCellPadding(std::clamp(first.gap, 0, 1440) / TwipsPerPixel);
    tableFormat.setAlignment(first.alignment);
    // Widths need exactly one edge per column. Each is the distance from the edge before: 1500 and
    // 4500 give 100 and 200 pixels.
    if (!boundaries.isEmpty() && boundaries.size() == columns) {
        QList<QTextLength> widths;
        int previous = 0;
        for (int edge : std::as_const(boundaries)) {
            widths.append(QTextLength(QTextLength::FixedLength, (edge - previous) / TwipsPerPixel));
            previous = edge;
        }
        tableFormat.setColumnWidthConstraints(widths);
    }

    QTextTable *table = m_cursor.insertTable(int(rows), columns, tableFormat);
    // Cells are merged while the table is still empty, so mergeCells() has no text to move
    // together. Covered cells are left out, as the row span of their anchor includes them.
    for (qsizetype r = 0; r < rows; ++r) {
        for (const PlacedCell &cell : std::as_const(placed[r])) {
            if (!cell.coveredFromAbove && (cell.rowSpan > 1 || cell.columnSpan > 1))
                table->mergeCells(int(r), cell.column, cell.rowSpan, cell.columnSpan);
        }
    }
    for (qsizetype r = 0; r < rows; ++r) {
        for (const PlacedCell &cell : std::as_const(placed[r])) {
            if (cell.coveredFromAbove)
                continue;
            QTextTableCell tableCell = table->cellAt(int(r), cell.column);
            QTextCursor cursor = tableCell.firstCursorPosition();
            bool firstParagraph = true;
            for (const Paragraph &paragraph : cell.paragraphs) {
                if (firstParagraph) {
                    // The first block's character format is the cell's own format
                    // (spans, background): merge into it, never replace it.
                    cursor.setBlockFormat(paragraph.block);
                    cursor.mergeBlockCharFormat(paragraph.chars);
                    firstParagraph = false;
                } else {
                    cursor.insertBlock(paragraph.block, paragraph.chars);
                }
                writeRuns(cursor, paragraph.runs);
            }
            if (cell.definition.background.isValid()) {
                // Starts from the cell's present format, because a fresh one would lose the spans
                // held in it.
                QTextTableCellFormat cellFormat = tableCell.format().toTableCellFormat();
                cellFormat.setBackground(cell.definition.background);
                tableCell.setFormat(cellFormat);
            }
        }
    }
    // A block follows the table in the document. The cursor moves into it and the next paragraph
    // uses it, so no empty paragraph appears between them.
    m_cursor = table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_needNewBlock = false;
    m_rows.clear();
}

void RtfDocumentBuilder::writeTableAsParagraphs()
{
    // Moving the rows out leaves m_rows empty, as after a built table. These are the rows as
    // gathered, before placeCells() joined any text, so each cell's paragraphs come out in reading
    // order, empty ones included.
    const QList<Row> rows = std::exchange(m_rows, {});
    for (const Row &row : rows) {
        for (const Cell &cell : row.cells) {
            for (const Paragraph &paragraph : cell.paragraphs)
                emitParagraph(paragraph, true);
        }
    }
}

void RtfDocumentBuilder::warn(const QString &message)
{
    // A message is kept once, however many tables or rows cause it.
    if (!m_warnings.contains(message))
        m_warnings.append(message);
}
