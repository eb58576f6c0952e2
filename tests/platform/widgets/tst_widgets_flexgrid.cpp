// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/flexgrid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

QPoint cellCenter(const FlexGrid &grid, int row, int col)
{
    return grid.visualRect(grid.model()->index(row, col)).center();
}

} // namespace

class TestFlexGrid : public QObject
{
    Q_OBJECT

private slots:
    void headingRowsAreCounted();
    void addItemSplitsAtTabs();
    void mergedCells();
    void outlineFoldsItsRows();
    void sortKeepsRowDataAndHeadings_data();
    void sortKeepsRowDataAndHeadings();
    void clickingAHeadingSorts();
    void draggingAHeadingMovesTheColumn();
    void checkBoxesAndLooks();
    void typingIntoAnEditableGrid();
};

void TestFlexGrid::headingRowsAreCounted()
{
    FlexGrid grid;
    QAbstractItemModelTester tester(grid.model());
    grid.setCols(3);
    grid.setFixedRows(2);
    grid.setRows(2);
    QCOMPARE(grid.rows(), 2);
    grid.setTextMatrix(0, 0, QStringLiteral("Group"));
    grid.setTextMatrix(1, 0, QStringLiteral("Name"));
    grid.setRows(5);
    QCOMPARE(grid.rows(), 5);
    QVERIFY(grid.isFixedCell(1, 2));
    QVERIFY(!grid.isFixedCell(2, 0));
    // Heading cells cannot be chosen or edited; body cells can be chosen.
    QVERIFY(!(grid.item(1, 2)->flags() & Qt::ItemIsSelectable));
    grid.setTextMatrix(3, 1, QStringLiteral("x"));
    QVERIFY(grid.item(3, 1)->flags() & Qt::ItemIsSelectable);
    QVERIFY(!(grid.item(3, 1)->flags() & Qt::ItemIsEditable));
    grid.setEditable(true);
    QVERIFY(grid.item(3, 1)->flags() & Qt::ItemIsEditable);
    QCOMPARE(grid.textMatrix(3, 1), QStringLiteral("x"));
    QVERIFY(grid.textMatrix(4, 2).isEmpty());
    grid.clearRows();
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.textMatrix(1, 0), QStringLiteral("Name"));
}

void TestFlexGrid::addItemSplitsAtTabs()
{
    FlexGrid grid;
    grid.setCols(3);
    grid.setRows(1);
    grid.addItem(QStringLiteral("a\tb\tc"));
    grid.addItem(QStringLiteral("first\t\tlast"), 1);
    QCOMPARE(grid.rows(), 3);
    QCOMPARE(grid.textMatrix(1, 0), QStringLiteral("first"));
    QCOMPARE(grid.textMatrix(1, 1), QString());
    QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("last"));
    QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("b"));
    grid.removeItem(1);
    QCOMPARE(grid.textMatrix(1, 0), QStringLiteral("a"));
}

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
    QCOMPARE(grid.columnSpan(1, 0), 1);
    // A change of text merges again.
    grid.setTextMatrix(0, 1, QStringLiteral("Middle"));
    QCOMPARE(grid.columnSpan(0, 0), 1);
    QCOMPARE(grid.columnSpan(0, 2), 2);
    // A heading row's text runs over the blank cells after it, not over a
    // check box; the mark goes with the row.
    grid.setRows(5);
    grid.setTextMatrix(3, 1, QStringLiteral("Group"));
    grid.setCellCheckState(4, 3, FlexGrid::Check::Unchecked);
    grid.setTextMatrix(4, 1, QStringLiteral("Other"));
    grid.setHeadingRow(3, true);
    grid.setHeadingRow(4, true);
    QCOMPARE(grid.columnSpan(3, 1), 3);
    QCOMPARE(grid.columnSpan(4, 1), 2);
    QCOMPARE(grid.columnSpan(2, 1), 1);
    grid.removeItem(3);
    QVERIFY(grid.isHeadingRow(3));
    QCOMPARE(grid.columnSpan(3, 1), 2);
    grid.clearRows();
    grid.setRows(5);
    QVERIFY(!grid.isHeadingRow(3));
    QCOMPARE(grid.columnSpan(3, 1), 1);
    grid.setMergeCells(false);
    QCOMPARE(grid.columnSpan(0, 2), 1);
}

void TestFlexGrid::outlineFoldsItsRows()
{
    FlexGrid grid;
    QAbstractItemModelTester tester(grid.model());
    grid.setCols(2);
    grid.setRows(1);
    grid.addItem(QStringLiteral("Section A")); // 1
    grid.addItem(QStringLiteral("\titem a1")); // 2
    grid.addItem(QStringLiteral("Sub A.1")); // 3
    grid.addItem(QStringLiteral("\titem a1.1")); // 4
    grid.addItem(QStringLiteral("Section B")); // 5
    grid.addItem(QStringLiteral("\titem b1")); // 6
    for (int row : { 1, 5 }) {
        grid.setIsSubtotal(row, true);
        grid.setRowOutlineLevel(row, 1);
    }
    grid.setIsSubtotal(3, true);
    grid.setRowOutlineLevel(3, 2);
    QSignalSpy collapsed(&grid, &FlexGrid::AfterCollapse);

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
    QCOMPARE(collapsed.size(), 3);

    // A double click on a group row folds it.
    grid.resize(300, 300);
    grid.show();
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 5, 1));
    QVERIFY(grid.isCollapsed(5));
    QVERIFY(grid.isRowHidden(6));
}

void TestFlexGrid::sortKeepsRowDataAndHeadings_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("numbers by value")
        << QStringList { QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("100") }
        << int(Qt::AscendingOrder)
        << QStringList { QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100") };
    QTest::newRow("text ignores case")
        << QStringList { QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("gamma") }
        << int(Qt::AscendingOrder)
        << QStringList { QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma") };
    QTest::newRow("descending") << QStringList { QStringLiteral("b"), QStringLiteral("c"),
        QStringLiteral("a") } << int(Qt::DescendingOrder)
                                << QStringList { QStringLiteral("c"), QStringLiteral("b"),
                                       QStringLiteral("a") };
    QTest::newRow("equal keys keep their order")
        << QStringList { QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("a") }
        << int(Qt::AscendingOrder)
        << QStringList { QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("x") };
}

void TestFlexGrid::sortKeepsRowDataAndHeadings()
{
    QFETCH(QStringList, keys);
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(1);
    grid.setTextMatrix(0, 0, QStringLiteral("Key"));
    for (int i = 0; i < keys.size(); ++i) {
        grid.addItem(keys.at(i) + QLatin1Char('\t') + QString::number(i));
        grid.setRowData(i + 1, i);
    }
    grid.sort(0, Qt::SortOrder(order));
    QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("Key"));
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(grid.textMatrix(i + 1, 0), expected.at(i));
        // Each row moved whole: its second cell and its data went with it.
        const int original = grid.textMatrix(i + 1, 1).toInt();
        QCOMPARE(grid.rowData(i + 1).toInt(), original);
        QCOMPARE(keys.at(original), expected.at(i));
    }
}

void TestFlexGrid::clickingAHeadingSorts()
{
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(1);
    grid.setTextMatrix(0, 1, QStringLiteral("Name"));
    grid.addItem(QStringLiteral("1\tbeta"));
    grid.addItem(QStringLiteral("2\talpha"));
    grid.setExplorerSort(true);
    grid.resize(300, 200);
    grid.show();
    QSignalSpy sorted(&grid, &FlexGrid::AfterSort);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 0, 1));
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("alpha"));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 0, 1));
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("beta"));
    QCOMPARE(sorted.size(), 2);
    // A click in the body does not sort.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 2, 1));
    QCOMPARE(sorted.size(), 2);
}

void TestFlexGrid::draggingAHeadingMovesTheColumn()
{
    FlexGrid grid;
    grid.setCols(3);
    grid.setRows(2);
    for (int c = 0; c < 3; ++c) {
        grid.setTextMatrix(0, c, QStringLiteral("H%1").arg(c));
        grid.setTextMatrix(1, c, QStringLiteral("v%1").arg(c));
    }
    grid.setColKey(0, QStringLiteral("*First"));
    grid.setColWidth(0, 77);
    grid.setAllowUserColumnDrag(true);
    grid.resize(400, 200);
    grid.show();
    QSignalSpy moved(&grid, &FlexGrid::AfterMoveColumn);

    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 0, 0));
    QTest::mouseMove(grid.viewport(), cellCenter(grid, 0, 2));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 0, 2));

    QCOMPARE(moved.size(), 1);
    QCOMPARE(grid.textMatrix(0, 2), QStringLiteral("H0"));
    QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("v0"));
    QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("H1"));
    QCOMPARE(grid.colKey(2), QStringLiteral("*First"));
    QCOMPARE(grid.colKey(0), QStringLiteral("H1")); // no key: the heading text
    QCOMPARE(grid.colWidth(2), 77);
    QCOMPARE(grid.layoutColumnIndex(QStringLiteral("*first")), 2);
}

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

    grid.setCurrentCell(1, 0);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Space);
    QCOMPARE(grid.cellCheckState(1, 0), FlexGrid::Check::Checked);
    QCOMPARE(checked.size(), 1);
    QCOMPARE(checked.at(0).at(0).toInt(), 1);
    // Changes by the program raise nothing.
    grid.setCellCheckState(1, 0, FlexGrid::Check::Unchecked);
    grid.setTextMatrix(1, 1, QStringLiteral("text"));
    QCOMPARE(checked.size(), 1);

    grid.setCellBold(1, 1, true);
    grid.setCellForeColor(1, 1, Qt::blue);
    grid.setCellBackColor(1, 1, Qt::yellow);
    QVERIFY(grid.cellBold(1, 1));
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
    grid.setTextMatrix(0, 0, QStringLiteral("Code"));
    grid.resize(300, 200);
    grid.show();
    QApplication::setActiveWindow(&grid);

    // Not editable: typing changes nothing.
    grid.setFocus();
    grid.setCurrentCell(1, 1);
    QTest::keyClicks(&grid, QStringLiteral("x"));
    QVERIFY(grid.textMatrix(1, 1).isEmpty());

    grid.setEditable(true);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 2, 1));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 2, 1));
    QLineEdit *editor = nullptr;
    for (QLineEdit *candidate : grid.viewport()->findChildren<QLineEdit *>()) {
        if (candidate->isVisible())
            editor = candidate;
    }
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("L4-L5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid.textMatrix(2, 1), QStringLiteral("L4-L5"));
    // Heading cells stay as they are.
    QVERIFY(!(grid.item(0, 0)->flags() & Qt::ItemIsEditable));
}

QTEST_MAIN(TestFlexGrid)
#include "tst_widgets_flexgrid.moc"
