// SPDX-License-Identifier: GPL-2.0-or-later
#include "shellsession.h"

#include "documents/documentsession.h"

#include "controls/refusedkeybeep.h"
#include "core/coresession.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "insurance/pacewardencheck.h"
#include "messages/actionalarms.h"
#include "messages/clsmessagealerts.h"
#include "messages/messagessession.h"
#include "patient/patientsession.h"
#include "platform/system/singleinstance.h"
#include "platform/system/system.h"
#include "platform/widgets/comboboxaccessible.h"
#include "platform/widgets/itemviewactivation.h"
#include "shell/attendantserver.h"
#include "shell/catalogserver.h"
#include "shell/catalogue/catalogreportserver.h"
#include "shell/catalogue/clinicalreportserver.h"
#include "shell/catalogue/utilityserver.h"
#include "shell/cataloguecommands.h"
#include "shell/clspatientforms.h"
#include "shell/clspreference.h"
#include "shell/clsspinologoptions.h"
#include "shell/clstbsections.h"
#include "shell/customizecommands.h"
#include "shell/frmabout.h"
#include "shell/frmmdi.h"
#include "shell/patientwindowkinds.h"
#include "shell/shellmessagehost.h"
#include "shell/shellpatienthost.h"
#include "shell/statbar.h"
#include "shell/userattendant.h"

using namespace Qt::StringLiterals;

namespace {
// Builds, publishes and tears down the one object through which the shell finds its servers,
// preferences, sessions and main window. The constructor sets s_current, which current() hands
// out, and the destructor clears it only after the window and the servers are gone. The object
// behind gSpinolog() is made on demand, while startPatientSession and endPatientSession bracket
// the patient and messages sessions. changeUser closes the open patients, then renews the name,
// the id and any loaded options.
ShellSession *s_current = nullptr;
} // namespace

// Services already installed are used as they are, and m_ownServices then stays null. s_current is
// set before the registrations so that code they run can find the session.
ShellSession::ShellSession()
    : m_ownServices(PlatformServices::installed() ? nullptr : std::make_unique<PlatformServices>())
    , attendantFactory([]() -> std::unique_ptr<AttendantServer> { return UserAttendant::create(); })
    , catalogServerFactory([] { return std::make_unique<CatalogServer>(); })
    , isNetworkPath(&System::isNetworkPath)
    , systemInfoPrograms(frmAbout::defaultSystemInfoPrograms())
{
    Q_ASSERT_X(!s_current, "ShellSession", "one shell session at a time");
    s_current = this;
    if (m_ownServices)
        m_servicesInstallation.emplace(m_ownServices.get());
    ComboBoxAccessible::install();
    ItemViewActivation::install();
    RefusedKeyBeep::install();
    RegisterPatientWindows(m_patientWindows);
    documentSession = std::make_unique<DocumentSession>();
    // The shell's own commands behind the Tools and pop-up menus.
    commands.fillCatalogMenus = &FillCatalogMenus;
    commands.showCustomizeBrowser = &ShowCustomizeBrowser;
    // The main window is read when the command runs, not now: it is set later through
    // setMainWindow.
    commands.planItemHandler = [this](int index) { PlanItemHandler(m_mainWindow.data(), index); };
    commands.makeAppointmentBook = [](QWidget *mainWindow) -> QWidget * {
        auto *main = qobject_cast<frmMDI *>(mainWindow);
        return main ? main->showAppointmentBook() : nullptr;
    };
}

ShellSession::~ShellSession()
{
    // The window goes first, while the sessions and servers its closing code may use still exist.
    // The QPointer is null if the window was already deleted.
    if (m_mainWindow)
        delete m_mainWindow.data();
    endPatientSession();
    documentSession.reset();
    gCatalogServer.reset();
    gCatalogReportServer.reset();
    gClinicalReportServer.reset();
    gUtilityServer.reset();
    gTBSections.reset();
    gPreference.reset();
    gPatientForms.reset();
    gOptions.reset();
    m_spinolog.reset();
    // Has to precede the clearing of s_current, as the busy flag is a member of this session.
    SetMousePointerBusy(false);
    s_current = nullptr;
    ownedData.reset();
    ownedCore.reset();
    instance.reset();
}

ShellSession *ShellSession::current()
{
    return s_current;
}

clsSpinolog &ShellSession::gSpinolog()
{
    if (!m_spinolog)
        m_spinolog = std::make_unique<clsSpinolog>(attendantFactory, catalogServerFactory);
    return *m_spinolog;
}

void ShellSession::releaseSpinolog()
{
    // Ownership is dropped at once, so hasSpinolog() turns false, but the object lives until its
    // deferred deletion runs. A gSpinolog() call in between builds a second one.
    if (m_spinolog)
        m_spinolog.release()->deleteLater();
}

OpenPatientTable *ShellSession::openPatientTable() const
{
    const CoreSession *core = CoreSession::current();
    return core ? core->openPatientTable() : nullptr;
}

OpenPatientTable &ShellSession::openPatients() const
{
    // Q_ASSERT_X is compiled out of release builds, so test openPatientTable() first where there
    // may be no table.
    OpenPatientTable *table = openPatientTable();
    Q_ASSERT_X(table, "ShellSession::openPatients", "no open-patient table is registered");
    return *table;
}

void ShellSession::startPatientSession()
{
    if (m_patientSession)
        return;
    m_patientHost = std::make_unique<ShellPatientHost>();
    m_patientSession = std::make_unique<PatientSession>();
    m_patientSession->setHost(m_patientHost.get());
    m_visitCounters = std::make_unique<PacewardenCheck>();
    m_patientSession->setVisitCounterCheck(m_visitCounters.get());
    m_messageHost = std::make_unique<ShellMessageHost>();
    m_messagesSession = std::make_unique<MessagesSession>();
    m_messagesSession->setHost(m_messageHost.get());
    m_patientSession->setMessageAlerts(&m_messagesSession->gMessageAlerts());
    m_messagesSession->actionAlarms().start();
}

void ShellSession::endPatientSession()
{
    // The patient session was given a pointer into the messages session, which is destroyed next,
    // so the link is cut first. Each host then goes after the session that uses it.
    if (m_patientSession)
        m_patientSession->setMessageAlerts(nullptr);
    m_messagesSession.reset();
    m_messageHost.reset();
    m_patientSession.reset();
    m_visitCounters.reset();
    m_patientHost.reset();
}

void ShellSession::takeUserId()
{
    QString id;
    ErrorTrap trap(u"clsSpinolog"_s, u"User"_s);
    trap.setMessage(u"Unable to read the user record of "_s + gCurrentUserName + QLatin1Char('.'));
    trap.run(1, [&] {
        if (DataSession *data = DataSession::current(); data && data->gPublicDB)
            id = clsUser::idOfUser(*data->gPublicDB, gCurrentUserName);
    });
    // Stands outside the trapped block, with id empty by default, so a missing database clears the
    // id instead of leaving the former user's.
    gSpinolog().User().setId(id);
}

void ShellSession::changeUser(const QString &userName)
{
    OpenPatientTable *patients = openPatientTable();
    if (patients && patients->gOpenPatientCount() > 0)
        patients->CloseAllPatients();
    // takeUserId looks the id up by gCurrentUserName, so the name must change first.
    gCurrentUserName = userName;
    takeUserId();
    if (gOptions) {
        ErrorTrap trap(u"clsSpinolog"_s, u"Attendant_UserChange"_s);
        trap.setMessage(u"Unable to read the options of "_s + userName + QLatin1Char('.'));
        trap.run(10, [&] { gOptions = std::make_unique<clsSpinologOptions>(userName); });
    }
}
