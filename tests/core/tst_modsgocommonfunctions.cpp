// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"

#include "core/appinfo.h"
#include "core/clssgdatabase.h"
#include "core/coresession.h"
#include "core/modsgocommonfunctions.h"
#include "core/modspinologcommonfunctions.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/settings/settings.h"
#include "platform/system/namedevent.h"
#include "support/barecoresession.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

// These tests call the shared helper functions for keys, form controls, sounds, the signed-in
// counter, the change event and the filling of lists. Most of the control tests build their
// widgets and need no session. The sound tests set handlers that count or collect calls, so
// nothing has to be heard. The database tests make a CoreTestSession, open the public data and
// usually fix the clock, because the counter's key is made from the date. Several tests check the
// error log or the message boxes afterwards, since some failures are reported there and not
// thrown.
class tst_modSGOCommonFunctions : public QObject
{
    Q_OBJECT

private slots:
    void filterKey_data();
    void filterKey();
    void selectingByText();
    void clearComboSelection();
    void lockFormControls();
    void textBoxState();
    void kvMin_data();
    void kvMin();
    void kvMinOfValuesThatCannotBeCompared();
    void smallHelpers();
    void smallScreenMaximises();
    void zOrder();
    void chime();
    void beepGoesToTheHandler();
    void banner();
    void screenKeyboardStartsOnce();
    void signedInCounterAcrossMidnight();
    void signedInCounterOddRows();
    void signedInCounterWaitsForALock();
    void changeEvent();
    void loadTime();
    void lists();
};

// FilterKey answers in two ways: result is what it returns, keyAfter is what the key variable
// passed to it holds afterwards.
void tst_modSGOCommonFunctions::filterKey_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("keyAfter");
    QTest::addColumn<int>("beeps");
    QTest::newRow("lower-case a becomes A") << 0 << int('a') << true << int('A') << int('A') << 0;
    QTest::newRow("digit") << 0 << int('7') << true << int('7') << int('7') << 0;
    // A swallowed key gives 0 and one beep, but the variable keeps the slash. The caller has to
    // use the returned value to see that the key was refused.
    QTest::newRow("slash is swallowed") << 0 << int('/') << true << 0 << int('/') << 1;
    QTest::newRow("Enter is swallowed") << 0 << 13 << true << 0 << 13 << 1;
    QTest::newRow("minus passes") << 0 << int('-') << true << int('-') << int('-') << 0;
    QTest::newRow("full stop passes") << 0 << int('.') << true << int('.') << int('.') << 0;
    QTest::newRow("Backspace passes") << 0 << 8 << true << 8 << 8 << 0;
    QTest::newRow("Tab passes unchanged") << 0 << 9 << true << 9 << 9 << 0;
    QTest::newRow("grave accent passes") << 0 << 96 << true << 96 << 96 << 0;
    // The returned key is upper case even here. The flag only decides whether the caller's
    // variable is changed too.
    QTest::newRow("without upper-casing the key stays")
        << 0 << int('b') << false << int('B') << int('b') << 0;
    QTest::newRow("other modes keep every key")
        << 1 << int('/') << true << int('/') << int('/') << 0;
}

void tst_modSGOCommonFunctions::filterKey()
{
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(bool, upper);
    QFETCH(int, result);
    QFETCH(int, keyAfter);
    QFETCH(int, beeps);
    const auto core = bareCoreSession();
    int beeped = 0;
    setBeepHandler([&] { ++beeped; });
    // FilterKey may change its key argument, so it gets a copy that can be checked afterwards.
    int code = key;
    QCOMPARE(FilterKey(mode, code, upper), result);
    QCOMPARE(code, keyAfter);
    QCOMPARE(beeped, beeps);
}

void tst_modSGOCommonFunctions::selectingByText()
{
    QComboBox combo;
    combo.addItems({ u"Active"_s, u"Inactive"_s, u"Active"_s });
    // Active is in the list twice, and the first one is chosen.
    kvCBSetData(&combo, u"Active"_s);
    QCOMPARE(combo.currentIndex(), 0);
    kvCBSetData(&combo, u"Inactive"_s);
    QCOMPARE(combo.currentIndex(), 1);
    // The comparison respects letter case. Text that is not found clears the selection and does
    // not leave Inactive selected.
    kvCBSetData(&combo, u"inactive"_s);
    QCOMPARE(combo.currentIndex(), -1);
    // Something is selected again before each call, as otherwise the -1 afterwards would prove
    // nothing.
    combo.setCurrentIndex(1);
    kvCBSetData(&combo, QVariant());
    QCOMPARE(combo.currentIndex(), -1);
    combo.setCurrentIndex(1);
    kvCBSetData(&combo, QString());
    QCOMPARE(combo.currentIndex(), -1);

    QListWidget list;
    list.addItems({ u"JS"_s, u"AB"_s });
    kvLBSetData(&list, u"AB"_s);
    QCOMPARE(list.currentRow(), 1);
    kvLBSetData(&list, u"ab"_s);
    QCOMPARE(list.currentRow(), -1);
    // In a list widget the current row and the selected items are kept separately, so both have to
    // be clear.
    QVERIFY(list.selectedItems().isEmpty());
}

void tst_modSGOCommonFunctions::clearComboSelection()
{
    QComboBox combo;
    combo.addItems({ u"Male"_s, u"Female"_s });
    combo.setCurrentIndex(1);
    ClearComboSelection(&combo);
    // Only the selection goes; both entries stay in the list.
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());
    QCOMPARE(combo.count(), 2);
}

// Locks a window with a one-line and a multi-line field on a tab page and a button and a combo box
// beside the tabs. What is needed for reading must go on working, while everything that changes
// data must not.
void tst_modSGOCommonFunctions::lockFormControls()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tabs = new QTabWidget;
    auto *page1 = new QWidget;
    auto *pageLayout = new QVBoxLayout(page1);
    auto *oneLine = new QLineEdit;
    auto *multiLine = new QTextEdit;
    multiLine->setPlainText(u"Notes\nmore notes"_s);
    pageLayout->addWidget(oneLine);
    pageLayout->addWidget(multiLine);
    tabs->addTab(page1, u"Personal"_s);
    // The second page gives the test something to switch to once the window is locked.
    tabs->addTab(new QWidget, u"Financial"_s);
    auto *button = new QPushButton(u"Save"_s);
    auto *combo = new QComboBox;
    layout->addWidget(tabs);
    layout->addWidget(button);
    layout->addWidget(combo);

    LockFormControls(&window);
    // Qt disables all children of a disabled widget, so the tab widget has to stay enabled for the
    // text on its page to remain scrollable.
    QVERIFY(tabs->isEnabled());
    QVERIFY(tabs->tabBar()->isEnabled());
    tabs->setCurrentIndex(1);
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(!oneLine->isEnabled());
    // The multi-line field is made read-only and not disabled, as long notes must still scroll.
    QVERIFY(multiLine->isEnabled());
    QVERIFY(multiLine->isReadOnly());
    QVERIFY(multiLine->verticalScrollBar()->isEnabled());
    // An enabled field does not get the disabled look by itself, so its text has to be coloured
    // grey explicitly.
    QCOMPARE(multiLine->palette().color(QPalette::Text), QColor(0x80, 0x80, 0x80));
    QVERIFY(!button->isEnabled());
    QVERIFY(!combo->isEnabled());
}

void tst_modSGOCommonFunctions::textBoxState()
{
    QLineEdit box;
    SetTextBoxState(&box, false);
    QVERIFY(!box.isEnabled());
    // The colour is read from the palette's Disabled group, the one Qt paints with while the box
    // is disabled.
    QCOMPARE(box.palette().color(QPalette::Disabled, QPalette::Text), QColor(0x80, 0x80, 0x80));
    // Without the second argument the box is enabled.
    SetTextBoxState(&box);
    QVERIFY(box.isEnabled());
    QCOMPARE(box.palette().color(QPalette::Active, QPalette::Text),
        QApplication::palette(&box).color(QPalette::WindowText));

    QLineEdit text;
    text.setText(u"1001"_s);
    // The cursor stands in the middle, so a selection that ran only from the cursor to the end
    // would give "01".
    text.setCursorPosition(2);
    SelectAllText(&text);
    QCOMPARE(text.selectedText(), u"1001"_s);
}

void tst_modSGOCommonFunctions::kvMin_data()
{
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("second");
    QTest::addColumn<QVariant>("result");
    QTest::newRow("smaller first") << QVariant(2) << QVariant(3) << QVariant(2);
    QTest::newRow("smaller second") << QVariant(3) << QVariant(2.5) << QVariant(2.5);
    // The comparison treats 3 and 3.0 as equal. The type check in kvMin then shows that the whole
    // number, the first argument, came back.
    QTest::newRow("equal gives the first") << QVariant(3) << QVariant(3.0) << QVariant(3);
    // This row and the next go together: when either side is Null the second argument is returned,
    // so the order of the arguments matters.
    QTest::newRow("Null and 3 gives 3") << QVariant() << QVariant(3) << QVariant(3);
    QTest::newRow("3 and Null gives Null") << QVariant(3) << QVariant() << QVariant();
    // Two texts are compared character by character, and "1" sorts before "9", so "10" is the
    // smaller one.
    QTest::newRow("texts compare as texts")
        << QVariant(u"10"_s) << QVariant(u"9"_s) << QVariant(u"10"_s);
    // With a number on one side the text is compared by its value, so 9 is smaller than "10".
    QTest::newRow("numeric text and number") << QVariant(u"10"_s) << QVariant(9) << QVariant(9);
    QTest::newRow("dates") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(0, 0)))
                           << QVariant(QDateTime(QDate(2026, 1, 1), QTime(0, 0)))
                           << QVariant(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
}

void tst_modSGOCommonFunctions::kvMin()
{
    QFETCH(QVariant, first);
    QFETCH(QVariant, second);
    QFETCH(QVariant, result);
    // The test function has the same name and hides the tested one, so the call needs the leading
    // colons.
    const QVariant got = ::kvMin(first, second);
    QCOMPARE(got.isNull(), result.isNull());
    if (!result.isNull()) {
        QCOMPARE(got, result);
        // QVariant treats numbers of different types as equal when their values agree, so the type
        // is compared separately.
        QCOMPARE(got.typeId(), result.typeId());
    }
}

void tst_modSGOCommonFunctions::kvMinOfValuesThatCannotBeCompared()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    // The text is not a number, so it cannot be compared with 3. The error reaches the caller and
    // is also written to the log, once.
    QVERIFY_THROWS_EXCEPTION(SpinologError, ::kvMin(u"abc"_s, 3));
    QCOMPARE(test.errorLogLines().size(), 1);
    QVERIFY(test.errorLogLines().constFirst().contains(
        QLatin1String("\"modSGOCommonFunctions\",\"kvMin\",\"0\",\"13\"")));
}

void tst_modSGOCommonFunctions::smallHelpers()
{
    QCOMPARE(MaxInteger(2, 2), qint16(2));
    QCOMPARE(MaxInteger(-1, 0), qint16(0));
    QCOMPARE(MaxInteger(5, -3), qint16(5));
    // Null turns into an empty text, while any other value keeps its type, as the 7 below shows.
    QCOMPARE(NullToEmpty(QVariant()), QVariant(QString()));
    QCOMPARE(NullToEmpty(QVariant(7)), QVariant(7));
}

void tst_modSGOCommonFunctions::smallScreenMaximises()
{
    QWidget main;
    main.resize(400, 300);
    main.show();
    // The limit lies between the two values used here: 9615 leaves the window as it is and 9600
    // maximises it.
    SetMDIWindowPosition(&main, 9615);
    QVERIFY(!main.isMaximized());
    SetMDIWindowPosition(&main, 9600);
    // The window system may report the new state later, so the check is repeated while events are
    // processed.
    QTRY_VERIFY(main.windowState() & Qt::WindowMaximized);
    QWidget minimised;
    minimised.showMinimized();
    SetMDIWindowPosition(&minimised, 9600);
    // A minimised window is left minimised even at the small size.
    QVERIFY(!(minimised.windowState() & Qt::WindowMaximized));
}

// Qt hides a window when its flags are changed, so SetWindowZOrder has to show it again. That is
// why visibility is checked after both calls, and the size after the first.
void tst_modSGOCommonFunctions::zOrder()
{
    QWidget calendar;
    calendar.setGeometry(50, 60, 200, 100);
    SetWindowZOrder(&calendar, -1);
    QVERIFY(calendar.isVisible());
    QVERIFY(calendar.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(calendar.size(), QSize(200, 100));
    SetWindowZOrder(&calendar, 1);
    QVERIFY(calendar.isVisible());
    QVERIFY(!(calendar.windowFlags() & Qt::WindowStaysOnTopHint));
}

void tst_modSGOCommonFunctions::chime()
{
    const CoreSession core;
    QStringList played;
    // The player only collects the file names, so the test plays no sound.
    setChimePlayer([&](const QString &file) { played.append(file); });
    PlayChime(false);
    QVERIFY(played.isEmpty());
    PlayChime();
    // The sound file is looked for in the folder of the running program, which here is the test's
    // own.
    QCOMPARE(played,
        QStringList { QCoreApplication::applicationDirPath() + QLatin1String("/chimes.wav") });
}

void tst_modSGOCommonFunctions::beepGoesToTheHandler()
{
    const auto core = bareCoreSession();
    int beeps = 0;
    const BeepHandler previous = setBeepHandler([&beeps] { ++beeps; });
    ErrorBeep();
    ErrorBeep();
    QCOMPARE(beeps, 2);
    // The handler refers to a local variable, so the previous one is put back before that variable
    // goes away. The count then stays at 2 after the third beep.
    setBeepHandler(previous);
    ErrorBeep(); // the real beep: silent without a GUI application
    QCOMPARE(beeps, 2);
}

void tst_modSGOCommonFunctions::banner()
{
    QWidget window;
    window.resize(300, 60);
    QImage image(300, 60, QImage::Format_RGB32);
    // Black is neither of the two line colours, so a pixel that was not painted can be recognised.
    image.fill(Qt::black);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        PaintFormBanner(painter, &window, u"Front"_s);
    }
    // The two rules near the right edge: grey above, white below.
    QCOMPARE(image.pixelColor(250, 22), QColor(0x80, 0x80, 0x80));
    QCOMPARE(image.pixelColor(250, 24), QColor(0xFF, 0xFF, 0xFF));
    // At 15 twips to the pixel, 30 twips are 2 pixels, so the last column of the 300 stays black.
    QCOMPARE(image.pixelColor(299, 22), QColor(Qt::black)); // ends 30 twips before the edge
}

void tst_modSGOCommonFunctions::screenKeyboardStartsOnce()
{
    CoreTestSession test;
    QWidget window;
    ShowScreenKeyboard(&window, false); // none configured: nothing
    QVERIFY(!test.core().screenKeyboard());
    // Closing must also work when no keyboard was started.
    CloseScreenKeyboard();

    Settings::saveSetting(AppInfo::title(), u"Screen Keyboard"_s, u"Program"_s, u"sleep 30"_s);
    ShowScreenKeyboard(&window, false);
    QProcess *keyboard = test.core().screenKeyboard();
    QVERIFY(keyboard);
    QVERIFY(keyboard->waitForStarted());
    const qint64 pid = keyboard->processId();
    // The same process number shows that a second call keeps the running keyboard and starts no
    // other.
    ShowScreenKeyboard(&window, true);
    QCOMPARE(keyboard->processId(), pid);
    CloseScreenKeyboard();
    // The program would run for 30 seconds by itself, so ending within 5 means that it was stopped
    // by the call above.
    QVERIFY(keyboard->waitForFinished(5000));
}

// Runs the counter past midnight. The key contains the date, so a new day gets a row of its own
// and the old count stays where it was.
void tst_modSGOCommonFunctions::signedInCounterAcrossMidnight()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(OpenPublicData(true));
    Clock::Override clock(QDateTime(QDate(2026, 12, 13), QTime(23, 59, 58)));
    // The date is written as month, day and year without separators: 13 December 2026 gives
    // 12132026.
    QCOMPARE(SignedInKey(), u"Signed_In12132026"_s);
    // There is no row for this day yet, which counts as 0 and not as an error.
    QCOMPARE(GetSignedInNumber(), 0);
    IncrementSignedInNumber();
    IncrementSignedInNumber();
    QCOMPARE(GetSignedInNumber(), 2);

    // Three seconds later the key is Signed_In12142026, so the 2 of the day before is no longer
    // seen.
    Clock::setNow(QDateTime(QDate(2026, 12, 14), QTime(0, 0, 1)));
    QCOMPARE(GetSignedInNumber(), 0);
    DecrementSignedInNumber(); // a new day's row starts at 0
    DecrementSignedInNumber(); // and never goes below
    QCOMPARE(GetSignedInNumber(), 0);
    IncrementSignedInNumber();
    QCOMPARE(GetSignedInNumber(), 1);

    Db::Recordset rows = test.session().gPublicDB->openRecordset(
        u"SELECT \"ID\", \"Data\" FROM \"tblGeneral\" WHERE \"ID\" LIKE 'Signed%' "
        "ORDER BY \"ID\""_s,
        Db::RecordsetType::Snapshot);
    QStringList seen;
    for (; !rows.eof(); rows.moveNext())
        seen.append(rows.value(0).toString() + QLatin1Char('=') + rows.value(1).toString());
    // Both days are kept: the 13th with its 2, and the 14th with the 1 added after the two
    // decrements had stopped at 0.
    QCOMPARE(seen, (QStringList { "Signed_In12132026=2", "Signed_In12142026=1" }));
    QVERIFY(test.boxes().shown().isEmpty());
}

void tst_modSGOCommonFunctions::signedInCounterOddRows()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(OpenPublicData(true));
    Clock::Override clock(QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
    Db::Database &db = *test.session().gPublicDB;
    const auto data = [&]() -> QVariant {
        Db::Recordset rs
            = db.openRecordset(u"SELECT \"Data\" FROM \"tblGeneral\" WHERE \"ID\" = ?"_s,
                Db::RecordsetType::Snapshot, { SignedInKey() });
        return rs.eof() ? QVariant(u"<none>"_s) : rs.value(0);
    };
    // Deletes before inserting, so there is one row for the day whatever the step before left
    // behind.
    const auto setData = [&](const QVariant &value) {
        db.execute(u"DELETE FROM \"tblGeneral\" WHERE \"ID\" = ?"_s, { SignedInKey() });
        db.execute(u"INSERT INTO \"tblGeneral\" (\"ID\", \"Data\") VALUES (?, ?)"_s,
            { SignedInKey(), value });
    };

    // A Null value counts as 0: adding one stores 1, and taking one away stores 0 and not -1.
    setData(QVariant());
    QCOMPARE(GetSignedInNumber(), 0);
    IncrementSignedInNumber();
    QCOMPARE(data().toString(), u"1"_s);
    setData(QVariant());
    DecrementSignedInNumber();
    QCOMPARE(data().toString(), u"0"_s);

    // Counts beyond 16 bits are kept.
    setData(u"40000"_s);
    // The largest 16-bit whole number is 32767, so 40000 only survives if the counter works with a
    // wider type.
    IncrementSignedInNumber();
    QCOMPARE(GetSignedInNumber(), 40001);

    // Not a whole number, or a count that would overflow: reported, nothing changed.
    setData(u"seven"_s);
    // Text that is not a number is read as 0, but it is reported in the log and the stored text is
    // kept.
    QCOMPARE(GetSignedInNumber(), 0);
    IncrementSignedInNumber();
    QCOMPARE(data().toString(), u"seven"_s);
    setData(u"2147483647"_s);
    // This is the largest signed 32-bit number, so one more does not fit. The value stays and the
    // error is logged.
    IncrementSignedInNumber();
    QCOMPARE(data().toString(), u"2147483647"_s);
    const QStringList logged = test.errorLogLines();
    // One line from reading "seven", one from incrementing it and one from the overflow. The Null
    // rows and the large count before them logged nothing.
    QCOMPARE(logged.size(), 3);
    QVERIFY(logged.at(0).contains(QLatin1String("\"GetSignedInNumber\",\"20\",\"13\"")));
    QVERIFY(logged.at(1).contains(QLatin1String("\"IncrementSignedInNumber\",\"20\",\"13\"")));
    QVERIFY(logged.at(2).contains(QLatin1String("\"IncrementSignedInNumber\",\"20\",\"6\"")));
}

// A second thread holds the row on a connection of its own while this one increments the counter.
// The call has to wait for the lock and then count, without an error message and without losing
// the step.
void tst_modSGOCommonFunctions::signedInCounterWaitsForALock()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(OpenPublicData(true));
    Clock::Override clock(QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
    // The first increment creates the day's row, so that the other connection has something to
    // lock.
    IncrementSignedInNumber();
    const QString key = SignedInKey();

    // Another workstation holds the day's row for a moment.
    const bool postgres = TestEngine::isPostgres();
    const QString sqlitePath = test.session().gDBEnvironment->FullPublicPathName();
    const Db::PostgresSettings server
        = postgres ? test.data().publicServer()->postgresSettings() : Db::PostgresSettings();
    std::atomic<bool> locked = false;
    std::atomic<bool> failed = false;
    std::thread other([&] {
        try {
            // The lock has to belong to a different connection, because the session's own would
            // not be held up by it.
            auto db = postgres ? Db::Database::openPostgres(server)
                               : Db::Database::openSqlite(sqlitePath);
            // On SQLite the transaction takes the write lock at once.
            Db::Transaction transaction(*db);
            // PostgreSQL needs the row to be locked explicitly, as beginning a transaction there
            // locks nothing yet.
            if (postgres) {
                db->openRecordset(u"SELECT * FROM \"tblGeneral\" WHERE \"ID\" = ? FOR UPDATE"_s,
                    Db::RecordsetType::Snapshot, { key });
            }
            // Set only once the lock is held, so the main thread cannot increment too early.
            locked = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            transaction.commit();
        } catch (...) {
            // An exception that left the thread would end the whole program, so it is only noted
            // here. Setting locked as well lets the waiting loop below finish.
            failed = true;
            locked = true;
        }
    });
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    IncrementSignedInNumber();
    // The thread is joined before any check. A failed check returns from the function, and
    // destroying a thread that was not joined ends the program.
    other.join();
    QVERIFY(!failed);
    // One increment before the lock and one that waited for it make 2.
    QCOMPARE(GetSignedInNumber(), 2);
    QVERIFY(test.boxes().shown().isEmpty());
}

void tst_modSGOCommonFunctions::changeEvent()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(OpenPublicData(true));
    QCOMPARE(ChangeEventName(), u"Spinolog_QZChange"_s);
    if (!TestEngine::isPostgres()) {
        NamedEvent event(ChangeEventName());
        // The event has to be listened to before it is signalled, or the signal would be missed.
        QVERIFY(event.listen());
        QSignalSpy spy(&event, &NamedEvent::signalled);
        SignalChangeEvent();
        QTRY_COMPARE(spy.count(), 1);
        return;
    }
    // On the server the other workstations listen for a notification.
    const Db::PostgresSettings server = test.data().publicServer()->postgresSettings();
    {
        // The listener is a separate connection under its own name, as another workstation would
        // have. The block makes sure that this object is gone before removeDatabase is called,
        // since Qt requires that no copy of a connection is left by then.
        QSqlDatabase listener = QSqlDatabase::addDatabase(u"QPSQL"_s, u"listener"_s);
        listener.setHostName(server.host);
        listener.setPort(server.port);
        listener.setDatabaseName(server.database);
        listener.setUserName(server.user);
        QVERIFY(listener.open());
        QVERIFY(listener.driver()->subscribeToNotification(ChangeEventName()));
        QSignalSpy spy(listener.driver(), &QSqlDriver::notification);
        SignalChangeEvent();
        QTRY_COMPARE(spy.count(), 1);
        // The first argument of Qt's notification signal is the name of the notification.
        QCOMPARE(spy.at(0).at(0).toString(), ChangeEventName());
        listener.close();
    }
    QSqlDatabase::removeDatabase(u"listener"_s);
}

void tst_modSGOCommonFunctions::loadTime()
{
    CoreTestSession test;
    Clock::Override clock(QDateTime(QDate(2026, 7, 4), QTime(8, 15, 30)));
    SaveLoadTime();
    const QString stamp = Settings::getSetting(AppInfo::title(), u"Load Time"_s, u"LastLoaded"_s);
    // The stamp begins with the short date of the current locale, so the expected text is built
    // with the same locale and not written out.
    QVERIFY(stamp.startsWith(
        QLocale().toString(QDate(2026, 7, 4), QLocale::ShortFormat) + QLatin1Char(' ')));
    // How the time looks depends on the locale too, so only the minutes of 8:15:30 are looked for.
    QVERIFY(stamp.contains(QLatin1String("15")));
}

void tst_modSGOCommonFunctions::lists()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(OpenPublicData(true));
    Db::Database &db = *test.session().gPublicDB;
    // Rows already in the table would upset the counts below, so it is emptied first.
    db.execute(u"DELETE FROM \"tblSGVInitials\""_s);
    for (const QVariant &initials : { QVariant(u"JS"_s), QVariant(), QVariant(u"AB"_s) })
        db.execute(u"INSERT INTO \"tblSGVInitials\" (\"Description\") VALUES (?)"_s, { initials });

    QComboBox combo;
    LoadInitialsList(&combo);
    // The combo box gets an empty line on top of the three records. The Null record is kept as an
    // empty entry as well, so that the positions still agree with the records.
    QCOMPARE(combo.count(), 4);
    QCOMPARE(combo.itemText(0), QString());
    QCOMPARE(combo.itemText(1), u"JS"_s);
    QCOMPARE(combo.itemText(2), QString());
    // The number stored with an entry counts the records from 0 and leaves out the empty line, so
    // AB at position 3 carries 2.
    QCOMPARE(combo.itemData(1).toInt(), 0);
    QCOMPARE(combo.itemData(3).toInt(), 2);
    QListWidget list;
    LoadInitialsList(&list);
    // A list widget gets no empty line, so here position and stored number are the same.
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.item(2)->data(Qt::UserRole).toInt(), 2);

    // From a recordset: added after what is there, the recordset left at its end.
    Db::Recordset rs = db.openRecordset(
        u"SELECT * FROM \"tblSGVInitials\" ORDER BY \"RecordID\""_s, Db::RecordsetType::Snapshot);
    QListWidget more;
    more.addItem(u"first"_s);
    AddRecordsetToList(&more, rs);
    // The entry that was there stays first and the three records follow it, which puts AB at
    // position 3.
    QCOMPARE(more.count(), 4);
    QCOMPARE(more.item(3)->text(), u"AB"_s);
    QVERIFY(rs.eof());
}

// The tests create widgets, which need the full application object that this macro sets up.
QTEST_MAIN(tst_modSGOCommonFunctions)
#include "tst_modsgocommonfunctions.moc"
