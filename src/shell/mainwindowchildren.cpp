// SPDX-License-Identifier: GPL-2.0-or-later
#include "mainwindowchildren.h"

#include "core/ignoreerrors.h"
#include "core/openpatienttable.h"
#include "patient/patientwindow.h"
#include "schedule/frontdeskaccess.h"
#include "schedule/schedulewindows.h"
#include "shell/frmmdi_p.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

using namespace Qt::StringLiterals;

MainWindowChildren::MainWindowChildren(QMdiArea &area)
    : m_area(area)
{
    // The area's own rule restores the maximised window left and maximises
    // the one activated, laying out both again at every switch. Every
    // window is shown maximised here, so the windows behind stay maximised
    // and the rule is kept for what the user sees (see followMaximised).
    m_area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    connect(&m_area, &QMdiArea::subWindowActivated, this, &MainWindowChildren::subWindowActivated);
}

MainWindowChildren::~MainWindowChildren()
{
    // The children go after this object: nothing of theirs may reach it then.
    disconnect(&m_area, nullptr, this, nullptr);
}

QWidget *MainWindowChildren::showOfficeWindow(const QString &key)
{
    if (m_closing)
        return nullptr;
    return m_officeWindows.show(key, m_area);
}

FrontDeskAccess *MainWindowChildren::frontDesk() const
{
    return dynamic_cast<FrontDeskAccess *>(m_officeWindows.window(FrontDeskKey));
}

void MainWindowChildren::closeChildren()
{
    m_closing = true;
    const QList<QMdiSubWindow *> subs = m_area.subWindowList();
    for (QMdiSubWindow *sub : subs)
        ignoringErrors([sub] { sub->close(); });
}

void MainWindowChildren::closeActiveChild()
{
    QMdiSubWindow *active = m_area.activeSubWindow();
    if (!active)
        return;
    const OfficeWindowKind *office = m_officeWindows.kindOf(active->widget());
    if (office && office->staysOpen)
        return;
    active->close();
}

void MainWindowChildren::arrange(int Index)
{
    ignoringErrors([&] {
        if (Index == 0)
            m_area.cascadeSubWindows();
        else if (Index == 1)
            tileHorizontally();
    });
}

void MainWindowChildren::tileHorizontally()
{
    // Full-width strips, one above the other, in the order the windows were
    // last in front; a minimised window stays where it is.
    QList<QMdiSubWindow *> strips;
    const QList<QMdiSubWindow *> subs = m_area.subWindowList(QMdiArea::StackingOrder);
    for (auto it = subs.crbegin(); it != subs.crend(); ++it) {
        if (!(*it)->isHidden() && !(*it)->isMinimized())
            strips.append(*it);
    }
    if (strips.isEmpty())
        return;
    const QRect area = m_area.viewport()->rect();
    const int height = area.height() / int(strips.size());
    int top = area.top();
    for (qsizetype i = 0; i < strips.size(); ++i) {
        QMdiSubWindow *sub = strips.at(i);
        if (sub->isMaximized())
            sub->showNormal();
        // The last strip takes what the division left over.
        const int stripHeight = i + 1 == strips.size() ? area.bottom() + 1 - top : height;
        sub->setGeometry(area.left(), top, area.width(), stripHeight);
        top += stripHeight;
    }
}

void MainWindowChildren::listChildren(QMenu &menu, QAction *listStart)
{
    const QList<QAction *> actions = menu.actions();
    const qsizetype start = actions.indexOf(listStart);
    for (qsizetype i = start + 1; i < actions.size(); ++i) {
        menu.removeAction(actions.at(i));
        delete actions.at(i);
    }
    const QList<QMdiSubWindow *> subs = m_area.subWindowList(QMdiArea::CreationOrder);
    int number = 0;
    for (QMdiSubWindow *sub : subs) {
        if (sub->isHidden())
            continue;
        ++number;
        const QString prefix = number <= 9 ? u"&%1 "_s.arg(number) : u"%1 "_s.arg(number);
        QAction *item = menu.addAction(prefix + sub->windowTitle());
        item->setObjectName(u"mnuWindowList_%1"_s.arg(number));
        item->setCheckable(true);
        item->setChecked(sub == m_area.activeSubWindow());
        const QPointer<QMdiSubWindow> target(sub);
        connect(item, &QAction::triggered, this, [this, target] {
            if (target) {
                if (target->isMinimized())
                    target->showNormal();
                m_area.setActiveSubWindow(target);
            }
        });
    }
}

void MainWindowChildren::followMaximised(QMdiSubWindow *window)
{
    const QPointer<QMdiSubWindow> before = m_active;
    m_active = window;
    if (!window)
        return;
    // A window's first activation comes as it is shown, in the state the
    // shell shows it in; connecting once tells it from the later ones.
    const bool shownNow = bool(connect(window, &QMdiSubWindow::windowStateChanged, this,
        &MainWindowChildren::subWindowStateChanged, Qt::UniqueConnection));
    if (shownNow)
        return;
    // A window activated while the one in front was maximised is maximised.
    if (before && before != window && before->isVisible() && before->isMaximized()
        && !window->isMaximized())
        window->showMaximized();
}

void MainWindowChildren::subWindowStateChanged(Qt::WindowStates before, Qt::WindowStates now)
{
    // Only the window in front shows maximised: when it is restored or
    // minimised, the maximised windows behind it are restored too.
    auto *changed = qobject_cast<QMdiSubWindow *>(sender());
    if (!changed || !(before & Qt::WindowMaximized) || (now & Qt::WindowMaximized) || m_closing)
        return;
    const QList<QMdiSubWindow *> subs = m_area.subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (sub != changed && sub->isMaximized())
            sub->showNormal();
    }
}

void MainWindowChildren::subWindowActivated(QMdiSubWindow *window)
{
    if (!m_closing)
        followMaximised(window);
    // A window activated while the children close runs none of its steps:
    // they may process events, and with them the deletion of that window.
    if (m_closing || !window)
        return;
    // The area lets its window go when the program loses the focus to
    // another program, and takes it again when the program gets it back:
    // no other window of the program became the active one, so the
    // window's activation does not run again.
    if (window == m_activated)
        return;
    m_activated = window;
    QWidget *content = window->widget();
    if (m_officeWindows.kindOf(content)) {
        m_officeWindows.activated(content);
        return;
    }
    auto *patientWindow = qobject_cast<PatientWindow *>(content);
    if (!patientWindow || patientWindow->chart().isEmpty())
        return;
    // A window whose load failed closes itself instead.
    if (!patientWindow->activate())
        return;
    // Its patient's index is renewed (none when the patient was closed
    // meanwhile), and the patient becomes the current one again unless the
    // window's kind keeps the current patient.
    OpenPatientTable &patients = MainWindowInternal::shell().openPatients();
    const int index = patients.FindOpenPatient(patientWindow->chart());
    patientWindow->setPatientIndex(index);
    if (!patientWindow->kind().activationKeepsCurrentPatient)
        patients.setActivePatient(index);
    patientWindow->activated();
}
