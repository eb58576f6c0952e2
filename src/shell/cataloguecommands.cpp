// SPDX-License-Identifier: GPL-2.0-or-later
#include "cataloguecommands.h"

#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modsgocommonfunctions.h"
#include "shell/catalogserver.h"
#include "shell/catalogue/catalogreportserver.h"
#include "shell/catalogue/clinicalreportserver.h"
#include "shell/catalogue/serveronfirstuse.h"
#include "shell/clsspinolog.h"
#include "shell/shellsession.h"

#include <QMenu>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Runs the Tools menu's catalogue and report commands against the servers held by the shell
// session. A menu entry calls a plain function with the main window; most of these pass a
// member-function pointer to a shared runner, which fetches the server and then calls the
// operation on it. Fetching and calling are separate ErrorTrap steps, so a failed step ends the
// command before the next one starts. Without a current ShellSession a command does nothing.
const QString MainWindowName = u"frmMDI"_s;
const QString ReportFailed = u"Unable to run report."_s;

// The operation is a pointer to a CatalogServer member, so one body serves the six catalogue
// commands and they differ only in the editor they name.
void runCatalogCommand(QWidget *mainWindow, void (CatalogServer::*operation)(QWidget *))
{
    ShellSession *shell = ShellSession::current();
    if (!shell)
        return;
    ErrorTrap trap(MainWindowName, u"mnuToolsCatalogItem"_s);
    trap.setMessage(u"Unable to display catalog."_s);
    CatalogServer *server = nullptr;
    // The step can succeed and still leave server null, because a server that cannot be made is
    // reported inside the call and comes back as nullptr. The second test keeps the edit from
    // being called through it.
    if (!trap.run(3, [&] { server = CatalogServerOnFirstUse(*shell); }) || !server)
        return;
    // A failed edit leaves here, so the lists are read again only after an edit that ran through.
    if (!trap.run(4, [&] { (server->*operation)(mainWindow); }))
        return;
    // The account types and providers the windows offer follow the edit.
    trap.run(5, [&] { shell->gSpinolog().CatalogDLL_RefreshData(QVariant()); });
}

// std::function takes both forms the callers use: a member pointer such as
// &CatalogReportServer::RunAttorneyMasterList, which is invoked on the server passed as its
// argument, and a lambda for a report that needs more values.
void runCatalogReport(QWidget *mainWindow, const QString &procedure,
    const std::function<int(CatalogReportServer &)> &report)
{
    ShellSession *shell = ShellSession::current();
    if (!shell)
        return;
    ErrorTrap trap(MainWindowName, procedure);
    trap.setMessage(ReportFailed);
    CatalogReportServer *server = nullptr;
    if (!trap.run(3,
            [&] {
                server = serverOnFirstUse<CatalogReportServer>(shell->gCatalogReportServer,
                    shell->catalogReportServerFactory,
                    u"Unable to establish communication with Kestrovan Report Server.  "
                    "Please contact customer service."_s,
                    [](CatalogReportServer &made) {
                        // The server receives plain pointers to the databases; they stay owned by
                        // the data session and must outlive the server's use of them.
                        DataSession &data = dataSession();
                        made.Initialize(data.gPublicDB.get(), data.gSystemDB.get(),
                            data.gDBEnvironment->Site());
                    });
            })
        || !server)
        return;
    // The owner is set on every run and not in the initialiser, because the server is kept between
    // commands and a later one may pass another window.
    server->setOwner(mainWindow);
    // The number the report returns is dropped; only the result of the trap decides whether the
    // window order is changed.
    if (!trap.run(4, [&] { report(*server); }))
        return;
    // The report's windows come to the front.
    if (mainWindow)
        trap.run(5, [&] { SetWindowZOrder(mainWindow, 1); });
}

} // namespace

// The server stays with the session in gCatalogServer, so a caller must not delete the pointer it
// gets.
CatalogServer *CatalogServerOnFirstUse(ShellSession &shell)
{
    return serverOnFirstUse<CatalogServer>(shell.gCatalogServer, shell.catalogServerFactory,
        u"Unable to establish communication with the Catalog Server.  "
        "Please contact customer service."_s,
        [](CatalogServer &made) {
            DataSession &data = dataSession();
            made.Initialize(
                data.gPublicDB.get(), data.gSystemDB.get(), data.gDBEnvironment->Site());
        });
}

void ShowAccountTypesCatalog(QWidget *mainWindow)
{
    runCatalogCommand(mainWindow, &CatalogServer::EditAccountTypes);
}

void ShowAttorneysCatalog(QWidget *mainWindow)
{
    runCatalogCommand(mainWindow, &CatalogServer::EditAttorneys);
}

void ShowDiagnosesCatalog(QWidget *mainWindow)
{
    runCatalogCommand(mainWindow, &CatalogServer::EditDiagnoses);
}

void ShowEmployersCatalog(QWidget *mainWindow)
{
    runCatalogCommand(mainWindow, &CatalogServer::EditEmployers);
}

void ShowProvidersCatalog(QWidget *mainWindow)
{
    runCatalogCommand(mainWindow, &CatalogServer::EditProviders);
}

void ShowReferringPhysiciansCatalog(QWidget *mainWindow)
{
    runCatalogCommand(mainWindow, &CatalogServer::EditReferringPhysicians);
}

void RunAttorneyMasterList(QWidget *mainWindow)
{
    runCatalogReport(mainWindow, u"mnuToolsReportCatalogItem_Click"_s,
        &CatalogReportServer::RunAttorneyMasterList);
}

void RunDiagnosisMasterList(QWidget *mainWindow)
{
    runCatalogReport(mainWindow, u"mnuToolsReportCatalogItem_Click"_s,
        &CatalogReportServer::RunDiagnosisMasterList);
}

void RunEmployerMasterList(QWidget *mainWindow)
{
    runCatalogReport(mainWindow, u"mnuToolsReportCatalogItem_Click"_s,
        &CatalogReportServer::RunEmployerMasterList);
}

void RunPatientMasterList(QWidget *mainWindow)
{
    runCatalogReport(mainWindow, u"mnuToolsReportCatalogItem_Click"_s,
        &CatalogReportServer::RunPatientMasterList);
}

void RunAppointmentScheduleReport(QWidget *mainWindow)
{
    runCatalogReport(mainWindow, u"mnuToolsReportAppt_Click"_s,
        &CatalogReportServer::RunAppointmentScheduleReport);
}

void RunAppointmentLog(
    QWidget *mainWindow, const QString &chart, const QDateTime &last, const QDateTime &first)
{
    // The lambda supplies the chart and dates that the runner's one-argument signature has no
    // place for. Capturing by reference holds because the runner calls it before returning.
    runCatalogReport(mainWindow, u"PrintAppointmentLog"_s, [&](CatalogReportServer &server) {
        return server.RunAppointmentLog(chart, last, first, QVariant());
    });
}

// Repeats the runner's steps because this server is of another class: its Initialize takes no
// system database, and it needs the user's name before the report. The window order is left alone
// here.
void RunVisitRecap(QWidget *mainWindow)
{
    ShellSession *shell = ShellSession::current();
    if (!shell)
        return;
    ErrorTrap trap(MainWindowName, u"mnuToolsReportSGVItem"_s);
    trap.setMessage(ReportFailed);
    ClinicalReportServer *server = nullptr;
    if (!trap.run(3,
            [&] {
                server = serverOnFirstUse<ClinicalReportServer>(shell->gClinicalReportServer,
                    shell->clinicalReportServerFactory,
                    u"Unable to establish communication with Spinolog Report Server.  "
                    "Please contact customer service."_s,
                    [](ClinicalReportServer &made) {
                        DataSession &data = dataSession();
                        made.Initialize(data.gPublicDB.get(), data.gDBEnvironment->Site());
                    });
            })
        || !server)
        return;
    server->setOwner(mainWindow);
    // The name is copied on each run, since the server outlives a change of user; it must be set
    // before RunVisitRecap is called.
    trap.run(4, [&] {
        server->ReportUser = shell->gCurrentUserName;
        server->RunVisitRecap();
    });
}

// Entries are appended to whatever the menus hold, so a second call on the same menus would add
// every command twice.
void FillCatalogMenus(QMenu *catalogs, QMenu *reports, QWidget *mainWindow)
{
    struct Command
    {
        const char *caption;
        void (*run)(QWidget *);
    };
    // The object name is that of a group and not of one action: all six catalogue entries are
    // called "mnuToolsCatalogItem", so a search by name cannot tell them apart.
    const auto add = [mainWindow](QMenu *menu, const char *name, const Command &command) {
        QAction *action = menu->addAction(QString::fromUtf8(command.caption));
        action->setObjectName(QLatin1StringView(name));
        // The function pointer is copied into the lambda because the command may be a temporary,
        // as in the last two calls below, and a reference to it would dangle by the time the entry
        // is clicked. The menu as context ends the connection when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, menu,
            [mainWindow, run = command.run] { run(mainWindow); });
    };
    static const Command catalogItems[] = {
        { "&Account Types", &ShowAccountTypesCatalog },
        { "A&ttorneys", &ShowAttorneysCatalog },
        { "&Diagnoses", &ShowDiagnosesCatalog },
        { "&Employers", &ShowEmployersCatalog },
        { "&Providers", &ShowProvidersCatalog },
        { "Referring Physicians", &ShowReferringPhysiciansCatalog },
    };
    for (const Command &command : catalogItems)
        add(catalogs, "mnuToolsCatalogItem", command);

    // The submenu is added first so that it stands above the appointment schedule and the visit
    // recap.
    QMenu *masterLists = reports->addMenu(u"Catalogs"_s);
    masterLists->setObjectName(u"mnuToolsReportCatalog"_s);
    static const Command masterListItems[] = {
        { "&Attorney Master List", &RunAttorneyMasterList },
        { "&Diagnosis Master List", &RunDiagnosisMasterList },
        { "&Employer Master List", &RunEmployerMasterList },
        { "&Patient Master List", &RunPatientMasterList },
    };
    for (const Command &command : masterListItems)
        add(masterLists, "mnuToolsReportCatalogItem", command);
    add(reports, "mnuToolsReportAppt", { "Appointment Schedule", &RunAppointmentScheduleReport });
    add(reports, "mnuToolsReportSGVItem", { "Visit &Recap", &RunVisitRecap });
}
