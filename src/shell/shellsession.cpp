// SPDX-License-Identifier: GPL-2.0-or-later
#include "shellsession.h"

#include "core/coresession.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "patient/patientsession.h"
#include "platform/system/singleinstance.h"
#include "platform/system/system.h"
#include "shell/attendantserver.h"
#include "shell/catalogserver.h"
#include "shell/clspatientforms.h"
#include "shell/clspreference.h"
#include "shell/clsspinologoptions.h"
#include "shell/clstbsections.h"
#include "shell/frmmdi.h"
#include "shell/patientsessiontable.h"
#include "shell/patientwindowkinds.h"
#include "shell/shellpatientservices.h"
#include "shell/userattendant.h"

namespace {
ShellSession *s_current = nullptr;
} // namespace

ShellSession::ShellSession()
    : attendantFactory([]() -> std::unique_ptr<AttendantServer> { return UserAttendant::create(); })
    , catalogServerFactory([] { return std::make_unique<CatalogServer>(); })
    , isNetworkPath(&System::isNetworkPath)
    , m_patientTable(std::make_unique<PatientSessionTable>())
{
    Q_ASSERT_X(!s_current, "ShellSession", "one shell session at a time");
    s_current = this;
    RegisterPatientWindows(m_patientWindows);
}

ShellSession::~ShellSession()
{
    if (m_mainWindow)
        delete m_mainWindow.data();
    endPatientSession();
    gCatalogServer.reset();
    gTBSections.reset();
    gPreference.reset();
    gPatientForms.reset();
    gOptions.reset();
    m_spinolog.reset();
    m_openPatients = nullptr;
    m_patientTable.reset();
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
    if (m_spinolog)
        m_spinolog.release()->deleteLater();
}

OpenPatients &ShellSession::openPatients()
{
    return m_openPatients ? *m_openPatients : *m_patientTable;
}

void ShellSession::startPatientSession()
{
    if (m_patientSession)
        return;
    m_patientServices = std::make_unique<ShellPatientServices>();
    m_patientSession = std::make_unique<PatientSession>();
    m_patientSession->setShellServices(m_patientServices.get());
    m_patientTable->attach(m_patientSession.get());
}

void ShellSession::endPatientSession()
{
    if (m_patientTable)
        m_patientTable->attach(nullptr);
    m_patientSession.reset();
    m_patientServices.reset();
}

void ShellSession::setOpenPatients(OpenPatients *table)
{
    m_openPatients = table;
}

void ShellSession::changeUser(const QString &userName)
{
    OpenPatients &patients = openPatients();
    if (patients.gOpenPatientCount() > 0)
        patients.CloseAllPatients();
    gCurrentUserName = userName;
    if (gOptions) {
        ErrorTrap trap(QStringLiteral("clsSpinolog"), QStringLiteral("Attendant_UserChange"));
        trap.setMessage(
            QStringLiteral("Unable to read the options of ") + userName + QLatin1Char('.'));
        trap.run(10, [&] { gOptions = std::make_unique<clsSpinologOptions>(userName); });
    }
}
