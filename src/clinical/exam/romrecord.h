// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The data string of a range-of-motion exam (visit record type "ROM"): one
// item "<" block ">" per table that holds findings, in catalogue order. A
// table block is a list of cells, each followed by "~": the table's id,
// "Normal (Degree)", "Patient (Degree)", the table's heading, then six cells
// per further row (name, normal, has-normal, today's value, is-test, pain).
//
// A cell that holds "~", "<", ">" or "&" is written with an entity
// (&#126; &lt; &gt; &amp;) and decoded on reading; any other cell stays byte
// for byte as the note generator and the handheld read it.
namespace RomRecord {

// One row of a table as the exam grid shows it.
struct FormatRow
{
    QString MeasuredValue; // the movement, or the heading text
    bool Title = false; // a heading row
    int Normal = -1; // degrees; negative: no normal value
    QString Value; // digits, "Normal", "Ankylosed" or empty (untested)
    int Pain = 0; // 0 none, 1 to 3

    friend bool operator==(const FormatRow &, const FormatRow &) = default;
};

// One row of the grid as it is folded into a block.
struct GridRow
{
    QString text; // column 1, blanks included
    bool heading = false;
    QString normal; // column 2: digits or empty
    QString today; // column 6
    int pain = 0; // the set pain box, 0 when none
};

// One table of the catalogue with the exam's block of it.
struct TableEntry
{
    QString id;
    QString Description;
    QString Data; // empty: no findings
};

// The block of a table from its grid rows, the first of which is the heading.
QString TableBlock(const QString &id, const QList<GridRow> &rows);

// The rows of a stored block: the heading first, then its rows. Rows of five
// cells (without the pain) are read too.
QList<FormatRow> ReadTableBlock(const QString &block);

// The exam's data string: the blocks of the tables that have one.
QString ExamData(const QList<TableEntry> &tables);

// The table blocks of a data string, in their stored order.
QStringList ExamBlocks(const QString &data);
// The id of the table a block belongs to.
QString BlockTableId(const QString &block);

// Hands each stored block to the table whose id it starts with (letter case
// ignored); blocks of tables not in the list are dropped. The tables' Data are
// emptied first.
void ReadExamData(const QString &data, QList<TableEntry> &tables);

// A cell as it stands in a block, and back.
QString EncodeCell(const QString &cell);
QString DecodeCell(const QString &cell);

} // namespace RomRecord
