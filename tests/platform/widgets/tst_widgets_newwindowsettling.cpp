// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/newwindowsettling.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// A window put maximised into the main window is painted once, laid out at
// its final size, however deep its widgets are nested.
class tst_NewWindowSettling : public QObject
{
    Q_OBJECT

private slots:
    void aNewWindowIsPaintedOnce();
    void aNewWindowsListIsPaintedOnce();
    void aPageSwitchedToIsPaintedOnce_data();
    void aPageSwitchedToIsPaintedOnce();
    void theTitleComesBackOnceShown_data();
    void theTitleComesBackOnceShown();
};

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A window as the program makes them: its controls in a scrolling area, a
// tab widget holding group boxes of labels and push buttons.
QWidget *makeWindow(QTabWidget *&tabs)
{
    auto *window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    auto *scroller = new QScrollArea(window);
    scroller->setWidgetResizable(true);
    auto *content = new QWidget(scroller);
    scroller->setWidget(content);
    layout->addWidget(scroller);
    auto *contentLayout = new QVBoxLayout(content);
    tabs = new QTabWidget(content);
    contentLayout->addWidget(tabs);
    for (int page = 0; page < 2; ++page) {
        auto *pageWidget = new QWidget;
        auto *pageLayout = new QVBoxLayout(pageWidget);
        for (int group = 0; group < 3; ++group) {
            auto *box = new QGroupBox(u"Group %1"_s.arg(group), pageWidget);
            auto *boxLayout = new QVBoxLayout(box);
            boxLayout->addWidget(new QLabel(u"A label"_s, box));
            boxLayout->addWidget(new QPushButton(u"A button"_s, box));
            pageLayout->addWidget(box);
        }
        tabs->addTab(pageWidget, u"Page %1"_s.arg(page));
    }
    return window;
}

// The main window the program puts its windows in, shown.
struct MainWindow
{
    QMainWindow window;
    QMdiArea *area = new QMdiArea(&window);

    MainWindow()
    {
        window.setCentralWidget(area);
        window.resize(1000, 700);
    }

    bool shown()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // Puts a new window in, maximised and settled, as the shell does.
    QMdiSubWindow *showSettled(QWidget *newWindow)
    {
        QMdiSubWindow *sub = area->addSubWindow(newWindow);
        sub->showMaximized();
        settleNewWindow(newWindow);
        return sub;
    }
};

// The paints counted once the window was painted and whatever else the
// loop had to do came and went.
int paintsOnceSettled(const PaintCounter &counter)
{
    if (!QTest::qWaitFor([&counter] { return counter.paints > 0; }))
        return 0;
    QTest::qWait(50);
    return counter.paints;
}

} // namespace

void tst_NewWindowSettling::aNewWindowIsPaintedOnce()
{
    MainWindow main;
    QVERIFY(main.shown());
    QMdiArea *area = main.area;

    QTabWidget *tabs = nullptr;
    QWidget *window = makeWindow(tabs);
    const PaintCounter counter(tabs);
    QMdiSubWindow *sub = main.showSettled(window);
    QCOMPARE(paintsOnceSettled(counter), 1);
    QCOMPARE(sub->size(), area->viewport()->size());
    QVERIFY(tabs->currentWidget()->height() > 0);
}

void tst_NewWindowSettling::aNewWindowsListIsPaintedOnce()
{
    MainWindow main;
    QVERIFY(main.shown());

    // A list filled before it is shown, its last column taking the room the
    // maximised window gives it.
    auto *window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    auto *list = new QTableView(window);
    layout->addWidget(list);
    auto *rows = new QStandardItemModel(60, 3, list);
    for (int row = 0; row < rows->rowCount(); ++row)
        rows->setItem(row, 2, new QStandardItem(u"Message %1"_s.arg(row)));
    list->setModel(rows);
    list->horizontalHeader()->setStretchLastSection(true);
    const PaintCounter counter(list->viewport());
    main.showSettled(window);
    QCOMPARE(paintsOnceSettled(counter), 1);
}

void tst_NewWindowSettling::aPageSwitchedToIsPaintedOnce_data()
{
    QTest::addColumn<bool>("byClick"); // else by the program

    QTest::newRow("its tab clicked") << true;
    QTest::newRow("chosen by the program") << false;
}

void tst_NewWindowSettling::aPageSwitchedToIsPaintedOnce()
{
    QFETCH(bool, byClick);

    MainWindow main;
    QVERIFY(main.shown());

    // A window whose second page holds a list it fills, with its column
    // captions, the first time the page is shown (as the SOAP window's
    // previous notes).
    QTabWidget *tabs = nullptr;
    QWidget *window = makeWindow(tabs);
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    auto *splitter = new QSplitter(page);
    splitter->addWidget(new QLabel(u"The note shown"_s, splitter));
    auto *list = new QTreeView(splitter);
    list->setHeaderHidden(true);
    splitter->addWidget(list);
    pageLayout->addWidget(splitter);
    const int listPage = tabs->addTab(page, u"Previous"_s);
    connect(tabs, &QTabWidget::currentChanged, window, [&](int shown) {
        if (shown != listPage || list->model())
            return;
        auto *rows = new QStandardItemModel(0, 3, list);
        rows->setHorizontalHeaderLabels({ u"Note Date"_s, u"Category"_s, u"Created By"_s });
        for (int row = 0; row < 12; ++row)
            rows->appendRow({ new QStandardItem(u"1/%1/2026"_s.arg(row + 1)),
                new QStandardItem(u"Daily"_s), new QStandardItem(u"DOC"_s) });
        list->setModel(rows);
        list->setHeaderHidden(false);
    });
    main.showSettled(window);
    QVERIFY(QTest::qWaitFor([tabs] { return tabs->currentWidget()->isVisible(); }));
    QTest::qWait(50);

    const PaintCounter counter(tabs);
    if (byClick) {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(listPage).center());
    } else {
        tabs->setCurrentIndex(listPage);
    }
    QCOMPARE(tabs->currentIndex(), listPage);
    QCOMPARE(paintsOnceSettled(counter), 1);
    QVERIFY(list->header()->isVisible());
    QCOMPARE(list->viewport()->geometry().top(), list->header()->height() + list->frameWidth());
}

void tst_NewWindowSettling::theTitleComesBackOnceShown_data()
{
    QTest::addColumn<QString>("givenWhenActivated"); // empty: none
    QTest::addColumn<QString>("shown");

    QTest::newRow("the title held back") << QString() << u"Range of Motion"_s;
    QTest::newRow("a title given as it was activated")
        << u"Range of Motion, 1 March"_s << u"Range of Motion, 1 March"_s;
}

void tst_NewWindowSettling::theTitleComesBackOnceShown()
{
    QFETCH(QString, givenWhenActivated);
    QFETCH(QString, shown);

    MainWindow main;
    QVERIFY(main.shown());
    QMdiArea *area = main.area;

    auto *window = new QWidget;
    window->setWindowTitle(u"Range of Motion"_s);
    QStringList titlesWhileShown;
    connect(area, &QMdiArea::subWindowActivated, window, [&](QMdiSubWindow *sub) {
        titlesWhileShown.append(sub ? sub->windowTitle() : QString());
        if (!givenWhenActivated.isEmpty())
            window->setWindowTitle(givenWhenActivated);
    });
    QMdiSubWindow *sub = nullptr;
    {
        const HeldWindowTitle title(window);
        sub = area->addSubWindow(window);
        sub->showMaximized();
    }
    QCOMPARE(titlesWhileShown, QStringList { QString() });
    QCOMPARE(window->windowTitle(), shown);
    QCOMPARE(sub->windowTitle(), shown);

    // A window gone while shown: nothing is given back.
    auto *gone = new QWidget;
    gone->setWindowTitle(u"Gone"_s);
    {
        const HeldWindowTitle title(gone);
        delete gone;
    }
}

QTEST_MAIN(tst_NewWindowSettling)
#include "tst_widgets_newwindowsettling.moc"
