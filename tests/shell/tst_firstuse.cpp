// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "core/appinfo.h"
#include "core/commondialogs.h"
#include "core/datasession.h"
#include "core/openpatienttable.h"
#include "platform/clock/clock.h"
#include "platform/settings/settings.h"
#include "shell/attendantusers.h"
#include "shell/clspreference.h"
#include "shell/frmlogon.h"
#include "shell/frmmdi.h"
#include "shell/frmpreferences.h"
#include "shell/frmprintersetup.h"
#include "shell/userattendant.h"
#include "shell/windowplacement.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

// What a first-time user meets: the main window's place on the screen, the
// log-on's answers and log, who is signed in, closing with patients open,
// the settings dialog's size and the printer set-up.
class tst_FirstUse : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in declared order and calls a slot named like a test plus
    // _data first to supply its rows, so this name must follow any renaming of keptOnScreen.
    void keptOnScreen_data();
    void keptOnScreen();
    void firstStartUsesTheScreen();
    void savedPositionOffScreenComesBack();
    void statusBarShowsWhoIsSignedIn();
    void leftBarIsReachedByTab();
    void closingByHandClosesThePatients();
    void logOnSaysWhyItCloses();
    void lockedUserIsToldUntilWhen();
    void refusalsAndLocksAreLogged();
    void settingsDialogShowsEveryTab();
    void printerSetupIsKept();
};

namespace {

// Fills the log-on by object name and presses OK with a simulated click. setText replaces what
// stood in the fields, so the helper can be called again on the same dialog for a further attempt.
void typeLogOn(frmLogOn &dialog, const QString &name, const QString &password)
{
    dialog.findChild<QLineEdit *>(u"txtUserName"_s)->setText(name);
    dialog.findChild<QLineEdit *>(u"txtPassword"_s)->setText(password);
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
}

QString message(const frmLogOn &dialog)
{
    return dialog.findChild<QLabel *>(u"lblMessage"_s)->text();
}

// What the window system sends when the user presses Alt+F4 or the title
// bar's close button.
void closeByHand(QWidget *window)
{
    // The event goes to the QWindow, not through QWidget::close(), so Qt handles it as a close
    // request from outside. windowHandle() is null until the window has been created, so the
    // caller has to show it first.
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

// Prepares the saved place of the main window. Call it before start(), with values in the
// settings' own units, not pixels.
void saveMainWindow(const char *key, const QString &value)
{
    Settings::saveSetting(AppInfo::title(), u"Main Window"_s, QLatin1String(key), value);
}

} // namespace

// One row for keptOnScreen: the area asked for, the screens present and the area expected back.
// Both areas leave out the title bar, which lies above them and takes 32 pixels in these rows.
struct PlacementCase
{
    QRect area;
    QList<QRect> screens;
    QRect placed;
};
// Lets addColumn, the row stream and QFETCH carry the struct through Qt's meta-type system. The
// macro has to stand at global scope, after the complete type.
Q_DECLARE_METATYPE(PlacementCase)

void tst_FirstUse::keptOnScreen_data()
{
    QTest::addColumn<PlacementCase>("placement");
    // Below a 32 pixel title bar, 728 - 32 = 696 pixels of height remain for the window itself.
    const QRect laptop(0, 0, 1366, 728);
    const QRect second(1366, 0, 1920, 1040);
    QTest::newRow("on the screen stays")
        << PlacementCase { QRect(100, 80, 800, 600), { laptop }, QRect(100, 80, 800, 600) };
    // At y 0 the title bar would start at -32. The height 720 is cut to 696 and x is centred:
    // (1366 - 1024) / 2 = 171. Centring y gives (728 - 696) / 2 = 16, which is too high for the
    // title bar, so y becomes 32.
    QTest::newRow("title bar above the screen comes down")
        << PlacementCase { QRect(0, 0, 1024, 720), { laptop }, QRect(171, 32, 1024, 696) };
    // The left edge at 2000 is beyond 1366. The size is kept and the window centred: (1366 - 800)
    // / 2 = 283 and (728 - 600) / 2 = 64.
    QTest::newRow("saved on a screen that is gone")
        << PlacementCase { QRect(2000, 100, 800, 600), { laptop }, QRect(283, 64, 800, 600) };
    // The same area as in the row before, but now 2000 to 2800 lies within the second screen's
    // 1366 to 3286, so nothing moves.
    QTest::newRow("on the second screen stays") << PlacementCase { QRect(2000, 100, 800, 600),
        { laptop, second }, QRect(2000, 100, 800, 600) };
    // The width 4000 is cut to 1366 and the height 3000 to 696, which leaves x 0 and y 32 as the
    // only fit.
    QTest::newRow("larger than the screen is shrunk")
        << PlacementCase { QRect(-3000, -50, 4000, 3000), { laptop }, QRect(0, 32, 1366, 696) };
    // From x 1300 just 66 of the 800 pixels show, so the window is treated like a lost one and
    // centred, with y at (728 - 400) / 2 = 164.
    QTest::newRow("only a corner of the title bar showing")
        << PlacementCase { QRect(1300, 300, 800, 400), { laptop }, QRect(283, 164, 800, 400) };
}

void tst_FirstUse::keptOnScreen()
{
    // The variable's name and type must match the column added in keptOnScreen_data.
    QFETCH(PlacementCase, placement);
    QCOMPARE(WindowPlacement::keptOnScreen(placement.area, placement.screens), placement.placed);
}

// No place is saved before start(), so the window has nothing to return to and must open
// maximised.
void tst_FirstUse::firstStartUsesTheScreen()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    QCOMPARE(test.start(), StartRoad::Normal);
    QVERIFY2(test.mainWindow()->isMaximized(), "a workstation's first start is maximised");
}

void tst_FirstUse::savedPositionOffScreenComesBack()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    // Saved at the top left of a second screen that is gone now.
    saveMainWindow("Left", u"30000"_s);
    saveMainWindow("Top", u"0"_s);
    // The settings hold 15 units to a pixel: 9000 / 15 = 600 and 6000 / 15 = 400, the size
    // compared below. Left is then at pixel 2000.
    saveMainWindow("Width", u"9000"_s);
    saveMainWindow("Height", u"6000"_s);
    QCOMPARE(test.start(), StartRoad::Normal);
    frmMDI *main = test.mainWindow();
    QVERIFY(!main->isMaximized());
    const QRect area = main->normalGeometry();
    QCOMPARE(area.size(), QSize(600, 400));
    bool onScreen = false;
    // A single screen must hold both points: the top left corner raised by the title bar's height,
    // and the top right corner. The test machine may have several screens, so one match is enough.
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect available = screen->availableGeometry();
        onScreen = onScreen
            || (available.contains(area.topLeft() - QPoint(0, WindowPlacement::TitleBarHeight))
                && available.contains(area.topRight()));
    }
    QVERIFY2(onScreen, "the window and its title bar are on a screen");
}

void tst_FirstUse::statusBarShowsWhoIsSignedIn()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    // Both names are set before start(), because the first log-on is answered while the program
    // starts. The second name is used when the user is changed.
    test.script.user = u"drsmith"_s;
    test.script.changeUserTo = u"frontdesk"_s;
    QCOMPARE(test.start(), StartRoad::Normal);
    frmMDI *main = test.mainWindow();
    auto *label = main->statusBar()->findChild<QLabel *>(u"sbSignedIn"_s);
    QVERIFY(label);
    QCOMPARE(label->text(), u"Signed in: drsmith at Main"_s);
    QVERIFY(main->findChild<QAction *>(u"mnuFileChangeUser"_s));
    main->findChild<QAction *>(u"mnuFileChangeUser"_s)->trigger();
    // The label found before the change is read again, so the status bar must update that label
    // and not put a new one in its place.
    QCOMPARE(label->text(), u"Signed in: frontdesk at Main"_s);
}

void tst_FirstUse::leftBarIsReachedByTab()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    QCOMPARE(test.start(), StartRoad::Normal);
    frmMDI *main = test.mainWindow();
    for (const QString &name : { u"cToolBarButton_3"_s, u"cQuaddle"_s }) {
        auto *button = main->findChild<QAbstractButton *>(name);
        QVERIFY2(button, qPrintable(name));
        // Tests the Tab bit alone: Qt::StrongFocus contains it and passes, while Qt::ClickFocus
        // and Qt::NoFocus fail.
        QVERIFY2(button->focusPolicy() & Qt::TabFocus, qPrintable(name));
    }
}

void tst_FirstUse::closingByHandClosesThePatients()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    QCOMPARE(test.start(), StartRoad::Normal);
    // A QPointer turns null when its object is destroyed, so the check after closing proves that
    // the window is gone and not merely hidden.
    QPointer<frmMDI> main = test.mainWindow();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    test.openPatients({ u"2024-00001"_s });
    // Forgets the boxes shown so far, so that the empty list expected at the end speaks for the
    // closing alone.
    test.core().boxes().clear();

    // Alt+F4 or the title bar's close button, with a patient open and
    // nothing unsaved: the patient is closed and the program ends, unasked.
    closeByHand(main);
    ShellTestSession::settle();
    QVERIFY(!main);
    QCOMPARE(test.core().boxes().prompts(), QStringList());
}

void tst_FirstUse::logOnSaysWhyItCloses()
{
    frmLogOn dialog([](const QString &, const QString &) { return false; }, u"Main"_s);
    // Stops one short of the limit. With three attempts allowed, attempts 1 and 2 give the plain
    // refusal, and the third, made after the loop, adds the closing text.
    for (int attempt = 1; attempt < frmLogOn::MaxAttempts; ++attempt) {
        typeLogOn(dialog, u"doctor"_s, u"wrong"_s);
        QCOMPARE(message(dialog), frmLogOn::refusedText());
    }
    typeLogOn(dialog, u"doctor"_s, u"wrong"_s);
    QCOMPARE(message(dialog), frmLogOn::refusedText() + u"\n\n"_s + frmLogOn::closingText());
    QCOMPARE(frmLogOn::closingText(), u"The log-on was refused 3 times, so Spinolog closes now."_s);
    // After the last refusal neither the button nor the password field may take another attempt.
    QVERIFY(!dialog.findChild<QPushButton *>(u"cmdOK"_s)->isEnabled());
    QVERIFY(!dialog.findChild<QLineEdit *>(u"txtPassword"_s)->isEnabled());
    // The user reads it and closes, or it closes by itself a moment later.
    auto *close = dialog.findChild<QPushButton *>(u"cmdCancel"_s);
    QCOMPARE(close->text(), u"Close"_s);
    QTRY_COMPARE_WITH_TIMEOUT(
        dialog.result(), int(QDialog::Rejected), frmLogOn::ClosingDelayMs + 2000);
    QVERIFY(dialog.acceptedName().isEmpty());
}

void tst_FirstUse::lockedUserIsToldUntilWhen()
{
    const QDateTime until(QDate(2026, 3, 4), QTime(8, 15));
    bool passwordRight = false;
    // The first callback checks the password and the last one tells until when a name is locked.
    // passwordRight keeps the latest check only: false after the first attempt, true after the
    // second.
    frmLogOn dialog(
        [&](const QString &, const QString &password) {
            passwordRight = password == QLatin1String("spine-2024");
            return false; // locked: refused either way
        },
        u"Main"_s, nullptr,
        [&](const QString &name) -> std::optional<QDateTime> {
            if (name == QLatin1String("doctor"))
                return until;
            return std::nullopt;
        });
    typeLogOn(dialog, u"doctor"_s, u"wrong"_s);
    const QString wrongPassword = message(dialog);
    typeLogOn(dialog, u"doctor"_s, u"spine-2024"_s);
    QVERIFY(passwordRight);
    // The right password must bring the same message as a wrong one, or the text would reveal to a
    // locked user that the password was guessed.
    QCOMPARE(message(dialog), wrongPassword);
    QCOMPARE(wrongPassword,
        u"The user doctor is locked after too many wrong passwords until 03/04/2026 8:15 AM.  "
        "Please sign in again then, or ask your system administrator."_s);
    // Another name is refused as before.
    typeLogOn(dialog, u"nobody"_s, u"x"_s);
    // Compares the beginning only, which leaves room for the closing text that follows when the
    // attempts are used up.
    QVERIFY(message(dialog).startsWith(frmLogOn::refusedText()));
}

void tst_FirstUse::refusalsAndLocksAreLogged()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    // The public database must be open while the user is added. It is closed again before the
    // attendant is created.
    QVERIFY(OpenPublicData(true));
    AttendantUsers users(*DataSession::current()->gPublicDB);
    users.addUser(u"doctor"_s, u"spine-2024"_s, AttendantRights::all());
    OpenPublicData(false);
    Clock::Override clock(QDateTime(QDate(2026, 3, 4), QTime(8, 0)));

    // Declared before the attendant, so the folder is removed only after the attendant has been
    // destroyed.
    QTemporaryDir folder;
    std::unique_ptr<UserAttendant> attendant = UserAttendant::create();
    QVERIFY(attendant);
    attendant->setApplicationLogFolder(folder.path());
    // Five wrong passwords lock the user; the log-on allows three a time.
    QStringList passwords { u"wrong-1"_s, u"wrong-2"_s, u"wrong-3"_s, u"wrong-4"_s, u"wrong-5"_s };
    // Stands in for showing the dialog. The list is shared between calls: the first log-on takes
    // wrong-1 to wrong-3 and stops at the limit, the second takes wrong-4 and wrong-5 and stops
    // when the list is empty.
    attendant->setLogOnRunner([&](frmLogOn &dialog) {
        while (!passwords.isEmpty() && dialog.attempts() < frmLogOn::MaxAttempts)
            typeLogOn(dialog, u"doctor"_s, passwords.takeFirst());
        return int(QDialog::Rejected);
    });
    // Asking for the name with nobody signed in brings up the first log-on, and ChangeUser brings
    // up the second. Both are needed to get to five refusals.
    QVERIFY(attendant->UserName().isEmpty());
    attendant->ChangeUser(nullptr);

    QFile file(QDir(folder.path()).filePath(u"Spinolog.log"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines
        = QString::fromUtf8(file.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    // One line for each refusal. A failed QCOMPARE leaves the function, so this also guards the
    // indexes 3 and 4 used below.
    QCOMPARE(lines.size(), 5);
    for (const QString &line : lines) {
        QVERIFY2(line.contains(u"\"Log-on refused: doctor"_s), qPrintable(line));
        QVERIFY2(!line.contains(u"wrong-"_s), "no password is logged");
        QVERIFY(line.startsWith(u"\"Main\""_s));
    }
    // Counting from 0, index 3 is the fourth refusal, still without a lock, and index 4 is the
    // fifth, which sets it.
    QVERIFY(!lines.at(3).contains(u"locked"_s));
    QVERIFY2(lines.at(4).contains(u"; locked until "_s), qPrintable(lines.at(4)));
}

void tst_FirstUse::settingsDialogShowsEveryTab()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    QCOMPARE(test.start(), StartRoad::Normal);
    frmPreferences dialog(*ShellSession::current()->gPreference);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Shrinking it by hand stops where the content needs it.
    dialog.resize(370, 200);
    QVERIFY(dialog.width() >= dialog.minimumSizeHint().width());
    auto *tabs = dialog.findChild<QTabWidget *>(u"cTab"_s);
    const QTabBar *bar = tabs->tabBar();
    QCOMPARE(bar->count(), 4);
    for (int tab = 0; tab < bar->count(); ++tab) {
        // A tab that reaches beyond the bar could be seen only by scrolling, so each tab must lie
        // wholly inside. The width check that follows catches labels that would be cut short.
        QVERIFY2(bar->rect().contains(bar->tabRect(tab)), qPrintable(bar->tabText(tab)));
        QVERIFY(
            bar->tabRect(tab).width() >= bar->fontMetrics().horizontalAdvance(bar->tabText(tab)));
        // Only the current page is visible and laid out at its real size, so each page is selected
        // before it is measured.
        tabs->setCurrentIndex(tab);
        const QWidget *page = tabs->currentWidget();
        QVERIFY2(page->width() >= page->minimumSizeHint().width()
                && page->height() >= page->minimumSizeHint().height(),
            qPrintable(bar->tabText(tab)));
    }
}

void tst_FirstUse::printerSetupIsKept()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    {
        // Nothing chose a paper yet (no printer, no country's locale): Letter,
        // the paper of the clinic's forms.
        const QLocale before;
        QLocale::setDefault(QLocale::c());
        frmPrinterSetup fresh({});
        // The default locale is put back before the comparison, because a failed QCOMPARE returns
        // at once and would leave the C locale to the tests that follow.
        QLocale::setDefault(before);
        QCOMPARE(fresh.findChild<QLabel *>(u"lblPage"_s)->text(), u"Letter / ANSI A, portrait"_s);
    }
    {
        frmPrinterSetup dialog({ u"Front desk laser"_s, u"Back office"_s });
        dialog.findChild<QComboBox *>(u"cPrinter"_s)->setCurrentIndex(1);
        dialog.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        // Pressing OK keeps the choice. The checks below, on a new QPrinter and on new dialogs,
        // depend on it.
        QTest::mouseClick(dialog.findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(
            dialog.chosenText(), u"Reports and notes will print on Back office (A4, landscape)."_s);
    }
    // Every print starts from it; a printer not installed here is not forced.
    QPrinter printer;
    CommonDialogs::applyPrinterSetup(printer);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    // Shown again, the dialog starts from what was kept.
    frmPrinterSetup again({ u"Front desk laser"_s });
    QCOMPARE(again.findChild<QLabel *>(u"lblPage"_s)->text(), u"A4, landscape"_s);
    // Without a printer the page set-up is still kept and said so.
    frmPrinterSetup none({});
    QVERIFY(none.findChild<QLabel *>(u"lblNoPrinter"_s));
    QCOMPARE(none.chosenText(), u"Reports and notes will use the page set-up A4, landscape."_s);
}

// Supplies main() with an application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_FirstUse)
#include "tst_firstuse.moc"
