// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "core/appinfo.h"
#include "core/openpatienttable.h"
#include "patient/patientwindow.h"
#include "patient/patientwindowkind.h"
#include "platform/clock/clock.h"
#include "platform/settings/settings.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/frmfrontdesk.h"
#include "schedule/frontdeskaccess.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"
#include "shell/systemmemory.h"
#include "shell/verticalmenu.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Tests the main window in the running program: its menus, shortcuts, elapsed time display, child
// windows, left panel and saved position. For each test init() builds a fresh ShellTestSession,
// startProgram() starts it and fetches the main window, and cleanup() takes both down. The start
// is left to the test itself, because some first set the memory size or the settings that the
// start reads. Actions and widgets are looked up by object name, so renaming one in the window
// breaks the lookup here; this helper warns with the name and returns null.
QAction *action(frmMDI *main, const char *name)
{
    QAction *found = main->findChild<QAction *>(QLatin1String(name));
    if (!found)
        qWarning("no action %s", name);
    return found;
}

// Lists the entries in menu order with "-" for a separator, so that one comparison covers texts,
// order and grouping.
QStringList captions(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *item : menu->actions())
        texts.append(item->isSeparator() ? u"-"_s : item->text());
    return texts;
}

// Key events and shortcuts need the active window. A failed QVERIFY in here marks the test as
// failed but returns only from this helper; the caller runs on.
void activate(frmMDI *main)
{
    main->activateWindow();
    QApplication::setActiveWindow(main);
    QVERIFY(QTest::qWaitForWindowActive(main));
}

// Text for failure messages: a rectangle at 40,60 that is 1000 wide and 700 high gives "40,60
// 1000x700".
QString rectText(const QRect &rect)
{
    return u"%1,%2 %3x%4"_s.arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// A two-state button of the left panel, found by its name.
struct TwoStateButton
{
    QString objectName;
    QString name; // as assistive technology reads it
};

} // namespace

// Lets the struct travel as a test data column, which is stored in a QVariant. The macro has to
// stand outside any namespace, hence after the anonymous one is closed.
Q_DECLARE_METATYPE(TwoStateButton)

class tst_frmMDI : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() before and cleanup() after each test, and for every data row anew, so
    // each row gets a program of its own.
    void init();
    void cleanup();

    void menuBarAndShortcuts();
    void menusFollowOpenPatients_data();
    void menusFollowOpenPatients();
    void shortcutsActOnlyWhileEnabled();
    void newPatientNeedsTheRight();
    void elapsedTime_data();
    void elapsedTime();
    void openPatientFromTheFrontDesk();
    void windowPositionRestored();
    void windowMenuListsChildren();
    void arrangeAllTilesHorizontally();
    void selectPatientButton();
    void verticalMenuShowsWholeCaptions();
    void keysOfTheChildWindows();
    void windowShownAgainKeepsTheFocus();
    void hardwareAdvice_data();
    void hardwareAdvice();
    void twoStateButtonsAreToggleButtons_data();
    void twoStateButtonsAreToggleButtons();
    void greyedExitSaysWhy();
    void recorderOpensInsideWithTheFocus();
    void savedExamLeavesTheVisitInFront_data();
    void savedExamLeavesTheVisitInFront();

private:
    // Starts the program of the session init() made; every test starts it
    // first, a test of the start itself after setting what it starts with.
    bool startProgram();

    std::unique_ptr<ShellTestSession> m_test;
    // Not owned here. Null until startProgram() has succeeded, and to be fetched again whenever
    // the session is replaced.
    frmMDI *m_main = nullptr;
    SystemMemory::Probe m_previousProbe; // set by a test that fakes the memory
};

// Builds the session without starting it. If it cannot be used, the test is skipped with the
// session's own reason rather than failed.
void tst_frmMDI::init()
{
    m_test = std::make_unique<ShellTestSession>();
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
}

// Returns false when the program took another road than the normal start or came up without a main
// window. Tests wrap it in QVERIFY, so they never go on with a null m_main.
bool tst_frmMDI::startProgram()
{
    if (m_test->start() != StartRoad::Normal)
        return false;
    m_main = m_test->mainWindow();
    return m_main != nullptr;
}

// Runs after a failed test too, so a faked memory size does not reach the next one. The window
// pointer came from the session and is cleared with it.
void tst_frmMDI::cleanup()
{
    SystemMemory::setProbe(std::move(m_previousProbe));
    m_test.reset();
    m_main = nullptr;
}

void tst_frmMDI::menuBarAndShortcuts()
{
    QVERIFY(startProgram());
    QStringList menus;
    for (const QAction *menu : m_main->menuBar()->actions())
        menus.append(menu->text());
    // The whole list is compared, so an added or moved menu fails as well. The ampersands count,
    // since they set the Alt keys.
    QCOMPARE(menus, QStringList({ "&File", "&Patient", "&Tools", "&Window", "&Help" }));

    const auto *file = m_main->findChild<QMenu *>(u"mnuFile"_s);
    QCOMPARE(captions(file),
        QStringList({ "New Patient", "&Open Patient", "-", "&Close Patient", "Close &All Patients",
            "-", "Printe&r Setup...", "-", "Change &User...", "E&xit Spinolog" }));
    QCOMPARE(action(m_main, "mnuFileNewPatient")->shortcut(), QKeySequence(u"Ctrl+N"_s));
    QCOMPARE(action(m_main, "mnuFileOpenPatient")->shortcut(), QKeySequence(u"Ctrl+O"_s));
    QCOMPARE(action(m_main, "mnuFileClosePatient")->shortcut(), QKeySequence(u"F12"_s));
    QCOMPARE(action(m_main, "mnuFileCloseAllPatient")->shortcut(), QKeySequence(u"Shift+F12"_s));

    const auto *window = m_main->findChild<QMenu *>(u"mnuWindow"_s);
    // Only the fixed entries at the top are compared; entries for the open child windows follow
    // them.
    QCOMPARE(captions(window).mid(0, 2), QStringList({ "&Cascade", "Arrange All" }));
    const auto *help = m_main->findChild<QMenu *>(u"mnuHelp"_s);
    QCOMPARE(captions(help), QStringList({ "&Backup Information...", "-", "&About Spinolog" }));

    // The left panel.
    QVERIFY(m_main->findChild<QToolButton *>(u"cToolBarButton_3"_s));
    QCOMPARE(
        m_main->findChild<QToolButton *>(u"cQuaddle"_s)->toolTip(), u"Quaddle text generation"_s);
    QCOMPARE(m_main->findChild<QLabel *>(u"lblOpenTimer"_s)->text(), u"00:00"_s);
    QVERIFY(m_main->findChild<QWidget *>(u"VMPat"_s));
    // The status bar says who is signed in, and nothing else.
    QCOMPARE(m_main->statusBar()->findChildren<QLabel *>().size(), 1);
    QVERIFY(!m_main->findChild<QToolBar *>());
}

// The rows sit at the edges: with none open there is nothing to close, with one the closing items
// come on and Exit goes off, and with three New Patient is refused.
void tst_frmMDI::menusFollowOpenPatients_data()
{
    QTest::addColumn<int>("open");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
}

void tst_frmMDI::menusFollowOpenPatients()
{
    QVERIFY(startProgram());
    QFETCH(int, open);
    const QStringList charts = { "1001", "1002", "1003" };
    // mid(0, 0) is an empty list, so the first row opens nobody and checks the state of the start.
    m_test->openPatients(charts.mid(0, open));
    QCOMPARE(m_test->shell().openPatients().gOpenPatientCount(), open);
    QCOMPARE(action(m_main, "mnuFileClosePatient")->isEnabled(), open > 0);
    QCOMPARE(action(m_main, "mnuFileCloseAllPatient")->isEnabled(), open > 0);
    QCOMPARE(action(m_main, "mnuFileExit")->isEnabled(), open == 0);
    QCOMPARE(action(m_main, "mnuFileNewPatient")->isEnabled(), open < 3);
    QCOMPARE(m_main->findChild<QToolButton *>(u"cQuaddle"_s)->isEnabled(), open > 0);
    // isVisibleTo asks whether the panel would show if the main window did, so the result does not
    // depend on the window being on screen.
    QCOMPARE(m_main->findChild<QWidget *>(u"VMPat"_s)->isVisibleTo(m_main), open > 0);

    // Closing all patients brings the start's states back.
    action(m_main, "mnuFileCloseAllPatient")->trigger();
    QCOMPARE(m_test->shell().openPatients().gOpenPatientCount(), 0);
    QVERIFY(action(m_main, "mnuFileExit")->isEnabled());
    QVERIFY(!action(m_main, "mnuFileClosePatient")->isEnabled());
}

// Sends real key presses, as trigger() would not show whether a shortcut is bound or blocked.
void tst_frmMDI::shortcutsActOnlyWhileEnabled()
{
    QVERIFY(startProgram());
    activate(m_main);
    OpenPatientTable &patients = m_test->shell().openPatients();
    // F12 without a patient does nothing.
    QTest::keyClick(m_main, Qt::Key_F12);
    QCOMPARE(patients.gOpenPatientCount(), 0);

    m_test->openPatients({ "1001", "1002", "1003" });
    activate(m_main);
    // Forgets the questions asked so far, so that the list shows only what Ctrl+N causes.
    m_test->attendant()->asked.clear();
    // With three patients open the item is disabled. Neither the window nor the question about the
    // right may appear, so the key stops before the handler runs.
    QTest::keyClick(m_main, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!FindTaggedWindow(u"NP"_s));
    QVERIFY2(m_test->attendant()->asked.isEmpty(), "a disabled item runs nothing");
    QVERIFY(m_test->core().shownBoxes().isEmpty());

    // Closes one patient, from three to two; with Shift the remaining two go at once.
    QTest::keyClick(m_main, Qt::Key_F12);
    QCOMPARE(patients.gOpenPatientCount(), 2);
    QTest::keyClick(m_main, Qt::Key_F12, Qt::ShiftModifier);
    QCOMPARE(patients.gOpenPatientCount(), 0);
}

// The item stays enabled for a user without the right; the question is asked when it is used, and
// a refusal opens no window and shows no message.
void tst_frmMDI::newPatientNeedsTheRight()
{
    QVERIFY(startProgram());
    activate(m_main);
    ScriptedAttendant *attendant = m_test->attendant();
    attendant->script.allowNewPatient = false;
    action(m_main, "mnuFileNewPatient")->trigger();
    QTest::keyClick(m_main, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!FindTaggedWindow(u"NP"_s));
    // One question for the menu item and one for the shortcut, so both ways pass through the same
    // check.
    QCOMPARE(attendant->asked.count(u"AllowNewPatient"_s), 2);
    QVERIFY(m_test->core().shownBoxes().isEmpty());

    // No restart is needed after the right is granted, because it is asked for again at each use.
    attendant->script.allowNewPatient = true;
    QTest::keyClick(m_main, Qt::Key_N, Qt::ControlModifier);
    QWidget *window = FindTaggedWindow(u"NP"_s);
    QVERIFY(window);
    // A second request must bring back the window that is already open.
    action(m_main, "mnuFileNewPatient")->trigger();
    QCOMPARE(FindTaggedWindow(u"NP"_s), window);
    int newPatientWindows = 0;
    // Counts the loaded windows by tag, since finding the first one would not reveal a second.
    // Each comparison adds 0 or 1.
    for (QWidget *loaded : LoadedWindows())
        newPatientWindows += WindowTag(loaded) == QLatin1String("NP");
    QCOMPARE(newPatientWindows, 1);
}

// The colour changes at exactly 300 seconds: 299 is still green, 300 is red. Minutes are not
// carried into hours, so 123 * 60 + 4 seconds read "123:04".
void tst_frmMDI::elapsedTime_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");
    QTest::newRow("just opened") << 0 << "00:00" << false;
    QTest::newRow("59 s") << 59 << "00:59" << false;
    QTest::newRow("60 s") << 60 << "01:00" << false;
    QTest::newRow("04:59") << 299 << "04:59" << false;
    QTest::newRow("05:00") << 300 << "05:00" << true;
    QTest::newRow("07:05") << 425 << "07:05" << true;
    QTest::newRow("above 99 minutes") << 123 * 60 + 4 << "123:04" << true;
}

void tst_frmMDI::elapsedTime()
{
    QVERIFY(startProgram());
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QFETCH(bool, red);
    const QColor green(0, 192, 0);
    auto *label = m_main->findChild<QLabel *>(u"lblOpenTimer"_s);

    // The 700 milliseconds make the start fall between two full seconds. After 59 seconds the
    // clock stands at 09:16:29.700, and the display must read 00:59 and not a second more or less.
    const QDateTime opened(QDate(2024, 3, 4), QTime(9, 15, 30, 700));
    // Holds the program's clock at the given time while the object is in scope. It has to be in
    // place before the patient is opened, so that the opening time comes from it.
    Clock::Override clock(opened);
    m_main->OpenTimer_Timer();
    QCOMPARE(label->text(), u"00:00"_s);
    QCOMPARE(label->palette().color(QPalette::WindowText), green);

    m_test->openPatients({ "1001" });
    // Widened before the multiplication, so the milliseconds are computed in 64 bits. The slot is
    // then called by hand, which saves waiting for the timer.
    Clock::advance(qint64(seconds) * 1000);
    m_main->OpenTimer_Timer();
    QCOMPARE(label->text(), text);
    QCOMPARE(label->palette().color(QPalette::WindowText), red ? QColor(255, 0, 0) : green);

    // Without a current patient the label goes back to 00:00 in green.
    m_test->shell().openPatients().CloseAllPatients();
    m_main->OpenTimer_Timer();
    QCOMPARE(label->text(), u"00:00"_s);
    QCOMPARE(label->palette().color(QPalette::WindowText), green);
}

// The chart to open is taken from the page in front: the schedule on tab 0, the search result on
// tab 1. Both ways are tried, after the case where no row is chosen.
void tst_frmMDI::openPatientFromTheFrontDesk()
{
    QVERIFY(startProgram());
    FrontDeskAccess *desk = m_main->frontDesk();
    QVERIFY(desk);
    auto *frontDesk = qobject_cast<frmFrontDesk *>(desk->window());
    auto *tab = desk->window()->findChild<QTabWidget *>(u"cTab"_s);
    auto *scheduled = desk->window()->findChild<UnboundGrid *>(u"cSchedule"_s);
    auto *found = desk->window()->findChild<UnboundGrid *>(u"cFindPatient"_s);
    QVERIFY(frontDesk && tab && scheduled && found);
    // Row 1 is chosen further down, so there must be at least two rows.
    QVERIFY(scheduled->model()->rowCount() > 1);
    // The find page lists what a search finds.
    desk->window()->findChild<QComboBox *>(u"cStatus"_s)->setCurrentText(u"All"_s);
    // A single common letter is enough to bring several patients into the list.
    desk->window()->findChild<QLineEdit *>(u"cName"_s)->setText(u"o"_s);
    frontDesk->FindName();
    QVERIFY(found->model()->rowCount() > 1);
    OpenPatientTable &patients = m_test->shell().openPatients();

    // No row chosen: the chart is blank.
    tab->setCurrentIndex(0);
    // An invalid index clears the current row, which makes the chart number empty. The message is
    // recorded as title and text joined by "|".
    scheduled->setCurrentIndex(QModelIndex());
    action(m_main, "mnuFileOpenPatient")->trigger();
    QCOMPARE(m_test->core().shownBoxes(), QStringList { "Spinolog|Chart number is blank." });
    QCOMPARE(patients.gOpenPatientCount(), 0);

    tab->setCurrentIndex(0);
    scheduled->setCurrentIndex(scheduled->model()->index(1, 0));
    // Column 0 of the current row holds the chart number. It is read before the patient is opened,
    // to compare it with the active patient afterwards.
    const QString scheduledChart = scheduled->cellText(0);
    action(m_main, "mnuFileOpenPatient")->trigger();
    QCOMPARE(patients.gOpenPatientCount(), 1);
    QCOMPARE(patients.Chart(patients.gActivePatient()), scheduledChart);

    tab->setCurrentIndex(1);
    found->setCurrentIndex(found->model()->index(found->model()->rowCount() - 1, 0));
    const QString foundChart = found->cellText(0);
    // The two rows must name different patients, or the count could not go up to two below.
    QVERIFY(foundChart != scheduledChart);
    action(m_main, "mnuFileOpenPatient")->trigger();
    QCOMPARE(patients.gOpenPatientCount(), 2);
    QCOMPARE(patients.Chart(patients.gActivePatient()), foundChart);
    // "Auto Open" opened the user's default window of each.
    QVERIFY(FindPatientWindow(foundChart, u"Subjective"_s));
    QVERIFY(FindPatientWindow(scheduledChart, u"Subjective"_s));
}

// Goes through both directions: closing the window writes its state to the settings, and the next
// start reads it back, including values that are large or not numeric.
void tst_frmMDI::windowPositionRestored()
{
    QVERIFY(startProgram());
    const QString title = AppInfo::title();
    const QString section = u"Main Window"_s;
    const auto set = [&](const char *key, const char *value) {
        Settings::saveSetting(title, section, QLatin1String(key), QLatin1String(value));
    };
    // What the running window saves on closing it reads at the next start.
    QVERIFY(m_main->close());
    ShellTestSession::settle();
    // A workstation's first start is maximised.
    QCOMPARE(Settings::getSetting(title, section, u"WindowState"_s), u"2"_s);
    QVERIFY(Settings::getSetting(title, section, u"Width"_s).toInt() > 0);

    // A new workstation (its own settings), with values of every kind.
    m_test.reset();
    m_test = std::make_unique<ShellTestSession>();
    set("Left", "1500");
    set("Top", "1500");
    set("Width", "40500"); // wider than the old 16-bit limit
    set("Height", "abc"); // not a number: not applied
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_main = m_test->mainWindow();
    // normalGeometry gives the position and size the window has when it is not maximised, so the
    // stored values can be checked while it fills the screen.
    const QRect area = m_main->normalGeometry();
    // Stored values are 15 to the pixel: 1500 / 15 = 100 for the left edge and 40500 / 15 = 2700
    // for the width. The latter exceeds 32767, the largest 16-bit value. The text "abc" leaves the
    // height at 720.
    QCOMPARE(area.left(), 100);
    QCOMPARE(area.width(), 2700);
    QCOMPARE(area.height(), 720);
}

void tst_frmMDI::windowMenuListsChildren()
{
    QVERIFY(startProgram());
    m_test->openPatients({ "1001" });
    ShowPatientForm(u"ROM"_s);
    // Fills the list directly, without opening the menu.
    m_main->updateWindowMenu();
    const QStringList items = captions(m_main->findChild<QMenu *>(u"mnuWindow"_s));
    QCOMPARE(items.mid(0, 3), QStringList({ "&Cascade", "Arrange All", "-" }));
    // The entries are numbered in the order the windows were opened, the front desk first, and the
    // digit serves as the Alt key.
    QCOMPARE(
        items.mid(3), QStringList({ "&1 Front Desk", "&2 Range of Motion:  Patient 1001 1001" }));
    // Choosing an entry activates its window.
    action(m_main, "mnuWindowList_1")->trigger();
    QCOMPARE(m_main->mdiArea()->activeSubWindow()->widget()->objectName(), u"frmFrontDesk"_s);
}

// Checks the geometry without assuming a height: the strips must join without gap or overlap and
// end exactly at the lower edge.
void tst_frmMDI::arrangeAllTilesHorizontally()
{
    QVERIFY(startProgram());
    // The area has its real size only once the window is on screen.
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    m_test->openPatients({ "1001" });
    ShowPatientForm(u"ROM"_s);
    action(m_main, "mnuWindowItem_1")->trigger();
    QApplication::processEvents();

    // Each window the area's full width, one strip below the other, the
    // strips filling the area from top to bottom.
    const QRect area = m_main->mdiArea()->viewport()->rect();
    QList<QRect> strips;
    const QList<QMdiSubWindow *> subs = m_main->mdiArea()->subWindowList();
    for (const QMdiSubWindow *sub : subs) {
        // Hidden windows take no strip. Left are the front desk and the range of motion window.
        if (!sub->isHidden())
            strips.append(sub->geometry());
    }
    QCOMPARE(strips.size(), 2);
    // The window list is not ordered by position, while the loop compares each strip with the one
    // above it.
    std::sort(strips.begin(), strips.end(),
        [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
    QCOMPARE(strips.constFirst().top(), area.top());
    for (qsizetype i = 0; i < strips.size(); ++i) {
        QCOMPARE(strips.at(i).left(), area.left());
        QCOMPARE(strips.at(i).width(), area.width());
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: a strip from 0 with
        // height 300 has bottom 299, and the next starts at 300.
        if (i > 0)
            QCOMPARE(strips.at(i).top(), strips.at(i - 1).bottom() + 1);
    }
    // Catches rows left over by the division, which have to go to one of the strips.
    QCOMPARE(strips.constLast().bottom(), area.bottom());
}

// Opens every menu in turn and compares each button's width with the width its caption asks for.
void tst_frmMDI::verticalMenuShowsWholeCaptions()
{
    QVERIFY(startProgram());
    // The menu is shown while a patient is open.
    m_test->openPatients({ "1001" });
    auto *menu = m_main->findChild<VerticalMenu *>(u"VMPat"_s);
    QVERIFY(menu);
    QVERIFY(menu->menuCount() > 0);
    QVERIFY(menu->isVisible());
    // Menus and items are both numbered from 1, so the upper bounds are included.
    for (int number = 1; number <= menu->menuCount(); ++number) {
        menu->setCurrentMenu(number);
        // Gives the layout a chance to run after the switch; before that the buttons may still
        // have old widths.
        QApplication::processEvents();
        for (int item = 1; item <= menu->itemCount(number); ++item) {
            const QAbstractButton *button = menu->itemButton(number, item);
            QVERIFY2(button->width() >= button->sizeHint().width(),
                qPrintable(button->text()
                    + u" is cut to %1 of %2 pixels"_s.arg(button->width())
                          .arg(button->sizeHint().width())));
        }
    }
}

void tst_frmMDI::keysOfTheChildWindows()
{
    QVERIFY(startProgram());
    activate(m_main);
    m_test->openPatients({ "1001" });
    // Ctrl+S saves a window of the frame; Ctrl+F4 closes the active child.
    ShowPatientForm(u"VAS"_s);
    // A guarded pointer, because the window may be destroyed when it is saved.
    QPointer<PatientWindow> vas = FindPatientWindow(u"1001"_s, u"VAS"_s);
    QVERIFY(vas);
    vas->markModified();
    QVERIFY(vas->isDirty());
    // The key goes to the control with the focus, as typing would, or to the window itself if none
    // has it.
    QTest::keyClick(
        vas->focusWidget() ? vas->focusWidget() : vas.data(), Qt::Key_S, Qt::ControlModifier);
    // Either outcome shows that the save ran: the window is gone, or it is still there and no
    // longer modified.
    QTRY_VERIFY(!vas || !vas->isDirty());
    ShellTestSession::settle();

    ShowPatientForm(u"ROM"_s);
    QPointer<PatientWindow> rom = FindPatientWindow(u"1001"_s, u"ROM"_s);
    QVERIFY(rom);
    QTest::keyClick(m_main, Qt::Key_F4, Qt::ControlModifier);
    ShellTestSession::settle();
    QVERIFY2(!FindPatientWindow(u"1001"_s, u"ROM"_s), "Ctrl+F4 closes the active child");
    // The front desk stays open all day.
    m_main->ShowFrontDesk();
    // The same key that closed the exam is sent with the front desk active, which must survive it.
    QTest::keyClick(m_main, Qt::Key_F4, Qt::ControlModifier);
    ShellTestSession::settle();
    QVERIFY(m_main->frontDesk());

    // Alt+W stays the Window menu's: no control of the front desk claims it.
    const QList<QAbstractButton *> buttons = m_main->findChildren<QAbstractButton *>();
    for (const QAbstractButton *button : buttons)
        QVERIFY2(
            !button->text().contains(u"&w"_s, Qt::CaseInsensitive), qPrintable(button->text()));
}

void tst_frmMDI::windowShownAgainKeepsTheFocus()
{
    // The front desk chosen again from the menu while the user types in its
    // name box leaves the typing where it is; a desk reached from another
    // window gets the focus.
    QVERIFY(startProgram());
    activate(m_main);
    m_main->ShowFrontDesk();
    ShellTestSession::settle();
    QWidget *desk = m_main->frontDesk()->window();
    auto *name = desk->findChild<QLineEdit *>(u"cName"_s);
    QVERIFY(name);
    name->setFocus();
    // The focus must have arrived before the desk is shown again, or the comparison below would
    // prove nothing.
    QTRY_COMPARE(QApplication::focusWidget(), name);
    m_main->ShowFrontDesk();
    ShellTestSession::settle();
    QCOMPARE(QApplication::focusWidget(), name);

    m_main->ShowAppointmentWindow();
    ShellTestSession::settle();
    // Makes sure the focus has really left the desk, so that the last check sees it come back.
    QVERIFY(!desk->isAncestorOf(QApplication::focusWidget()));
    m_main->ShowFrontDesk();
    ShellTestSession::settle();
    // isAncestorOf does not count the widget itself, so the desk holding the focus is asked for
    // separately.
    QVERIFY(desk == QApplication::focusWidget() || desk->isAncestorOf(QApplication::focusWidget()));
}

// A click brings the front desk to the front of an open exam window. The button must not stay
// pressed, as it starts an action and holds no state.
void tst_frmMDI::selectPatientButton()
{
    QVERIFY(startProgram());
    m_test->openPatients({ "1001" });
    ShowPatientForm(u"ROM"_s);
    QCOMPARE(m_main->mdiArea()->activeSubWindow()->widget()->objectName(), u"frmPatientROM"_s);
    auto *button = m_main->findChild<QToolButton *>(u"cToolBarButton_3"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_main->mdiArea()->activeSubWindow()->widget()->objectName(), u"frmFrontDesk"_s);
    QVERIFY(!button->isChecked());
}

// The limit lies between the two rows: 100 MiB brings the advice, 112 MiB no longer does.
void tst_frmMDI::hardwareAdvice_data()
{
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<bool>("advised");
    QTest::newRow("100 MiB") << qint64(100) * 1024 * 1024 << true;
    QTest::newRow("112 MiB") << qint64(112) * 1024 * 1024 << false;
}

void tst_frmMDI::hardwareAdvice()
{
    QFETCH(qint64, memory);
    QFETCH(bool, advised);
    // Set before the start, because the advice is given while the program starts. The former probe
    // is kept for cleanup() to put back.
    m_previousProbe = SystemMemory::setProbe([memory] { return memory; });
    QVERIFY(startProgram());
    const QStringList boxes = m_test->core().shownBoxes();
    QCOMPARE(boxes.size(), advised ? 1 : 0);
    if (advised)
        QVERIFY(boxes.constFirst().startsWith(QLatin1String(
            "HARDWARE UPGRADE RECOMMENDATION|This computer has LESS than the recommended")));
    // The advice is only a message; the program comes up in both rows.
    QVERIFY(m_main->isVisible());
}

// The step-through button and the headings of the patient menu stay down
// while their choice holds: toggle buttons to a screen reader, no check boxes.
void tst_frmMDI::twoStateButtonsAreToggleButtons_data()
{
    // The second text is the name a screen reader must be given; the headings are found under the
    // menu's name followed by their number.
    QTest::addColumn<TwoStateButton>("button");
    QTest::newRow("step-through") << TwoStateButton { u"cQuaddle"_s, u"Quaddle"_s };
    QTest::newRow("heading Patient") << TwoStateButton { u"VMPat_menu_1"_s, u"Patient"_s };
    QTest::newRow("heading History") << TwoStateButton { u"VMPat_menu_4"_s, u"History"_s };
}

void tst_frmMDI::twoStateButtonsAreToggleButtons()
{
    QFETCH(TwoStateButton, button);
    QVERIFY(startProgram());
    m_test->openPatients({ u"1001"_s }); // the step-through button needs one
    auto *control = m_main->findChild<QAbstractButton *>(button.objectName);
    QVERIFY(control);
    QVERIFY(control->isCheckable());
    // Starts from a known state, as a heading may already be down when the menu appears.
    control->setChecked(false);
    // Qt keeps the interface for the control, so it is not deleted here, and it reads the state
    // anew at each call.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    QVERIFY(face);
    // Being checkable must not turn the role into a check box; the two-state nature shows only in
    // the state and in the toggle action.
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(face->text(QAccessible::Name), button.name);
    QVERIFY(face->state().checkable);
    QVERIFY(!face->state().checked);
    control->setChecked(true);
    QVERIFY(face->state().checked);
    QAccessibleActionInterface *actions = face->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    control->setChecked(false);
}

void tst_frmMDI::greyedExitSaysWhy()
{
    // Exit is greyed while a patient is open; the item says why, on the
    // status bar and under the pointer, and says nothing once it is offered.
    QVERIFY(startProgram());
    activate(m_main);
    QAction *exit = action(m_main, "mnuFileExit");
    QVERIFY(exit->statusTip().isEmpty());
    m_test->openPatients({ "1001" });
    QVERIFY(!exit->isEnabled());
    QVERIFY(exit->statusTip().contains(u"patient"_s));

    auto *file = m_main->findChild<QMenu *>(u"mnuFile"_s);
    QVERIFY(file);
    // The menu has to be on screen, since the place of the Exit item is taken from its layout.
    file->popup(m_main->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    const QPoint over = file->actionGeometry(exit).center();
    // The event carries the same point twice, in the menu's coordinates and on the screen. Sending
    // it directly avoids waiting for the pointer to rest on the item.
    QHelpEvent help(QEvent::ToolTip, over, file->mapToGlobal(over));
    QApplication::sendEvent(file, &help);
    // Comparing with the status tip ensures that both places give the same reason.
    QTRY_COMPARE(QToolTip::text(), exit->statusTip());
    file->close();

    // With the last patient closed the reason must disappear along with the greying, or an item in
    // use would still explain why it is not.
    action(m_main, "mnuFileCloseAllPatient")->trigger();
    QVERIFY(exit->isEnabled());
    QVERIFY(exit->statusTip().isEmpty());
}

void tst_frmMDI::recorderOpensInsideWithTheFocus()
{
    // The recorder bar opens inside the main window's work area, clear of
    // the menu bar, and takes the keyboard.
    QVERIFY(startProgram());
    // A fixed position and size leave room for the bar, whatever size the program started with.
    m_main->setGeometry(QRect(QPoint(40, 60), QSize(1000, 700)));
    activate(m_main);
    auto *button = m_main->findChild<QToolButton *>(u"cRecorder"_s);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    auto *recorder = m_main->findChild<QWidget *>(u"frmRecorder"_s);
    QVERIFY(recorder && recorder->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(recorder));
    const auto *area = m_main->findChild<QWidget *>(u"MDIClient"_s);
    // Converted to screen coordinates, because the bar is a window of its own and its frame is
    // given in those.
    const QRect work(area->mapToGlobal(QPoint()), area->size());
    // The frame geometry includes the title bar and borders, so these too must lie inside the work
    // area. On failure both rectangles are printed.
    QVERIFY2(work.contains(recorder->frameGeometry()),
        qPrintable(u"%1 outside %2"_s.arg(rectText(recorder->frameGeometry()), rectText(work))));
    // The focus may arrive a little after the window becomes active, so this polls. The message
    // names the widget that has it instead.
    QTRY_VERIFY2(recorder->isAncestorOf(QApplication::focusWidget()),
        qPrintable(
            QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : u"none"_s));
    // Released, the button hides the bar again.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!recorder->isVisible());
}

// Three kinds of exam window, by the key under which they are opened and looked up. Each must be
// of the kind that closes when saved, which the test checks first.
void tst_frmMDI::savedExamLeavesTheVisitInFront_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("range of motion") << u"ROM"_s;
    QTest::newRow("general physical") << u"GeneralPhysical"_s;
    QTest::newRow("pain scale") << u"VAS"_s;
}

void tst_frmMDI::savedExamLeavesTheVisitInFront()
{
    // An exam that closes when it is saved hands the front back to the
    // patient's window used before it, not to the front desk.
    QFETCH(QString, key);
    QVERIFY(startProgram());
    activate(m_main);
    m_test->openPatients({ "1001" });
    // Opened before the exam, so this is the window that was in front last when the exam goes
    // away.
    ShowPatientForm(u"Subjective"_s);
    ShellTestSession::settle();
    PatientWindow *visit = FindPatientWindow(u"1001"_s, u"Subjective"_s);
    QVERIFY(visit);
    ShowPatientForm(key);
    ShellTestSession::settle();
    PatientWindow *exam = FindPatientWindow(u"1001"_s, key);
    QVERIFY(exam);
    QCOMPARE(exam->kind().afterSave, AfterSave::CloseAtOnce);
    // Without a change there would be nothing to save, and the button is required to be enabled
    // below.
    exam->markModified();
    QAbstractButton *save = exam->toolBarButton(ToolBarButton::Save);
    QVERIFY(save && save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    ShellTestSession::settle();
    // Looked up by key again, because the exam pointer may no longer be valid after the save has
    // closed the window.
    QVERIFY(!FindPatientWindow(u"1001"_s, key));
    QMdiSubWindow *front = m_main->mdiArea()->activeSubWindow();
    QVERIFY(front);
    // Compares the window itself and not its name, so a newly opened one of the same kind would
    // not pass.
    QCOMPARE(front->widget(), visit);
}

QTEST_MAIN(tst_frmMDI)
#include "tst_frmmdi.moc"
