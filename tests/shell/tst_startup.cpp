// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "core/appinfo.h"
#include "core/clssgdatabase.h"
#include "core/coresession.h"
#include "core/datasession.h"
#include "core/datasetup.h"
#include "core/openpatienttable.h"
#include "messages/clsmessagealerts.h"
#include "messages/messagehost.h"
#include "messages/messagessession.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/services/platformservices.h"
#include "platform/settings/settings.h"
#include "platform/spell/spellchecker.h"
#include "platform/system/singleinstance.h"
#include "shell/catalogserver.h"
#include "shell/clsspinologoptions.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"
#include "shell/processingwindowadapter.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

// Lets the expected road be a column of the data table.
Q_DECLARE_METATYPE(StartRoad)

namespace {

// The tests take an empty result to mean that start-up ended before the load time was recorded.
QString loadTime()
{
    return Settings::getSetting(AppInfo::title(), u"Load Time"_s, u"LastLoaded"_s);
}

// The file is opened without text translation, so the line ends are still there to split on.
// Dropping empty parts removes the piece after the last line end, so the size is the number of
// entries: "a", "b", each ended, gives 2. A file that cannot be opened gives an empty list.
QStringList applicationLog(const clsSGDatabase &environment)
{
    QFile file(environment.FullPublicPath() + QLatin1String("Spinolog.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1String("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

// Each test builds a session of its own, changes its script or files, and calls start, whose
// StartRoad tells how start-up ended. The boxes, beeps, main window and open data are then
// compared with what that road should leave behind. Whatever start-up is to meet must be arranged
// before start is called.
class tst_StartUp : public QObject
{
    Q_OBJECT

private slots:
    void secondInstanceOnlyBeeps();
    void attendantRoads_data();
    void attendantRoads();
    void quietRun();
    void missingPublicDatabaseNamesItsPath();
    void verbiageNotCreated();
    void desktopDataCannotOpen();
    void unhandledErrorEndsStartUp();
    void normalStartAndShutDown();
    void publicFolderOnTheNetwork();
    void workingRefusesCloseAndTerminate();
    void userChange();
    void userIdFollowsTheSignedInUser();
    void platformServicesLastAsLongAsTheSession();
};

void tst_StartUp::secondInstanceOnlyBeeps()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    // Holds the place of the first instance and must live until start has returned.
    SingleInstance running;
    // If something else already held the place, the road below would be reached for another reason
    // than this test's.
    QVERIFY(running.isFirst());
    QCOMPARE(test.start(), StartRoad::SecondInstance);
    QCOMPARE(test.core().beeps(), 1);
    QVERIFY(test.core().shownBoxes().isEmpty());
    QVERIFY(!test.mainWindow());
    QVERIFY2(loadTime().isEmpty(), "the load time is recorded only past the attendant");
}

// The first four columns script the attendant, the last three are the outcome. Boxes are written
// as title, bar, text.
void tst_StartUp::attendantRoads_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("allowStart");
    QTest::addColumn<StartRoad>("road");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QStringList>("boxes");

    const QStringList none;
    QTest::newRow("not reachable")
        << false << "drsmith"
        << "Main" << true << StartRoad::NoAttendant << 0
        << QStringList { "Spinolog|Unable to establish connection with Vellumark Attendant." };
    QTest::newRow("no user") << true << ""
                             << "Main" << true << StartRoad::NoUserOrSite << 1 << none;
    QTest::newRow("user but no site") << true << "drsmith"
                                      << "" << true << StartRoad::NoUserOrSite << 1 << none;
    // A site name that is a path to another folder ends like an empty one: one beep and no box.
    QTest::newRow("site that climbs out")
        << true << "drsmith"
        << "../Other" << true << StartRoad::NoUserOrSite << 1 << none;
    // A refusal is silent here, with neither a beep nor a box.
    QTest::newRow("refused") << true << "drsmith"
                             << "Main" << false << StartRoad::Refused << 0 << none;
}

void tst_StartUp::attendantRoads()
{
    QFETCH(bool, reachable);
    QFETCH(QString, user);
    QFETCH(QString, site);
    QFETCH(bool, allowStart);
    QFETCH(StartRoad, road);
    QFETCH(int, beeps);
    QFETCH(QStringList, boxes);

    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    // The script is filled in before start, because start-up is what puts these questions to the
    // attendant.
    test.script.reachable = reachable;
    test.script.user = user;
    test.script.site = site;
    test.script.allowStart = allowStart;

    QCOMPARE(test.start(), road);
    QCOMPARE(test.core().beeps(), beeps);
    QCOMPARE(test.core().shownBoxes(), boxes);
    QVERIFY(!test.mainWindow());
    // On each of these roads start-up ends with the public database closed.
    QVERIFY(!DataSession::current()->gPublicDB);
    // There may be no attendant to ask, and then nothing is compared. Otherwise AllowStart must
    // have been asked exactly when user and site were accepted. The road is part of the condition
    // for the sake of "../Other": that site is not empty, yet the question must not be put.
    if (ScriptedAttendant *attendant = test.attendant())
        QCOMPARE(attendant->asked.contains(u"AllowStart"_s),
            !user.isEmpty() && !site.isEmpty() && road != StartRoad::NoUserOrSite);
}

// The two cases stand in blocks of their own, so the first session is gone before the second is
// made.
void tst_StartUp::quietRun()
{
    {
        ShellTestSession test;
        CORE_REQUIRE_SESSION(test);
        // Any letter case is recognised, and refused where the workstation does not allow it.
        QCOMPARE(test.start(u"-quietrun_all"_s), StartRoad::QuietRunNotAllowed);
        QCOMPARE(test.core().shownBoxes().size(), 1);
        // The switch was given in small letters, but the box names it in capitals.
        QVERIFY(test.core().shownBoxes().constFirst().contains(QLatin1String("-QUIETRUN_ALL")));
        // The refusal comes before the program object is made.
        QVERIFY(!test.shell().hasSpinolog());
        QVERIFY(!test.mainWindow());
    }
    {
        ShellTestSession test;
        CORE_REQUIRE_SESSION(test);
        // The permission must be stored before start, which decides on the quiet run.
        Settings::saveSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"AllowQuietRun"_s, u"1"_s);
        test.script.reachable = false; // a missing attendant does not matter
        QCOMPARE(test.start(u"-QuietRun_All -NOSPLASH"_s), StartRoad::Normal);
        // The quiet run has a user name of its own; the scripted user is not taken.
        QCOMPARE(test.shell().gCurrentUserName, u"QRN"_s);
        QCOMPARE(DataSession::current()->gDBEnvironment->Site(), u"Main"_s);
        QVERIFY(test.mainWindow() && test.mainWindow()->isVisible());
        QVERIFY(!test.shell().gSpinolog().Attendant());
        // There is no attendant in this run, so the user cannot be changed from the menu.
        QVERIFY(!test.mainWindow()->findChild<QAction *>(u"mnuFileChangeUser"_s)->isEnabled());
    }
}

void tst_StartUp::missingPublicDatabaseNamesItsPath()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    // With a server there is no database file whose removal could make start-up fail.
    if (DataSession::current()->gDBEnvironment->PublicServer())
        QSKIP("the public database is on the server in this run");
    const clsSGDatabase &environment = *DataSession::current()->gDBEnvironment;
    // Kept as a string of its own, to remove the file now and to compare with the message later.
    const QString path = environment.FullPublicPathName();
    QVERIFY(QFile::remove(path));

    QCOMPARE(test.start(), StartRoad::PublicDataFailed);
    const QStringList boxes = test.core().shownBoxes();
    QCOMPARE(boxes.size(), 1);
    // The message must end with the path and a full stop. The two blanks after the colon are part
    // of the text compared.
    QVERIFY2(boxes.constFirst().endsWith(
                 QLatin1String("Attempted database path:  ") + path + QLatin1Char('.')),
        qPrintable(boxes.constFirst()));
    QVERIFY(!test.mainWindow());
    // The load time tells that the attendant was passed and that the failure came later, with the
    // data.
    QVERIFY(!loadTime().isEmpty());
}

void tst_StartUp::verbiageNotCreated()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    const clsSGDatabase &environment = *DataSession::current()->gDBEnvironment;
    // Without the template the user's verbiage database cannot be made.
    QVERIFY(QFile::remove(DataSetup::verbiageTemplatePath(environment.FullPublicRootPath())));

    QCOMPARE(test.start(), StartRoad::VerbiageNotCreated);
    QVERIFY(!test.core().shownBoxes().isEmpty());
    QVERIFY(!test.mainWindow());
    // A failed creation must leave no file behind, not even a partial one.
    QVERIFY(!QFile::exists(environment.VerbiagePathName()));
    QVERIFY2(!DataSession::current()->gPublicDB, "the data are closed again");
    QVERIFY(!loadTime().isEmpty());
}

void tst_StartUp::desktopDataCannotOpen()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    const clsSGDatabase &environment = *DataSession::current()->gDBEnvironment;
    // A file that exists but is no database. Because it is there, start-up goes on to open it, and
    // the road differs from the one where it could not be created.
    QFile broken(environment.VerbiagePathName());
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    // Closing writes the bytes out before start-up reads the file.
    broken.close();

    QCOMPARE(test.start(), StartRoad::DesktopDataFailed);
    const QStringList boxes = test.core().shownBoxes();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.constFirst().startsWith(QLatin1String("Spinolog|Unable to open desktop data.")),
        qPrintable(boxes.constFirst()));
    QVERIFY(!test.mainWindow());
    // The public data must be closed again although it was the desktop data that failed.
    QVERIFY(!DataSession::current()->gPublicDB);
    QVERIFY(!loadTime().isEmpty());
}

void tst_StartUp::unhandledErrorEndsStartUp()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    // Without a catalogue server its initialisation fails inside start-up.
    test.shell().catalogServerFactory = [] { return std::unique_ptr<CatalogServer>(); };
    QCOMPARE(test.start(), StartRoad::Failed);
    const QStringList boxes = test.core().shownBoxes();
    // Looks for the box among all that were shown, since the error may bring others of its own.
    QVERIFY2(boxes.contains(u"Spinolog|Unable to start Spinolog.  Please contact QRN ASAP."_s),
        qPrintable(boxes.join(QLatin1Char('\n'))));
    QVERIFY(!test.mainWindow());
    // Needs at least one line in the error log; the last one must carry Main in quotation marks.
    QVERIFY(test.core().errorLogLines().constLast().contains(QLatin1String("\"Main\"")));
}

void tst_StartUp::publicFolderOnTheNetwork()
{
    // The public folder is on a network mount; the system folder is local.
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    clsSGDatabase settings;
    // Read from an environment object of the test's own, because the path test must be in place
    // before start-up.
    const QString publicRoot = settings.PublicPath();
    test.shell().isNetworkPath
        = [&](const QString &path) { return path.startsWith(publicRoot + QLatin1Char('/')); };
    QCOMPARE(test.start(), StartRoad::Normal);

    const QStringList boxes = test.core().shownBoxes();
    const QString title = u"Your data is at risk but you may carefully proceed!|"_s;
    // The reminder about the folder comes first, whichever kind of database is in use.
    QVERIFY2(!boxes.isEmpty() && boxes.constFirst().startsWith(title + QLatin1String("REMINDER:")),
        qPrintable(boxes.join(QLatin1Char('\n'))));
    const clsSGDatabase &environment = *DataSession::current()->gDBEnvironment;
    if (environment.PublicServer()) {
        // The shared server holds the database: only the folder is on the network.
        QCOMPARE(boxes.size(), 1);
        return;
    }
    // With a database file the second warning is about the file itself and names its full path.
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes.at(1).startsWith(title + QLatin1String("The public database ")
                 + environment.FullPublicPathName()
                 + QLatin1String(" is a SQLite file on a network folder.")),
        qPrintable(boxes.at(1)));
    // The warning must also name the server database that can be used instead.
    QVERIFY(boxes.at(1).contains(QLatin1String("PostgreSQL")));
}

// Follows one session from start to close. What start-up made is checked first, then that closing
// the main window took it down again.
void tst_StartUp::normalStartAndShutDown()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    QCOMPARE(test.start(), StartRoad::Normal);
    ShellSession &shell = test.shell();
    // Becomes null when the window is deleted, which is how the end of the test knows that it is
    // gone and not merely hidden.
    QPointer<frmMDI> main = test.mainWindow();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QCOMPARE(main->objectName(), u"frmMDI"_s);
    // A maximised child adds its own caption to the window's.
    QVERIFY(main->windowTitle().startsWith(QLatin1String("Spinolog")));
    QVERIFY(!shell.gSpinolog().Working());
    QCOMPARE(shell.gCurrentUserName, u"drsmith"_s);
    QCOMPARE(DataSession::current()->gDBEnvironment->Site(), u"Main"_s);
    // No patient is active at first, which is shown by -1 and not by 0, the index of the first
    // open patient.
    QCOMPARE(shell.openPatients().gActivePatient(), -1);
    QCOMPARE(shell.openPatients().gOpenPatientCount(), 0);
    QVERIFY(shell.gPreference && shell.gOptions && shell.gPatientForms && shell.gTBSections);
    QCOMPARE(shell.gOptions->Owner(), u"drsmith"_s);
    // QCOMPARE wants both sides of one type, hence the cast; -1 stands for no choice made.
    QCOMPARE(shell.gPopupMenuChoice, qint16(-1));
    QVERIFY(shell.gSpinolog().CatalogDLL()->isInitialized());
    QVERIFY(DataSession::current()->gVerbiageDB);
    QVERIFY(DataSession::current()->gProviderRS.isOpen());
    // The core's long operations show the dialogs library's progress window.
    QVERIFY(dynamic_cast<ProcessingWindowAdapter *>(
        CoreSession::current()->createProcessingWindow().get()));
    // Only the front desk is open.
    const QList<QWidget *> windows = LoadedWindows();
    // The main window is visible by now but is not counted among the loaded windows.
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.constFirst()->objectName(), u"frmFrontDesk"_s);
    QVERIFY(!loadTime().isEmpty());
    const clsSGDatabase &environment = *DataSession::current()->gDBEnvironment;
    QStringList log = applicationLog(environment);
    // One entry so far; the close below must add exactly one more.
    QCOMPARE(log.size(), 1);
    QVERIFY(log.constFirst().contains(QLatin1String("\"Start\"")));
    QVERIFY(test.core().shownBoxes().isEmpty());
    // The note windows' dictionary loads by itself: no note window is
    // opened in this program.
    if (const QString dictionary = SpellChecker::defaultDictionary(); !dictionary.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(SpellChecker::isLoaded(dictionary), 30000);

    QVERIFY(main->close());
    // What follows is checked after settle, because a window that has accepted its close need not
    // be deleted when close returns.
    ShellTestSession::settle();
    QVERIFY(!main);
    log = applicationLog(environment);
    QCOMPARE(log.size(), 2);
    QVERIFY(log.constLast().contains(QLatin1String("\"Stop\"")));
    QVERIFY(!DataSession::current()->gPublicDB);
    QVERIFY(!DataSession::current()->gVerbiageDB);
    // The session object itself is still owned by the test, so the reference stays valid; just the
    // objects it held are gone.
    QVERIFY(!shell.gOptions && !shell.gPreference && !shell.gPatientForms && !shell.gTBSections);
    QVERIFY(!shell.hasSpinolog());
    // Closing stores the window's size, so a width above 0 must now be found in the settings.
    QVERIFY(Settings::getSetting(AppInfo::title(), u"Main Window"_s, u"Width"_s).toInt() > 0);
}

void tst_StartUp::workingRefusesCloseAndTerminate()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    QCOMPARE(test.start(), StartRoad::Normal);
    QPointer<frmMDI> main = test.mainWindow();
    ScriptedAttendant *attendant = test.attendant();
    QVERIFY(attendant);

    // Stands for a task in progress, during which the program must not end.
    test.shell().gSpinolog().setWorking(true);
    // The window's own close is refused without a box, while the attendant's request below is
    // refused with one.
    QVERIFY(!main->close());
    QVERIFY(main->isVisible());
    QVERIFY(test.core().shownBoxes().isEmpty());
    // Here true means that the program refuses to end; once the work is done the same call returns
    // false and the program closes.
    QVERIFY(attendant->requestTerminate());
    QCOMPARE(test.core().shownBoxes(), QStringList { "Spinolog|Spinolog cannot terminate." });
    ShellTestSession::settle();
    QVERIFY(main && main->isVisible());

    test.shell().gSpinolog().setWorking(false);
    QVERIFY(!attendant->requestTerminate());
    ShellTestSession::settle();
    // The agreed termination alone closes the window; the test does not call close again.
    QVERIFY(!main);
    QVERIFY(!DataSession::current()->gPublicDB);
}

void tst_StartUp::userChange()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    QCOMPARE(test.start(), StartRoad::Normal);
    ShellSession &shell = test.shell();
    ScriptedAttendant *attendant = test.attendant();
    QAction *changeUser = test.mainWindow()->findChild<QAction *>(u"mnuFileChangeUser"_s);
    QVERIFY(changeUser && changeUser->isEnabled());

    // The same user again changes nothing.
    attendant->script.changeUserTo = u"drsmith"_s;
    // Opens a patient and a form, so that there is something a user change would have to close.
    test.openPatients({ u"1001"_s });
    ShowPatientForm(u"ROM"_s);
    // The scripted answer is Yes, so the unchanged user cannot be put down to a declined question.
    test.core().boxes().answer(MsgBoxAnswer::Yes);
    changeUser->trigger();
    QCOMPARE(shell.gCurrentUserName, u"drsmith"_s);

    // Declining the question keeps the patients and the user.
    test.openPatients({ u"1002"_s });
    attendant->script.changeUserTo = u"nurse"_s;
    test.core().boxes().answer(MsgBoxAnswer::No);
    changeUser->trigger();
    QCOMPARE(shell.gCurrentUserName, u"drsmith"_s);
    QCOMPARE(shell.openPatients().gOpenPatientCount(), 1);

    // Another user: the open patients close, the user's options are read.
    test.core().boxes().answer(MsgBoxAnswer::Yes);
    // The attendant still offers nurse from the step before; only the answer to the question is
    // new.
    changeUser->trigger();
    QCOMPARE(shell.gCurrentUserName, u"nurse"_s);
    QCOMPARE(shell.openPatients().gOpenPatientCount(), 0);
    QCOMPARE(shell.gOptions->Owner(), u"nurse"_s);
    ShellTestSession::settle();
    // The one window left is the front desk; the patients' windows have closed.
    QCOMPARE(LoadedWindows().size(), 1);

    // The attendant's own event closes patients without asking.
    test.openPatients({ u"1003"_s });
    // Forgets the questions asked so far, so that the last check sees just what the event brings.
    test.core().boxes().clear();
    // The attendant's own user is changed before the signal, so that both tell the same name to
    // whoever asks.
    attendant->script.user = u"drjones"_s;
    Q_EMIT attendant->UserChange(u"drjones"_s);
    QCOMPARE(shell.gCurrentUserName, u"drjones"_s);
    QCOMPARE(shell.openPatients().gOpenPatientCount(), 0);
    QVERIFY(test.core().shownBoxes().isEmpty());
}

void tst_StartUp::userIdFollowsTheSignedInUser()
{
    ShellTestSession test;
    CORE_REQUIRE_SESSION(test);
    QCOMPARE(test.start(), StartRoad::Normal);
    ShellSession &shell = test.shell();
    Db::Database &db = *DataSession::current()->gPublicDB;
    // Adds a user and reads back the id the database gave the row, as text, which is the form the
    // sessions hand out.
    const auto addUser = [&](const QString &name) {
        db.execute(
            u"INSERT INTO \"tblUser\" (\"Name\", \"PasswordHash\") VALUES (?, 'x')"_s, { name });
        return db
            .openRecordset(u"SELECT \"id\" FROM \"tblUser\" WHERE \"Name\" = ?"_s,
                Db::RecordsetType::Snapshot, { name })
            .value(u"id"_s)
            .toString();
    };
    const QString nurse = addUser(u"nurse"_s);
    // The scripted attendant's user is not in the users table: no id.
    QCOMPARE(shell.gSpinolog().User().id(), QString());

    ScriptedAttendant *attendant = test.attendant();
    attendant->script.user = u"nurse"_s;
    // The signal is handled before the next line runs, so the new id can be checked at once.
    Q_EMIT attendant->UserChange(u"nurse"_s);
    QCOMPARE(shell.gSpinolog().User().id(), nurse);
    // The messages stamp the id, the visit records the name.
    PatientSession *patients = shell.patientSession();
    QVERIFY(patients);
    QCOMPARE(patients->host().userId(), nurse);
    QCOMPARE(patients->host().userName(), u"nurse"_s);
    // In spite of its name this returns the user's name, not the id that the host gives above.
    QCOMPARE(PatientSession::currentUserId(), u"nurse"_s);
    QVERIFY(shell.messagesSession());
    QCOMPARE(shell.messagesSession()->host().userId(), nurse);
    // Both sessions must share one alerts object. The cast brings the two addresses to the same
    // base type, since a base part may lie at another address than the whole object.
    QCOMPARE(&patients->messageAlerts(),
        static_cast<PatientMessageAlerts *>(&shell.messagesSession()->gMessageAlerts()));

    // A user the table does not know keeps no id of the one before.
    attendant->script.user = u"drjones"_s;
    Q_EMIT attendant->UserChange(u"drjones"_s);
    QCOMPARE(shell.gSpinolog().User().id(), QString());
}

void tst_StartUp::platformServicesLastAsLongAsTheSession()
{
    {
        // The workstation's program: nothing is installed before its session.
        const PlatformServices::Installation none(nullptr);
        // Declared outside the inner block, so that they outlive the session and can tell whether
        // the filters were deleted with it.
        QPointer<QObject> itemViewFilter;
        QPointer<QObject> spinBoxFilter;
        {
            ShellSession shell;
            PlatformServices *installed = PlatformServices::installed();
            QVERIFY2(installed, "the session installs services of its own");
            itemViewFilter = installed->itemViewActivation.get();
            spinBoxFilter = installed->refusedKeyBeep.get();
            QVERIFY(itemViewFilter);
            QVERIFY(spinBoxFilter);
        }
        // The null installation is still in force until the outer block ends, so nothing must be
        // installed once the session's own services are gone.
        QCOMPARE(PlatformServices::installed(), nullptr);
        QVERIFY2(
            !itemViewFilter && !spinBoxFilter, "the application's filters end with the session");
    }
    // Services installed before the session (a test's) serve it and stay.
    PlatformServices *before = PlatformServices::installed();
    // The block above has ended and the earlier services are back. Without them the second half
    // would merely repeat the first.
    QVERIFY(before);
    {
        ShellSession shell;
        // A session that finds services installed must use them and not replace them.
        QCOMPARE(PlatformServices::installed(), before);
    }
    QCOMPARE(PlatformServices::installed(), before);
}

QTEST_MAIN(tst_StartUp)
#include "tst_startup.moc"
