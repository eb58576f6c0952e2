// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/tabpagefirstshow.h"

#include <QImage>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

// A window opening on a tab's page lays the page out once, at its place,
// and looks as it would have without.
class tst_TabPageFirstShow : public QObject
{
    Q_OBJECT

private slots:
    void pageIsLaidOutOnceAtItsPlace();
    void pageSwitchedToBeforeTheWindowShows();
};

namespace {

// The sizes a widget was given.
class SizeProbe : public QObject
{
public:
    // The filter appends one entry per resize, so the length of this list tells how often the
    // watched widget was given a size.
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            sizes.append(static_cast<QResizeEvent *>(event)->size());
        return QObject::eventFilter(watched, event);
    }
};

struct Window
{
    // Owns the whole tree. It has to stay the first member, since the tab widget's initialiser
    // takes it as parent; the two pages start without a parent and are owned only once addTab()
    // has taken them.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QTabWidget *tabs = new QTabWidget(window.get());
    QWidget *first = new QWidget();
    QWidget *second = new QWidget();
    QLineEdit *box = new QLineEdit(first);

    Window()
    {
        auto *layout = new QVBoxLayout(window.get());
        layout->addWidget(tabs);
        auto *page = new QVBoxLayout(first);
        page->addWidget(box);
        page->addStretch();
        tabs->addTab(first, u"First"_s);
        tabs->addTab(second, u"Second"_s);
        window->resize(640, 400);
    }

    // Events are processed between show() and grab(), so work posted by showing the window is done
    // before the picture is taken.
    QImage shown()
    {
        window->show();
        QCoreApplication::processEvents();
        return window->grab().toImage();
    }
};

} // namespace

void tst_TabPageFirstShow::pageIsLaidOutOnceAtItsPlace()
{
    // The same window without the helper gives the picture to compare with.
    Window plain;
    const QImage expected = plain.shown();

    Window held;
    TabPageFirstShow::install(held.tabs);
    SizeProbe probe;
    // The filter goes on before the window is shown, so the first resize is counted as well.
    held.box->installEventFilter(&probe);
    QCOMPARE(held.shown(), expected);
    QVERIFY(held.first->isVisible());
    QCOMPARE(held.first->geometry(), held.first->parentWidget()->rect());
    // One entry, equal to the final size: a page laid out first at another size and then at its
    // place would have left two.
    QCOMPARE(probe.sizes, QList<QSize> { held.box->size() });
    // The helper is gone: the page goes on as any page.
    held.tabs->setCurrentIndex(1);
    QVERIFY(!held.first->isVisible());
    held.tabs->setCurrentIndex(0);
    QVERIFY(held.first->isVisible());
}

void tst_TabPageFirstShow::pageSwitchedToBeforeTheWindowShows()
{
    Window held;
    TabPageFirstShow::install(held.tabs);
    // The page that was current at install() is no longer the one the window opens on, so the
    // helper must neither show it nor hold back the second page.
    held.tabs->setCurrentIndex(1);
    held.shown();
    QVERIFY(held.second->isVisible());
    QVERIFY(!held.first->isVisible());
    held.tabs->setCurrentIndex(0);
    QVERIFY(held.first->isVisible());
    // The first page was hidden while the window opened, and still has to fill its parent when it
    // is switched to later.
    QCOMPARE(held.first->geometry(), held.first->parentWidget()->rect());
}

QTEST_MAIN(tst_TabPageFirstShow)
#include "tst_widgets_tabpagefirstshow.moc"
