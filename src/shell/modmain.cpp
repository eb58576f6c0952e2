// SPDX-License-Identifier: GPL-2.0-or-later
#include "modmain.h"

#include "controls/clscheckboxgrid.h"
#include "controls/fieldprocedures.h"
#include "core/appinfo.h"
#include "core/clssgdatabase.h"
#include "core/coresession.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modsgocommonfunctions.h"
#include "core/modverbexport.h"
#include "core/msgbox.h"
#include "core/openpatienttable.h"
#include "platform/error/objectnotset.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"
#include "platform/spell/spellchecker.h"
#include "platform/system/singleinstance.h"
#include "platform/widgets/windowbuttonstyle.h"
#include "shell/attendantserver.h"
#include "shell/catalogserver.h"
#include "shell/clspatientforms.h"
#include "shell/clspreference.h"
#include "shell/clsspinolog.h"
#include "shell/clsspinologoptions.h"
#include "shell/clstbsections.h"
#include "shell/frmmdi.h"
#include "shell/modglobalshared.h"
#include "shell/processingwindowadapter.h"
#include "shell/shellsession.h"
#include "shell/statbar.h"
#include "soap/soapservices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Starts the program and shuts it down. Main() hands the shell session to a StartUp object, whose
// steps run in a fixed order and return either the road the start-up ends on or nothing, which
// lets the next step follow. Their work goes through one shared ErrorTrap, and run() asks it
// whether a road came from an error. Later steps rely on earlier ones: the core session, then the
// user and site, the data, the program-wide objects and last the main window. ExitApplication()
// takes all this down and is also called by steps that give up.
const QString QuietRunSwitch = u"-QUIETRUN_ALL"_s;

QString publicFolderWarning()
{
    const QLatin1String twice("\r\n\r\n");
    return QLatin1String(
               "REMINDER:  The Public Folder setting in Marrowin32 incorrectly refers to a "
               "MAPPED network drive.  The Marrowin32 window warns against this.  ")
        + twice
        + QLatin1String("Mapped network drives are not allowed.  Your network administrator should "
                        "follow the requirements printed on the Marrowin32 window.  ")
        + twice
        + QLatin1String(
            "You MUST use UNC network paths or LOCAL hard drive letters for the Marrowin32 "
            "public folder settings.  ")
        + twice
        + QLatin1String(
            "Example 1:  \\\\SERVER\\C\\Program Files\\Kestrovan\\Data    (network shared "
            "resource)")
        + twice
        + QLatin1String("Example 2:  C:\\Program Files\\Kestrovan\\Data    (local hard drive)");
}

QString systemFolderWarning()
{
    return u"REMINDER:  The system path MUST refer to a LOCAL hard drive path on ALL "
           "computers.  Your network administrator should follow the requirements "
           "printed on the Marrowin32 window.  "_s;
}

QString pathWarningTitle()
{
    return u"Your data is at risk but you may carefully proceed!"_s;
}

// WAL needs memory shared between the processes that write the file, which a
// network file system cannot give: several workstations on one SQLite file
// sooner or later damage it.
QString sqliteOnNetworkWarning(const QString &databaseFile)
{
    return QLatin1String("The public database ") + databaseFile
        + QLatin1String(" is a SQLite file on a network folder.\r\n\r\nA SQLite file serves one "
                        "workstation only: several workstations writing to it over the network "
                        "can damage it.  A clinic with several workstations keeps the public "
                        "database on a shared PostgreSQL server (see \"Shared server\" in the "
                        "README).");
}

// A path that names a network share outright rather than through a mount.
bool isSharePath(const QString &path)
{
    // Both "\\server\data" and "//server/data" count as shares. "Z:\data" does not, even if Z: is
    // mapped to one; isNetworkPath() is asked about that separately.
    return path.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//"));
}

// The public database file is missing: say where it was looked for.
bool publicDatabaseMissing(const clsSGDatabase &environment)
{
    // A public server has no database file to look for, so nothing can be missing here.
    if (environment.PublicServer())
        return false;
    if (environment.PublicPath().isEmpty()) {
        MsgBox(u"No data folder is set up for this workstation.\r\n\r\n"
               "Run \"spinolog --setup DIR\" (or ./run.sh) first."_s,
            MsgBoxStyle::Critical);
        return true;
    }
    const QString path = environment.FullPublicPathName();
    // isFile() is false for a folder as well, so a folder at this path is reported as a missing
    // database.
    if (QFileInfo(path).isFile())
        return false;
    MsgBox(QLatin1String("Unable to open database.  The network hardware associated with this "
                         "computer is not working, or the database paths are not correctly "
                         "defined.  Attempted database path:  ")
            + path + QLatin1Char('.'),
        MsgBoxStyle::Exclamation);
    return true;
}

// Creates the objects shared by the whole program, in an order that matters. The options are made
// for gCurrentUserName, so the user must be known; the patient session must be started before
// openPatients() is used; and the two lists at the end read the public database, which openData()
// has opened by then.
void createProgramObjects(ShellSession &shell)
{
    shell.gPreference = std::make_unique<clsPreference>();
    shell.gOptions = std::make_unique<clsSpinologOptions>(shell.gCurrentUserName);
    shell.takeUserId();
    shell.gPatientForms = std::make_unique<clsPatientForms>();
    shell.gTBSections = std::make_unique<clsTBSections>();
    WindowButtonStyle::install();
    // The patient session comes after the core and data sessions; its table
    // is the program's unless one was registered before (tests).
    shell.startPatientSession();
    shell.openPatients().resetTable();
    clsCheckBoxGrid::registerCheckListGrid();
    SoapServices::registerServices();
    // The callback belongs to the core session and looks up the shell session each time it runs,
    // instead of holding on to this one. It stays silent without a session or preferences, or when
    // SaveTone is 0.
    coreSession().controlServices.gridLayoutSaved = [] {
        ShellSession *session = ShellSession::current();
        if (session && session->gPreference && session->gPreference->SaveTone != 0)
            ErrorBeep();
    };
    DataSession &data = dataSession();
    OpenAccountTypeList(*data.gPublicDB, data.gAccountTypeRS);
    OpenProviderList(*data.gPublicDB, data.gProviderRS);
}

} // namespace

// A missing setting reads as "0", so a workstation refuses quiet runs until its settings say
// exactly "1".
bool QuietRunAllowed()
{
    return Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"AllowQuietRun"_s, u"0"_s)
        == QLatin1String("1");
}

namespace {

// The steps of the start-up, in order. Each step returns the road the
// start-up ends on, or nothing when the next step follows. Start-up never
// resumes after an error: the step that failed ends it.
class StartUp
{
public:
    // The switch is found in any letter case and anywhere in the command line, so "-quietrun_all"
    // also makes the run quiet. The session is only borrowed and must outlive this object.
    StartUp(ShellSession &shell, const QString &commandLine)
        : m_shell(shell)
        , m_commandLine(commandLine)
        , m_quiet(commandLine.toUpper().contains(QuietRunSwitch))
        , m_trap(u"modMain"_s, u"Main"_s)
    { }

    StartRoad run();

private:
    using Road = std::optional<StartRoad>;

    Road oneProgramPerUser();
    Road admitUser();
    Road askAttendant();
    Road takeUserAndSite();
    Road openData();
    Road warnAboutFolders();
    Road loadMainWindow();
    void finish();

    // Runs one numbered statement of the start-up under the shared trap and returns true when it
    // raised no error. A step that gets false returns StartRoad::Failed at once, and run() then
    // finds the error in the same trap.
    bool step(int statement, const std::function<void()> &body)
    {
        m_trap.run(statement, body);
        return !m_trap.failed();
    }
    StartRoad failed();

    ShellSession &m_shell;
    const QString m_commandLine;
    const bool m_quiet;
    ErrorTrap m_trap;
    // Stays null in a quiet run, as only askAttendant() sets it.
    AttendantServer *m_attendant = nullptr; // not owned
};

StartRoad StartUp::run()
{
    // The order of this list is the order of the start-up. askAttendant() and warnAboutFolders()
    // are not in it because admitUser() and openData() call them.
    for (Road (StartUp::*next)() : { &StartUp::oneProgramPerUser, &StartUp::admitUser,
             &StartUp::takeUserAndSite, &StartUp::openData, &StartUp::loadMainWindow }) {
        const Road road = (this->*next)();
        if (!road)
            continue;
        // An error caught by the trap goes to failed(). A road that a step chose without an error,
        // such as a refused user, passes on to the tests below.
        if (m_trap.failed())
            return failed();
        // Once the user is admitted, the end of the start-up runs on every road.
        if (*road == StartRoad::PublicDataFailed || *road == StartRoad::VerbiageNotCreated
            || *road == StartRoad::DesktopDataFailed || *road == StartRoad::Failed)
            finish();
        // SecondInstance, QuietRunNotAllowed, NoAttendant, NoUserOrSite and Refused come here
        // without finish(), as the user was not admitted on any of them.
        return *road;
    }
    finish();
    return StartRoad::Normal;
}

// Ends a start-up that was stopped by an error. When the trap's result is Leave, a main window
// that is already registered is closed and the user is told the program cannot start. With any
// other result only the mouse pointer is restored. The road is Failed in both cases.
StartRoad StartUp::failed()
{
    if (m_trap.lastResult() == TrapResult::Leave) {
        if (frmMDI *main = m_shell.mainWindow())
            ignoringErrors([&] { main->close(); });
        SetMousePointerBusy(false);
        MsgBox(QLatin1String("Unable to start ") + AppInfo::title()
                + QLatin1String(".  Please contact QRN ASAP."),
            MsgBoxStyle::Critical);
    }
    SetMousePointerBusy(false);
    return StartRoad::Failed;
}

// 1. to 3. One program per user, and the core session.
StartUp::Road StartUp::oneProgramPerUser()
{
    bool first = true;
    if (!step(1, [&] {
            // The instance is kept in the shell session rather than in this function, so it lives
            // on after the step and a later start by the same user can find it.
            m_shell.instance = std::make_unique<SingleInstance>();
            first = m_shell.instance->isFirst();
        }))
        return StartRoad::Failed;
    if (!first) {
        ErrorBeep();
        // Neither session has been created by this step yet; ExitApplication() copes with that by
        // testing for each before using it.
        ExitApplication();
        return StartRoad::SecondInstance;
    }
    // The note windows' spelling dictionary loads while the user logs on.
    SpellChecker::loadInBackground(SpellChecker::defaultDictionary());
    // The pointer stays busy over the coming steps. Those that end the start-up with a message or
    // a refusal reset it first.
    SetMousePointerBusy(true);
    if (!step(3, [&] {
            // A core session that already exists is used as it is, and ownedCore is filled only
            // when there is none. This has to come before GetComputerAndUserName(), which returns
            // without a word when no core session is found.
            if (!CoreSession::current())
                m_shell.ownedCore = std::make_unique<CoreSession>();
            GetComputerAndUserName();
            // The core's long data operations show the dialogs library's progress window.
            coreSession().setProcessingWindowFactory(
                [] { return std::make_unique<ProcessingWindowAdapter>(); });
        }))
        return StartRoad::Failed;
    return std::nullopt;
}

// 5. to 8. May the program start for this user? A quiet run does not reach
// the attendant at all, where the workstation allows it.
StartUp::Road StartUp::admitUser()
{
    if (!m_quiet)
        return askAttendant();
    // The switch alone is not enough: the workstation's settings must also allow it, since such a
    // run skips the log-on.
    if (!QuietRunAllowed()) {
        SetMousePointerBusy(false);
        MsgBox(u"%1 cannot start with -QUIETRUN_ALL on this workstation: its "
               "settings do not allow a start without the log-on."_s.arg(AppInfo::title()),
            MsgBoxStyle::Critical);
        return StartRoad::QuietRunNotAllowed;
    }
    // Cleared only after the quiet run has been allowed, so that no attendant is created for it
    // later.
    m_shell.attendantFactory = nullptr;
    return std::nullopt;
}

// Asks the attendant in three steps: reach it, read the site and user, and get its leave to start.
// Each answer is needed before the next question, and the first that fails ends the start-up. The
// pointer is kept in m_attendant for takeUserAndSite(), which reads the names again.
StartUp::Road StartUp::askAttendant()
{
    if (!step(5, [&] { m_attendant = m_shell.gSpinolog().Attendant(); }))
        return StartRoad::Failed;
    if (!m_attendant) {
        SetMousePointerBusy(false);
        MsgBox(
            u"Unable to establish connection with Vellumark Attendant."_s, MsgBoxStyle::Critical);
        return StartRoad::NoAttendant;
    }
    QString site;
    QString user;
    if (!step(7, [&] {
            site = m_attendant->SiteName();
            user = m_attendant->UserName();
        }))
        return StartRoad::Failed;
    // The site becomes a folder of the data paths: only a plain name is taken.
    if (site.isEmpty() || user.isEmpty() || !clsSGDatabase::isPlainFolderName(site)) {
        ErrorBeep();
        SetMousePointerBusy(false);
        return StartRoad::NoUserOrSite;
    }
    // Starts as false, so only a clear yes from the attendant lets the program go on.
    bool allowed = false;
    if (!step(8, [&] { allowed = m_attendant->AllowStart(); }))
        return StartRoad::Failed;
    if (!allowed) {
        SetMousePointerBusy(false);
        return StartRoad::Refused;
    }
    return std::nullopt;
}

// 10. to 13. The help file, the user and site, the dictionary.
StartUp::Road StartUp::takeUserAndSite()
{
    if (!step(10, [&] {
            m_shell.helpFile
                = QCoreApplication::applicationDirPath() + QLatin1String("/SPINOLOG32.HLP");
            if (!DataSession::current())
                m_shell.ownedData = std::make_unique<DataSession>();
            clsSGDatabase &environment = *dataSession().gDBEnvironment;
            // A quiet run has no attendant to ask, and m_attendant is null, so the user and site
            // are fixed here. Reading them from the attendant on this branch would go through a
            // null pointer.
            if (m_quiet) {
                m_shell.gCurrentUserName = u"QRN"_s;
                environment.setSite(u"Main"_s);
            } else {
                if (!m_commandLine.contains(QLatin1String("-NOSPLASH")))
                    SetMousePointerBusy(true);
                m_shell.gCurrentUserName = m_attendant->UserName();
                environment.setSite(m_attendant->SiteName());
            }
            // Built after setSite() on both branches, because the path lies under the site's own
            // folder.
            m_shell.spellDictionary = environment.SiteRootPath() + QLatin1String("dict25");
        }))
        return StartRoad::Failed;
    return std::nullopt;
}

// 14. to 21. The public data, the catalogues, the folders' warnings, the
// local verbiage and the desktop data.
StartUp::Road StartUp::openData()
{
    clsSGDatabase &environment = *dataSession().gDBEnvironment;
    bool publicOpen = false;
    // OpenPublicData() is called only when the file was found or a server is used. For a missing
    // file publicDatabaseMissing() has already told the user, and && skips the attempt to open it.
    if (!step(
            14, [&] { publicOpen = !publicDatabaseMissing(environment) && OpenPublicData(true); }))
        return StartRoad::Failed;
    if (!publicOpen)
        return StartRoad::PublicDataFailed;
    if (!step(15, [] { InitializeEnvironment(); }))
        return StartRoad::Failed;
    if (!step(16, [&] {
            CatalogServer *catalog = m_shell.gSpinolog().CatalogDLL();
            // Thrown inside the step so that the trap handles a missing catalogue like any other
            // error and the start-up ends as Failed.
            if (!catalog)
                throw ObjectNotSetError(u"modMain"_s);
            DataSession &data = dataSession();
            // The catalogue gets plain pointers, and the data session goes on owning the
            // databases. They must be open by now, which is why this follows step 14.
            catalog->Initialize(data.gPublicDB.get(), data.gSystemDB.get(), environment.Site());
        }))
        return StartRoad::Failed;
    // The warnings do not stop the start. A road comes back only if checking the folders raised an
    // error.
    if (const Road road = warnAboutFolders())
        return road;
    bool verbiage = true;
    if (!step(19, [&] {
            // An existing file skips the loop altogether. Otherwise creation is tried until the
            // file is there or CreateLocalVerbiage() returns false, which is what ends the
            // start-up below.
            while (verbiage && !QFileInfo::exists(environment.VerbiagePathName()))
                verbiage = CreateLocalVerbiage(false);
        }))
        return StartRoad::Failed;
    if (!verbiage) {
        ExitApplication();
        return StartRoad::VerbiageNotCreated;
    }
    bool desktopOpen = false;
    if (!step(21, [&] { desktopOpen = OpenDesktopData(true, false, false); }))
        return StartRoad::Failed;
    // The public data is already open on this road, so ExitApplication() is called to close it
    // along with everything else.
    if (!desktopOpen) {
        ExitApplication();
        return StartRoad::DesktopDataFailed;
    }
    return std::nullopt;
}

// 17. and 18. Warnings about folders the data must not be kept in.
StartUp::Road StartUp::warnAboutFolders()
{
    const clsSGDatabase &environment = *dataSession().gDBEnvironment;
    // The two warnings are independent. A SQLite file on a mapped drive brings up both; on a share
    // named outright, only the second; a public server with a mapped folder, only the first; and a
    // local folder, neither.
    if (!step(17, [&] {
            const QString publicFolder = environment.FullPublicPath();
            const bool onNetwork = m_shell.isNetworkPath(publicFolder);
            if (!isSharePath(publicFolder) && onNetwork)
                MsgBox(publicFolderWarning(), MsgBoxStyle::Critical, pathWarningTitle());
            if (onNetwork && !environment.PublicServer())
                MsgBox(sqliteOnNetworkWarning(environment.FullPublicPathName()),
                    MsgBoxStyle::Exclamation, pathWarningTitle());
        }))
        return StartRoad::Failed;
    if (!step(18, [&] {
            if (m_shell.isNetworkPath(environment.SystemPath()))
                MsgBox(systemFolderWarning(), MsgBoxStyle::Critical, pathWarningTitle());
        }))
        return StartRoad::Failed;
    return std::nullopt;
}

// 23. to 25. The program-wide objects and the main window.
StartUp::Road StartUp::loadMainWindow()
{
    if (!step(23, [&] { createProgramObjects(m_shell); }))
        return StartRoad::Failed;
    if (!step(24, [&] {
            auto *main = new frmMDI;
            // The window is registered before Form_Load() runs. If the load raises an error,
            // failed() can then find the window through the session and close it.
            m_shell.setMainWindow(main);
            main->Form_Load();
        }))
        return StartRoad::Failed;
    m_shell.gSpinolog().setWorking(false);
    // A load that failed closes its window at once: nothing else would.
    if (frmMDI *main = m_shell.mainWindow(); main && main->closePending() && !main->isVisible()) {
        main->close();
        // No error was trapped on this road, so run() does not go to failed(): it calls finish()
        // and then returns Failed.
        return StartRoad::Failed;
    }
    return std::nullopt;
}

// 26. to 30. On every road past the attendant.
void StartUp::finish()
{
    // The result is ignored on purpose of the order here: an error while saving the load time does
    // not change the road, which run() has already settled.
    step(26, [] { SaveLoadTime(); });
    QCoreApplication::processEvents();
    SetMousePointerBusy(true);
    m_shell.gPopupMenuChoice = -1;
    SetMousePointerBusy(false);
}

} // namespace

StartRoad Main(const QString &CommandLine)
{
    ShellSession *shell = ShellSession::current();
    Q_ASSERT_X(shell, "Main", "the start-up runs inside a shell session");
    // The StartUp object lasts only for this call. What must outlive the start-up, such as the
    // sessions and the main window, is stored in the shell session.
    return StartUp(*shell, CommandLine).run();
}

// Closes the program down from any stage of the start-up or from normal running. Each action has
// its own guard, so an error in one does not keep the following ones from running, and the shell
// and data sessions are tested because either may not exist yet. The order is windows, patient
// records, databases and last the program-wide objects.
void ExitApplication()
{
    ShellSession *shell = ShellSession::current();
    // 1. and 2. Every window, the main window last.
    ignoringErrors([&] {
        frmMDI *main = shell ? shell->mainWindow() : nullptr;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            // The main window is left out here because it goes last. Hidden windows are not asked
            // to close.
            if (window != main && window->isVisible())
                ignoringErrors([&] { window->close(); });
        }
        if (main) {
            // The children are closed one by one before their main window, and an error in one
            // does not stop the rest.
            ignoringErrors([&] { main->closeChildren(); });
            ignoringErrors([&] { main->close(); });
        }
        // From here on mainWindow() gives null, so code that runs later in the shutdown does not
        // reach for the closed window.
        if (shell)
            shell->setMainWindow(nullptr);
    });
    // The open patients' records go before the data they were read from.
    if (shell)
        ignoringErrors([&] { shell->endPatientSession(); });
    // 3. and 4. The data.
    if (DataSession::current()) {
        // The first argument false closes what the start-up opened with true. The desktop data,
        // opened last, is closed first.
        ignoringErrors([] { OpenDesktopData(false, false, false); });
        ignoringErrors([] { OpenPublicData(false); });
    }
    // Without a shell session there are no program-wide objects to release, but the data above has
    // been closed all the same.
    if (!shell)
        return;
    // 5. The program-wide objects.
    ignoringErrors([] { SoapServices::unregisterServices(); });
    ignoringErrors([&] { shell->gCatalogServer.reset(); });
    ignoringErrors([&] { shell->gTBSections.reset(); });
    ignoringErrors([&] { shell->gPreference.reset(); });
    ignoringErrors([&] { shell->gPatientForms.reset(); });
    ignoringErrors([&] { shell->gOptions.reset(); });
    // Released last, after the objects that were created for the running program.
    ignoringErrors([&] { shell->releaseSpinolog(); });
}
