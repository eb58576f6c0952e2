// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/exam/romexamgrid.h"
#include "platform/widgets/flexgrid.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// The exam grid of the range-of-motion window without the window: which
// entries change the table shown (and mark it for folding into its block),
// and that loading or clearing the grid drops that mark.
class tst_RomExamGrid : public QObject
{
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void headingRowsAreMerged();
};

namespace {

// Grid rows of the table below.
constexpr int Heading = 2;
constexpr int Flexion = 3; // normal 50, initially 40 with pain 2
constexpr int Group = 4; // a heading inside the table
constexpr int Extension = 5; // no normal value, untested

QList<RomRecord::FormatRow> table()
{
    return {
        { u"Cervical Spine"_s, true, -1, QString(), 0 },
        { u"Flexion"_s, false, 50, u"40"_s, 2 },
        { u"Rotation"_s, true, -1, QString(), 0 },
        { u"Extension"_s, false, -1, QString(), 0 },
    };
}

} // namespace

void tst_RomExamGrid::entries_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("today");
    QTest::addColumn<int>("pain");
    QTest::addColumn<bool>("changes");

    QTest::newRow("the table's heading takes nothing")
        << Heading << int(RomExamGrid::ColUp) << QString() << 0 << false;
    QTest::newRow("a heading inside the table takes nothing")
        << Group << int(RomExamGrid::ColNormal) << QString() << 0 << false;
    QTest::newRow("the Normal cell")
        << Flexion << int(RomExamGrid::ColNormal) << u"Normal"_s << 2 << true;
    QTest::newRow("an empty Normal cell")
        << Extension << int(RomExamGrid::ColNormal) << QString() << 0 << false;
    QTest::newRow("the Initial cell")
        << Flexion << int(RomExamGrid::ColInitial) << u"40"_s << 2 << true;
    QTest::newRow("an empty Initial cell")
        << Extension << int(RomExamGrid::ColInitial) << QString() << 0 << false;
    QTest::newRow("the up arrow") << Flexion << int(RomExamGrid::ColUp) << u"41"_s << 2 << true;
    QTest::newRow("the down arrow without a normal value")
        << Extension << int(RomExamGrid::ColDown) << u"0"_s << 0 << true;
    QTest::newRow("the measured value")
        << Flexion << int(RomExamGrid::ColMeasured) << u"40"_s << 2 << false;
}

void tst_RomExamGrid::entries()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, today);
    QFETCH(int, pain);
    QFETCH(bool, changes);

    FlexGrid grid;
    auto *exam = new RomExamGrid(&grid); // the grid owns it
    const QSignalSpy changed(exam, &RomExamGrid::changed);
    exam->LoadExamFindingGrid(table());
    QVERIFY(!exam->tableEdited());

    grid.setCurrentCell(row, col);
    exam->click(row, col);
    QCOMPARE(changed.count(), changes ? 1 : 0);
    QCOMPARE(exam->tableEdited(), changes);
    const QList<RomRecord::GridRow> rows = exam->tableRows();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(row - RomExamGrid::FirstDataRow).today, today);
    QCOMPARE(rows.at(row - RomExamGrid::FirstDataRow).pain, pain);

    // Loading a table, or clearing the grid, drops the mark.
    exam->LoadExamFindingGrid(table());
    QVERIFY(!exam->tableEdited());
    exam->click(Flexion, RomExamGrid::ColNormal);
    exam->InitExamFindingGrid();
    QVERIFY(!exam->tableEdited());
    QCOMPARE(grid.rows(), RomExamGrid::FirstDataRow);
}

void tst_RomExamGrid::headingRowsAreMerged()
{
    FlexGrid grid;
    auto *exam = new RomExamGrid(&grid); // the grid owns it
    exam->LoadExamFindingGrid(table());
    const int across = grid.cols() - RomExamGrid::ColMeasured;
    for (int heading : { Heading, Group }) {
        // One cell from the heading's text to the last column; the text
        // stays in its own column for the block writer.
        QCOMPARE(grid.columnSpan(heading, RomExamGrid::ColMeasured), across);
        QVERIFY(grid.cellBold(heading, RomExamGrid::ColMeasured));
        QCOMPARE(grid.textMatrix(heading, RomExamGrid::ColNormal), QString());
    }
    for (int test : { Flexion, Extension }) {
        for (int col = 0; col < grid.cols(); ++col)
            QCOMPARE(grid.columnSpan(test, col), 1);
    }
    // The header rows keep their own merges.
    QCOMPARE(grid.columnSpan(0, RomExamGrid::ColInitial), 5);
    QCOMPARE(grid.columnSpan(1, RomExamGrid::ColDown), 3);

    // Another table: rows that were headings before are test rows now.
    exam->LoadExamFindingGrid({ { u"Lumbar Spine"_s, true, -1, QString(), 0 },
        { u"Flexion"_s, false, 60, u"60"_s, 0 }, { u"Extension"_s, false, 25, u"25"_s, 0 } });
    QCOMPARE(grid.columnSpan(Heading, RomExamGrid::ColMeasured), across);
    for (int col = 0; col < grid.cols(); ++col)
        QCOMPARE(grid.columnSpan(Group, col), 1);
}

QTEST_MAIN(tst_RomExamGrid)
#include "tst_romexamgrid.moc"
