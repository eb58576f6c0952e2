// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/gridstyleset.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "platform/widgets/unboundrowsource.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A two-column list (tick, text) kept in memory; bookmarks are indexes.
class Source : public UnboundRowSource
{
public:
    // A bookmark is the row's index here, so deleting a row moves the bookmarks of the rows after
    // it down by one.
    QVector<std::pair<bool, QString>> rows;
    QStringList log;
    // While set, BeforeUpdate() refuses a row whose text is empty or only spaces.
    bool vetoBlank = true;

    explicit Source(QVector<std::pair<bool, QString>> initial)
        : rows(std::move(initial))
    { }

    // Reading starts beside startLocation, not on it, and a null location means from the first
    // row, or from the last when reading backwards. With three rows and room for two, a null start
    // gives rows 0 and 1, a start of 1 gives row 2 alone, and a start of 2 gives none.
    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override
    {
        int position = startLocation.isNull() ? (readPriorRows ? int(rows.size()) - 1 : 0)
                                              : startLocation.toInt() + (readPriorRows ? -1 : 1);
        int i = 0;
        for (; i < rowBuf.capacity() && position >= 0 && position < rows.size(); ++i) {
            rowBuf.setValue(i, 0, rows.at(position).first);
            rowBuf.setValue(i, 1, rows.at(position).second);
            // The bookmark is stored with the row because it comes back later as startLocation,
            // writeLocation or the row to delete. Reading backwards, the buffer holds the rows
            // nearest the start first: 2, then 1.
            rowBuf.setBookmark(i, position);
            position += readPriorRows ? -1 : 1;
        }
        // The count can be below the capacity, down to 0 when no row lies beyond the start.
        rowBuf.setRowCount(i);
    }

    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override
    {
        const int row = writeLocation.toInt();
        // A null value leaves the stored one as it is, so a buffer with just the text set does not
        // clear the tick.
        if (!rowBuf.value(0, 0).isNull())
            rows[row].first = rowBuf.value(0, 0).toBool();
        if (!rowBuf.value(0, 1).isNull())
            rows[row].second = rowBuf.value(0, 1).toString();
        log.append(u"write %1"_s.arg(row));
    }

    void UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark) override
    {
        rows.append({ rowBuf.value(0, 0).toBool(), rowBuf.value(0, 1).toString() });
        // The bookmark goes back to the caller through the reference and is taken after the
        // append: added to a list of one row, the new row gets 1.
        newRowBookmark = int(rows.size()) - 1;
        log.append(u"add %1"_s.arg(rows.last().second));
    }

    void UnboundDeleteRow(QVariant &bookmark) override
    {
        // The rows below move up, so after deleting 0 from A and B, bookmark 0 stands for B.
        rows.removeAt(bookmark.toInt());
        log.append(u"delete %1"_s.arg(bookmark.toInt()));
    }

    // Logged before the check, so a refused update leaves "before" in the log with no "write" or
    // "add" after it.
    void BeforeUpdate(bool &cancel) override
    {
        log.append(u"before"_s);
        // The text is asked of the grid, not of the rows, because the edit being judged has not
        // been written yet.
        if (grid && vetoBlank && grid->cellText(1).trimmed().isEmpty())
            cancel = true;
    }

    // Not owned. Null until Window sets it, and BeforeUpdate() vetoes nothing while it is null.
    UnboundGrid *grid = nullptr;
};

// A shown, active window with the grid above a line edit that can take the focus from it. The grid
// and the line edit are children of the window and go with it; the source is only pointed to, so
// the tests declare it before the Window to have it outlive the grid.
struct Window
{
    QWidget window;
    UnboundGrid *grid;
    QLineEdit *other;

    explicit Window(Source &source)
    {
        auto *layout = new QVBoxLayout(&window);
        grid = new UnboundGrid(&window);
        grid->setObjectName(u"cGrid"_s);
        other = new QLineEdit(&window);
        other->setObjectName(u"other"_s);
        layout->addWidget(grid);
        layout->addWidget(other);
        UnboundGridColumn check;
        check.name = u"Check"_s;
        check.style = UnboundGridColumn::Style::CheckBox;
        check.width = 40;
        grid->addColumn(check);
        UnboundGridColumn text;
        text.name = u"Text"_s;
        text.caption = u"Text"_s;
        text.width = 200;
        grid->addColumn(text);
        grid->setAllowAddNew(true);
        grid->setAllowDelete(true);
        // Set before setSource(), so the source knows its grid from the first call the grid makes
        // to it.
        source.grid = grid;
        grid->setSource(&source);
        window.resize(400, 400);
        window.show();
        // The tests of keys and focus need an active window: without one a widget given setFocus()
        // does not become the application's focus widget.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // The cell editor the grid has open (closed ones linger hidden until deleted).
    QLineEdit *editor() const
    {
        const auto editors = grid->viewport()->findChildren<QLineEdit *>();
        for (QLineEdit *editor : editors) {
            // Without this check an editor already closed but not yet deleted could be returned,
            // and keys sent to it would miss the open one.
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    // In viewport coordinates, as visualRect() gives them, so clicks at this point have to be sent
    // to the viewport and not to the grid. The row must be scrolled into view for the point to hit
    // it.
    QPoint cellCenter(int row, int column) const
    {
        return grid->visualRect(grid->model()->index(row, column)).center();
    }
};

// Read-only rows of text in three columns; bookmarks are indexes.
class TextSource : public UnboundRowSource
{
public:
    QVector<QStringList> rows;

    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override
    {
        // The same walk as in Source: a null start means the first or last row, any other start
        // its neighbour in the reading direction.
        int position = startLocation.isNull() ? (readPriorRows ? int(rows.size()) - 1 : 0)
                                              : startLocation.toInt() + (readPriorRows ? -1 : 1);
        int i = 0;
        for (; i < rowBuf.capacity() && position >= 0 && position < rows.size(); ++i) {
            // Sets as many columns as the row has texts, so a row must not hold more texts than
            // the grid has columns.
            for (int column = 0; column < rows.at(position).size(); ++column)
                rowBuf.setValue(i, column, rows.at(position).at(column));
            rowBuf.setBookmark(i, position);
            position += readPriorRows ? -1 : 1;
        }
        rowBuf.setRowCount(i);
    }
};

// Three read-only columns of text, 120 pixels each, the last aligned right.
void addTextColumns(UnboundGrid &grid)
{
    // The names come out as C0, C1 and C2, and the captions repeat them.
    for (int column = 0; column < 3; ++column) {
        UnboundGridColumn text;
        text.name = u"C%1"_s.arg(column);
        text.caption = text.name;
        text.width = 120;
        text.locked = true;
        if (column == 2)
            text.alignment = Qt::AlignRight | Qt::AlignVCenter;
        grid.addColumn(text);
    }
}

// The grid's viewport as it paints it, and as the style alone paints it.
std::pair<QImage, QImage> paintedAndByTheStyle(UnboundGrid *grid)
{
    // Kept to be put back: a view does not own its delegate, and styleOnly ends with this
    // function, so the grid must have its own again before the return.
    QAbstractItemDelegate *own = grid->itemDelegate();
    const QImage painted = grid->viewport()->grab().toImage();
    QStyledItemDelegate styleOnly;
    // Both pictures come from the same grid in the same state, with the delegate alone exchanged,
    // so a difference between them is due to how the cells are painted.
    grid->setItemDelegate(&styleOnly);
    const QImage byTheStyle = grid->viewport()->grab().toImage();
    grid->setItemDelegate(own);
    return { painted, byTheStyle };
}

} // namespace

// Each test builds its own source and grid, so no rows, log or selection carry over from one to
// the next. Many drive the grid by real clicks and keys and then read the source's log, which
// shows both which calls were made and in what order.
class TestUnboundGrid : public QObject
{
    Q_OBJECT

private slots:
    void typingAndMovingDownCommitsTheRow();
    void vetoKeepsTheGridOnTheRow();
    void typingOnTheAddNewRowAddsARow();
    void clickingACheckTicksAndFocusLossCommits();
    void escapeDropsThePendingEdit();
    void keyDownCanSwallowTab();
    void deleteKeyAsksBeforeDelete();
    void keysReadOnToTheEndAndEnterCommits();
    void rebindKeepsThePlace();
    void layoutAccess();
    void severalRowsSelectedInTheOrderChosen();
    void firstVisibleRowAndDataRowHits();
    void noCurrentRowGivesEmptyValues_data();
    void noCurrentRowGivesEmptyValues();
    void cellsPaintAsTheStyleDoes_data();
    void cellsPaintAsTheStyleDoes();
    void keptLinesFollowTheCells_data();
    void keptLinesFollowTheCells();
    void rowHeadersAreSizedAsTheViewsOwn();
    void rowsReadAgainArePaintedOnce();
};

void TestUnboundGrid::typingAndMovingDownCommitsTheRow()
{
    Source source({ { false, u"Walking"_s }, { true, u"Sitting"_s } });
    Window w(source);
    // Watches the model for the whole test and reports inconsistent signals or indexes while the
    // row is edited and written.
    QAbstractItemModelTester tester(w.grid->model());
    QSignalSpy rowColChange(w.grid, &UnboundGrid::RowColChange);
    QSignalSpy change(w.grid, &UnboundGrid::Change);

    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.cellCenter(0, 1));
    QCOMPARE(w.grid->currentRow(), 0);
    QCOMPARE(w.grid->currentColumn(), 1);
    QTest::keyClick(w.grid, Qt::Key_F2);
    QLineEdit *editor = w.editor();
    QVERIFY(editor);
    // Selects the whole text, so that the typing replaces "Walking" instead of adding to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, u"Standing"_s);
    // The typed text can already be read from the grid while the source has not been called: an
    // edit stays pending until its row is left or committed.
    QCOMPARE(w.grid->cellText(1), u"Standing"_s);
    QVERIFY(source.log.isEmpty());

    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(w.grid->currentRow(), 1);
    // The source is asked before it is written to, and the write goes to row 0, the row left,
    // although row 1 is current by now.
    QCOMPARE(source.log, (QStringList { u"before"_s, u"write 0"_s }));
    QCOMPARE(source.rows.at(0).second, u"Standing"_s);
    QVERIFY(!change.isEmpty());
    QVERIFY(!rowColChange.isEmpty());
    // The signal carries the place left, row 0 and column 1; the row now current is 1.
    QCOMPARE(rowColChange.last().at(0).toInt(), 0);
    QCOMPARE(rowColChange.last().at(1).toInt(), 1);
}

void TestUnboundGrid::vetoKeepsTheGridOnTheRow()
{
    Source source({ { false, u"Walking"_s }, { true, u"Sitting"_s } });
    Window w(source);

    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.cellCenter(1, 1));
    QTest::keyClick(w.grid, Qt::Key_F2);
    QLineEdit *editor = w.editor();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // Three spaces trim to an empty text, which makes the source's BeforeUpdate() cancel.
    QTest::keyClicks(editor, u"   "_s);
    QTest::keyClick(editor, Qt::Key_Up);

    // The move up is given up together with the write: the row stays current, its edit stays
    // pending and the stored text is unchanged.
    QCOMPARE(w.grid->currentRow(), 1);
    QVERIFY(w.grid->isEditing());
    QCOMPARE(source.log, QStringList { u"before"_s });
    QCOMPARE(source.rows.at(1).second, u"Sitting"_s);
    // Asking outright meets the same veto, and false tells the caller that the row is still not
    // written.
    QVERIFY(!w.grid->updateRow());

    // The user corrects the text; Enter commits.
    QTest::keyClick(w.grid, Qt::Key_F2);
    editor = w.editor();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, u"Lying"_s);
    QTest::keyClick(editor, Qt::Key_Return); // the view commits the cell on its next turn
    // The commit comes with a later turn of the event loop, hence the waiting check; on failure
    // the log is printed to show how far the update got.
    QTRY_VERIFY2(!w.grid->isEditing(), qPrintable(source.log.join(QLatin1Char(','))));
    QCOMPARE(source.rows.at(1).second, u"Lying"_s);
}

void TestUnboundGrid::typingOnTheAddNewRowAddsARow()
{
    Source source({ { false, u"Walking"_s } });
    Window w(source);
    QSignalSpy afterInsert(w.grid, &UnboundGrid::AfterInsert);

    // The add-new row has no stored row behind it, so its bookmark is null until the source has
    // given it one.
    w.grid->moveToAddNewRow();
    QVERIFY(w.grid->isAddNewRow());
    QVERIFY(w.grid->bookmark().isNull());
    w.grid->setCurrentColumn(1);
    w.grid->setFocus();
    // The first key goes to the grid and has to end up in the editor it opens; the check for
    // "Running" further down would show a lost or doubled R.
    QTest::keyClick(w.grid, 'R'); // typing opens the editor
    QLineEdit *editor = w.editor();
    QVERIFY(editor);
    QTest::keyClicks(editor, u"unning"_s);
    QCOMPARE(editor->text(), u"Running"_s);
    QTest::keyClick(editor, Qt::Key_Return);

    // The add happens after the key click has returned, so the size is waited for before the row
    // is looked at.
    QTRY_COMPARE(source.rows.size(), 2);
    QCOMPARE(source.rows.at(1).second, u"Running"_s);
    // The tick was not touched on the new row, and its unset value is stored as false.
    QVERIFY(!source.rows.at(1).first);
    QCOMPARE(afterInsert.size(), 1);
    QCOMPARE(w.grid->gridModel()->loadedRowCount(), 2);
    // With rows 0 and 1 loaded, a fresh add-new row follows at 2.
    QCOMPARE(w.grid->gridModel()->addNewRow(), 2);
    // The stored row is current, with its bookmark.
    QCOMPARE(w.grid->currentRow(), 1);
    QCOMPARE(w.grid->bookmark().toInt(), 1);
}

void TestUnboundGrid::clickingACheckTicksAndFocusLossCommits()
{
    Source source({ { false, u"Walking"_s }, { false, u"Sitting"_s } });
    Window w(source);
    QSignalSpy lostFocus(w.grid, &UnboundGrid::LostFocus);

    w.grid->setFocus();
    // The tick sits at the left of the cell, centred in its height.
    const QRect cell = w.grid->visualRect(w.grid->model()->index(1, 0));
    // The click has to land on the indicator itself. With a focus margin of 2 and an indicator 16
    // wide, that is 2 + 1 + 8 = 11 pixels from the cell's left edge; the sizes come from the
    // style, so the test holds under other styles too.
    const int margin
        = w.grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w.grid) + 1;
    const int indicator = w.grid->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w.grid);
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {},
        QPoint(cell.left() + margin + indicator / 2, cell.center().y()));
    QCOMPARE(w.grid->currentRow(), 1); // the ticked row became current
    QCOMPARE(w.grid->cellValue(0), QVariant(true));
    // A tick is a pending edit like typed text: the grid shows it, the source has not heard of it.
    QVERIFY(source.log.isEmpty());

    // Leaving the grid commits the row just as moving to another row does, with the same question
    // first.
    w.other->setFocus();
    QTRY_COMPARE(lostFocus.size(), 1);
    QCOMPARE(source.log, (QStringList { u"before"_s, u"write 1"_s }));
    QVERIFY(source.rows.at(1).first);
}

void TestUnboundGrid::escapeDropsThePendingEdit()
{
    Source source({ { false, u"Walking"_s } });
    Window w(source);
    w.grid->setFocus();
    w.grid->setCurrentIndex(w.grid->model()->index(0, 1));
    // Setting a value from code starts an edit without a cell editor being opened, so the Escape
    // below reaches the grid and has to drop the edit of the row.
    QVERIFY(w.grid->setCellValue(1, u"changed"_s));
    QVERIFY(w.grid->isEditing());
    QTest::keyClick(w.grid, Qt::Key_Escape);
    QVERIFY(!w.grid->isEditing());
    // The stored text is back, and the empty log shows that the source was not even asked.
    QCOMPARE(w.grid->cellText(1), u"Walking"_s);
    QVERIFY(source.log.isEmpty());
}

void TestUnboundGrid::keyDownCanSwallowTab()
{
    Source source({ { false, u"Walking"_s }, { false, u"Sitting"_s } });
    Window w(source);
    // The key comes by reference, and setting it to 0 tells the grid to do nothing more with it.
    // Ctrl+Tab is let through.
    connect(w.grid, &UnboundGrid::KeyDown, w.grid, [&](int &key, Qt::KeyboardModifiers modifiers) {
        if (key == Qt::Key_Tab && !(modifiers & Qt::ControlModifier)) {
            key = 0;
            w.other->setFocus();
        }
    });
    w.grid->setFocus();
    w.grid->setCurrentIndex(w.grid->model()->index(0, 0));
    QTest::keyClick(w.grid, Qt::Key_Tab);
    // The focus went where the handler sent it, and the current column is still 0, so the grid did
    // not move on the Tab as well.
    QCOMPARE(QApplication::focusWidget(), w.other);
    QCOMPARE(w.grid->currentColumn(), 0);
}

void TestUnboundGrid::keysReadOnToTheEndAndEnterCommits()
{
    QVector<std::pair<bool, QString>> rows;
    for (int i = 0; i < 60; ++i)
        rows.append({ false, u"row %1"_s.arg(i) });
    Source source(rows);
    Window w(source);
    // More rows a batch than the view shows: the end is not read at first.
    w.grid->gridModel()->setBatchSize(20);
    // The batch size counts for reading from here on, so the grid is bound again to start over
    // with batches of 20 out of 60 rows.
    w.grid->rebind();
    w.grid->setFocus();
    w.grid->moveFirst();
    QVERIFY(!w.grid->gridModel()->allRowsRead());

    // Ctrl+End goes to the last row, reading the rows not read yet, and
    // Down from there reaches the add-new row.
    QTest::keyClick(w.grid, Qt::Key_End, Qt::ControlModifier);
    // Bookmarks are indexes from 0, so the last of 60 rows has 59. Ending on 19 or 39 would mean
    // that the grid stopped at the end of a batch.
    QCOMPARE(w.grid->bookmark(), QVariant(59));
    QTest::keyClick(w.grid, Qt::Key_Down);
    QVERIFY(w.grid->isAddNewRow());

    // Enter on the grid (no cell open) commits the row's pending edit.
    QTest::keyClick(w.grid, Qt::Key_Up);
    QVERIFY(w.grid->setCellValue(1, u"changed"_s));
    // No cell editor is open, since the value was set from code, so the key goes to the grid
    // itself.
    QTest::keyClick(w.grid, Qt::Key_Return);
    QVERIFY(!w.grid->isEditing());
    QCOMPARE(source.log, (QStringList { u"before"_s, u"write 59"_s }));
    QCOMPARE(source.rows.at(59).second, u"changed"_s);
    // The commit by Enter leaves the grid on the row it wrote.
    QCOMPARE(w.grid->bookmark(), QVariant(59));
}

void TestUnboundGrid::deleteKeyAsksBeforeDelete()
{
    Source source({ { false, u"A"_s }, { false, u"B"_s } });
    Window w(source);
    bool refuse = true;
    // The handler reads refuse by reference, so changing the variable between the two key presses
    // changes the answer without connecting again.
    connect(w.grid, &UnboundGrid::BeforeDelete, w.grid, [&](bool &cancel) { cancel = refuse; });
    w.grid->setFocus();
    w.grid->setCurrentIndex(w.grid->model()->index(0, 1));

    QTest::keyClick(w.grid, Qt::Key_Delete);
    QCOMPARE(source.rows.size(), 2);
    refuse = false;
    QTest::keyClick(w.grid, Qt::Key_Delete);
    QCOMPARE(source.rows.size(), 1);
    // After the refused press both rows were still there; the accepted one deletes bookmark 0, and
    // B, which moves up into its place, is what the grid then shows as current.
    QCOMPARE(source.log.last(), u"delete 0"_s);
    QCOMPARE(w.grid->cellText(1), u"B"_s);
}

void TestUnboundGrid::rebindKeepsThePlace()
{
    Source source({ { false, u"A"_s }, { false, u"B"_s } });
    Window w(source);
    w.grid->setCurrentIndex(w.grid->model()->index(1, 1));
    // Changed behind the grid's back: the new text can reach the grid only by reading the rows
    // again.
    source.rows[1].second = u"B2"_s;
    w.grid->rebind();
    QCOMPARE(w.grid->currentRow(), 1);
    QCOMPARE(w.grid->currentColumn(), 1);
    QCOMPARE(w.grid->cellText(1), u"B2"_s);
    QCOMPARE(w.grid->bookmark().toInt(), 1);

    // Selected bookmarks are a list apart from the current row and can be set and emptied by code.
    w.grid->addSelectedBookmark(1);
    QCOMPARE(w.grid->selectedBookmarks(), QVariantList { 1 });
    w.grid->clearSelectedBookmarks();
    QVERIFY(w.grid->selectedBookmarks().isEmpty());
}

void TestUnboundGrid::severalRowsSelectedInTheOrderChosen()
{
    QVector<std::pair<bool, QString>> rows;
    for (int i = 0; i < 12; ++i)
        rows.append({ false, u"R%1"_s.arg(i) });
    Source source(rows);
    Window w(source);
    // Without the add-new row the grid holds just the twelve data rows.
    w.grid->setAllowAddNew(false);
    w.grid->setMultiSelect(true);
    const auto click = [&w](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, modifiers, w.cellCenter(row, 1));
    };
    click(5, Qt::NoModifier);
    QCOMPARE(w.grid->selectedBookmarks(), QVariantList { 5 });
    click(2, Qt::ControlModifier);
    click(8, Qt::ControlModifier);
    // The order is that of the clicks, 5, 2, 8, and not that of the rows. Taking 2 off again
    // leaves the order of the others alone.
    QCOMPARE(w.grid->selectedBookmarks(), (QVariantList { 5, 2, 8 }));
    click(2, Qt::ControlModifier); // off again
    QCOMPARE(w.grid->selectedBookmarks(), (QVariantList { 5, 8 }));
    // A Shift range from the last row clicked: its rows top to bottom.
    click(3, Qt::NoModifier);
    // The plain click on 3 drops the earlier choice and starts the range, so Shift on 6 gives 3,
    // 4, 5, 6.
    click(6, Qt::ShiftModifier);
    QCOMPARE(w.grid->selectedBookmarks(), (QVariantList { 3, 4, 5, 6 }));
    // Set by the owner: a row not read yet is read first; a rebind empties it.
    w.grid->clearSelectedBookmarks();
    // With batches of 4, row 10 lies beyond the first batch, rows 0 to 3. Row 1 is added after it
    // and stays second in the list.
    w.grid->gridModel()->setBatchSize(4);
    w.grid->rebind();
    w.grid->addSelectedBookmark(10);
    w.grid->addSelectedBookmark(1);
    QCOMPARE(w.grid->selectedBookmarks(), (QVariantList { 10, 1 }));
    w.grid->rebind();
    QVERIFY(w.grid->selectedBookmarks().isEmpty());
    // Set up on the filled model so that the last rebind is watched from start to end; a signal
    // missing or out of order fails the test.
    QAbstractItemModelTester tester(
        w.grid->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    w.grid->rebind();
}

void TestUnboundGrid::firstVisibleRowAndDataRowHits()
{
    QVector<std::pair<bool, QString>> rows;
    for (int i = 0; i < 60; ++i)
        rows.append({ false, u"R%1"_s.arg(i) });
    Source source(rows);
    Window w(source);
    // Batches of 10 put bookmark 25 in the third batch, rows 20 to 29, so the grid may have to
    // read on before it can scroll there.
    w.grid->gridModel()->setBatchSize(10);
    w.grid->rebind();
    QCOMPARE(w.grid->firstRowBookmark(), QVariant(0));
    QVERIFY(w.grid->setFirstRowBookmark(25)); // read on to it
    QCOMPARE(w.grid->firstRowBookmark(), QVariant(25));
    // There is no row 99. The call has to look through to the end, return false and leave the
    // first visible row where it was.
    QVERIFY(!w.grid->setFirstRowBookmark(99));
    QCOMPARE(w.grid->firstRowBookmark(), QVariant(25));

    // Over a row; below the last row, over the add-new row: not data.
    QVERIFY(w.grid->isDataRowAt(w.cellCenter(26, 1)));
    Source few({ { false, u"A"_s } });
    Window small(few);
    QVERIFY(small.grid->isDataRowAt(small.cellCenter(0, 1)));
    QVERIFY(!small.grid->isDataRowAt(small.cellCenter(1, 1))); // the add-new row
    // Two pixels above the viewport's lower edge, far below the one data row and the add-new row.
    QVERIFY(!small.grid->isDataRowAt(QPoint(5, small.grid->viewport()->height() - 2)));
}

void TestUnboundGrid::layoutAccess()
{
    Source source({ { false, u"A"_s } });
    Window w(source);
    // Used through the base class, so the test covers what a caller knowing only ColumnLayoutGrid
    // can reach.
    ColumnLayoutGrid &layout = *w.grid;
    QCOMPARE(layout.layoutColumnCount(), 2);
    // The column is named "Text"; it is found regardless of case.
    QCOMPARE(layout.layoutColumnIndex(u"text"_s), 1);
    QCOMPARE(layout.layoutColumnWidth(1), 200);
    // Takes the column's index first, then its position on screen. Moving column 1 to position 0
    // pushes column 0 to position 1, while the indexes themselves stay as they were.
    layout.setLayoutColumnPosition(1, 0);
    QCOMPARE(layout.layoutColumnAt(0), 1);
    QCOMPARE(layout.layoutColumnPosition(0), 1);
    layout.setLayoutColumnVisible(0, false);
    QVERIFY(w.grid->isColumnHidden(0));
    layout.setLayoutRowHeight(31);
    QCOMPARE(w.grid->verticalHeader()->defaultSectionSize(), 31);
}

void TestUnboundGrid::noCurrentRowGivesEmptyValues_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("rows, none of them current") << 2;
    QTest::newRow("no rows") << 0;
}

void TestUnboundGrid::noCurrentRowGivesEmptyValues()
{
    QFETCH(int, rows);
    // The count comes from the data row: two equal rows, or an empty list for 0.
    Source source(QVector<std::pair<bool, QString>>(rows, { true, u"Walking"_s }));
    Window w(source);
    w.grid->setAllowAddNew(false);
    // An invalid index takes the current row away, also where the grid chose one by itself when
    // the rows were read.
    w.grid->setCurrentIndex(QModelIndex());
    QCOMPARE(w.grid->currentRow(), -1);
    for (int column : { 0, 1 }) {
        QCOMPARE(w.grid->cellText(column), QString());
        QVERIFY(w.grid->cellValue(column).isNull());
    }
    QVERIFY(w.grid->bookmark().isNull());
    QVERIFY(!w.grid->isAddNewRow());
    // There is no row to hold the value, so it is refused and no edit begins.
    QVERIFY(!w.grid->setCellValue(1, u"Sitting"_s));
    QVERIFY(!w.grid->isEditing());
    // With nothing pending, updating counts as done: it returns true and does not call the source.
    QVERIFY(w.grid->updateRow());
    QVERIFY(source.log.isEmpty());
}

void TestUnboundGrid::cellsPaintAsTheStyleDoes_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("narrow");
    QTest::newRow("enabled, a row chosen") << true << false << false;
    QTest::newRow("the grid focused") << true << true << false;
    QTest::newRow("disabled") << false << false << false;
    // Texts wider than their columns: the style elides them.
    QTest::newRow("narrow columns") << true << true << true;
}

void TestUnboundGrid::cellsPaintAsTheStyleDoes()
{
    // The grid's own painting of one-line cells is the style's, pixel for
    // pixel: left, centred and right aligned, bold and coloured, selected,
    // focused and disabled cells, empty cells, several lines and texts
    // wider than their columns (the style's).
    QFETCH(bool, enabled);
    QFETCH(bool, focused);
    QFETCH(bool, narrow);
    TextSource source;
    // The rows cover the cases in turn: plain texts, an empty cell, a text of two lines, a letter
    // beyond ASCII, and a text too long for even the 200 pixels of its column.
    source.rows = { { u"2024-00017"_s, u"Harper, Anne Q."_s, u"123.45"_s },
        { u"2024-00018"_s, QString(), u"7"_s }, { u"2024-00019"_s, u"Two\nlines"_s, u"-12"_s },
        { u"2024-00020"_s, u"Harrison, Ólafur"_s, u"0.5"_s },
        { u"2024-00021"_s, u"A rather long name that does not fit the column at all"_s,
            u"99999.99"_s } };
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *grid = new UnboundGrid(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(grid);
    layout->addWidget(other);
    const int widths[] = { 95, 200, 80 };
    const Qt::Alignment alignments[]
        = { Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter, Qt::AlignRight | Qt::AlignVCenter };
    for (int column = 0; column < 3; ++column) {
        UnboundGridColumn text;
        text.name = u"C%1"_s.arg(column);
        text.caption = text.name;
        text.width = narrow ? 40 : widths[column];
        text.alignment = alignments[column];
        text.locked = true;
        grid->addColumn(text);
    }
    grid->addStyleSet(u"Due"_s, GridStyleSet { Qt::darkRed, QColor(255, 255, 200), true, false });
    grid->setSource(&source);
    // Row 3 is given the set by its name, so the set has to be added to the grid first.
    grid->setRowStyleSet(3, u"Due"_s);
    window.resize(500, 260);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    grid->moveFirst();
    // The focus is put on the line edit rather than just not set, so that the grid is sure to be
    // without it in the other cases.
    if (focused)
        grid->setFocus();
    else
        other->setFocus();
    grid->setEnabled(enabled);
    QCoreApplication::processEvents();

    // Taken after the pending events are done, so that changes of focus and of the enabled state
    // are in both pictures.
    const auto [painted, byTheStyle] = paintedAndByTheStyle(grid);
    QCOMPARE(painted.size(), byTheStyle.size());
    QVERIFY2(painted == byTheStyle, "a cell is painted otherwise than by the style");
}

void TestUnboundGrid::keptLinesFollowTheCells_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a row read again with other texts") << u"rows"_s;
    QTest::newRow("a larger font") << u"font"_s;
    QTest::newRow("a bold font") << u"bold"_s;
    QTest::newRow("a column too narrow for its texts") << u"narrow"_s;
    QTest::newRow("a wider right-aligned column") << u"wide"_s;
}

void TestUnboundGrid::keptLinesFollowTheCells()
{
    // The grid keeps its cells' lines laid out from one paint to the next:
    // after a row's texts, the font or a column's width changed, it paints
    // what the style paints, not what it kept.
    QFETCH(QString, change);
    TextSource source;
    source.rows = { { u"2024-00017"_s, u"Harper, Anne Q."_s, u"123.45"_s },
        { u"2024-00018"_s, u"Harrison, Ólafur"_s, u"7"_s } };
    // Not the Window used above: without the line edit and the add-new row there are just cells of
    // text to compare.
    UnboundGrid grid;
    addTextColumns(grid);
    grid.setSource(&source);
    grid.resize(420, 160);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // This paint is what makes the test one of kept lines: without it the paint after the change
    // would be the first and there would be nothing old to show by mistake.
    grid.viewport()->grab(); // the lines laid out and kept

    if (change == u"rows") {
        source.rows[0] = { u"2024-00017"_s, u"Harper, Anne"_s, u"9.5"_s };
        // The second row takes over the name and the amount the first one had, so a line kept for
        // a place in the grid, or mixed up between equal texts, would show.
        source.rows[1] = { u"2024-00018"_s, u"Harper, Anne Q."_s, u"123.45"_s };
        grid.rebind();
    } else if (change == u"font" || change == u"bold") {
        QFont font = grid.font();
        if (change == u"font")
            font.setPointSizeF(font.pointSizeF() * 1.5);
        else
            font.setBold(true);
        grid.setFont(font);
    } else {
        // From 120 pixels, 50 and 30 cut the texts off, while 200 keeps them whole but moves the
        // right-aligned amounts, whose place depends on the width.
        grid.setColumnWidth(1, change == u"narrow" ? 50 : 200);
        grid.setColumnWidth(2, change == u"narrow" ? 30 : 200);
    }
    QCoreApplication::processEvents();

    const auto [painted, byTheStyle] = paintedAndByTheStyle(&grid);
    QVERIFY2(painted == byTheStyle, "the grid painted a line it kept from before the change");
}

void TestUnboundGrid::rowHeadersAreSizedAsTheViewsOwn()
{
    // The row headers keep the size of each mark they measured: they are as
    // wide as a view's own headers would be, with the marks shown and after
    // the font changed; and they still select a row when clicked.
    Source source({ { false, u"Walking"_s }, { true, u"Sitting"_s } });
    Window w(source);
    QHeaderView *rows = w.grid->verticalHeader();
    QVERIFY(rows->sectionsClickable());
    QVERIFY(rows->highlightSections());
    // A plain header on the same model gives the width to expect. It is built anew at each call
    // and takes the font the grid's header has at that moment, so it remembers nothing from an
    // earlier measurement.
    const auto asAViewsOwn = [&] {
        QHeaderView own(Qt::Vertical);
        own.setModel(w.grid->model());
        own.setFont(rows->font());
        return own.sizeHint();
    };
    // Measured once before the marks and the font change, so the later checks would show a size
    // that was kept too long.
    QCOMPARE(rows->sizeHint(), asAViewsOwn());

    w.grid->moveLast(); // the add-new row's mark
    QVERIFY(w.grid->setCellValue(1, u"Standing"_s)); // the edit's mark
    QCoreApplication::processEvents();
    QCOMPARE(rows->sizeHint(), asAViewsOwn());

    QFont larger = w.grid->font();
    // Three times the size makes the headers' need for room clearly different from what was
    // measured before.
    larger.setPointSizeF(larger.pointSizeF() * 3);
    w.grid->setFont(larger);
    QCoreApplication::processEvents();
    QCOMPARE(rows->sizeHint(), asAViewsOwn());
}

void TestUnboundGrid::rowsReadAgainArePaintedOnce()
{
    // From a few rows to more than the grid has room for: the scroll bar
    // comes, and the rows are painted once, with it.
    TextSource source;
    source.rows = { { u"2024-00017"_s, u"Harper, Anne Q."_s, u"1"_s } };
    UnboundGrid grid;
    addTextColumns(grid);
    // The last column fills the width that is left, so the scroll bar, which narrows the viewport,
    // changes that column too and could cause a second paint.
    grid.horizontalHeader()->setStretchLastSection(true);
    grid.setSource(&source);
    grid.resize(420, 160);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCoreApplication::processEvents();
    // Together with the row already there this makes 41 rows, far more than fit in 160 pixels. The
    // number is padded to five digits: row 7 gives 2024-00007.
    for (int row = 0; row < 40; ++row)
        source.rows.append({ u"2024-%1"_s.arg(row, 5, 10, QLatin1Char('0')), u"Harris"_s, u"2"_s });
    int paints = 0;
    // Counts the paint events sent to the viewport. Returning false lets each go on to the grid,
    // so that counting does not change what is painted.
    struct PaintCounter : QObject
    {
        int *paints;
        explicit PaintCounter(int *count)
            : paints(count)
        { }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++*paints;
            return false;
        }
    } counter(&paints);
    // Installed after the window was shown and its events were done, so the count holds nothing
    // from the opening.
    grid.viewport()->installEventFilter(&counter);

    grid.rebind();
    QTRY_VERIFY(paints > 0);
    // Whatever else the loop had to do comes and goes without a repaint.
    QTest::qWait(50);
    // A paint before the scroll bar came and another after it would make 2.
    QCOMPARE(paints, 1);
    QVERIFY(grid.verticalScrollBar()->isVisible());
}

QTEST_MAIN(TestUnboundGrid)
#include "tst_widgets_unboundgrid.moc"
