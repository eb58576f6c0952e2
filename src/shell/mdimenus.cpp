// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's menu bar and the commands of its File, Window, Help and
// Tools items.
#include "frmmdi.h"
#include "frmmdi_p.h"

#include "core/appinfo.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/msgbox.h"
#include "core/openpatienttable.h"
#include "documents/documentwindows.h"
#include "schedule/frontdeskaccess.h"
#include "shell/attendantserver.h"
#include "shell/clspreference.h"
#include "shell/frmabout.h"
#include "shell/frmbackupinfo.h"
#include "shell/frmprintersetup.h"
#include "shell/modpatientspinolog.h"
#include "shell/patientmenu.h"
#include "shell/toolsmenu.h"
#include "shell/verticalmenu.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPrinterInfo>
#include <QShortcut>

using namespace Qt::StringLiterals;

using namespace MainWindowInternal;

namespace {

// Builds the main window's menu bar and answers its File, Window, Help and Tools items.
// buildMenus() connects each action to a handler of frmMDI, which passes the work to the
// open-patient table, the attendant, the office windows or a dialog. Handlers run inside an
// ErrorTrap or ignoringErrors, so an error in their work does not reach Qt's signal code. The
// voice-note recorder must exist before buildMenus() runs, because the Tools menu takes a
// reference to it. The Window menu is completed later: updateWindowMenu() rewrites its list of
// children whenever the menu is about to show.
QAction *menuItem(QMenu *menu, const QString &name, const QString &caption,
    const QKeySequence &shortcut = QKeySequence())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    // An item without keys passes the default empty sequence and gets no shortcut.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

void separator(QMenu *menu, const QString &name)
{
    menu->addSeparator()->setObjectName(name);
}

} // namespace

void frmMDI::buildMenus()
{
    QMenuBar *bar = menuBar();
    const QString title = AppInfo::title();

    QMenu *file = bar->addMenu(u"&File"_s);
    file->setObjectName(u"mnuFile"_s);
    connect(menuItem(
                file, u"mnuFileNewPatient"_s, u"New Patient"_s, QKeySequence(Qt::CTRL | Qt::Key_N)),
        &QAction::triggered, this, &frmMDI::mnuFileNewPatient_Click);
    connect(menuItem(file, u"mnuFileOpenPatient"_s, u"&Open Patient"_s,
                QKeySequence(Qt::CTRL | Qt::Key_O)),
        &QAction::triggered, this, &frmMDI::mnuFileOpenPatient_Click);
    separator(file, u"mnuFileSep"_s);
    connect(
        menuItem(file, u"mnuFileClosePatient"_s, u"&Close Patient"_s, QKeySequence(Qt::Key_F12)),
        &QAction::triggered, this, &frmMDI::mnuFileClosePatient_Click);
    connect(menuItem(file, u"mnuFileCloseAllPatient"_s, u"Close &All Patients"_s,
                QKeySequence(Qt::SHIFT | Qt::Key_F12)),
        &QAction::triggered, this, &frmMDI::mnuFileCloseAllPatient_Click);
    separator(file, u"mnuFileSep2"_s);
    connect(menuItem(file, u"mnuFilePrinterSetup"_s, u"Printe&r Setup..."_s), &QAction::triggered,
        this, &frmMDI::mnuFilePrinterSetup_Click);
    separator(file, u"mnuFileSep1"_s);
    // The attendant's way to let another person sign in here.
    connect(menuItem(file, u"mnuFileChangeUser"_s, u"Change &User..."_s), &QAction::triggered, this,
        &frmMDI::mnuFileChangeUser_Click);
    connect(menuItem(file, u"mnuFileExit"_s, QLatin1String("E&xit ") + title), &QAction::triggered,
        this, &frmMDI::mnuFileExit_Click);

    m_mnuPatient = bar->addMenu(u"&Patient"_s);
    m_mnuPatient->setObjectName(u"mnuPatient"_s);
    // The build fills m_patientControls, so the connection to mnuPatientDocProcessing has to
    // follow it. The callback reads m_VMPat only when a group is chosen.
    PatientMenu::build(
        *m_mnuPatient, m_patientControls, [this](int group) { m_VMPat->setCurrentMenu(group); });
    connect(m_patientControls.mnuPatientDocProcessing, &QAction::triggered, this,
        &frmMDI::mnuPatientDocProcessing_Click);

    m_mnuTools = bar->addMenu(u"&Tools"_s);
    m_mnuTools->setObjectName(u"mnuTools"_s);
    // ToolsMenu is given the recorder by reference, so m_VoiceNote must be set by now. The pointer
    // is kept because CancelQuaddle's neighbours in this class, such as ShowAppointmentWindow(),
    // pass their commands on to it.
    m_toolsCommands = new ToolsMenu(*m_mnuTools, this, *m_VoiceNote);
    connect(m_toolsCommands, &ToolsMenu::settingsRequested, this, &frmMDI::mnuToolsSettings_Click);

    m_mnuWindow = bar->addMenu(u"&Window"_s);
    m_mnuWindow->setObjectName(u"mnuWindow"_s);
    // The position in this array is also the number mnuWindowItem_Click() receives: 0 cascades and
    // 1 tiles. Reordering the captions alone would swap the commands under them.
    const QString arrangements[2] = { u"&Cascade"_s, u"Arrange All"_s };
    for (int index = 0; index < 2; ++index)
        connect(menuItem(m_mnuWindow, u"mnuWindowItem_%1"_s.arg(index), arrangements[index]),
            &QAction::triggered, this, [this, index] { mnuWindowItem_Click(index); });
    // Ctrl+F4 closes the active child, as the close button of its title
    // would; the front desk, which stays open all day, stays.
    auto *closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    closeChild->setObjectName(u"keyCloseChild"_s);
    const auto closeActiveChild = [this] {
        QMdiSubWindow *active = m_mdiArea->activeSubWindow();
        if (!active)
            return;
        // Only a kind marked staysOpen is spared. A patient window has no office kind, so the
        // pointer is null and the window is closed.
        const OfficeWindowKind *office = m_officeWindows.kindOf(active->widget());
        if (office && office->staysOpen)
            return;
        active->close();
    };
    // Qt emits activatedAmbiguously instead of activated when another shortcut in reach holds the
    // same keys, so one key press runs the lambda once although both signals are connected.
    connect(closeChild, &QShortcut::activated, this, closeActiveChild);
    // The child's own system menu holds the same keys.
    connect(closeChild, &QShortcut::activatedAmbiguously, this, closeActiveChild);
    // This separator marks where the window list begins. It has to stay the last fixed entry,
    // because updateWindowMenu() deletes every action after it; a fixed item added below would
    // vanish the first time the menu opens.
    m_windowListStart = m_mnuWindow->addSeparator();
    m_windowListStart->setObjectName(u"mnuWindowListSep"_s);
    connect(m_mnuWindow, &QMenu::aboutToShow, this, &frmMDI::updateWindowMenu);

    QMenu *help = bar->addMenu(u"&Help"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(menuItem(help, u"mnuHelpBackups"_s, u"&Backup Information..."_s), &QAction::triggered,
        this, &frmMDI::mnuHelpBackups_Click);
    separator(help, u"mnuHelpSep1"_s);
    connect(menuItem(help, u"mnuHelpAbout"_s, QLatin1String("&About ") + title),
        &QAction::triggered, this, &frmMDI::mnuHelpAbout_Click);
}

void frmMDI::mnuFileNewPatient_Click()
{
    ErrorTrap trap(ObjectName, u"mnuFileNewPatient_Click"_s);
    trap.setSuppressDialog(true);
    // Without an attendant, as after a quiet start, nothing refuses the new patient and the table
    // is asked for one directly.
    trap.run(10, [] {
        // The attendant's right guards every road to a new patient.
        AttendantServer *attendant = shell().gSpinolog().Attendant();
        if (attendant && !attendant->AllowNewPatient())
            return;
        shell().openPatients().NewPatient();
    });
}

void frmMDI::mnuFileOpenPatient_Click()
{
    ErrorTrap trap(ObjectName, u"mnuFileOpenPatient_Click"_s);
    trap.setSuppressDialog(true);
    QString chart;
    bool autoOpen = false;
    // The front desk is shown first, so that frontDesk() has a window to find. The chart and the
    // auto-open flag are copied out for the second step; if this step fails, no patient is opened.
    // Without a front desk the chart is empty and autoOpen is false.
    if (!trap.run(10, [&] {
            ShowFrontDesk();
            FrontDeskAccess *desk = frontDesk();
            chart = desk ? desk->selectedChart() : QString();
            autoOpen = desk && desk->autoOpen();
        }))
        return;
    trap.run(20, [&] { shell().openPatients().OpenPatientByChart(chart, autoOpen); });
}

void frmMDI::mnuFileClosePatient_Click()
{
    ErrorTrap trap(ObjectName, u"mnuFileClosePatient_Click"_s);
    trap.setSuppressDialog(true);
    // The search fields are reset only after the closing step has succeeded; an error in it leaves
    // them as they were.
    if (!trap.run(10, [] { shell().openPatients().ClosePatient(); }))
        return;
    trap.run(20, [] { ResetSearchFields(); });
}

void frmMDI::mnuFileCloseAllPatient_Click()
{
    ErrorTrap trap(ObjectName, u"mnuFileCloseAllPatient_Click"_s);
    trap.setSuppressDialog(true);
    if (!trap.run(10, [] { shell().openPatients().CloseAllPatients(); }))
        return;
    trap.run(20, [] { ResetSearchFields(); });
}

void frmMDI::mnuFilePrinterSetup_Click()
{
    ErrorTrap trap(ObjectName, u"mnuFilePrinterSetup_Click"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        // The dialog is a child of the main window and could be destroyed while exec() runs its
        // own event loop. The QPointer then becomes null, which makes chosen false and the delete
        // harmless.
        QPointer<frmPrinterSetup> dialog
            = new frmPrinterSetup(QPrinterInfo::availablePrinterNames(), this);
        const bool chosen = dialog->exec() == QDialog::Accepted && dialog;
        // The text is copied before the dialog is deleted, since the message box that shows it
        // opens afterwards.
        const QString text = chosen ? dialog->chosenText() : QString();
        delete dialog.data();
        if (chosen)
            MsgBox(text, MsgBoxStyle::Information);
    });
}

void frmMDI::mnuFileChangeUser_Click()
{
    ErrorTrap trap(ObjectName, u"mnuFileChangeUser_Click"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        // A change of user is ignored while the program is working, and also when there is no
        // attendant to carry it out.
        if (working())
            return;
        AttendantServer *attendant = shell().gSpinolog().Attendant();
        if (!attendant)
            return;
        OpenPatientTable &patients = shell().openPatients();
        // With no open patients the question is skipped and the attendant is asked at once.
        // Otherwise any answer but Yes leaves both the patients and the user as they are.
        if (patients.gOpenPatientCount() > 0) {
            const int answer = MsgBox(u"The open patients will be closed before another "
                                      "user signs in.  Do you want to go on?"_s,
                MsgBoxStyle::YesNo | MsgBoxStyle::Question);
            if (answer != MsgBoxAnswer::Yes)
                return;
            patients.CloseAllPatients();
            // Closing may leave some patients open. The count is read again, and a remaining
            // patient stops the change, so the next user does not sign in over the previous user's
            // open records.
            if (patients.gOpenPatientCount() > 0)
                return;
            ResetSearchFields();
        }
        attendant->ChangeUser(this);
    });
}

void frmMDI::mnuPatientDocProcessing_Click()
{
    ErrorTrap trap(ObjectName, u"mnuPatientDocProcessing_Click"_s);
    trap.run(10, [this] { m_officeWindows.show(DocumentProcessingKey, *m_mdiArea); });
}

void frmMDI::mnuFileExit_Click()
{
    // close() sends the window a close event, which can still refuse the exit.
    ignoringErrors([this] { close(); });
}

void frmMDI::mnuWindowItem_Click(int Index)
{
    ignoringErrors([&] {
        if (Index == 0)
            m_mdiArea->cascadeSubWindows();
        else if (Index == 1)
            m_mdiArea->tileSubWindows();
    });
}

void frmMDI::updateWindowMenu()
{
    // The list is a copy, so removing actions from the menu does not shift the positions the loop
    // walks through. The separator must be in it: indexOf() would otherwise give -1 and the loop
    // would start at the menu's first item.
    const QList<QAction *> actions = m_mnuWindow->actions();
    const qsizetype start = actions.indexOf(m_windowListStart);
    for (qsizetype i = start + 1; i < actions.size(); ++i) {
        m_mnuWindow->removeAction(actions.at(i));
        delete actions.at(i);
    }
    // Creation order keeps a window's place in the list when another child is activated.
    const QList<QMdiSubWindow *> subs = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    int number = 0;
    for (QMdiSubWindow *sub : subs) {
        if (sub->isHidden())
            continue;
        // Hidden windows take no number. Of three windows with the second hidden, the first
        // becomes 1 and the third becomes 2.
        ++number;
        // Only 1 to 9 get an access key, as one digit can be typed for them: the ninth window
        // reads "&9 " and the tenth plain "10 ".
        const QString prefix = number <= 9 ? u"&%1 "_s.arg(number) : u"%1 "_s.arg(number);
        QAction *item = m_mnuWindow->addAction(prefix + sub->windowTitle());
        item->setObjectName(u"mnuWindowList_%1"_s.arg(number));
        item->setCheckable(true);
        item->setChecked(sub == m_mdiArea->activeSubWindow());
        // The child may be gone by the time its item is triggered. The guarded pointer is then
        // null and the click does nothing.
        const QPointer<QMdiSubWindow> target(sub);
        connect(item, &QAction::triggered, this, [this, target] {
            if (target) {
                // A minimized child is restored first, as activating it alone would leave it
                // minimized.
                if (target->isMinimized())
                    target->showNormal();
                m_mdiArea->setActiveSubWindow(target);
            }
        });
    }
}

void frmMDI::mnuHelpBackups_Click()
{
    ignoringErrors([this] {
        // The QPointer follows the window through exec(): if its parent destroys it meanwhile, the
        // delete acts on null.
        QPointer<frmBackupInfo> window = new frmBackupInfo(this);
        window->exec();
        delete window;
    });
}

void frmMDI::mnuHelpAbout_Click()
{
    ignoringErrors([this] {
        QPointer<frmAbout> window = new frmAbout(this);
        window->cImage()->setPixmap(windowIcon().pixmap(32, 32));
        window->setWindowIcon(windowIcon());
        window->exec();
        delete window;
    });
}

void frmMDI::mnuToolsSettings_Click()
{
    ErrorTrap trap(ObjectName, u"mnuToolsSettings_Click"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        // The preferences exist only from createProgramObjects() until ExitApplication(); outside
        // that span the command does nothing.
        if (clsPreference *preferences = shell().gPreference.get())
            preferences->Edit(this);
    });
}
