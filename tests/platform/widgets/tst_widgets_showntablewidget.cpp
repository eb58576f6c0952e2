// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/showntablewidget.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

// A table that places its headers and scroll bars only once shown must,
// once shown, look and scroll exactly as Qt's own table filled the same way.
class tst_ShownTableWidget : public QObject
{
    Q_OBJECT

private slots:
    void placedAsQtsOwnTable_data();
    void placedAsQtsOwnTable();
};

namespace {

// What a step does to a table: columns, captions, widths and rows set one
// by one, as the windows fill theirs.
using Step = std::function<void(QTableWidget &)>;

// Has to run before rows, which puts its items into column 3. The widths add up to 570.
void columns(QTableWidget &table)
{
    table.setColumnCount(5);
    // Labels are set only for columns that exist, so the count comes first.
    table.setHorizontalHeaderLabels(
        { u"#"_s, u"ID"_s, u"I.C.D."_s, u"Brief Description"_s, u"Full Description"_s });
    const int widths[] = { 30, 90, 90, 160, 200 };
    for (int column = 0; column < 5; ++column)
        table.setColumnWidth(column, widths[column]);
}

// Returns a step that adds rows after those already there. The row count is read when the step
// runs: rows(30) after rows(3) fills rows 3 to 32 and captions them 4 to 33.
Step rows(int count)
{
    return [count](QTableWidget &table) {
        const int first = table.rowCount();
        table.setRowCount(first + count);
        for (int row = first; row < first + count; ++row) {
            // Items are made within the step, because an item can belong to one table only and the
            // step runs on two.
            table.setVerticalHeaderItem(row, new QTableWidgetItem(QString::number(row + 1)));
            table.setItem(row, 3, new QTableWidgetItem(u"Cervicalgia %1"_s.arg(row)));
        }
    };
}

Step widen(int column, int width)
{
    return [column, width](QTableWidget &table) { table.setColumnWidth(column, width); };
}

// The two tables side by side in one window, each given the same steps.
struct Pair
{
    QWidget window;
    // Plain pointers, because the layout makes both tables children of the window, which deletes
    // them.
    QTableWidget *ours = new ShownTableWidget;
    QTableWidget *qts = new QTableWidget;

    Pair()
    {
        auto *layout = new QHBoxLayout(&window);
        // Neither takes the focus, which would mark its current cell.
        for (QTableWidget *table : { ours, qts }) {
            table->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(table);
        }
        // Each table gets less than 500 of the width, under the 570 of the columns, so the
        // horizontal scroll bar matters too.
        window.resize(1000, 300);
    }
    void apply(const Step &step)
    {
        step(*ours);
        step(*qts);
    }
    // Hides the tables and not the window, as happens to a table on a tab that is left.
    void setVisible(bool visible)
    {
        ours->setVisible(visible);
        qts->setVisible(visible);
    }
};

} // namespace

void tst_ShownTableWidget::placedAsQtsOwnTable_data()
{
    QTest::addColumn<QList<Step>>("beforeShow");
    QTest::addColumn<QList<Step>>("whileHidden");
    QTest::addColumn<QList<Step>>("whileShown");

    // Widening the last column to 320 between two fills brings the columns to 690, all before
    // anything has been placed.
    QTest::newRow("filled before the window shows") << QList<Step> { columns, rows(3),
        widen(4, 320), rows(30) } << QList<Step> {} << QList<Step> {};
    QTest::newRow("filled once shown")
        << QList<Step> {} << QList<Step> {} << QList<Step> { columns, rows(40), widen(1, 10) };
    QTest::newRow("rows added while hidden again (another tab)") << QList<Step> { columns,
        rows(2) } << QList<Step> { rows(50), widen(3, 400) } << QList<Step> {};
    // The row added at the end becomes row 0 again, as the count was set to 0; the columns stay.
    QTest::newRow("emptied while hidden")
        << QList<Step> { columns, rows(60) }
        << QList<Step> { [](QTableWidget &table) { table.setRowCount(0); } }
        << QList<Step> { rows(1) };
}

void tst_ShownTableWidget::placedAsQtsOwnTable()
{
    QFETCH(QList<Step>, beforeShow);
    QFETCH(QList<Step>, whileHidden);
    QFETCH(QList<Step>, whileShown);

    Pair pair;
    for (const Step &step : beforeShow)
        pair.apply(step);
    pair.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pair.window));
    // Rows without hidden steps skip the hiding altogether, so they test the first showing alone.
    if (!whileHidden.isEmpty()) {
        pair.setVisible(false);
        for (const Step &step : whileHidden)
            pair.apply(step);
        pair.setVisible(true);
    }
    for (const Step &step : whileShown)
        pair.apply(step);
    // Delivers the layout work still waiting in the queue, and the wait gives the event loop a
    // turn, so that both tables are compared at rest.
    QCoreApplication::sendPostedEvents();
    QTest::qWait(0);

    QTableWidget &ours = *pair.ours;
    QTableWidget &qts = *pair.qts;
    // Checked first, since the geometries below are only comparable between tables of one size.
    QCOMPARE(ours.size(), qts.size());
    QCOMPARE(ours.horizontalHeader()->geometry(), qts.horizontalHeader()->geometry());
    QCOMPARE(ours.verticalHeader()->geometry(), qts.verticalHeader()->geometry());
    QCOMPARE(ours.viewport()->geometry(), qts.viewport()->geometry());
    for (Qt::Orientation orientation : { Qt::Horizontal, Qt::Vertical }) {
        const QScrollBar *a
            = orientation == Qt::Horizontal ? ours.horizontalScrollBar() : ours.verticalScrollBar();
        const QScrollBar *b
            = orientation == Qt::Horizontal ? qts.horizontalScrollBar() : qts.verticalScrollBar();
        // Asked relative to each table, so the answer does not depend on whether the window itself
        // is visible.
        QCOMPARE(a->isVisibleTo(&ours), b->isVisibleTo(&qts));
        QCOMPARE(a->maximum(), b->maximum());
        QCOMPARE(a->pageStep(), b->pageStep());
    }
    // Last, so that a wrong placement is reported by the part that is off before the pictures are
    // compared as a whole.
    QCOMPARE(ours.grab().toImage(), qts.grab().toImage());
}

QTEST_MAIN(tst_ShownTableWidget)
#include "tst_widgets_showntablewidget.moc"
