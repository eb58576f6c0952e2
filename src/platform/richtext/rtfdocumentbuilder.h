// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextImageFormat>

#include <utility>

class QTextTable;

// One cell of an RTF table row as \trowd ... \cellx describes it.
struct RtfCellDefinition
{
    int right = 0; // right edge, twips from the row's left
    bool mergeFirst = false; // \clmgf: first of horizontally merged cells
    bool merged = false; // \clmrg: merged into the cell before
    bool verticalFirst = false; // \clvmgf
    bool verticalMerged = false; // \clvmrg: merged into the cell above
    bool border = false;
    QColor background;
};

struct RtfRowDefinition
{
    QList<RtfCellDefinition> cells;
    Qt::Alignment alignment = Qt::AlignLeft;
    int gap = 0; // \trgaph, twips
    bool border = false; // borders given for the whole row
};

// Receives the reader's text and structure and writes it into the document at
// a cursor. Paragraphs are collected until their end, since RTF gives a
// paragraph's formatting (and whether it lies in a table) by the properties in
// force at its end; table rows are collected until the table ends.
class RtfDocumentBuilder
{
public:
    static constexpr int MaxTableColumns = 64;
    static constexpr int MaxTableCells = 100000;

    // With `insertMode` the text goes in as a paste: the last paragraph keeps
    // the cursor's paragraph format unless an RTF paragraph end closes it.
    RtfDocumentBuilder(const QTextCursor &cursor, bool insertMode);

    void appendText(const QString &text, const QTextCharFormat &format);
    void appendImage(const QTextImageFormat &format);
    bool paragraphIsEmpty() const { return m_paragraph.runs.isEmpty(); }

    void endParagraph(const QTextBlockFormat &block, const QTextCharFormat &chars, bool inTable);
    // The next paragraph starts on a new page.
    void pageBreak();
    // Ends the paragraph in progress and the table cell.
    void endCell(const QTextBlockFormat &block, const QTextCharFormat &chars);
    void endRow(const RtfRowDefinition &row);
    // Ends a row whose \row never came (a warning), before text outside the table.
    void closeOpenRow(const RtfRowDefinition &row);
    // Ends the last paragraph; `openRow` describes a row left without its \row.
    void finish(const QTextBlockFormat &block, const QTextCharFormat &chars, bool inTable,
        const RtfRowDefinition &openRow);

    QStringList takeWarnings() { return std::exchange(m_warnings, {}); }

private:
    struct Run
    {
        QString text;
        QTextCharFormat format;
        bool image = false;
    };
    struct Paragraph
    {
        QList<Run> runs;
        QTextBlockFormat block;
        QTextCharFormat chars;
    };
    struct Cell
    {
        QList<Paragraph> paragraphs;
    };
    struct Row
    {
        QList<Cell> cells;
        RtfRowDefinition definition;
    };

    // A cell after horizontal merges: where it starts in the table's column
    // grid and how many grid columns and rows it covers.
    struct PlacedCell
    {
        int column = 0;
        int columnSpan = 1;
        int rowSpan = 1;
        bool coveredFromAbove = false;
        QList<Paragraph> paragraphs;
        RtfCellDefinition definition;
    };

    Paragraph takeParagraph(
        const QTextBlockFormat &block, const QTextCharFormat &chars, bool inTable);
    void emitParagraph(const Paragraph &paragraph, bool applyBlockFormat);
    static void writeRuns(QTextCursor &cursor, const QList<Run> &runs);
    void flushTable();
    QList<QList<PlacedCell>> placeCells(QList<int> &boundaries) const;
    void writeTableAsParagraphs();
    void warn(const QString &message);

    QTextCursor m_cursor;
    bool m_insertMode;
    bool m_needNewBlock = false; // a paragraph ended; the next one starts a block
    bool m_pendingPageBreak = false;
    Paragraph m_paragraph;
    QList<Paragraph> m_cellParagraphs;
    QList<Cell> m_rowCells;
    QList<Row> m_rows;
    QStringList m_warnings;
};
