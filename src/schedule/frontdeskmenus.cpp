// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdeskmenus.h"
#include "frmfrontdesk_p.h"

#include "core/errortrap.h"
#include "core/modappointmentpatient.h"
#include "patient/modpatient.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/frmfrontdesk.h"
#include "schedule/frontdeskcommands.h"
#include "schedule/frontdeskhost.h"
#include "schedule/frontdesklistmodel.h"

#include <QMenu>

using namespace Qt::StringLiterals;

using FrontDeskInternal::ObjectName;

namespace {

// Builds the pop-up menus and turns keys and mouse clicks on the grids into commands. The
// constructor fills the menus from caption and command pairs and connects the grids; after that a
// key or a click first settles which row is current, then popUp shows the menu, and the chosen
// item acts on that row through the commands, the window or the host. Items are found again by
// position, so separators count and the order in the lists matters. An empty caption makes a
// separator, which gets an object name as well.
QAction *addItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = caption.isEmpty() ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

} // namespace

FrontDeskMenus::FrontDeskMenus(frmFrontDesk &desk, FrontDeskCommands &commands, FrontDeskHost &host)
    : m_desk(desk)
    , m_commands(commands)
    , m_host(host)
    , m_schedule(desk.grid("cSchedule"))
    , m_signedIn(desk.grid("cSignedIn"))
    , m_findPatient(desk.grid("cFindPatient"))
{
    m_scheduledLayout.Add(u"Scheduled Patients"_s, m_schedule);
    m_findLayout.Add(u"Patients"_s, m_findPatient);

    // Items in their order; a null command is a separator.
    using Items = QList<std::pair<QString, std::function<void()>>>;
    // The number in an item's name is its place in the list, separators included:
    // mnuScheduledItem_3 is the Resolve item, after the separator at 2. The connection keeps its
    // own copy of the command, as the list is gone when the call returns.
    const auto fill = [this](QMenu *popup, const QString &itemName, const Items &items) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            const auto &[caption, command] = items.at(i);
            QAction *action = addItem(
                popup, itemName + u'_' + QString::number(i), command ? caption : QString());
            if (command)
                connect(action, &QAction::triggered, this, command);
        }
    };

    // The window is the parent and the unique_ptr the owner. A menu destroyed before its parent
    // leaves the parent's list of children, so it is not deleted twice; this needs the menus to go
    // before the window's children do.
    m_mnuScheduled = std::make_unique<QMenu>(&desk);
    m_mnuScheduled->setObjectName(u"mnuScheduled"_s);
    // SetScheduledMenuItems addresses these items by index, 0 to 5; a new item among them shifts
    // the indexes it must use.
    fill(m_mnuScheduled.get(), u"mnuScheduledItem"_s,
        { { u"&Sign In"_s, [this] { m_commands.kvFDSignIn(); } },
            { u"&Open patient"_s, [this] { m_commands.openRowPatient(m_schedule); } },
            { QString(), {} },
            { u"&Resolve appointment / View log..."_s,
                [this] {
                    FrontDeskListModel &scheduled = m_desk.scheduledList();
                    // The RecordID is read from the records, so they must stand on the grid's
                    // current row first; without one nothing opens.
                    if (scheduled.syncToGrid())
                        m_host.showAppointmentResolution(
                            scheduled.records().value(u"RecordID"_s).toInt());
                } },
            { u"&Appointment history..."_s,
                [this] { m_commands.kvFDAppointment(m_schedule->cellText(0)); } },
            { u"&Close potential patient appointment"_s,
                [this] { m_commands.kvFDCloseNewPatient(); } },
            { QString(), {} },
            { u"&Find scheduled/signed in patients"_s, [this] { m_desk.RefreshFrontDesk(); } } });

    m_mnuSignIn = std::make_unique<QMenu>(&desk);
    m_mnuSignIn->setObjectName(u"mnuSignIn"_s);
    fill(m_mnuSignIn.get(), u"mnuSignInItem"_s,
        { { u"&Check out..."_s, [this] { m_commands.FDCheckOut(); } },
            { u"&Open patient"_s, [this] { m_commands.openRowPatient(m_signedIn); } },
            { QString(), {} },
            { u"&Appointment history..."_s,
                [this] { m_commands.kvFDAppointment(m_signedIn->cellText(0)); } },
            { u"Remove from &sign in"_s, [this] { m_commands.kvFDSignedInRemove(); } },
            { QString(), {} },
            { u"&Find scheduled/signed in patients"_s, [this] { m_desk.RefreshFrontDesk(); } } });

    m_mnuPatList = std::make_unique<QMenu>(&desk);
    m_mnuPatList->setObjectName(u"mnuPatList"_s);
    fill(m_mnuPatList.get(), u"mnuPatListItem"_s,
        { { u"&Sign In"_s, [this] { m_commands.kvFDSignIn(); } },
            { u"&Open Patient"_s, [this] { m_commands.openRowPatient(m_findPatient); } } });

    // Each patient menu ends with a separator and the e-mail to the row's patient.
    const std::pair<QMenu *, UnboundGrid *> withEmail[] = { { m_mnuScheduled.get(), m_schedule },
        { m_mnuSignIn.get(), m_signedIn }, { m_mnuPatList.get(), m_findPatient } };
    // Appended after the numbered items, so their positions stay as they were: in the scheduled
    // menu the separator lands at 8 and the e-mail at 9.
    for (const auto &[popup, view] : withEmail) {
        addItem(popup, popup->objectName() + QLatin1String("EmailSeparator"), QString());
        // The lambda keeps the grid pointer itself, because the array it comes from ends with the
        // constructor.
        UnboundGrid *target = view;
        connect(addItem(popup, popup->objectName() + QLatin1String("Email"), u"Send &Email"_s),
            &QAction::triggered, this, [target] {
                // Read when the item is chosen, not when the menu is built, so it is the chart of
                // the row then current; an empty chart sends nothing.
                const QString chart = target->cellText(0);
                if (!chart.isEmpty())
                    SendPatientEmail(chart);
            });
    }

    m_mnuGrid = std::make_unique<QMenu>(&desk);
    m_mnuGrid->setObjectName(u"mnuGrid"_s);
    // The numbers passed to GridMenu follow the positions in this list, where 1 is the separator.
    fill(m_mnuGrid.get(), u"mnuGridItem"_s,
        { { u"Customize..."_s, [this] { GridMenu(0); } }, { QString(), {} },
            { u"Default Settings"_s, [this] { GridMenu(2); } },
            { u"Save Settings"_s, [this] { GridMenu(3); } } });

    for (UnboundGrid *view : { m_schedule, m_signedIn, m_findPatient }) {
        connect(view, &UnboundGrid::KeyDown, this,
            [this, view](
                int &key, Qt::KeyboardModifiers modifiers) { gridKeyDown(view, key, modifiers); });
        connect(view, &UnboundGrid::MouseUp, this,
            [this, view](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &position) {
                gridMouseUp(view, button, position);
            });
    }
}

// Defined here, where QMenu is a complete type; the header only declares it, and the unique_ptr
// members need the full type to delete it.
FrontDeskMenus::~FrontDeskMenus() = default;

QMenu *FrontDeskMenus::menu(const char *name) const
{
    for (QMenu *candidate :
        { m_mnuScheduled.get(), m_mnuSignIn.get(), m_mnuPatList.get(), m_mnuGrid.get() }) {
        if (candidate->objectName() == QLatin1String(name))
            return candidate;
    }
    return nullptr;
}

void FrontDeskMenus::GridMenu(int index)
{
    ErrorTrap trap(ObjectName, u"GridMenu"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [&] {
        clsGrid *layout = nullptr;
        // The page in front picks the layout. On the scheduled page that is the scheduled grid's,
        // as the signed-in grid has no layout of its own; on a page without a layout the call does
        // nothing.
        switch (m_desk.currentPage()) {
        case frmFrontDesk::ScheduledPage:
            layout = &m_scheduledLayout;
            break;
        case frmFrontDesk::FindPage:
            layout = &m_findLayout;
            break;
        default:
            return;
        }
        switch (index) {
        case 0:
            layout->Customize(&m_desk);
            break;
        case 2:
            layout->DeleteSettings();
            break;
        case 3:
            layout->SaveSettings();
            break;
        default:
            break;
        }
    });
}

// --- Keys and mouse on the grids ---------------------------------------------------

void FrontDeskMenus::gridKeyDown(UnboundGrid *view, int &key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The key is a reference, so the grid gets 0 back in place of Enter. It is cleared before
        // the command runs.
        key = 0;
        m_commands.openRowPatient(view);
        return;
    }
    // The menu key and Shift+F10 open the row's menu, as the right button does.
    const bool menuKey = key == Qt::Key_Menu
        || (key == Qt::Key_F10 && (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier);
    if (!menuKey)
        return;
    key = 0;
    QMenu *popup = m_mnuPatList.get();
    if (view == m_schedule) {
        SetScheduledMenuItems();
        popup = m_mnuScheduled.get();
    } else if (view == m_signedIn) {
        popup = m_mnuSignIn.get();
    } else {
        // The find page's menu needs a current row whose record can be reached. The key has been
        // cleared by now, so it is used up even when no menu opens.
        if (view->currentRow() < 0 || !m_desk.syncToGrid(view))
            return;
    }
    // The menu opens at the left edge under the current row. Without a current row the rectangle
    // is invalid and the menu opens at the top of the grid.
    const QRect row = view->visualRect(view->currentIndex());
    popUp(popup, view->viewport()->mapToGlobal(QPoint(0, row.isValid() ? row.bottom() : 0)));
}

void FrontDeskMenus::gridMouseUp(UnboundGrid *view, Qt::MouseButton button, const QPoint &position)
{
    if (button == Qt::RightButton) {
        const QModelIndex index = view->indexAt(position);
        const QPoint global = view->viewport()->mapToGlobal(position);
        if (index.isValid()) {
            // The clicked row becomes the current one before its menu opens, because the menu's
            // commands work on the current row and not on the mouse position.
            view->setCurrentIndex(view->model()->index(index.row(), 0));
            if (view == m_signedIn) {
                m_desk.SignedInSyncBookmarks();
                popUp(m_mnuSignIn.get(), global);
            } else {
                view->addSelectedBookmark(view->bookmark());
                m_desk.syncToGrid(view);
                if (view == m_schedule) {
                    // The items depend on the row's chart, so they are set after the row has
                    // changed and before the menu shows.
                    SetScheduledMenuItems();
                    popUp(m_mnuScheduled.get(), global);
                } else {
                    popUp(m_mnuPatList.get(), global);
                }
            }
        } else if (view != m_signedIn) {
            popUp(m_mnuGrid.get(), global);
        }
    }
    m_desk.showSignInCount();
}

void FrontDeskMenus::popUp(QMenu *popup, const QPoint &globalPosition)
{
    // The call returns when the menu has closed, and a chosen command has been triggered by then,
    // so the count shown next takes its changes in.
    popup->exec(globalPosition);
    m_desk.showSignInCount();
}

void FrontDeskMenus::SetScheduledMenuItems()
{
    ErrorTrap trap(ObjectName, u"SetScheduledMenuItems"_s);
    trap.run(10, [this] {
        const QString chart = m_schedule->currentRow() >= 0 ? m_schedule->cellText(0) : QString();
        // A potential patient's row, told by the chart's prefix, swaps the items: closing the
        // appointment (5) is enabled, while sign-in, opening, resolving and history (0, 1, 3, 4)
        // are disabled. For other charts it is the reverse. Find at 7 and the e-mail item are left
        // alone.
        const bool potential = HasDoubleStarPrefix(chart);
        const QList<QAction *> items = m_mnuScheduled->actions();
        items.at(5)->setEnabled(potential);
        for (int i : { 0, 1, 3, 4 })
            items.at(i)->setEnabled(!items.at(5)->isEnabled());
    });
}
