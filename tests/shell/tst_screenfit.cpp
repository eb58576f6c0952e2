// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "patient/patientwindow.h"
#include "patient/patientwindowregistry.h"
#include "shell/customizecommands.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"
#include "shell/patientwindowkinds.h"
#include "shell/verticalmenu.h"
#include "support/scriptedmsgbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

// The smallest screen the clinics use: every window the user opens fits a
// maximised main window on it, and none makes the main window grow past it.
// With SPINOLOG_SCREENSHOTS set to a folder, each window is saved there as
// a picture of the main window holding it.
class tst_ScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void childFitsTheMainWindow_data();
    void childFitsTheMainWindow();
    void orthoNeuroFitsAtTheFirstStart();
    void arrangedWindowsStayInTheArea();
    void verticalMenuKeepsTheMainWindowsSize();

private:
    std::unique_ptr<ShellTestSession> m_test;
};

namespace {

// The patient opened in init(); window lookups must use the same chart.
const QString Chart = u"T-410"_s;
// A 1366x768 screen less a 40-pixel task bar and the main window's title bar.
const QSize MaximisedMainWindow(1366, 768 - 40 - 30);

using Opener = std::function<QWidget *()>;

// QMdiArea wraps a widget in a QMdiSubWindow that becomes its parent. The result is null for a
// null window and for one that is not an MDI child.
QMdiSubWindow *subWindowOf(QWidget *window)
{
    return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
}

QString sizeText(const QSize &size)
{
    return u"%1x%2"_s.arg(size.width()).arg(size.height());
}

// Each page of the window's first set of tabs, in turn.
void saveScreenshot(QWidget &main, QWidget &window, const QString &name)
{
    // Unset or empty means no pictures, and the tabs are then left untouched.
    const QString folder = qEnvironmentVariable("SPINOLOG_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    auto *tabs = window.findChild<QTabWidget *>();
    // A window without tabs counts as one page, so it still gets a picture numbered 0.
    const int pages = tabs ? tabs->count() : 1;
    const int shown = tabs ? tabs->currentIndex() : 0;
    for (int page = 0; page < pages; ++page) {
        if (tabs)
            tabs->setCurrentIndex(page);
        // Lets the newly chosen page be laid out and painted before it is grabbed.
        QApplication::processEvents();
        main.grab().save(QDir(folder).filePath(u"fit-%1-%2.png"_s.arg(name).arg(page)));
    }
    if (tabs)
        tabs->setCurrentIndex(shown);
}

} // namespace

void tst_ScreenFit::init()
{
    m_test = std::make_unique<ShellTestSession>();
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_test->openPatients({ Chart });
    frmMDI *main = m_test->mainWindow();
    QVERIFY(main);
    // The maximised state is dropped first so that the explicit geometry below decides the size.
    main->setWindowState(Qt::WindowNoState);
    // The top is 30 pixels down for the title bar: 30 + 698 = 728, which is the 768-pixel screen
    // less the 40-pixel task bar.
    main->setGeometry(QRect(QPoint(0, 30), MaximisedMainWindow));
    QApplication::processEvents();
    // Qt enlarges a window that is set below its minimum size. Checking this before any child
    // opens means that later growth comes from the child.
    QCOMPARE(main->size(), MaximisedMainWindow);
}

void tst_ScreenFit::cleanup()
{
    m_test.reset();
}

// Qt Test calls this before init(), when no session exists yet. The rows therefore hold functions
// that open the windows later, inside the test.
void tst_ScreenFit::childFitsTheMainWindow_data()
{
    QTest::addColumn<Opener>("open");
    PatientWindowRegistry registry;
    RegisterPatientWindows(registry);
    for (const PatientWindowKind *kind : registry.kinds()) {
        // Copied because the opener runs after the local registry is gone.
        const QString key = kind->key;
        QTest::newRow(qPrintable(key)) << Opener([key]() -> QWidget * {
            ShowPatientForm(key);
            return FindPatientWindow(Chart, key);
        });
    }
    QTest::newRow("front desk") << Opener([]() -> QWidget * {
        ShellSession::current()->mainWindow()->ShowFrontDesk();
        // Relies on the window just shown being the active child.
        return ShellSession::current()->mainWindow()->mdiArea()->activeSubWindow()->widget();
    });
    QTest::newRow("appointment book") << Opener([]() -> QWidget * {
        ShellSession::current()->mainWindow()->ShowAppointmentWindow();
        return ShellSession::current()->mainWindow()->mdiArea()->activeSubWindow()->widget();
    });
    QTest::newRow("New Patient") << Opener([]() -> QWidget * {
        OpenNewPatientWindow();
        return FindTaggedWindow(u"NP"_s);
    });
    QTest::newRow("customisation browser") << Opener([]() -> QWidget * {
        frmMDI *main = ShellSession::current()->mainWindow();
        ShowCustomizeBrowser(main);
        // This one is a direct child of the main window, not of an MDI sub-window, so the test
        // judges it by the last branch. Deeper widgets of the same name are not considered.
        return main->findChild<QWidget *>(u"frmCustomize"_s, Qt::FindDirectChildrenOnly);
    });
}

void tst_ScreenFit::childFitsTheMainWindow()
{
    QFETCH(Opener, open);
    frmMDI *main = m_test->mainWindow();
    // Turns null if the window is deleted while events are processed.
    const QPointer<QWidget> window = open();
    QVERIFY2(window, "the window opens");
    QApplication::processEvents();

    // Taken before the size checks, so a window that fails them still leaves its picture.
    saveScreenshot(*main, *window, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(main->size() == MaximisedMainWindow,
        qPrintable(u"the main window grew to "_s + sizeText(main->size())));
    if (auto *patientWindow = qobject_cast<PatientWindow *>(window.data())) {
        // Maximised, its controls are shown whole, without scrolling.
        const QWidget *content = patientWindow->content();
        const QSize needed = content->minimumSizeHint();
        // The parent is what clips the content, so its size is the room really available. Content
        // needing 700 pixels of height in a parent of 650 fails here even if the width fits.
        const QSize shown = content->parentWidget()->size();
        QVERIFY2(shown.width() >= needed.width() && shown.height() >= needed.height(),
            qPrintable(sizeText(needed) + u" needed, shown in "_s + sizeText(shown)));
    }
    // Takes the larger value in each direction: a hint of 300x200 with a minimum of 250x400 needs
    // 300x400.
    const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (QMdiSubWindow *sub = subWindowOf(window)) {
        // A child shown maximised fills the area without scroll bars.
        const QSize area = main->mdiArea()->maximumViewportSize();
        // maximumViewportSize() is the room without scroll bars, so a bar that happens to be
        // showing does not shrink the limit.
        QVERIFY2(needed.width() <= area.width() && needed.height() <= area.height(),
            qPrintable(sizeText(needed) + u" needed in an area of "_s + sizeText(area)));
        // The sub-window adds its own frame and title to the widget, so it is measured separately.
        QVERIFY2(sub->minimumSizeHint().width() <= area.width()
                && sub->minimumSizeHint().height() <= area.height(),
            qPrintable(u"the child's frame needs "_s + sizeText(sub->minimumSizeHint())));
    } else {
        // A window of its own fits the screen beside the main window.
        QVERIFY2(needed.width() <= MaximisedMainWindow.width()
                && needed.height() <= MaximisedMainWindow.height(),
            qPrintable(sizeText(needed)));
    }
}

void tst_ScreenFit::orthoNeuroFitsAtTheFirstStart()
{
    // The first start's size, where the window manager does not maximise:
    // the exam's controls, "Expand All" among them, are shown whole.
    frmMDI *main = m_test->mainWindow();
    // Narrower than the size set in init() but 22 pixels taller, 720 against 698.
    main->setGeometry(QRect(0, 30, 1024, 720));
    QApplication::processEvents();
    ShowPatientForm(u"OrthoNeuro"_s);
    PatientWindow *window = FindPatientWindow(Chart, u"OrthoNeuro"_s);
    QVERIFY(window);
    QApplication::processEvents();
    // Had the exam forced the main window to grow, the checks below would pass for the wrong
    // reason.
    QCOMPARE(main->size(), QSize(1024, 720));
    const QWidget *content = window->content();
    const QSize needed = content->minimumSizeHint();
    const QSize shown = content->parentWidget()->size();
    QVERIFY2(shown.width() >= needed.width() && shown.height() >= needed.height(),
        qPrintable(sizeText(needed) + u" needed, shown in "_s + sizeText(shown)));
    auto *expandAll = window->findChild<QWidget *>(u"cExpandAll"_s);
    QVERIFY(expandAll);
    // The visible region leaves out what parent widgets clip and is empty for a hidden widget, so
    // equal sizes mean that the button is neither cut off nor on a hidden page.
    QCOMPARE(expandAll->visibleRegion().boundingRect().size(), expandAll->size());
}

void tst_ScreenFit::arrangedWindowsStayInTheArea()
{
    // Arrange All at the first start's size: every tile lies in the area.
    frmMDI *main = m_test->mainWindow();
    main->setGeometry(QRect(0, 0, 1024, 720));
    QApplication::processEvents();
    for (const QString &key : { u"ROM"_s, u"OrthoNeuro"_s, u"Spinal"_s })
        ShowPatientForm(key);
    // Triggers the menu's own action, so the wiring from menu to arrangement is tested too.
    main->findChild<QAction *>(u"mnuWindowItem_1"_s)->trigger();
    QApplication::processEvents();
    QCOMPARE(main->size(), QSize(1024, 720));
    // Sub-window geometry is relative to the viewport, so both rectangles share one origin.
    const QRect area = main->mdiArea()->viewport()->rect();
    const QList<QMdiSubWindow *> subs = main->mdiArea()->subWindowList();
    for (const QMdiSubWindow *sub : subs) {
        // Hidden children take no part in the arrangement, and their old geometry says nothing
        // about it.
        if (sub->isHidden())
            continue;
        // The whole tile must lie inside: in an area 1000 wide, a tile at x 700 may be 300 wide
        // but not 301.
        QVERIFY2(area.contains(sub->geometry()),
            qPrintable(sub->windowTitle() + u" lies at "_s + sizeText(sub->size()) + u" +"_s
                + QString::number(sub->x()) + u","_s + QString::number(sub->y())));
    }
}

void tst_ScreenFit::verticalMenuKeepsTheMainWindowsSize()
{
    // Each group of the patient menu, shown in turn, stays in the panel.
    frmMDI *main = m_test->mainWindow();
    auto *menu = main->findChild<VerticalMenu *>(u"VMPat"_s);
    QVERIFY(menu);
    // Menus and their items are numbered from 1, so the count itself is the last valid number.
    for (int number = 1; number <= menu->menuCount(); ++number) {
        menu->setCurrentMenu(number);
        QApplication::processEvents();
        QVERIFY2(main->size() == MaximisedMainWindow,
            qPrintable(u"menu %1 made the main window "_s.arg(number) + sizeText(main->size())));
        const QAbstractButton *last = menu->itemButton(number, menu->itemCount(number));
        // A menu without a button at that number passes. Otherwise only the height is compared, as
        // items running past the panel's bottom edge are what this looks for.
        QVERIFY2(!last || last->visibleRegion().boundingRect().height() == last->height(),
            qPrintable(u"the last item of menu %1 is cut off"_s.arg(number)));
    }
}

QTEST_MAIN(tst_ScreenFit)
#include "tst_screenfit.moc"
