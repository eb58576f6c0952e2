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

using namespace MainWindowInternal;

namespace {

QAction *menuItem(QMenu *menu, const QString &name, const QString &caption,
    const QKeySequence &shortcut = QKeySequence())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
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

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(menuItem(file, QStringLiteral("mnuFileNewPatient"), QStringLiteral("New Patient"),
                QKeySequence(Qt::CTRL | Qt::Key_N)),
        &QAction::triggered, this, &frmMDI::mnuFileNewPatient_Click);
    connect(menuItem(file, QStringLiteral("mnuFileOpenPatient"), QStringLiteral("&Open Patient"),
                QKeySequence(Qt::CTRL | Qt::Key_O)),
        &QAction::triggered, this, &frmMDI::mnuFileOpenPatient_Click);
    separator(file, QStringLiteral("mnuFileSep"));
    connect(menuItem(file, QStringLiteral("mnuFileClosePatient"), QStringLiteral("&Close Patient"),
                QKeySequence(Qt::Key_F12)),
        &QAction::triggered, this, &frmMDI::mnuFileClosePatient_Click);
    connect(menuItem(file, QStringLiteral("mnuFileCloseAllPatient"),
                QStringLiteral("Close &All Patients"), QKeySequence(Qt::SHIFT | Qt::Key_F12)),
        &QAction::triggered, this, &frmMDI::mnuFileCloseAllPatient_Click);
    separator(file, QStringLiteral("mnuFileSep2"));
    connect(
        menuItem(file, QStringLiteral("mnuFilePrinterSetup"), QStringLiteral("Printe&r Setup...")),
        &QAction::triggered, this, &frmMDI::mnuFilePrinterSetup_Click);
    separator(file, QStringLiteral("mnuFileSep1"));
    // The attendant's way to let another person sign in here.
    connect(menuItem(file, QStringLiteral("mnuFileChangeUser"), QStringLiteral("Change &User...")),
        &QAction::triggered, this, &frmMDI::mnuFileChangeUser_Click);
    connect(menuItem(file, QStringLiteral("mnuFileExit"), QLatin1String("E&xit ") + title),
        &QAction::triggered, this, &frmMDI::mnuFileExit_Click);

    m_mnuPatient = bar->addMenu(QStringLiteral("&Patient"));
    m_mnuPatient->setObjectName(QStringLiteral("mnuPatient"));
    PatientMenu::build(
        *m_mnuPatient, m_patientControls, [this](int group) { m_VMPat->setCurrentMenu(group); });
    connect(m_patientControls.mnuPatientDocProcessing, &QAction::triggered, this,
        &frmMDI::mnuPatientDocProcessing_Click);

    m_mnuTools = bar->addMenu(QStringLiteral("&Tools"));
    m_mnuTools->setObjectName(QStringLiteral("mnuTools"));
    m_toolsCommands = new ToolsMenu(*m_mnuTools, this, *m_VoiceNote);
    connect(m_toolsCommands, &ToolsMenu::settingsRequested, this, &frmMDI::mnuToolsSettings_Click);

    m_mnuWindow = bar->addMenu(QStringLiteral("&Window"));
    m_mnuWindow->setObjectName(QStringLiteral("mnuWindow"));
    const QString arrangements[2] = { QStringLiteral("&Cascade"), QStringLiteral("Arrange All") };
    for (int index = 0; index < 2; ++index)
        connect(menuItem(m_mnuWindow, QStringLiteral("mnuWindowItem_%1").arg(index),
                    arrangements[index]),
            &QAction::triggered, this, [this, index] { mnuWindowItem_Click(index); });
    // Ctrl+F4 closes the active child, as the close button of its title
    // would; the front desk, which stays open all day, stays.
    auto *closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    closeChild->setObjectName(QStringLiteral("keyCloseChild"));
    const auto closeActiveChild = [this] {
        QMdiSubWindow *active = m_mdiArea->activeSubWindow();
        if (!active)
            return;
        const OfficeWindowKind *office = m_officeWindows.kindOf(active->widget());
        if (office && office->staysOpen)
            return;
        active->close();
    };
    connect(closeChild, &QShortcut::activated, this, closeActiveChild);
    // The child's own system menu holds the same keys.
    connect(closeChild, &QShortcut::activatedAmbiguously, this, closeActiveChild);
    m_windowListStart = m_mnuWindow->addSeparator();
    m_windowListStart->setObjectName(QStringLiteral("mnuWindowListSep"));
    connect(m_mnuWindow, &QMenu::aboutToShow, this, &frmMDI::updateWindowMenu);

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(
        menuItem(help, QStringLiteral("mnuHelpBackups"), QStringLiteral("&Backup Information...")),
        &QAction::triggered, this, &frmMDI::mnuHelpBackups_Click);
    separator(help, QStringLiteral("mnuHelpSep1"));
    connect(menuItem(help, QStringLiteral("mnuHelpAbout"), QLatin1String("&About ") + title),
        &QAction::triggered, this, &frmMDI::mnuHelpAbout_Click);
}

void frmMDI::mnuFileNewPatient_Click()
{
    ErrorTrap trap(ObjectName, QStringLiteral("mnuFileNewPatient_Click"));
    trap.setSuppressDialog(true);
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
    ErrorTrap trap(ObjectName, QStringLiteral("mnuFileOpenPatient_Click"));
    trap.setSuppressDialog(true);
    QString chart;
    bool autoOpen = false;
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
    ErrorTrap trap(ObjectName, QStringLiteral("mnuFileClosePatient_Click"));
    trap.setSuppressDialog(true);
    if (!trap.run(10, [] { shell().openPatients().ClosePatient(); }))
        return;
    trap.run(20, [] { ResetSearchFields(); });
}

void frmMDI::mnuFileCloseAllPatient_Click()
{
    ErrorTrap trap(ObjectName, QStringLiteral("mnuFileCloseAllPatient_Click"));
    trap.setSuppressDialog(true);
    if (!trap.run(10, [] { shell().openPatients().CloseAllPatients(); }))
        return;
    trap.run(20, [] { ResetSearchFields(); });
}

void frmMDI::mnuFilePrinterSetup_Click()
{
    ErrorTrap trap(ObjectName, QStringLiteral("mnuFilePrinterSetup_Click"));
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        QPointer<frmPrinterSetup> dialog
            = new frmPrinterSetup(QPrinterInfo::availablePrinterNames(), this);
        const bool chosen = dialog->exec() == QDialog::Accepted && dialog;
        const QString text = chosen ? dialog->chosenText() : QString();
        delete dialog.data();
        if (chosen)
            MsgBox(text, MsgBoxStyle::Information);
    });
}

void frmMDI::mnuFileChangeUser_Click()
{
    ErrorTrap trap(ObjectName, QStringLiteral("mnuFileChangeUser_Click"));
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        if (working())
            return;
        AttendantServer *attendant = shell().gSpinolog().Attendant();
        if (!attendant)
            return;
        OpenPatientTable &patients = shell().openPatients();
        if (patients.gOpenPatientCount() > 0) {
            const int answer
                = MsgBox(QStringLiteral("The open patients will be closed before another "
                                        "user signs in.  Do you want to go on?"),
                    MsgBoxStyle::YesNo | MsgBoxStyle::Question);
            if (answer != MsgBoxAnswer::Yes)
                return;
            patients.CloseAllPatients();
            if (patients.gOpenPatientCount() > 0)
                return;
            ResetSearchFields();
        }
        attendant->ChangeUser(this);
    });
}

void frmMDI::mnuPatientDocProcessing_Click()
{
    ErrorTrap trap(ObjectName, QStringLiteral("mnuPatientDocProcessing_Click"));
    trap.run(10, [this] { m_officeWindows.show(DocumentProcessingKey, *m_mdiArea); });
}

void frmMDI::mnuFileExit_Click()
{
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
    const QList<QAction *> actions = m_mnuWindow->actions();
    const qsizetype start = actions.indexOf(m_windowListStart);
    for (qsizetype i = start + 1; i < actions.size(); ++i) {
        m_mnuWindow->removeAction(actions.at(i));
        delete actions.at(i);
    }
    const QList<QMdiSubWindow *> subs = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    int number = 0;
    for (QMdiSubWindow *sub : subs) {
        if (sub->isHidden())
            continue;
        ++number;
        const QString prefix
            = number <= 9 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
        QAction *item = m_mnuWindow->addAction(prefix + sub->windowTitle());
        item->setObjectName(QStringLiteral("mnuWindowList_%1").arg(number));
        item->setCheckable(true);
        item->setChecked(sub == m_mdiArea->activeSubWindow());
        const QPointer<QMdiSubWindow> target(sub);
        connect(item, &QAction::triggered, this, [this, target] {
            if (target) {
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
    ErrorTrap trap(ObjectName, QStringLiteral("mnuToolsSettings_Click"));
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        if (clsPreference *preferences = shell().gPreference.get())
            preferences->Edit(this);
    });
}
