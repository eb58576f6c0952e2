// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/diagnosis/tablestandin.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

// An empty table painted until it is needed, then made in its place.
class tst_TableStandIn : public QObject
{
    Q_OBJECT

private slots:
    void paintsAsTheTableShowsEmpty_data();
    void paintsAsTheTableShowsEmpty();
    void tabReachesTheTableInItsPlace();
    void clickMakesTheTableWithTheFocus();
    void wheelScrollsTheTableMade();
};

namespace {

// The parent owns the table. Only the description column gets items; the other cells stay without
// one.
QTableWidget *makeTable(QWidget *parent, int rows)
{
    auto *table = new QTableWidget(parent);
    table->setColumnCount(3);
    table->setHorizontalHeaderLabels({ u"#"_s, u"ID"_s, u"Brief Description"_s });
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(0, 30);
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        table->setItem(row, 2, new QTableWidgetItem(u"Diagnosis "_s + QString::number(row)));
    return table;
}

// A form: a button, the stand-in, a button, laid out in a column.
struct Form
{
    explicit Form(int rows = 0)
    {
        auto *layout = new QVBoxLayout(&window);
        before = new QPushButton(u"Before"_s, &window);
        standIn = new TableStandIn(&window);
        standIn->setObjectName(u"cTable"_s);
        standIn->setAccessibleName(u"Diagnoses"_s);
        // The row count is captured by value because the maker runs later, after this constructor
        // has returned.
        standIn->setMaker(u"test"_s, [rows](QWidget *parent) { return makeTable(parent, rows); });
        // The maker's name is the same in all forms, so only this string differs with the row
        // count: "0" for an empty table, "40" for forty rows.
        standIn->setLook(QString::number(rows));
        after = new QPushButton(u"After"_s, &window);
        layout->addWidget(before);
        layout->addWidget(standIn, 1);
        layout->addWidget(after);
        window.resize(320, 240);
    }

    QTableWidget *table() const { return window.findChild<QTableWidget *>(u"cTable"_s); }

    QWidget window;
    QPushButton *before;
    QPointer<TableStandIn> standIn;
    QPushButton *after;
};

} // namespace

void tst_TableStandIn::paintsAsTheTableShowsEmpty_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("active");
    QTest::newRow("empty, enabled, active window") << 0 << true << true;
    QTest::newRow("empty, disabled, active window") << 0 << false << true;
    QTest::newRow("empty, enabled, inactive window") << 0 << true << false;
    QTest::newRow("three rows") << 3 << true << true;
    // Forty rows cannot fit into a window 240 pixels high, so the picture has to include the
    // scroll bar.
    QTest::newRow("rows past its height, with a scroll bar") << 40 << true << true;
}

void tst_TableStandIn::paintsAsTheTableShowsEmpty()
{
    QFETCH(int, rows);
    QFETCH(bool, enabled);
    QFETCH(bool, active);
    Form form(rows);
    // A window to take the activation when this one is not to have it.
    QWidget other;
    form.standIn->setEnabled(enabled);
    form.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));
    if (active) {
        form.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
    } else {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    QCOMPARE(form.window.isActiveWindow(), active);
    const QRect place = form.standIn->geometry();
    // What the window shows there, before and after.
    const QImage standing = form.window.grab(place).toImage();

    // Asking for the table makes it at once, with no click or key.
    QTableWidget *table = form.standIn->table();
    QVERIFY(table);
    // Lets posted layout and paint work run before the geometry and the picture are compared.
    QCoreApplication::processEvents();
    QCOMPARE(table->geometry(), place);
    QCOMPARE(table->isEnabled(), enabled);
    QCOMPARE(form.window.grab(place).toImage(), standing);
}

void tst_TableStandIn::tabReachesTheTableInItsPlace()
{
    Form form;
    form.window.show();
    form.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.before->setFocus();
    // Showing the window and focusing a neighbour must not make the table yet.
    QVERIFY(!form.table());

    QTest::keyClick(form.before, Qt::Key_Tab);
    QTableWidget *table = form.table();
    QVERIFY(table);
    QVERIFY(form.standIn->isHidden());
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(table->accessibleName(), u"Diagnoses"_s);
    QCOMPARE(form.window.layout()->indexOf(table), 1);
    QVERIFY(table->isVisible());

    // The table keeps the stand-in's place in the focus chain, both ways.
    QTest::keyClick(table, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.after);
    QTest::keyClick(form.after, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), table);
    QTest::keyClick(table, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form.before);
}

void tst_TableStandIn::clickMakesTheTableWithTheFocus()
{
    Form form;
    form.window.show();
    form.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // The focus starts elsewhere, so finding it on the table shows that the click moved it.
    form.before->setFocus();
    QTest::mouseClick(form.standIn, Qt::LeftButton);
    QTableWidget *table = form.table();
    QVERIFY(table);
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(table->rowCount(), 0);
}

void tst_TableStandIn::wheelScrollsTheTableMade()
{
    // Forty rows, since an empty table would have nothing to scroll.
    Form form(40);
    form.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));
    const QPoint middle = form.standIn->rect().center();
    // An angle of -120 is one notch of a common mouse wheel, turned towards the user, which
    // scrolls down. The pixel distance is left empty.
    QWheelEvent wheel(middle, form.standIn->mapToGlobal(middle), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form.standIn, &wheel);
    QTableWidget *table = form.table();
    QVERIFY(table);
    // The bar of a new table starts at 0, so a higher value shows that the event which made the
    // table was also passed on to it.
    QVERIFY(table->verticalScrollBar()->value() > 0);
}

QTEST_MAIN(tst_TableStandIn)
#include "tst_tablestandin.moc"
