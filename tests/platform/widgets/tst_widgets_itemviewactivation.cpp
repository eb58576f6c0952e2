// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/itemviewactivation.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// A window's lists and grids when a dialog opens and closes over it: the
// window is deactivated and activated again, and a view that looks the same
// either way is not painted for it.
class tst_ItemViewActivation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void viewsPaintedOnActivation_data();
    void viewsPaintedOnActivation();
    void anOpenEditorStillHearsOfIt();
};

namespace {

// Counts what a widget receives of one kind of event.
class EventCounter : public QObject
{
public:
    // The watched widget is only observed, not owned. Qt drops the filter when this counter is
    // destroyed, so a counter on the stack may go before the widget does.
    EventCounter(QWidget *watched, QEvent::Type type)
        : m_type(type)
    {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++count;
        // Returning false passes the event on, so counting changes nothing about how the widget
        // handles it.
        return false;
    }

private:
    QEvent::Type m_type;
};

struct Window
{
    QWidget widget;
    // Held by value and without a parent; the view only refers to it, while the model owns the
    // items set in it.
    QStandardItemModel model { 20, 4 };
    QTableView *view = nullptr;

    Window()
    {
        auto *layout = new QVBoxLayout(&widget);
        view = new QTableView(&widget);
        layout->addWidget(view);
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                model.setItem(row, column, new QStandardItem(u"%1:%2"_s.arg(row).arg(column)));
        view->setModel(&model);
        // The highlight colour shows only where something is selected, so without this row the two
        // palettes of the data rows would look alike on screen.
        view->selectRow(2);
        widget.resize(500, 400);
    }

    bool shown()
    {
        widget.show();
        return QTest::qWaitForWindowExposed(&widget);
    }

    // A dialog over the window, then gone.
    void dialogComesAndGoes()
    {
        // Sent to the top-level widget alone; QWidget hands window activation events on to its
        // visible children, which is how the view and an open editor get them.
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&widget, &deactivate);
        // Repaints are posted, so they are delivered here, before the activation, instead of being
        // merged with those it asks for.
        QCoreApplication::processEvents();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&widget, &activate);
        QCoreApplication::processEvents();
    }
};

} // namespace

void tst_ItemViewActivation::initTestCase()
{
    ItemViewActivation::install();
    ItemViewActivation::install(); // twice is once
}

void tst_ItemViewActivation::viewsPaintedOnActivation_data()
{
    QTest::addColumn<bool>("inactiveColoursDiffer");
    QTest::addColumn<bool>("painted");
    QTest::newRow("same colours") << false << false;
    QTest::newRow("inactive selection of its own") << true << true;
}

void tst_ItemViewActivation::viewsPaintedOnActivation()
{
    QFETCH(bool, inactiveColoursDiffer);
    QFETCH(bool, painted);
    Window window;
    if (inactiveColoursDiffer) {
        // Changed before the window is shown, so the repaint a new palette causes is not among
        // those counted.
        QPalette palette = window.view->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::lightGray);
        window.view->setPalette(palette);
    }
    QVERIFY(window.shown());
    // Paints left over from showing the window are delivered before the counters exist; otherwise
    // "same colours" could count one and fail.
    QCoreApplication::processEvents();
    // An item view paints its cells on its viewport, so the filter goes there and not on the view.
    EventCounter cells(window.view->viewport(), QEvent::Paint);
    EventCounter header(window.view->horizontalHeader()->viewport(), QEvent::Paint);

    window.dialogComesAndGoes();

    // Whether it was painted is compared, not how often: two paints with painted true pass as one
    // does.
    QCOMPARE(cells.count > 0, painted);
    QCOMPARE(header.count > 0, painted);
}

void tst_ItemViewActivation::anOpenEditorStillHearsOfIt()
{
    Window window;
    QVERIFY(window.shown());
    const QModelIndex cell = window.model.index(1, 1);
    window.view->openPersistentEditor(cell);
    // The cell holds the string "1:1", for which the default delegate makes a line edit.
    auto *editor = qobject_cast<QLineEdit *>(window.view->indexWidget(cell));
    QVERIFY(editor);
    QCoreApplication::processEvents();
    EventCounter activations(editor, QEvent::WindowActivate);
    EventCounter deactivations(editor, QEvent::WindowDeactivate);

    window.dialogComesAndGoes();

    // Exactly one of each: zero would mean the editor was left out, two that it was told twice.
    QCOMPARE(deactivations.count, 1);
    QCOMPARE(activations.count, 1);
}

QTEST_MAIN(tst_ItemViewActivation)
#include "tst_widgets_itemviewactivation.moc"
