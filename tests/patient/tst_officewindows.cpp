// SPDX-License-Identifier: GPL-2.0-or-later
// The office windows: one window per kind, made on first use and brought
// forward after; a window that stays has no close box; activation reaches
// the kind of the window activated and no other; a window of its own lives
// beside the area, owned by the main window.
#include "patient/officewindows.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

// The tests fill a registry of window kinds, ask it to show them by key, and check the outcome
// both through the registry's lookups and through the QMdiArea's own list of subwindows. Each test
// makes its own registry and area, so nothing carries over between tests. A counter raised by the
// window factory tells a window that was brought forward from one that was made again.
class tst_OfficeWindows : public QObject
{
    Q_OBJECT

private slots:
    void oneWindowPerKind();
    void windowThatStaysHasNoCloseBox();
    void closedWindowIsMadeAgain();
    void activationReachesItsKind();
    void unknownKeyShowsNothing();
    void windowOfItsOwnLivesBesideTheArea();

private:
    OfficeWindowKind kind(const QString &key, int *made = nullptr);
};

OfficeWindowKind tst_OfficeWindows::kind(const QString &key, int *made)
{
    OfficeWindowKind result;
    result.key = key;
    // The lambda outlives this call, so it holds the key by value. It holds only the address of
    // the counter, which must still exist whenever a window is made.
    result.factory = [key, made]() {
        if (made)
            ++*made;
        auto window = std::make_unique<QWidget>();
        window->setObjectName(key);
        return window;
    };
    return result;
}

void tst_OfficeWindows::oneWindowPerKind()
{
    QMdiArea area;
    OfficeWindows windows;
    int made = 0;
    windows.registerKind(kind(u"Book"_s, &made));

    // Looking a window up does not make it: the count of 1 further down covers this call too.
    QCOMPARE(windows.window(u"Book"_s), nullptr);
    QWidget *first = windows.show(u"Book"_s, area);
    QVERIFY(first);
    QWidget *again = windows.show(u"Book"_s, area);
    QCOMPARE(again, first);
    QCOMPARE(made, 1);
    QCOMPARE(area.subWindowList().size(), 1);
    QCOMPARE(area.activeSubWindow()->widget(), first);
    QCOMPARE(windows.kindOf(first)->key, u"Book"_s);
}

void tst_OfficeWindows::windowThatStaysHasNoCloseBox()
{
    QMdiArea area;
    OfficeWindows windows;
    OfficeWindowKind desk = kind(u"Desk"_s);
    desk.staysOpen = true;
    windows.registerKind(desk);
    windows.registerKind(kind(u"Book"_s));

    // show() returns the inner widget. The title bar flags belong to the QMdiSubWindow around it,
    // which is its parent; the cast gives null for any other parent.
    auto *deskSub = qobject_cast<QMdiSubWindow *>(windows.show(u"Desk"_s, area)->parentWidget());
    auto *bookSub = qobject_cast<QMdiSubWindow *>(windows.show(u"Book"_s, area)->parentWidget());
    QVERIFY(deskSub && bookSub);
    QVERIFY(!(deskSub->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(bookSub->windowFlags() & Qt::WindowCloseButtonHint);
}

void tst_OfficeWindows::closedWindowIsMadeAgain()
{
    QMdiArea area;
    OfficeWindows windows;
    int made = 0;
    windows.registerKind(kind(u"Book"_s, &made));
    QPointer<QWidget> first = windows.show(u"Book"_s, area);
    first->parentWidget()->close();
    // Qt deletes a closed subwindow later, from the event loop, so the check has to wait until the
    // QPointer turns null.
    QTRY_VERIFY(!first);
    QCOMPARE(windows.window(u"Book"_s), nullptr);

    QVERIFY(windows.show(u"Book"_s, area));
    QCOMPARE(made, 2);
}

void tst_OfficeWindows::activationReachesItsKind()
{
    QMdiArea area;
    OfficeWindows windows;
    QStringList activated;
    // Both kinds write to the same list, so a call that reached both would leave two entries
    // instead of one.
    for (const QString &key : { u"Desk"_s, u"Book"_s }) {
        OfficeWindowKind of = kind(key);
        of.activated = [&activated](QWidget *window) { activated.append(window->objectName()); };
        windows.registerKind(of);
    }
    QWidget *book = windows.show(u"Book"_s, area);
    QWidget other;

    windows.activated(book);
    windows.activated(&other);
    windows.activated(nullptr);
    QCOMPARE(activated, QStringList { u"Book"_s });
    QCOMPARE(windows.kindOf(&other), nullptr);
}

void tst_OfficeWindows::unknownKeyShowsNothing()
{
    QMdiArea area;
    OfficeWindows windows;
    OfficeWindowKind failing;
    failing.key = u"Failing"_s;
    // The key is known here but the factory yields no window. That must end like an unknown key,
    // with null and no empty subwindow in the area.
    failing.factory = [] { return std::unique_ptr<QWidget>(); };
    windows.registerKind(failing);

    QCOMPARE(windows.show(u"Nothing"_s, area), nullptr);
    QCOMPARE(windows.show(u"Failing"_s, area), nullptr);
    QVERIFY(area.subWindowList().isEmpty());
}

void tst_OfficeWindows::windowOfItsOwnLivesBesideTheArea()
{
    // Held by pointer so that the test can destroy the main window halfway through. The area is a
    // plain new because setCentralWidget() takes ownership of it.
    auto main = std::make_unique<QMainWindow>();
    auto *area = new QMdiArea;
    main->setCentralWidget(area);
    OfficeWindows windows;
    int made = 0;
    OfficeWindowKind transcription = kind(u"Dictate"_s, &made);
    transcription.ownWindow = true;
    windows.registerKind(std::move(transcription));

    QPointer<QWidget> window = windows.show(u"Dictate"_s, *area);
    QVERIFY(window);
    QVERIFY(window->isWindow());
    // Only the area is passed to show(), yet the parent is the main window around it.
    QCOMPARE(window->parentWidget(), main.get());
    QVERIFY(window->isVisible());
    QVERIFY(area->subWindowList().isEmpty());
    // Closed, it is hidden and shown again, not made again.
    window->close();
    QCOMPARE(windows.show(u"Dictate"_s, *area), window.data());
    QVERIFY(window->isVisible());
    QCOMPARE(made, 1);
    // The main window owns it.
    main.reset();
    QVERIFY(window.isNull());
}

QTEST_MAIN(tst_OfficeWindows)
#include "tst_officewindows.moc"
