// SPDX-License-Identifier: GPL-2.0-or-later
#include "romrecord.h"

#include "core/storedentities.h"
#include "core/storednumber.h"
#include "patient/taggeddata.h"
#include "platform/vb/conversion.h"
#include "platform/vb/strings.h"

#include <QStringList>

#include <limits>

using namespace Qt::StringLiterals;

namespace RomRecord {

namespace {

// Turns the exam between three forms: grid rows, the "~"-closed cells of a table block, and the
// data string that wraps each block in "<" and ">". Going out, TableBlock() builds a block and
// ExamData() joins the blocks. Coming back, ReadExamData() cuts the string and hands the blocks,
// still encoded, to their tables, and ReadTableBlock() turns one into rows. Cells are encoded
// before the separators are added and decoded only after the cuts, so a separator inside a text
// cannot split it.
const QLatin1StringView NormalHeading("Normal (Degree)");
const QLatin1StringView PatientHeading("Patient (Degree)");
const QLatin1StringView Undefined("undefined");
const QLatin1StringView Untested("Untested");
const QString Source = u"RomRecord"_s;
constexpr int Int16Min = std::numeric_limits<qint16>::min();
constexpr int Int16Max = std::numeric_limits<qint16>::max();

// The cells of a block: the pieces before each "~"; text after the last
// one is not a cell.
QStringList cellsOf(const QString &block)
{
    // split() returns at least one piece, so removeLast() has something to drop even for an empty
    // block.
    QStringList cells = block.split(u'~');
    cells.removeLast();
    return cells;
}

void appendCell(QString &block, const QString &cell)
{
    block += EncodeCell(cell);
    block += u'~';
}

bool isNumeric(const QString &text)
{
    return Vb::isNumeric(QVariant(text));
}

} // namespace

QString EncodeCell(const QString &cell)
{
    return StoredEntities::encode(cell, u"<>~");
}

QString DecodeCell(const QString &cell)
{
    return StoredEntities::decode(cell, u"<>~");
}

// A movement "Flexion" with normal 90, today 45 and pain 2 becomes "Flexion~90~1~45~1~2~".
QString TableBlock(const QString &id, const QList<GridRow> &rows)
{
    QString block;
    appendCell(block, id);
    appendCell(block, NormalHeading);
    appendCell(block, PatientHeading);
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const GridRow &row = rows.at(index);
        if (index == 0) {
            appendCell(block, Vb::trim(row.text));
            continue;
        }
        appendCell(block, Vb::trim(row.text));
        // The two "0" flags, has-normal and is-test, are what ReadTableBlock() recognises a
        // heading by.
        if (row.heading) {
            appendCell(block, Undefined);
            appendCell(block, u"0"_s);
            appendCell(block, Untested);
            appendCell(block, u"0"_s);
            appendCell(block, u"0"_s);
            continue;
        }
        const bool tested = !row.today.isEmpty();
        appendCell(block, row.normal.isEmpty() ? QString(Undefined) : row.normal);
        appendCell(block, row.normal.isEmpty() ? u"0"_s : u"1"_s);
        appendCell(block, tested ? row.today : QString(Untested));
        // Is-test stays "1" even for an untested row without a normal, or it would be read back as
        // a heading.
        appendCell(block, u"1"_s);
        // Pain counts only beside a value of today; an untested row or a level outside 1 to 3 is
        // stored as 0.
        const int pain = tested && row.pain >= 1 && row.pain <= 3 ? row.pain : 0;
        appendCell(block, QString::number(pain));
    }
    return block;
}

QList<FormatRow> ReadTableBlock(const QString &block)
{
    const QStringList cells = cellsOf(block);
    QList<FormatRow> rows;
    // Cells 1 to 3 are the id and the two column headings; cell 4 the heading.
    qsizetype next = 3;
    if (next >= cells.size())
        return rows;
    const QString heading = DecodeCell(cells.at(next++));
    if (heading.isEmpty())
        return rows;
    FormatRow first;
    first.MeasuredValue = heading;
    first.Title = true;
    rows.append(first);

    // Past the last cell this gives an empty text, so a row cut short still reads. A missing flag
    // is not "0", which makes such a row a movement.
    const auto take = [&cells, &next]() {
        return next < cells.size() ? DecodeCell(cells.at(next++)) : QString();
    };
    while (next < cells.size()) {
        FormatRow row;
        row.MeasuredValue = take();
        const QString normal = take();
        const QString hasNormal = take();
        const QString value = take();
        const QString isTest = take();
        // A sixth cell is the pain when it is a number; otherwise it begins
        // the next row.
        QString pain = u"0"_s;
        // In a row of five cells, "Flexion~90~1~45~1~Extension~", the cell "Extension" is not
        // numeric and stays for the next pass as its name.
        if (next < cells.size() && isNumeric(cells.at(next)))
            pain = take();
        // A row without a name ends the reading; the rows before it are kept.
        if (row.MeasuredValue.isEmpty())
            break;
        // Both flags must be "0" for a heading: a movement without a normal has "0" and "1".
        if (isTest != u"0" || hasNormal != u"0") {
            // A normal the field cannot hold reads as none.
            row.Normal = StoredNumber::readWhole(normal, Int16Min, Int16Max, Source).value_or(-2);
            if (value == Untested) {
                pain = u"0"_s;
            } else {
                row.Value = value;
            }
            row.Pain = StoredNumber::readWhole(pain, Int16Min, Int16Max, Source).value_or(0);
        } else {
            row.Title = true;
        }
        rows.append(row);
    }
    return rows;
}

QString ExamData(const QList<TableEntry> &tables)
{
    QString data;
    for (const TableEntry &table : tables) {
        if (table.Data.isEmpty())
            continue;
        data += u'<';
        data += table.Data;
        data += u'>';
    }
    return data;
}

QStringList ExamBlocks(const QString &data)
{
    // In "<a~><b~>" the first item runs from 1 to the ">" at 3, and end + 2 lands on the "b" at 5.
    // Items must therefore follow each other with nothing between.
    QStringList blocks;
    // An item starts after the first "<" and ends at the next ">"; the next
    // one starts after the "<" that follows.
    qsizetype start = 1;
    while (start < data.size()) {
        const qsizetype end = data.indexOf(u'>', start);
        if (end < 0)
            break;
        const QString item = data.mid(start, end - start);
        start = end + 2;
        if (item.contains(u'~'))
            blocks.append(item);
    }
    return blocks;
}

QString BlockTableId(const QString &block)
{
    return DecodeCell(block.left(block.indexOf(u'~')));
}

void ReadExamData(const QString &data, QList<TableEntry> &tables)
{
    // Emptied first, so that a table without a block in this exam does not keep the findings of
    // another.
    for (TableEntry &table : tables)
        table.Data.clear();
    const QStringList blocks = ExamBlocks(data);
    for (const QString &block : blocks) {
        const QString id = BlockTableId(block);
        for (TableEntry &table : tables) {
            if (table.id.compare(id, Qt::CaseInsensitive) == 0) {
                // When two blocks carry the same id, the later one stays.
                table.Data = block;
                break;
            }
        }
    }
}

} // namespace RomRecord
