// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/windowbuttonstyle.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <malloc.h>

using namespace Qt::StringLiterals;

// The window buttons are drawn from icons made once: painting them again
// and again leaves nothing behind.
class tst_WindowButtonStyle : public QObject
{
    Q_OBJECT

private slots:
    void installedOnceOverTheApplicationsStyle();
    void repaintingAMaximisedWindowsButtonsLeavesNothing();
    void monthCalendarsShareTheirArrows();
    void windowsWithoutAnIconShareTheMenuButtonsPicture();
};

namespace {

qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

} // namespace

void tst_WindowButtonStyle::installedOnceOverTheApplicationsStyle()
{
    const QString base = QApplication::style()->name();
    WindowButtonStyle::install();
    QStyle *installed = QApplication::style();
    WindowButtonStyle::install();
    QCOMPARE(QApplication::style(), installed);
    auto *proxy = qobject_cast<QProxyStyle *>(installed);
    QVERIFY(proxy);
    QCOMPARE(proxy->baseStyle()->name(), base);
    // The same picture at every paint.
    QCOMPARE(installed->standardIcon(QStyle::SP_TitleBarCloseButton).cacheKey(),
        installed->standardIcon(QStyle::SP_TitleBarCloseButton).cacheKey());
    QVERIFY(!installed->standardIcon(QStyle::SP_TitleBarCloseButton).isNull());
}

// A maximised window's buttons sit in the main window's menu bar.
void tst_WindowButtonStyle::repaintingAMaximisedWindowsButtonsLeavesNothing()
{
    WindowButtonStyle::install();
    QMainWindow main;
    main.menuBar()->addMenu(u"&File"_s);
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(800, 600);
    QMdiSubWindow *sub = area->addSubWindow(new QLabel(u"chart"_s));
    sub->showMaximized();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const auto paint = [bar = main.menuBar()](int times) {
        for (int i = 0; i < times; ++i)
            bar->repaint();
    };
    paint(10);
    const qint64 before = heapInUse();
    paint(200);
    const qint64 left = heapInUse() - before;
    QVERIFY2(left < 16 * 1024, qPrintable(u"200 paints left %1 bytes"_s.arg(left)));
}

// Each month calendar asks for the arrows of its month buttons when it is
// made: every calendar gets the same pictures, decoded once.
void tst_WindowButtonStyle::monthCalendarsShareTheirArrows()
{
    WindowButtonStyle::install();
    const auto arrow = [](const QCalendarWidget &calendar, const char *name) {
        const auto *button = calendar.findChild<QToolButton *>(QLatin1String(name));
        return button ? button->icon() : QIcon();
    };
    QCalendarWidget first;
    QCalendarWidget second;
    for (const char *name : { "qt_calendar_prevmonth", "qt_calendar_nextmonth" }) {
        QVERIFY2(!arrow(first, name).isNull(), name);
        QCOMPARE(arrow(second, name).cacheKey(), arrow(first, name).cacheKey());
    }
    QVERIFY(arrow(first, "qt_calendar_prevmonth").cacheKey()
        != arrow(first, "qt_calendar_nextmonth").cacheKey());
}

// A window without an icon of its own shows the style's picture on its
// menu button; each window made asks for it, and each gets the one
// decoded when the first window asked.
void tst_WindowButtonStyle::windowsWithoutAnIconShareTheMenuButtonsPicture()
{
    WindowButtonStyle::install();
    QMdiArea area;
    QMdiSubWindow *first = area.addSubWindow(new QLabel(u"first"_s));
    QMdiSubWindow *second = area.addSubWindow(new QLabel(u"second"_s));
    QStyle *style = QApplication::style();
    const QIcon firstPicture = style->standardIcon(QStyle::SP_TitleBarMenuButton, nullptr, first);
    QVERIFY(!firstPicture.isNull());
    QCOMPARE(style->standardIcon(QStyle::SP_TitleBarMenuButton, nullptr, second).cacheKey(),
        firstPicture.cacheKey());
    QCOMPARE(
        style->standardIcon(QStyle::SP_TitleBarMenuButton).cacheKey(), firstPicture.cacheKey());
}

QTEST_MAIN(tst_WindowButtonStyle)
#include "tst_widgets_windowbuttonstyle.moc"
