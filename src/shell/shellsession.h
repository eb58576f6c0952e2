// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/patientwindowregistry.h"
#include "platform/services/platformservices.h"
#include "shell/clsspinolog.h"
#include "shell/frmmdi.h"
#include "shell/shellcommands.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class CatalogReportServer;
class CatalogServer;
class ClinicalReportServer;
class clsPatientForms;
class clsPreference;
class clsSpinologOptions;
class clsTBSections;
class CoreSession;
class DataSession;
class DocumentSession;
class MessagesSession;
class OpenPatientTable;
class PatientSession;
class ShellMessageHost;
class ShellPatientHost;
class SingleInstance;
class UtilityServer;
class VisitCounterCheck;
class QWidget;

// The program-wide objects of the start-up module: the session object with
// its servers, the preferences, the per-user options, the patient-window
// list, the vertical-menu sections, the current user, the main window, and
// the services later subsystems register (patient windows by key, the
// open-patient table, the front desk). The program owns exactly one from
// start-up to shut-down; tests build one around each test.
class ShellSession
{
    // The platform's services for the session's life: its own, installed
    // from start to end, unless services were installed before it (a test's
    // or a bench's), which then serve the session. First of the members, so
    // that they outlive every other.
    std::unique_ptr<PlatformServices> m_ownServices;
    std::optional<PlatformServices::Installation> m_servicesInstallation;

public:
    ShellSession();
    // Destroys the main window if it is still there and releases everything.
    ~ShellSession();
    ShellSession(const ShellSession &) = delete;
    ShellSession &operator=(const ShellSession &) = delete;

    // The one instance, or nullptr.
    static ShellSession *current();

    // How the session object makes its servers. The attendant defaults to
    // the program's own (UserAttendant), the catalogue server to the plain one.
    clsSpinolog::AttendantFactory attendantFactory;
    clsSpinolog::CatalogServerFactory catalogServerFactory;
    // Tells a folder on a network file system from a local one (start-up's
    // warnings); System::isNetworkPath unless a test puts another in.
    std::function<bool(const QString &)> isNetworkPath;
    // Tests: the computer's memory in bytes (see SystemMemory); empty asks the system.
    std::function<qint64()> memoryProbe;
    // The system-information programs the About window tries, in order;
    // frmAbout::defaultSystemInfoPrograms unless a test puts in others.
    QStringList systemInfoPrograms;

    // gSpinolog, created on first use.
    clsSpinolog &gSpinolog();
    bool hasSpinolog() const { return bool(m_spinolog); }
    // Releases the session object (safely, also from inside one of its events).
    void releaseSpinolog();

    std::unique_ptr<clsPreference> gPreference;
    std::unique_ptr<clsSpinologOptions> gOptions;
    std::unique_ptr<clsPatientForms> gPatientForms;
    std::unique_ptr<clsTBSections> gTBSections;
    // The catalogue server of the catalogue windows, made on their first use.
    std::unique_ptr<CatalogServer> gCatalogServer;
    // The report and utility servers, made on their first use, and how they
    // are made (the program's own when empty; nullptr: cannot be made).
    std::unique_ptr<CatalogReportServer> gCatalogReportServer;
    std::unique_ptr<ClinicalReportServer> gClinicalReportServer;
    std::unique_ptr<UtilityServer> gUtilityServer;
    std::function<std::unique_ptr<CatalogReportServer>()> catalogReportServerFactory;
    std::function<std::unique_ptr<ClinicalReportServer>()> clinicalReportServerFactory;
    std::function<std::unique_ptr<UtilityServer>()> utilityServerFactory;
    QString gCurrentUserName;
    qint16 gPopupMenuChoice = -1;
    // The commands of the menus that other folders offer.
    ShellCommands commands;
    // The help file and the spelling dictionary named at start-up.
    QString helpFile;
    QString spellDictionary;
    // The status module's last text, and whether it made the pointer busy
    // (see statbar.h).
    QString statusText;
    bool mousePointerBusy = false;

    frmMDI *mainWindow() const { return m_mainWindow; }
    void setMainWindow(frmMDI *window) { m_mainWindow = window; }

    // The patient window kinds by key, every folder's registered when the
    // session is made.
    PatientWindowRegistry &patientWindows() { return m_patientWindows; }

    // The open-patient table registered with the core session: the patient
    // session's, or a test's. openPatientTable() is nullptr while there is
    // none; openPatients() asserts that there is one.
    OpenPatientTable *openPatientTable() const;
    OpenPatientTable &openPatients() const;

    // The patient session and the messages session (whose pop-up messages
    // the patient session shows), made by the start-up once the core and
    // data sessions exist, with the shell's services registered; ended
    // before the data session goes.
    void startPatientSession();
    void endPatientSession();
    PatientSession *patientSession() const { return m_patientSession.get(); }
    MessagesSession *messagesSession() const { return m_messagesSession.get(); }

    // The documents' program-wide state.
    std::unique_ptr<DocumentSession> documentSession;

    // Gives the session's user record (clsSpinolog.User) the id of the user
    // gCurrentUserName names in the public database's users table; no id
    // when the user is not there or the table cannot be read (said so).
    void takeUserId();
    // A new user signed in at the attendant: the open patients are closed,
    // the user's options and id are read, and rows written afterwards carry
    // the name (visit records) or the id (messages).
    void changeUser(const QString &userName);

    // What start-up made because the program had none yet; released in
    // reverse order at the end.
    std::unique_ptr<SingleInstance> instance;
    std::unique_ptr<CoreSession> ownedCore;
    std::unique_ptr<DataSession> ownedData;

private:
    std::unique_ptr<clsSpinolog> m_spinolog;
    QPointer<frmMDI> m_mainWindow;
    PatientWindowRegistry m_patientWindows;
    std::unique_ptr<ShellPatientHost> m_patientHost;
    // The visit-counter evaluation that opening a patient runs.
    std::unique_ptr<VisitCounterCheck> m_visitCounters;
    std::unique_ptr<PatientSession> m_patientSession;
    std::unique_ptr<ShellMessageHost> m_messageHost;
    std::unique_ptr<MessagesSession> m_messagesSession;
};
