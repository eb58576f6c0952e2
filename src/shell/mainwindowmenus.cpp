// SPDX-License-Identifier: GPL-2.0-or-later
#include "mainwindowmenus.h"

#include "core/appinfo.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/msgbox.h"
#include "core/openpatienttable.h"
#include "documents/documentwindows.h"
#include "patient/mainwindowpatientcontrols.h"
#include "platform/widgets/modaldialog.h"
#include "schedule/frontdeskaccess.h"
#include "shell/attendantserver.h"
#include "shell/clspreference.h"
#include "shell/frmabout.h"
#include "shell/frmbackupinfo.h"
#include "shell/frmmdi.h"
#include "shell/frmmdi_p.h"
#include "shell/frmprintersetup.h"
#include "shell/mainwindowchildren.h"
#include "shell/modpatientspinolog.h"
#include "shell/patientmenu.h"
#include "shell/toolsmenu.h"
#include "shell/verticalmenu.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QShortcut>

using namespace Qt::StringLiterals;

using namespace MainWindowInternal;

namespace {

// Builds the main window's menu bar and answers its File, Window and Help items, along with
// document processing and the settings request. The constructor adds the menus from left to right
// and connects each item to its handler; the Patient and Tools menus are filled by PatientMenu and
// ToolsMenu. Handlers act through the shell's open patient table, its attendant or the window's
// children. Most run inside an ErrorTrap, and where one has two steps, the second depends on the
// first having succeeded. The child list in the Window menu is rebuilt each time that menu opens.
QAction *menuItem(QMenu *menu, const QString &name, const QString &caption,
    const QKeySequence &shortcut = QKeySequence())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    // Without a shortcut argument the sequence is empty and the item is reached by menu alone.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

void separator(QMenu *menu, const QString &name)
{
    menu->addSeparator()->setObjectName(name);
}

} // namespace

// The window becomes the parent, so this object goes with it. The window and children are kept by
// reference and used by later clicks, so both must outlive the connections made here.
MainWindowMenus::MainWindowMenus(frmMDI &window, MainWindowChildren &children,
    MainWindowPatientControls &patientControls, VerticalMenu &verticalMenu,
    clsVoiceNotes &voiceNotes)
    : QObject(&window)
    , m_window(window)
    , m_children(children)
{
    QMenuBar *bar = window.menuBar();
    const QString title = AppInfo::title();

    QMenu *file = bar->addMenu(u"&File"_s);
    file->setObjectName(u"mnuFile"_s);
    // Items that carry a tip of their own show it (a greyed Exit says why).
    file->setToolTipsVisible(true);
    connect(menuItem(
                file, u"mnuFileNewPatient"_s, u"New Patient"_s, QKeySequence(Qt::CTRL | Qt::Key_N)),
        &QAction::triggered, this, &MainWindowMenus::mnuFileNewPatient_Click);
    connect(menuItem(file, u"mnuFileOpenPatient"_s, u"&Open Patient"_s,
                QKeySequence(Qt::CTRL | Qt::Key_O)),
        &QAction::triggered, this, &MainWindowMenus::mnuFileOpenPatient_Click);
    separator(file, u"mnuFileSep"_s);
    connect(
        menuItem(file, u"mnuFileClosePatient"_s, u"&Close Patient"_s, QKeySequence(Qt::Key_F12)),
        &QAction::triggered, this, &MainWindowMenus::mnuFileClosePatient_Click);
    connect(menuItem(file, u"mnuFileCloseAllPatient"_s, u"Close &All Patients"_s,
                QKeySequence(Qt::SHIFT | Qt::Key_F12)),
        &QAction::triggered, this, &MainWindowMenus::mnuFileCloseAllPatient_Click);
    separator(file, u"mnuFileSep2"_s);
    connect(menuItem(file, u"mnuFilePrinterSetup"_s, u"Printe&r Setup..."_s), &QAction::triggered,
        this, &MainWindowMenus::mnuFilePrinterSetup_Click);
    separator(file, u"mnuFileSep1"_s);
    // The attendant's way to let another person sign in here.
    connect(menuItem(file, u"mnuFileChangeUser"_s, u"Change &User..."_s), &QAction::triggered, this,
        &MainWindowMenus::mnuFileChangeUser_Click);
    connect(menuItem(file, u"mnuFileExit"_s, QLatin1String("E&xit ") + title), &QAction::triggered,
        this, &MainWindowMenus::mnuFileExit_Click);

    m_mnuPatient = bar->addMenu(u"&Patient"_s);
    m_mnuPatient->setObjectName(u"mnuPatient"_s);
    // The build must come before the connect below, which reads the document processing action out
    // of the controls at that moment. The callback holds the vertical menu by reference, so that
    // menu has to live as long as the Patient menu can call it.
    PatientMenu::build(*m_mnuPatient, patientControls,
        [&verticalMenu](int group) { verticalMenu.setCurrentMenu(group); });
    connect(patientControls.mnuPatientDocProcessing, &QAction::triggered, this,
        &MainWindowMenus::mnuPatientDocProcessing_Click);

    m_mnuTools = bar->addMenu(u"&Tools"_s);
    m_mnuTools->setObjectName(u"mnuTools"_s);
    m_toolsCommands = new ToolsMenu(
        *m_mnuTools, &window, voiceNotes, children.officeWindows(), *window.mdiArea());
    connect(m_toolsCommands, &ToolsMenu::settingsRequested, this,
        &MainWindowMenus::mnuToolsSettings_Click);

    m_mnuWindow = bar->addMenu(u"&Window"_s);
    m_mnuWindow->setObjectName(u"mnuWindow"_s);
    // The position in this array is the number handed to arrange(): 0 cascades and 1 tiles in
    // full-width strips. Reordering the captions without changing arrange() would make each item
    // do the other's work.
    const QString arrangements[2] = { u"&Cascade"_s, u"Arrange All"_s };
    for (int index = 0; index < 2; ++index)
        connect(menuItem(m_mnuWindow, u"mnuWindowItem_%1"_s.arg(index), arrangements[index]),
            &QAction::triggered, this, [this, index] { m_children.arrange(index); });
    // Ctrl+F4 closes the active child, as the close button of its title
    // would; the front desk, which stays open all day, stays.
    auto *closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), &window);
    closeChild->setObjectName(u"keyCloseChild"_s);
    // Qt emits either activated or activatedAmbiguously for a key press, not both, so connecting
    // the two to the same slot still closes at most one child per press.
    connect(closeChild, &QShortcut::activated, &children, &MainWindowChildren::closeActiveChild);
    // The child's own system menu holds the same keys.
    connect(closeChild, &QShortcut::activatedAmbiguously, &children,
        &MainWindowChildren::closeActiveChild);
    // This separator has to stay the last fixed item of the Window menu: listChildren() deletes
    // every action after it before listing the children again, so a command added below it would
    // vanish at the first opening.
    m_windowListStart = m_mnuWindow->addSeparator();
    m_windowListStart->setObjectName(u"mnuWindowListSep"_s);
    connect(m_mnuWindow, &QMenu::aboutToShow, this, &MainWindowMenus::updateWindowMenu);

    QMenu *help = bar->addMenu(u"&Help"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(menuItem(help, u"mnuHelpBackups"_s, u"&Backup Information..."_s), &QAction::triggered,
        this, &MainWindowMenus::mnuHelpBackups_Click);
    separator(help, u"mnuHelpSep1"_s);
    connect(menuItem(help, u"mnuHelpAbout"_s, QLatin1String("&About ") + title),
        &QAction::triggered, this, &MainWindowMenus::mnuHelpAbout_Click);
}

// Nothing is deleted here, since the menus, their actions and the Tools commands belong to their
// Qt parents.
MainWindowMenus::~MainWindowMenus() = default;

void MainWindowMenus::mnuFileNewPatient_Click()
{
    ErrorTrap trap(ObjectName, u"mnuFileNewPatient_Click"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [] {
        // The attendant's right guards every road to a new patient.
        AttendantServer *attendant = shell().gSpinolog().Attendant();
        // The right is asked only when there is an attendant. A refusal ends the step quietly,
        // with no message from here.
        if (attendant && !attendant->AllowNewPatient())
            return;
        shell().openPatients().NewPatient();
    });
}

// Works in two steps: the first brings up the front desk and reads its selection, the second opens
// that chart. The chart and the auto-open choice are copied into locals, so the second step no
// longer needs the desk.
void MainWindowMenus::mnuFileOpenPatient_Click()
{
    ErrorTrap trap(ObjectName, u"mnuFileOpenPatient_Click"_s);
    trap.setSuppressDialog(true);
    QString chart;
    bool autoOpen = false;
    if (!trap.run(10, [&] {
            m_window.ShowFrontDesk();
            // Looked up after ShowFrontDesk(), as the desk may not have been loaded before. If
            // there is still none, the chart stays empty and autoOpen false, and the second step
            // runs with those values.
            FrontDeskAccess *desk = m_children.frontDesk();
            chart = desk ? desk->selectedChart() : QString();
            autoOpen = desk && desk->autoOpen();
        }))
        return;
    trap.run(20, [&] { shell().openPatients().OpenPatientByChart(chart, autoOpen); });
}

void MainWindowMenus::mnuFileClosePatient_Click()
{
    ErrorTrap trap(ObjectName, u"mnuFileClosePatient_Click"_s);
    trap.setSuppressDialog(true);
    if (!trap.run(10, [] { shell().openPatients().ClosePatient(); }))
        return;
    // Reached only when closing reported success, so a failed close leaves the search fields as
    // the user had them.
    trap.run(20, [] { ResetSearchFields(); });
}

void MainWindowMenus::mnuFileCloseAllPatient_Click()
{
    ErrorTrap trap(ObjectName, u"mnuFileCloseAllPatient_Click"_s);
    trap.setSuppressDialog(true);
    if (!trap.run(10, [] { shell().openPatients().CloseAllPatients(); }))
        return;
    trap.run(20, [] { ResetSearchFields(); });
}

void MainWindowMenus::mnuFilePrinterSetup_Click()
{
    ErrorTrap trap(ObjectName, u"mnuFilePrinterSetup_Click"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        // The printer names are asked for at each click, so the list is the current one. The
        // chosen text is read after exec() returns, while the dialog object is still in scope;
        // cancelling shows nothing.
        ModalDialog<frmPrinterSetup> dialog(QPrinterInfo::availablePrinterNames(), &m_window);
        if (dialog.exec() == ModalResult::Accepted)
            MsgBox(dialog->chosenText(), MsgBoxStyle::Information);
    });
}

// The order matters: the checks that can end the command come first, then the question, then the
// closing of patients, and the change of user last. Answering No leaves every patient open and the
// present user signed in.
void MainWindowMenus::mnuFileChangeUser_Click()
{
    ErrorTrap trap(ObjectName, u"mnuFileChangeUser_Click"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        if (working())
            return;
        AttendantServer *attendant = shell().gSpinolog().Attendant();
        if (!attendant)
            return;
        OpenPatientTable &patients = shell().openPatients();
        if (patients.gOpenPatientCount() > 0) {
            const int answer = MsgBox(u"The open patients will be closed before another "
                                      "user signs in.  Do you want to go on?"_s,
                MsgBoxStyle::YesNo | MsgBoxStyle::Question);
            if (answer != MsgBoxAnswer::Yes)
                return;
            patients.CloseAllPatients();
            // Counted again because closing may leave a patient open. With three open and one
            // remaining, the count is 1 and the command ends here: the two stay closed, the search
            // fields are not reset and no other user signs in.
            if (patients.gOpenPatientCount() > 0)
                return;
            ResetSearchFields();
        }
        attendant->ChangeUser(&m_window);
    });
}

void MainWindowMenus::mnuPatientDocProcessing_Click()
{
    ErrorTrap trap(ObjectName, u"mnuPatientDocProcessing_Click"_s);
    // Going through the children object means that nothing is shown once they have begun closing,
    // as showOfficeWindow() then returns nullptr.
    trap.run(10, [this] { m_children.showOfficeWindow(DocumentProcessingKey); });
}

void MainWindowMenus::mnuFileExit_Click()
{
    // Only asks the window to close, as its title's close button does; the window's close event
    // can still refuse.
    ignoringErrors([this] { m_window.close(); });
}

void MainWindowMenus::updateWindowMenu()
{
    // The old list actions are deleted here, so a pointer to one must not be kept beyond the next
    // call.
    m_children.listChildren(*m_mnuWindow, m_windowListStart);
}

void MainWindowMenus::mnuHelpBackups_Click()
{
    ignoringErrors([this] {
        ModalDialog<frmBackupInfo> window(&m_window);
        window.exec();
    });
}

void MainWindowMenus::mnuHelpAbout_Click()
{
    ignoringErrors([this] {
        ModalDialog<frmAbout> window(&m_window);
        // The picture and icon are set before exec(), which does not return until the dialog is
        // closed.
        window->cImage()->setPixmap(m_window.windowIcon().pixmap(32, 32));
        window->setWindowIcon(m_window.windowIcon());
        window.exec();
    });
}

void MainWindowMenus::mnuToolsSettings_Click()
{
    ErrorTrap trap(ObjectName, u"mnuToolsSettings_Click"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        // Without a preference object the request does nothing.
        if (clsPreference *preferences = shell().gPreference.get())
            preferences->Edit(&m_window);
    });
}
