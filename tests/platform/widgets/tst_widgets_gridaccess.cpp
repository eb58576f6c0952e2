// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/unboundgrid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The keyboard and assistive access every grid of the program shares: Tab
// leaves the grid, the arrows move inside it, and a grid is named by its label.
class tst_GridAccess : public QObject
{
    Q_OBJECT

private slots:
    void tabLeavesArrowsMove_data();
    void tabLeavesArrowsMove();
    void namedByItsLabel();
};

namespace {

// A form with a field, a labelled grid and another field, in that tab order.
template<typename Grid> struct Form
{
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    QLabel *label = new QLabel(u"&Selected Findings:"_s, &window);
    Grid *grid = new Grid(&window);
    QLineEdit *after = new QLineEdit(&window);

    Form()
    {
        grid->setObjectName(u"cSelected"_s);
        label->setBuddy(grid);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(label);
        layout->addWidget(grid);
        layout->addWidget(after);
    }
};

void fill(FlexGrid *grid)
{
    grid->setRows(4);
    grid->setCols(3);
}

} // namespace

void tst_GridAccess::tabLeavesArrowsMove_data()
{
    QTest::addColumn<bool>("unbound");
    QTest::newRow("flex grid") << false;
    QTest::newRow("unbound grid") << true;
}

void tst_GridAccess::tabLeavesArrowsMove()
{
    QFETCH(bool, unbound);
    QWidget *grid = nullptr;
    QWidget *before = nullptr;
    QWidget *after = nullptr;
    Form<FlexGrid> flex;
    Form<UnboundGrid> bound;
    QWidget *window = nullptr;
    if (unbound) {
        grid = bound.grid;
        before = bound.before;
        after = bound.after;
        window = &bound.window;
    } else {
        fill(flex.grid);
        flex.grid->setCurrentCell(1, 0);
        grid = flex.grid;
        before = flex.before;
        after = flex.after;
        window = &flex.window;
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    grid->setFocus();
    QCOMPARE(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), before);

    if (!unbound) {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(flex.grid->currentColumn(), 1);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(flex.grid->currentRow(), 2);
        QCOMPARE(QApplication::focusWidget(), grid);
    }
}

void tst_GridAccess::namedByItsLabel()
{
    Form<FlexGrid> labelled;
    labelled.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&labelled.window));
    QCOMPARE(labelled.grid->accessibleName(), u"Selected Findings"_s);

    // A name given by the form stays; a grid without a label is named by its object name.
    Form<FlexGrid> named;
    named.grid->setAccessibleName(u"Complaints"_s);
    named.label->setBuddy(nullptr);
    auto *unlabelled = new FlexGrid(&named.window);
    unlabelled->setObjectName(u"cExistingComplaints"_s);
    named.window.layout()->addWidget(unlabelled);
    named.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&named.window));
    QCOMPARE(named.grid->accessibleName(), u"Complaints"_s);
    QCOMPARE(unlabelled->accessibleName(), u"cExistingComplaints"_s);
}

QTEST_MAIN(tst_GridAccess)
#include "tst_widgets_gridaccess.moc"
