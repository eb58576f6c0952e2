// SPDX-License-Identifier: GPL-2.0-or-later
// The hidden windows with the shared pop-up menus: each item reaches the
// window that showed the menu, whichever window is active when it runs.
#include "shelltestsession.h"

#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "shell/frmimages.h"
#include "shell/frmmdi.h"
#include "shell/frmsharedimages.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A window that shows the appointment and grid menus.
class MenuOrigin : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int mnuAction READ mnuAction WRITE setMnuAction)

public:
    int mnuAction() const { return m_action; }
    // As the WRITE side of the property it can be reached by name through the meta-object, so a
    // caller needs no knowledge of this class.
    void setMnuAction(int code) { m_action = code; }
    // Invokable by name for the same reason; appending keeps order and repeats visible, so an item
    // delivered twice would show.
    Q_INVOKABLE void GridMenu(int index) { gridItems.append(index); }

    QList<int> gridItems;

private:
    // No code has arrived yet; the codes expected in the tests are all positive.
    int m_action = -1;
};

// Shows the menu for the origin and picks the item while it is open.
void choose(
    PopupMenuWindow &window, const QString &menuName, const QString &itemName, QWidget *origin)
{
    // A failed check in here returns from this helper only; the calling test goes on to its own
    // comparisons.
    QMenu *menu = window.menu(menuName);
    QVERIFY2(menu, qPrintable(menuName));
    auto *item = menu->findChild<QAction *>(itemName);
    // findChild() also searches nested children, so the item must be among the menu's own actions
    // too.
    QVERIFY2(item && menu->actions().contains(item), qPrintable(itemName));
    // Queued before the menu is shown, because the pick has to happen while popup() is running:
    // callers compare results as soon as this function returns. With the menu as context, the shot
    // is dropped if the menu is destroyed first.
    QTimer::singleShot(0, menu, [menu, item] {
        item->trigger();
        // Triggering an action from code does not close its menu, so it is closed by hand.
        menu->close();
    });
    window.popup(menuName, origin, QPoint(10, 10));
}

} // namespace

class tst_PopupMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void hiddenWithTheMainWindow();
    void noteItemsAreTheChoice_data();
    void noteItemsAreTheChoice();
    void appointmentItemsReachTheirBook_data();
    void appointmentItemsReachTheirBook();
    void gridItemsReachTheirWindow();
    void testMenuShowsForTheTestTree();
    void planItemsOpenTheirCatalogue_data();
    void planItemsOpenTheirCatalogue();
    void pictures();

private:
    std::unique_ptr<ShellTestSession> m_test;
    // Borrowed from the session in m_test, and set again for every test.
    frmMDI *m_main = nullptr;
};

void tst_PopupMenus::init()
{
    // Runs before every test and every data row, so a choice or handler left in one session does
    // not carry over to the next.
    m_test = std::make_unique<ShellTestSession>();
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_main = m_test->mainWindow();
    QVERIFY(m_main);
}

void tst_PopupMenus::cleanup()
{
    m_test.reset();
    m_main = nullptr;
}

void tst_PopupMenus::hiddenWithTheMainWindow()
{
    QVERIFY(m_main->images() && m_main->sharedImages());
    QVERIFY(!m_main->images()->isVisible());
    QVERIFY(!m_main->sharedImages()->isVisible());
    QCOMPARE(m_main->images()->windowTitle(), u"Form1"_s);
    QCOMPARE(m_main->sharedImages()->windowTitle(), u"Shared Images"_s);
    // The hidden note items stay hidden.
    QMenu *notes = m_main->images()->menu(u"mnuSOAPNotes"_s);
    // Positions count every action of the menu, separators and hidden ones included.
    QVERIFY(!notes->actions().at(1)->isVisible());
    QVERIFY(!notes->actions().at(1)->isEnabled());
    QVERIFY(!notes->actions().at(2)->isVisible());
}

void tst_PopupMenus::noteItemsAreTheChoice_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("choice");
    // The expected choice is the number at the end of the item's object name, and 0 is a real
    // choice.
    QTest::newRow("Print notes") << u"mnuSOAPNotesItem_0"_s << 0;
    QTest::newRow("Refresh List") << u"mnuSOAPNotesItem_3"_s << 3;
    QTest::newRow("Properties") << u"mnuSOAPNotesItem_6"_s << 6;
}

void tst_PopupMenus::noteItemsAreTheChoice()
{
    QFETCH(QString, item);
    QFETCH(int, choice);
    // Starting from -1 is what lets the first row tell a choice of 0 from no choice at all.
    QCOMPARE(m_test->shell().gPopupMenuChoice, qint16(-1));
    MenuOrigin origin;
    choose(*m_main->images(), u"mnuSOAPNotes"_s, item, &origin);
    QCOMPARE(int(m_test->shell().gPopupMenuChoice), choice);
}

void tst_PopupMenus::appointmentItemsReachTheirBook_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("code");
    // In these rows the code is the item's number plus a base for its menu: 3 + 10 = 13 and 11 +
    // 10 = 21 for mnuAptSchedule, 8 + 20 = 28 for mnuApt, 7 + 30 = 37 for mnuAptHistory.
    QTest::newRow("Move") << u"mnuAptSchedule"_s << u"mnuAptScheduleItem_3"_s << 13;
    QTest::newRow("Blackout selected range")
        << u"mnuAptSchedule"_s << u"mnuAptScheduleItem_11"_s << 21;
    QTest::newRow("Show appointment history") << u"mnuApt"_s << u"mnuAptItem_8"_s << 28;
    QTest::newRow("Print log") << u"mnuAptHistory"_s << u"mnuAptHistoryItem_7"_s << 37;
}

void tst_PopupMenus::appointmentItemsReachTheirBook()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(int, code);
    // Two books; the one that showed the menu gets the code, even with the
    // other in front.
    MenuOrigin shown;
    MenuOrigin other;
    other.show();
    other.activateWindow();
    choose(*m_main->sharedImages(), menu, item, &shown);
    QCOMPARE(shown.mnuAction(), code);
    // Still the initial value, so the code was not sent to the active window as well.
    QCOMPARE(other.mnuAction(), -1);
}

void tst_PopupMenus::gridItemsReachTheirWindow()
{
    // The grid inside the window shows the menu; the window handles it.
    MenuOrigin window;
    // A plain QWidget has no GridMenu, so the call must find its way from the grid to the window
    // around it.
    auto *grid = new QWidget(&window);
    choose(*m_main->images(), u"mnuGrid"_s, u"mnuGridItem_3"_s, grid);
    // Object names are matched case-sensitively, and this window's item is spelled with a small
    // "i", unlike the one above.
    choose(*m_main->sharedImages(), u"mnuGrid"_s, u"mnuGriditem_0"_s, grid);
    QCOMPARE(window.gridItems, (QList<int> { 3, 0 }));
    // A window without the command: nothing happens.
    QWidget plain;
    choose(*m_main->images(), u"mnuGrid"_s, u"mnuGridItem_2"_s, &plain);
    QCOMPARE(window.gridItems.size(), 2);
}

void tst_PopupMenus::testMenuShowsForTheTestTree()
{
    QMenu *menu = m_main->images()->menu(u"mnuON"_s);
    QVERIFY(menu);
    QWidget tree;
    bool shown = false;
    QStringList items;
    // What the menu looks like is recorded while it is open, since it is closed again by the time
    // showTestMenu() returns.
    QTimer::singleShot(0, menu, [menu, &shown, &items] {
        shown = menu->isVisible();
        for (const QAction *item : menu->actions())
            items.append(item->isSeparator() ? u"-"_s : item->text());
        menu->close();
    });
    // Goes through the patient session's host, the road patient code takes, instead of calling
    // popup() directly.
    QVERIFY(PatientSession::current()->host().showTestMenu(&tree, QPoint(10, 10)));
    QVERIFY(shown);
    QCOMPARE(items, (QStringList { u"Search"_s, u"Perform"_s, u"-"_s, u"Customize..."_s }));
    QCOMPARE(m_main->images()->origin(), &tree);
}

void tst_PopupMenus::planItemsOpenTheirCatalogue_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("catalogue");
    QTest::newRow("Customize Modalities") << u"mnuPlanModality"_s << u"mnuModalityItem"_s << 2;
    QTest::newRow("Customize Regions") << u"mnuPlanRegion"_s << u"mnuRegionItem"_s << 3;
    QTest::newRow("Customize Visit Statuses")
        << u"mnuPlanVisitStatus"_s << u"mnuVisitStatusItem"_s << 1;
}

void tst_PopupMenus::planItemsOpenTheirCatalogue()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(int, catalogue);
    QList<int> opened;
    // Replaces the handler with a recorder, so the test sees the index passed on without needing a
    // catalogue window.
    m_test->shell().commands.planItemHandler = [&opened](int index) { opened.append(index); };
    MenuOrigin origin;
    choose(*m_main->images(), menu, item, &origin);
    // Comparing the whole list also proves that the handler ran exactly once.
    QCOMPARE(opened, QList<int> { catalogue });
}

void tst_PopupMenus::pictures()
{
    const frmImages &images = *m_main->images();
    for (const QString &name :
        { u"cGenerateImage"_s, u"cGenerateDisabled"_s, u"cNewImage"_s, u"cNewDisabled"_s,
            u"cImage_0"_s, u"cImage_2"_s, u"cSelImage_2"_s, u"cAnimationImage_1"_s })
        QVERIFY2(!images.picture(name).isNull(), qPrintable(name));
    QVERIFY(images.picture(u"cNoSuchImage"_s).isNull());
    // QPixmap has no equality operator, so the pixels are compared as images.
    QVERIFY(images.picture(u"cGenerateDisabled"_s).toImage()
        != images.picture(u"cGenerateImage"_s).toImage());
}

QTEST_MAIN(tst_PopupMenus)
#include "tst_popupmenus.moc"
