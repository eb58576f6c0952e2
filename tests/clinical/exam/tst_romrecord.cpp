// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/exam/romrecord.h"

#include <QTest>

using namespace Qt::StringLiterals;
using RomRecord::FormatRow;
using RomRecord::GridRow;
using RomRecord::TableEntry;

// The stored form of a range-of-motion exam, byte for byte: the blocks the
// grid folds into, the rows read back from them, and the exam's data string.
class tst_RomRecord : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the slot of the same name ending in _data and runs it once per
    // row. Renaming one of a pair without the other leaves the test without its rows.
    void tableBlock_data();
    void tableBlock();
    void readTableBlock_data();
    void readTableBlock();
    void blockRoundTrip();
    void examData();
    void readExamData_data();
    void readExamData();
};

namespace {

// The cervical table as the grid shows it after an exam.
QList<GridRow> cervicalRows()
{
    // The fields are name, title flag, normal value as text, patient value and pain. Tests stand
    // under their heading with three leading blanks, which the stored block does not have. Right
    // Rotation has a patient value but no normal one, so it covers the undefined case.
    return {
        { u"Cervical Spine"_s, true, QString(), QString(), 0 },
        { u"   Flexion"_s, false, u"50"_s, u"Normal"_s, 0 },
        { u"   Extension"_s, false, u"60"_s, u"45"_s, 2 },
        { u"Rotation"_s, true, QString(), QString(), 0 },
        { u"   Left Rotation"_s, false, u"80"_s, u"Ankylosed"_s, 3 },
        { u"   Right Rotation"_s, false, QString(), u"70"_s, 1 },
    };
}

// A tilde closes each cell. After the id and two column headings the first row takes one cell, and
// later rows take six: name, normal, 1 if there is a normal, value, 1 for a test or 0 for a
// heading, and pain. That is why Rotation, a heading further down, is written in full with a 0 in
// its fifth cell.
const QString CervicalBlock = u"CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~"
                              "Flexion~50~1~Normal~1~0~"
                              "Extension~60~1~45~1~2~"
                              "Rotation~undefined~0~Untested~0~0~"
                              "Left Rotation~80~1~Ankylosed~1~3~"
                              "Right Rotation~undefined~0~70~1~1~"_s;

// Normal, Value and Pain stay at FormatRow's defaults, so a heading compares equal when the reader
// gives those same values for it.
FormatRow heading(const QString &text)
{
    FormatRow row;
    row.MeasuredValue = text;
    row.Title = true;
    return row;
}

// The braces fill FormatRow by position, so their order has to follow its declaration. A normal of
// -2 is how the reader reports that there is none.
FormatRow test(const QString &name, int normal, const QString &value, int pain)
{
    return FormatRow { name, false, normal, value, pain };
}

} // namespace

void tst_RomRecord::tableBlock_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QList<GridRow>>("rows");
    QTest::addColumn<QString>("expected");

    QTest::newRow("headings, tests, a row without a normal value")
        << u"CERVICAL"_s << cervicalRows() << CervicalBlock;
    QTest::newRow("a grid without rows ends after the column headings")
        << u"LUMBAR"_s << QList<GridRow>() << u"LUMBAR~Normal (Degree)~Patient (Degree)~"_s;
    // The grid row carries pain 2 and no value. The value is written as Untested and the last cell
    // as 0, while the fifth cell stays 1 because the row is still a test.
    QTest::newRow("an untested row is stored with pain 0 whatever box is set")
        << u"KNEE"_s
        << QList<GridRow> { { u"Knees"_s, true, {}, {}, 0 },
               { u"   Flexion"_s, false, u"150"_s, QString(), 2 } }
        << u"KNEE~Normal (Degree)~Patient (Degree)~Knees~Flexion~150~1~Untested~1~0~"_s;
    // The place of a row decides its form, not its title flag. Flexion's 100, 90 and pain 1 are
    // lost, and Extension, the second row, gets its six cells.
    QTest::newRow("a test row first is stored as its name alone")
        << u"HIP"_s
        << QList<GridRow> { { u"   Flexion"_s, false, u"100"_s, u"90"_s, 1 },
               { u"   Extension"_s, false, u"30"_s, u"Normal"_s, 0 } }
        << u"HIP~Normal (Degree)~Patient (Degree)~Flexion~Extension~30~1~Normal~1~0~"_s;
    // A tilde would end the cell, and angle brackets enclose a whole block in the exam's data
    // string, so these three are encoded. The ampersand is written as it is.
    QTest::newRow("delimiters in a name are written as entities")
        << u"WRIST"_s
        << QList<GridRow> { { u"Wrist <L>"_s, true, {}, {}, 0 },
               { u"   Flex~Ext & more"_s, false, QString(), u"5"_s, 0 } }
        << u"WRIST~Normal (Degree)~Patient (Degree)~Wrist &lt;L&gt;~Flex&#126;Ext & more~undefined~0~5~1~0~"_s;
}

void tst_RomRecord::tableBlock()
{
    // QFETCH declares a local variable named after the column, so the name and type must match the
    // addColumn call.
    QFETCH(QString, id);
    QFETCH(QList<GridRow>, rows);
    QFETCH(QString, expected);
    QCOMPARE(RomRecord::TableBlock(id, rows), expected);
}

void tst_RomRecord::readTableBlock_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QList<FormatRow>>("expected");

    // Rotation comes back as a heading although it is stored with six cells, and Right Rotation's
    // undefined normal comes back as -2. The names carry no indentation.
    QTest::newRow("the cervical block")
        << CervicalBlock
        << QList<FormatRow> { heading(u"Cervical Spine"_s), test(u"Flexion"_s, 50, u"Normal"_s, 0),
               test(u"Extension"_s, 60, u"45"_s, 2), heading(u"Rotation"_s),
               test(u"Left Rotation"_s, 80, u"Ankylosed"_s, 3),
               test(u"Right Rotation"_s, -2, u"70"_s, 1) };
    // Flexion has no sixth cell: after its fifth comes Extension, which is no pain value. The
    // reader must leave that cell for the next row, or each later cell would shift by one.
    QTest::newRow("rows of five cells have pain 0 and the next row reads on")
        << u"L~Normal (Degree)~Patient (Degree)~Lumbar~Flexion~60~1~40~1~Extension~25~1~Normal~1~2~"_s
        << QList<FormatRow> { heading(u"Lumbar"_s), test(u"Flexion"_s, 60, u"40"_s, 0),
               test(u"Extension"_s, 25, u"Normal"_s, 2) };
    // The stored pain of 3 is dropped together with the value, matching the writer, which stores
    // pain 0 for an untested row.
    QTest::newRow("Untested is shown empty without pain")
        << u"K~Normal (Degree)~Patient (Degree)~Knees~Flexion~150~1~Untested~1~3~"_s
        << QList<FormatRow> { heading(u"Knees"_s), test(u"Flexion"_s, 150, QString(), 0) };
    QTest::newRow("a block without rows")
        << u"LUMBAR~Normal (Degree)~Patient (Degree)~"_s << QList<FormatRow>();
    // Two tildes in a row after the first Flexion give an empty name. The five cells behind it
    // look like a complete test but are ignored.
    QTest::newRow("an empty name ends the rows")
        << u"K~Normal (Degree)~Patient (Degree)~Knees~Flexion~150~1~90~1~0~~150~1~90~1~0~"_s
        << QList<FormatRow> { heading(u"Knees"_s), test(u"Flexion"_s, 150, u"90"_s, 0) };
    // Ext has no closing tilde, so it does not start another row.
    QTest::newRow("text after the last tilde is no cell")
        << u"K~Normal (Degree)~Patient (Degree)~Knees~Flexion~150~1~90~1~1~Ext"_s
        << QList<FormatRow> { heading(u"Knees"_s), test(u"Flexion"_s, 150, u"90"_s, 1) };
    // 5555550 turns into -2 and 99999 into 0, and the row itself survives with its value of 90.
    // The empty name that follows then ends the reading.
    QTest::newRow("a normal and a pain beyond the field read as none")
        << u"K~Normal (Degree)~Patient (Degree)~Knees~Flexion~5555550~1~90~1~99999~~55550~0~~"_s
        << QList<FormatRow> { heading(u"Knees"_s), test(u"Flexion"_s, -2, u"90"_s, 0) };
    // The reader takes both the encoded and the bare ampersand, which it needs because the writer
    // leaves ampersands bare.
    QTest::newRow("entities are decoded")
        << u"W~Normal (Degree)~Patient (Degree)~Wrist &lt;L&gt;~Flex&#126;Ext &amp; more & less~undefined~0~5~1~0~"_s
        << QList<FormatRow> { heading(u"Wrist <L>"_s),
               test(u"Flex~Ext & more & less"_s, -2, u"5"_s, 0) };
}

void tst_RomRecord::readTableBlock()
{
    QFETCH(QString, block);
    QFETCH(QList<FormatRow>, expected);
    QCOMPARE(RomRecord::ReadTableBlock(block), expected);
}

void tst_RomRecord::blockRoundTrip()
{
    // What the grid shows of a stored block folds back into the same block.
    const QList<FormatRow> rows = RomRecord::ReadTableBlock(CervicalBlock);
    // The reader's rows differ from the grid's in two ways that are undone here: a test gets its
    // three blanks back, and a negative normal becomes an empty text.
    QList<GridRow> grid;
    for (const FormatRow &row : rows) {
        grid.append({ row.Title ? row.MeasuredValue : u"   "_s + row.MeasuredValue, row.Title,
            row.Normal < 0 ? QString() : QString::number(row.Normal), row.Value, row.Pain });
    }
    QCOMPARE(RomRecord::TableBlock(u"CERVICAL"_s, grid), CervicalBlock);
}

void tst_RomRecord::examData()
{
    // THORACIC has no data and must leave no trace, not even an empty pair of brackets. LUMBAR has
    // no title but is written, so the data alone decides.
    const QList<TableEntry> tables { { u"CERVICAL"_s, u"Cervical Spine"_s, u"CERVICAL~a~"_s },
        { u"THORACIC"_s, u"Thoracic Spine"_s, QString() },
        { u"LUMBAR"_s, QString(), u"LUMBAR~b~"_s } };
    QCOMPARE(RomRecord::ExamData(tables), u"<CERVICAL~a~><LUMBAR~b~>"_s);
    QCOMPARE(RomRecord::ExamData({ { u"X"_s, QString(), QString() } }), QString());
}

void tst_RomRecord::readExamData_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("expected"); // the Data of CERVICAL, THORACIC, LUMBAR

    QTest::newRow("in catalogue order")
        << u"<CERVICAL~c~><LUMBAR~l~>"_s
        << QStringList { u"CERVICAL~c~"_s, QString(), u"LUMBAR~l~"_s };
    // The id finds its table in any letter case, but the block is stored with the spelling it came
    // with. The result follows the order of the tables, not that of the string.
    QTest::newRow("shuffled, letter case ignored")
        << u"<lumbar~l~><Thoracic~t~><CERVICAL~c~>"_s
        << QStringList { u"CERVICAL~c~"_s, u"Thoracic~t~"_s, u"lumbar~l~"_s };
    QTest::newRow("unknown tables and items without a tilde are dropped")
        << u"<ELBOW~e~><note><LUMBAR~l~>"_s << QStringList { QString(), QString(), u"LUMBAR~l~"_s };
    QTest::newRow("a table twice: the later block")
        << u"<LUMBAR~first~><LUMBAR~second~>"_s
        << QStringList { QString(), QString(), u"LUMBAR~second~"_s };
    QTest::newRow("an empty string")
        << QString() << QStringList { QString(), QString(), QString() };
}

void tst_RomRecord::readExamData()
{
    QFETCH(QString, data);
    QFETCH(QStringList, expected);
    // CERVICAL starts with old data. The rows without a cervical block expect it empty, so reading
    // has to clear what a table held before and not just overwrite what it finds.
    QList<TableEntry> tables { { u"CERVICAL"_s, {}, u"stale"_s }, { u"THORACIC"_s, {}, {} },
        { u"LUMBAR"_s, {}, {} } };
    // The tables are filled in place, and their number and order stay as they were.
    RomRecord::ReadExamData(data, tables);
    QStringList read;
    for (const TableEntry &table : tables)
        read.append(table.Data);
    QCOMPARE(read, expected);
}

// These tests handle plain strings, so a core application without a display is enough.
QTEST_GUILESS_MAIN(tst_RomRecord)
#include "tst_romrecord.moc"
