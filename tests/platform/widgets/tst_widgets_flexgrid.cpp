// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/flexgrid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Drives FlexGrid through its calls and through simulated mouse and keyboard input, then reads
// back cells, spans, hidden rows and signals. This helper turns a row and column into the viewport
// point that the mouse tests click. Merging is tested twice: by hand-written cases, and by random
// grids whose spans are compared with a second, plain statement of the rule in expectedBlocks.
// Tests that send mouse or key events size and show their grid first, since the position of a cell
// depends on its layout. Each test builds its own grid, so none relies on another.
QPoint cellCenter(const FlexGrid &grid, int row, int col)
{
    return grid.visualRect(grid.model()->index(row, col)).center();
}

// A generated grid for the merging rule: texts of one letter or none, some
// blank cells with a check box, heading rows and merged rows and columns.
struct MergeCase
{
    QVector<QStringList> text;
    // Row first, then column, the order in which the grid's own calls take them.
    QSet<std::pair<int, int>> checks;
    QSet<int> headings;
    QSet<int> mergeRows;
    QSet<int> mergeCols;
};

// The order of the draws matters: each one moves the generator on, so adding or moving a draw
// changes all grids that come after it.
MergeCase generateMergeCase(QRandomGenerator &random)
{
    MergeCase grid;
    // The upper bound is excluded, so a grid has one to six rows and as many columns at most.
    // Small grids with few texts make equal neighbours frequent.
    const int rows = random.bounded(1, 7);
    const int cols = random.bounded(1, 7);
    // The empty text stands twice among four, so about half the cells are blank and heading texts
    // have room to run on.
    static const QStringList Texts { QString(), QString(), u"a"_s, u"b"_s };
    for (int r = 0; r < rows; ++r) {
        QStringList line;
        for (int c = 0; c < cols; ++c) {
            line.append(Texts.at(random.bounded(Texts.size())));
            // A check box is drawn for blank cells alone, about one in five, because that is where
            // it matters: it stops a heading's text that would otherwise run over the cell.
            if (line.last().isEmpty() && random.bounded(5) == 0)
                grid.checks.insert({ r, c });
        }
        grid.text.append(line);
        // A row can be both heading and merged row, which tests which of the two wins.
        if (random.bounded(4) == 0)
            grid.headings.insert(r);
        if (random.bounded(5) < 2)
            grid.mergeRows.insert(r);
    }
    for (int c = 0; c < cols; ++c) {
        if (random.bounded(5) < 2)
            grid.mergeCols.insert(c);
    }
    return grid;
}

// For every cell, the (rows, columns) of the merged block it lies in, read
// from the rule as the user sees it: a heading row's text runs on over the
// cells after it that show nothing; a merged row joins neighbours of the same
// text; a merged column then joins cells of the same text one above the
// other, leaving alone what a row already joined.
QVector<QVector<std::pair<int, int>>> expectedBlocks(const MergeCase &grid)
{
    const int rows = int(grid.text.size());
    const int cols = int(grid.text.first().size());
    // A cell that nothing joins is a block of its own, one by one.
    QVector<QVector<std::pair<int, int>>> blocks(
        rows, QVector<std::pair<int, int>>(cols, { 1, 1 }));
    // A blank text is not enough: a check box in the cell is something to see.
    const auto showsNothing = [&grid](int r, int c) {
        return grid.text.at(r).at(c).isEmpty() && !grid.checks.contains({ r, c });
    };
    for (int r = 0; r < rows; ++r) {
        const bool heading = grid.headings.contains(r);
        // The heading rule comes first, so a row marked as both is treated as a heading below.
        if (!heading && !grid.mergeRows.contains(r))
            continue;
        for (int c = 0; c < cols;) {
            const QString &text = grid.text.at(r).at(c);
            int width = 1;
            // A blank cell does not start a run. In a heading row "a", "", "b" the first cell
            // grows to width 2 and stops at "b"; in a merged row "a", "a", "b" it grows to 2
            // because the texts are equal.
            while (!text.isEmpty() && c + width < cols
                && (heading ? showsNothing(r, c + width) : grid.text.at(r).at(c + width) == text))
                ++width;
            // All cells of the run get the size of the whole block, not just the first, as the
            // grid is asked about each of them.
            for (int k = c; k < c + width; ++k)
                blocks[r][k] = { 1, width };
            // Goes on behind the run, so no cell falls into two blocks.
            c += width;
        }
    }
    // Reads what the row pass has stored, so that pass must be complete before the columns are
    // looked at. The column pass writes a width of 1 and cannot change the answer.
    const auto joinedInRow = [&blocks](int r, int c) { return blocks.at(r).at(c).second > 1; };
    // The set has no fixed order, which does no harm: a column changes its own cells alone and
    // does not look at its neighbours.
    for (int c : grid.mergeCols) {
        for (int r = 0; r < rows;) {
            const QString &text = grid.text.at(r).at(c);
            int height = 1;
            while (!text.isEmpty() && !joinedInRow(r, c) && r + height < rows
                && !joinedInRow(r + height, c) && grid.text.at(r + height).at(c) == text)
                ++height;
            // With a height of 1 there is nothing to store, and writing anyway would wipe out the
            // width of a block joined in a row.
            if (height > 1) {
                for (int k = r; k < r + height; ++k)
                    blocks[k][c] = { height, 1 };
            }
            r += height;
        }
    }
    return blocks;
}

} // namespace

class TestFlexGrid : public QObject
{
    Q_OBJECT

private slots:
    void headingRowsAreCounted();
    void addItemSplitsAtTabs();
    void mergedCells();
    void mergedCellsFollowTheRule();
    void outlineFoldsItsRows();
    void sortKeepsRowDataAndHeadings_data();
    void sortKeepsRowDataAndHeadings();
    void clickingAHeadingSorts();
    void draggingAHeadingMovesTheColumn();
    void checkBoxesAndLooks();
    void typingIntoAnEditableGrid();
};

// The row count includes the heading rows, so with two fixed rows a count of 2 means an empty
// body, and the first body row has index 2.
void TestFlexGrid::headingRowsAreCounted()
{
    FlexGrid grid;
    // Watches the model during the calls below and fails the test if its signals and counts do not
    // fit together.
    QAbstractItemModelTester tester(grid.model());
    grid.setCols(3);
    grid.setFixedRows(2);
    grid.setRows(2);
    QCOMPARE(grid.rows(), 2);
    grid.setTextMatrix(0, 0, u"Group"_s);
    grid.setTextMatrix(1, 0, u"Name"_s);
    grid.setRows(5);
    QCOMPARE(grid.rows(), 5);
    QVERIFY(grid.isFixedCell(1, 2));
    QVERIFY(!grid.isFixedCell(2, 0));
    // Heading cells cannot be chosen or edited; body cells can be chosen.
    QVERIFY(!(grid.item(1, 2)->flags() & Qt::ItemIsSelectable));
    grid.setTextMatrix(3, 1, u"x"_s);
    QVERIFY(grid.item(3, 1)->flags() & Qt::ItemIsSelectable);
    QVERIFY(!(grid.item(3, 1)->flags() & Qt::ItemIsEditable));
    // The switch must also reach cells that already exist, so the same cell is asked before and
    // after.
    grid.setEditable(true);
    QVERIFY(grid.item(3, 1)->flags() & Qt::ItemIsEditable);
    QCOMPARE(grid.textMatrix(3, 1), u"x"_s);
    QVERIFY(grid.textMatrix(4, 2).isEmpty());
    // Clears the body and keeps the two heading rows with their texts.
    grid.clearRows();
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.textMatrix(1, 0), u"Name"_s);
}

// A tab ends one cell and begins the next, so two tabs in a row leave an empty cell between them.
void TestFlexGrid::addItemSplitsAtTabs()
{
    FlexGrid grid;
    grid.setCols(3);
    grid.setRows(1);
    grid.addItem(u"a\tb\tc"_s);
    // The row number makes this an insertion: the line goes to row 1 and pushes "a, b, c" down to
    // row 2. Without a number the line is added at the end.
    grid.addItem(u"first\t\tlast"_s, 1);
    QCOMPARE(grid.rows(), 3);
    QCOMPARE(grid.textMatrix(1, 0), u"first"_s);
    QCOMPARE(grid.textMatrix(1, 1), QString());
    QCOMPARE(grid.textMatrix(1, 2), u"last"_s);
    QCOMPARE(grid.textMatrix(2, 1), u"b"_s);
    grid.removeItem(1);
    QCOMPARE(grid.textMatrix(1, 0), u"a"_s);
}

// Merging needs two settings, the switch for the whole grid and the mark on the row. The steps
// build on each other, each changing one thing in the grid left by the step before.
void TestFlexGrid::mergedCells()
{
    FlexGrid grid;
    grid.setCols(4);
    grid.setFixedRows(2);
    grid.setRows(3);
    for (const auto &[col, text] :
        { std::pair { 0, "Left" }, { 1, "Left" }, { 2, "Right" }, { 3, "Right" } })
        grid.setTextMatrix(0, col, QString::fromLatin1(text));
    grid.setMergeCells(true);
    grid.setMergeRow(0, true);
    QCOMPARE(grid.columnSpan(0, 0), 2);
    QCOMPARE(grid.columnSpan(0, 2), 2);
    // Row 1 has no merge mark, so its blank cells stay apart though their texts are equal.
    QCOMPARE(grid.columnSpan(1, 0), 1);
    // A change of text merges again.
    grid.setTextMatrix(0, 1, u"Middle"_s);
    // "Left" and "Middle" now differ, so the first pair parts while the "Right" pair is untouched.
    QCOMPARE(grid.columnSpan(0, 0), 1);
    QCOMPARE(grid.columnSpan(0, 2), 2);
    // A heading row's text runs over the blank cells after it, not over a
    // check box; the mark goes with the row.
    grid.setRows(5);
    grid.setTextMatrix(3, 1, u"Group"_s);
    grid.setCellCheckState(4, 3, FlexGrid::Check::Unchecked);
    grid.setTextMatrix(4, 1, u"Other"_s);
    grid.setHeadingRow(3, true);
    grid.setHeadingRow(4, true);
    // "Group" in column 1 runs over columns 2 and 3, three in all. In the next row the check box
    // in column 3 stops "Other" after two.
    QCOMPARE(grid.columnSpan(3, 1), 3);
    QCOMPARE(grid.columnSpan(4, 1), 2);
    QCOMPARE(grid.columnSpan(2, 1), 1);
    // Row 4 moves up to 3 and must bring its heading mark and its check box, which is why the span
    // is 2 and not 3.
    grid.removeItem(3);
    QVERIFY(grid.isHeadingRow(3));
    QCOMPARE(grid.columnSpan(3, 1), 2);
    grid.clearRows();
    grid.setRows(5);
    // The mark went with the cleared row; a new row at the same index must not inherit it.
    QVERIFY(!grid.isHeadingRow(3));
    QCOMPARE(grid.columnSpan(3, 1), 1);
    // Turning the switch off undoes the spans although row 0 keeps its mark.
    grid.setMergeCells(false);
    QCOMPARE(grid.columnSpan(0, 2), 1);
}

void TestFlexGrid::mergedCellsFollowTheRule()
{
    // A fixed seed gives the same 300 grids on each run, so a round number in a failure message
    // leads back to the same grid.
    QRandomGenerator random(20261217);
    for (int round = 0; round < 300; ++round) {
        const MergeCase generated = generateMergeCase(random);
        FlexGrid grid;
        // Without fixed rows, row 0 of the generated case is row 0 of the grid and the indices
        // match.
        grid.setFixedRows(0);
        grid.setRows(int(generated.text.size()));
        grid.setCols(int(generated.text.first().size()));
        for (int r = 0; r < grid.rows(); ++r) {
            for (int c = 0; c < grid.cols(); ++c)
                grid.setTextMatrix(r, c, generated.text.at(r).at(c));
        }
        for (const auto &[r, c] : generated.checks)
            grid.setCellCheckState(r, c, FlexGrid::Check::Unchecked);
        for (int r : generated.headings)
            grid.setHeadingRow(r, true);
        for (int r : generated.mergeRows)
            grid.setMergeRow(r, true);
        for (int c : generated.mergeCols)
            grid.setMergeCol(c, true);
        // Switched on last, so the grid has to take account of texts, check boxes and marks that
        // were set while merging was off.
        grid.setMergeCells(true);

        const auto blocks = expectedBlocks(generated);
        for (int r = 0; r < grid.rows(); ++r) {
            for (int c = 0; c < grid.cols(); ++c) {
                // Rows before columns, the same order as the pairs from expectedBlocks.
                const std::pair<int, int> shown { grid.rowSpan(r, c), grid.columnSpan(r, c) };
                // The comparison is written out instead of using QCOMPARE so that the message can
                // name the round, the cell and both sizes.
                QVERIFY2(shown == blocks.at(r).at(c),
                    qPrintable(
                        u"round %1, cell (%2, %3): %4 x %5 merged, %6 x %7 expected"_s.arg(round)
                            .arg(r)
                            .arg(c)
                            .arg(shown.first)
                            .arg(shown.second)
                            .arg(blocks.at(r).at(c).first)
                            .arg(blocks.at(r).at(c).second)));
            }
        }
    }
}

// Rows marked as subtotals are the groups, and the rows after one belong to it until a group of
// the same or an outer level begins. Folding row 1, of level 1, hides 2 to 4, including the level
// 2 group in row 3, and stops at row 5.
void TestFlexGrid::outlineFoldsItsRows()
{
    FlexGrid grid;
    QAbstractItemModelTester tester(grid.model());
    grid.setCols(2);
    grid.setRows(1);
    grid.addItem(u"Section A"_s); // 1
    grid.addItem(u"\titem a1"_s); // 2
    grid.addItem(u"Sub A.1"_s); // 3
    grid.addItem(u"\titem a1.1"_s); // 4
    grid.addItem(u"Section B"_s); // 5
    grid.addItem(u"\titem b1"_s); // 6
    for (int row : { 1, 5 }) {
        grid.setIsSubtotal(row, true);
        grid.setRowOutlineLevel(row, 1);
    }
    grid.setIsSubtotal(3, true);
    grid.setRowOutlineLevel(3, 2);
    QSignalSpy collapsed(&grid, &FlexGrid::AfterCollapse);

    // The inner group is folded before the outer one so that unfolding the outer can show whether
    // the inner state was kept.
    grid.setCollapsed(3, true);
    QVERIFY(grid.isRowHidden(4));
    QVERIFY(!grid.isRowHidden(3));
    grid.setCollapsed(1, true);
    for (int row : { 2, 3, 4 })
        QVERIFY2(grid.isRowHidden(row), qPrintable(QString::number(row)));
    QVERIFY(!grid.isRowHidden(5));
    QVERIFY(!grid.isRowHidden(6));
    // Unfolding the outer group keeps the inner one folded.
    grid.setCollapsed(1, false);
    QVERIFY(!grid.isRowHidden(2));
    QVERIFY(!grid.isRowHidden(3));
    QVERIFY(grid.isRowHidden(4));
    // One signal for each of the three setCollapsed calls; the inner group hidden along with the
    // outer adds none.
    QCOMPARE(collapsed.size(), 3);

    // A double click on a group row folds it.
    grid.resize(300, 300);
    grid.show();
    // The click is on the second column, so the double click works away from the fold button too.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 5, 1));
    QVERIFY(grid.isCollapsed(5));
    QVERIFY(grid.isRowHidden(6));
    // A click on the fold button, at the left of the group row's cell in the
    // outline column, folds it; a click further right only selects.
    const QRect group = grid.visualRect(grid.model()->index(1, grid.outlineCol()));
    QTest::mouseClick(
        grid.viewport(), Qt::LeftButton, {}, { group.left() + 4, group.center().y() });
    // Row 1 was open again after the steps above, so this click is what folded it.
    QVERIFY(grid.isCollapsed(1));
    QVERIFY(grid.isRowHidden(2));
    QTest::mouseClick(
        grid.viewport(), Qt::LeftButton, {}, { group.right() - 4, group.center().y() });
    // Had the second click reached the fold button, the group would be open again.
    QVERIFY(grid.isCollapsed(1));
}

// The keys go into the first column, below a heading, and expected lists them as they stand after
// the sort.
void TestFlexGrid::sortKeepsRowDataAndHeadings_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    // Compared as text, "10" and "100" would come before "9"; as numbers the order is 9, 10, 100.
    QTest::newRow("numbers by value")
        << QStringList { u"10"_s, u"9"_s, u"100"_s } << int(Qt::AscendingOrder)
        << QStringList { u"9"_s, u"10"_s, u"100"_s };
    QTest::newRow("text ignores case")
        << QStringList { u"beta"_s, u"Alpha"_s, u"gamma"_s } << int(Qt::AscendingOrder)
        << QStringList { u"Alpha"_s, u"beta"_s, u"gamma"_s };
    QTest::newRow("descending") << QStringList { u"b"_s, u"c"_s, u"a"_s }
                                << int(Qt::DescendingOrder)
                                << QStringList { u"c"_s, u"b"_s, u"a"_s };
    QTest::newRow("equal keys keep their order") << QStringList { u"x"_s, u"x"_s,
        u"a"_s } << int(Qt::AscendingOrder) << QStringList { u"a"_s, u"x"_s, u"x"_s };
}

void TestFlexGrid::sortKeepsRowDataAndHeadings()
{
    QFETCH(QStringList, keys);
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(1);
    grid.setTextMatrix(0, 0, u"Key"_s);
    for (int i = 0; i < keys.size(); ++i) {
        // The second cell and the row data both carry the row's original index, so after the sort
        // each row tells where it came from.
        grid.addItem(keys.at(i) + QLatin1Char('\t') + QString::number(i));
        grid.setRowData(i + 1, i);
    }
    // The heading in row 0 takes no part in the sort; the sorted rows start at 1, hence the i + 1
    // below.
    grid.sort(0, Qt::SortOrder(order));
    QCOMPARE(grid.textMatrix(0, 0), u"Key"_s);
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(grid.textMatrix(i + 1, 0), expected.at(i));
        // Each row moved whole: its second cell and its data went with it.
        const int original = grid.textMatrix(i + 1, 1).toInt();
        // The cell text and the row data must name the same original row, and the next check ties
        // that row to its key.
        QCOMPARE(grid.rowData(i + 1).toInt(), original);
        QCOMPARE(keys.at(original), expected.at(i));
    }
}

// The first click on a heading sorts ascending and the next one on the same heading turns the
// order round, with one signal for each.
void TestFlexGrid::clickingAHeadingSorts()
{
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(1);
    grid.setTextMatrix(0, 1, u"Name"_s);
    grid.addItem(u"1\tbeta"_s);
    grid.addItem(u"2\talpha"_s);
    grid.setExplorerSort(true);
    grid.resize(300, 200);
    grid.show();
    QSignalSpy sorted(&grid, &FlexGrid::AfterSort);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 0, 1));
    QCOMPARE(grid.textMatrix(1, 1), u"alpha"_s);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 0, 1));
    QCOMPARE(grid.textMatrix(1, 1), u"beta"_s);
    QCOMPARE(sorted.size(), 2);
    // A click in the body does not sort.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 2, 1));
    QCOMPARE(sorted.size(), 2);
}

// The column must move as a whole: texts, key and width go along, and the other columns close up
// to the left.
void TestFlexGrid::draggingAHeadingMovesTheColumn()
{
    FlexGrid grid;
    grid.setCols(3);
    grid.setRows(2);
    for (int c = 0; c < 3; ++c) {
        grid.setTextMatrix(0, c, u"H%1"_s.arg(c));
        grid.setTextMatrix(1, c, u"v%1"_s.arg(c));
    }
    grid.setColKey(0, u"*First"_s);
    grid.setColWidth(0, 77);
    grid.setAllowUserColumnDrag(true);
    grid.resize(400, 200);
    grid.show();
    QSignalSpy moved(&grid, &FlexGrid::AfterMoveColumn);

    // A drag is a press, a move and a release sent one by one. The move must reach the target
    // column before the button is let go.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 0, 0));
    QTest::mouseMove(grid.viewport(), cellCenter(grid, 0, 2));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 0, 2));

    QCOMPARE(moved.size(), 1);
    QCOMPARE(grid.textMatrix(0, 2), u"H0"_s);
    QCOMPARE(grid.textMatrix(1, 2), u"v0"_s);
    QCOMPARE(grid.textMatrix(0, 0), u"H1"_s);
    QCOMPARE(grid.colKey(2), u"*First"_s);
    QCOMPARE(grid.colKey(0), u"H1"_s); // no key: the heading text
    QCOMPARE(grid.colWidth(2), 77);
    // The lookup ignores case and finds the column at its new place, so callers can hold on to the
    // key while the user moves columns.
    QCOMPARE(grid.layoutColumnIndex(u"*first"_s), 2);
}

// A cell without a check box reports None, which is different from Unchecked. CellChecked is meant
// for changes by the user, as the Space key shows.
void TestFlexGrid::checkBoxesAndLooks()
{
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(3);
    grid.setCellCheckState(1, 0, FlexGrid::Check::Unchecked);
    grid.setCellCheckState(2, 0, FlexGrid::Check::Checked);
    QCOMPARE(grid.cellCheckState(1, 1), FlexGrid::Check::None);
    QCOMPARE(grid.cellCheckState(2, 0), FlexGrid::Check::Checked);
    grid.resize(300, 200);
    grid.show();
    QSignalSpy checked(&grid, &FlexGrid::CellChecked);

    // The Space key acts on the current cell, so that has to be set, and the grid given the focus,
    // before the key is sent.
    grid.setCurrentCell(1, 0);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Space);
    QCOMPARE(grid.cellCheckState(1, 0), FlexGrid::Check::Checked);
    QCOMPARE(checked.size(), 1);
    // The first argument of the signal is the row.
    QCOMPARE(checked.at(0).at(0).toInt(), 1);
    // Changes by the program raise nothing.
    grid.setCellCheckState(1, 0, FlexGrid::Check::Unchecked);
    grid.setTextMatrix(1, 1, u"text"_s);
    QCOMPARE(checked.size(), 1);

    grid.setCellBold(1, 1, true);
    grid.setCellForeColor(1, 1, Qt::blue);
    grid.setCellBackColor(1, 1, Qt::yellow);
    QVERIFY(grid.cellBold(1, 1));
    // Bold belongs to the single cell; the one below in the same column is unaffected.
    QVERIFY(!grid.cellBold(2, 1));
    QCOMPARE(grid.cellForeColor(1, 1), QColor(Qt::blue));
    QCOMPARE(grid.cellBackColor(1, 1), QColor(Qt::yellow));
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    grid.setCellPicture(2, 1, QIcon(pixmap));
    QVERIFY(!grid.cellPicture(2, 1).isNull());
    grid.setColHidden(1, true);
    QVERIFY(grid.colHidden(1));
}

void TestFlexGrid::typingIntoAnEditableGrid()
{
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(3);
    grid.setTextMatrix(0, 0, u"Code"_s);
    grid.resize(300, 200);
    grid.show();
    // Keyboard focus depends on an active window, so the grid is made active before it is given
    // the focus.
    QApplication::setActiveWindow(&grid);

    // Not editable: typing changes nothing.
    grid.setFocus();
    grid.setCurrentCell(1, 1);
    QTest::keyClicks(&grid, u"x"_s);
    QVERIFY(grid.textMatrix(1, 1).isEmpty());

    grid.setEditable(true);
    // The single click makes the cell current; the double click then opens the editor in it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 2, 1));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 2, 1));
    QLineEdit *editor = nullptr;
    // The editor is a child of the viewport and not of the grid itself. Line edits that are not
    // visible are passed over, as they are not the one being typed into.
    for (QLineEdit *candidate : grid.viewport()->findChildren<QLineEdit *>()) {
        if (candidate->isVisible())
            editor = candidate;
    }
    // Stops the test before the null pointer would be handed to keyClicks.
    QVERIFY(editor);
    QTest::keyClicks(editor, u"L4-L5"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits for the value instead of reading it at once, because the editor may hand over its text
    // only when the event loop runs again.
    QTRY_COMPARE(grid.textMatrix(2, 1), u"L4-L5"_s);
    // Heading cells stay as they are.
    QVERIFY(!(grid.item(0, 0)->flags() & Qt::ItemIsEditable));
}

// The grid is a widget and its tests send it input, so a full QApplication is needed.
QTEST_MAIN(TestFlexGrid)
#include "tst_widgets_flexgrid.moc"
