// SPDX-License-Identifier: GPL-2.0-or-later
// The front desk's pop-up menus and the Grid menu, the keys and the mouse on
// its grids, and its buttons.
#include "frmfrontdesk.h"
#include "frmfrontdesk_p.h"
#include "ui_frmfrontdesk.h"

#include "core/errortrap.h"
#include "core/modappointmentpatient.h"
#include "patient/modpatient.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/frontdeskhost.h"

#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

using FrontDeskInternal::ignoringErrors;
using FrontDeskInternal::ObjectName;

namespace {

QAction *addItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = caption.isEmpty() ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

} // namespace

// --- Menus ---------------------------------------------------------------------------

void frmFrontDesk::setUpMenus()
{
    // Items in their order; a null command is a separator.
    using Items = QList<std::pair<QString, std::function<void()>>>;
    const auto fill = [this](QMenu *popup, const QString &itemName, const Items &items) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            const auto &[caption, command] = items.at(i);
            QAction *action = addItem(
                popup, itemName + u'_' + QString::number(i), command ? caption : QString());
            if (command)
                connect(action, &QAction::triggered, this, command);
        }
    };

    m_mnuScheduled = std::make_unique<QMenu>(this);
    m_mnuScheduled->setObjectName(u"mnuScheduled"_s);
    fill(m_mnuScheduled.get(), u"mnuScheduledItem"_s,
        { { u"&Sign In"_s, [this] { kvFDSignIn(); } },
            { u"&Open patient"_s, [this] { openRowPatient(ui->cSchedule); } }, { QString(), {} },
            { u"&Resolve appointment / View log..."_s,
                [this] {
                    if (syncToGrid(ui->cSchedule))
                        m_host->showAppointmentResolution(
                            m_scheduledRS.value(u"RecordID"_s).toInt());
                } },
            { u"&Appointment history..."_s,
                [this] { kvFDAppointment(ui->cSchedule->cellText(0)); } },
            { u"&Close potential patient appointment"_s, [this] { kvFDCloseNewPatient(); } },
            { QString(), {} },
            { u"&Find scheduled/signed in patients"_s, [this] { RefreshFrontDesk(); } } });

    m_mnuSignIn = std::make_unique<QMenu>(this);
    m_mnuSignIn->setObjectName(u"mnuSignIn"_s);
    fill(m_mnuSignIn.get(), u"mnuSignInItem"_s,
        { { u"&Check out..."_s, [this] { FDCheckOut(); } },
            { u"&Open patient"_s, [this] { openRowPatient(ui->cSignedIn); } }, { QString(), {} },
            { u"&Appointment history..."_s,
                [this] { kvFDAppointment(ui->cSignedIn->cellText(0)); } },
            { u"Remove from &sign in"_s, [this] { kvFDSignedInRemove(); } }, { QString(), {} },
            { u"&Find scheduled/signed in patients"_s, [this] { RefreshFrontDesk(); } } });

    m_mnuPatList = std::make_unique<QMenu>(this);
    m_mnuPatList->setObjectName(u"mnuPatList"_s);
    fill(m_mnuPatList.get(), u"mnuPatListItem"_s,
        { { u"&Sign In"_s, [this] { kvFDSignIn(); } },
            { u"&Open Patient"_s, [this] { openRowPatient(ui->cFindPatient); } } });

    // Each patient menu ends with a separator and the e-mail to the row's patient.
    const std::pair<QMenu *, UnboundGrid *> withEmail[] = { { m_mnuScheduled.get(), ui->cSchedule },
        { m_mnuSignIn.get(), ui->cSignedIn }, { m_mnuPatList.get(), ui->cFindPatient } };
    for (const auto &[popup, view] : withEmail) {
        addItem(popup, popup->objectName() + QLatin1String("EmailSeparator"), QString());
        UnboundGrid *target = view;
        connect(addItem(popup, popup->objectName() + QLatin1String("Email"), u"Send &Email"_s),
            &QAction::triggered, this, [target] {
                const QString chart = target->cellText(0);
                if (!chart.isEmpty())
                    SendPatientEmail(chart);
            });
    }

    m_mnuGrid = std::make_unique<QMenu>(this);
    m_mnuGrid->setObjectName(u"mnuGrid"_s);
    fill(m_mnuGrid.get(), u"mnuGridItem"_s,
        { { u"Customize..."_s, [this] { GridMenu(0); } }, { QString(), {} },
            { u"Default Settings"_s, [this] { GridMenu(2); } },
            { u"Save Settings"_s, [this] { GridMenu(3); } } });
}

QMenu *frmFrontDesk::menu(const char *name) const
{
    for (QMenu *candidate :
        { m_mnuScheduled.get(), m_mnuSignIn.get(), m_mnuPatList.get(), m_mnuGrid.get() }) {
        if (candidate->objectName() == QLatin1String(name))
            return candidate;
    }
    return nullptr;
}

void frmFrontDesk::GridMenu(int index)
{
    ErrorTrap trap(ObjectName, u"GridMenu"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [&] {
        clsGrid *layout = nullptr;
        switch (ui->cTab->currentIndex()) {
        case ScheduledPage:
            layout = &m_scheduledLayout;
            break;
        case FindPage:
            layout = &m_findLayout;
            break;
        default:
            return;
        }
        switch (index) {
        case 0:
            layout->Customize(this);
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

void frmFrontDesk::openRowPatient(const UnboundGrid *view)
{
    QString chart = view->currentRow() >= 0 ? view->cellText(0) : QString();
    ignoringErrors([&] { OpenPatientByChart(chart, ui->cAutoOpen->isChecked()); });
}

void frmFrontDesk::gridKeyDown(UnboundGrid *view, int &key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        openRowPatient(view);
        return;
    }
    // The menu key and Shift+F10 open the row's menu, as the right button does.
    const bool menuKey = key == Qt::Key_Menu
        || (key == Qt::Key_F10 && (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier);
    if (!menuKey)
        return;
    key = 0;
    QMenu *popup = m_mnuPatList.get();
    if (view == ui->cSchedule) {
        SetScheduledMenuItems();
        popup = m_mnuScheduled.get();
    } else if (view == ui->cSignedIn) {
        popup = m_mnuSignIn.get();
    } else {
        if (view->currentRow() < 0 || !syncToGrid(view))
            return;
    }
    const QRect row = view->visualRect(view->currentIndex());
    popUp(popup, view->viewport()->mapToGlobal(QPoint(0, row.isValid() ? row.bottom() : 0)));
}

void frmFrontDesk::gridMouseUp(UnboundGrid *view, Qt::MouseButton button, const QPoint &position)
{
    if (button == Qt::RightButton) {
        const QModelIndex index = view->indexAt(position);
        const QPoint global = view->viewport()->mapToGlobal(position);
        if (index.isValid()) {
            view->setCurrentIndex(view->model()->index(index.row(), 0));
            if (view == ui->cSignedIn) {
                SignedInSyncBookmarks();
                popUp(m_mnuSignIn.get(), global);
            } else {
                view->addSelectedBookmark(view->bookmark());
                syncToGrid(view);
                if (view == ui->cSchedule) {
                    SetScheduledMenuItems();
                    popUp(m_mnuScheduled.get(), global);
                } else {
                    popUp(m_mnuPatList.get(), global);
                }
            }
        } else if (view != ui->cSignedIn) {
            popUp(m_mnuGrid.get(), global);
        }
    }
    showSignInCount();
}

void frmFrontDesk::popUp(QMenu *popup, const QPoint &globalPosition)
{
    popup->exec(globalPosition);
    showSignInCount();
}

void frmFrontDesk::SetScheduledMenuItems()
{
    ErrorTrap trap(ObjectName, u"SetScheduledMenuItems"_s);
    trap.run(10, [this] {
        const QString chart
            = ui->cSchedule->currentRow() >= 0 ? ui->cSchedule->cellText(0) : QString();
        const bool potential = HasDoubleStarPrefix(chart);
        const QList<QAction *> items = m_mnuScheduled->actions();
        items.at(5)->setEnabled(potential);
        for (int i : { 0, 1, 3, 4 })
            items.at(i)->setEnabled(!items.at(5)->isEnabled());
    });
}

void frmFrontDesk::SignedInSyncBookmarks()
{
    ErrorTrap trap(ObjectName, u"SignedInSyncBookmarks"_s);
    trap.run(10, [this] {
        if (ui->cSignedIn->currentRow() < 0)
            return;
        ui->cSignedIn->addSelectedBookmark(ui->cSignedIn->bookmark());
        syncToGrid(ui->cSignedIn);
    });
}

// --- Buttons -----------------------------------------------------------------------

void frmFrontDesk::cButton_Click(int index)
{
    if (m_ignoreEvents)
        return;
    auto *button = findChild<QPushButton *>(u"cButton_%1"_s.arg(index));
    if (!button)
        return;
    const QString tag = button->property("tag").toString();
    ErrorTrap trap(ObjectName, u"cButton_Click"_s);
    if (tag == QLatin1String("OVERRIDE")) {
        // The latching button shows the checked-out rows while it is down.
        bDisplayOverride = button->isChecked();
        trap.run(10, [this] { LoadSignedInGrid(); });
        return;
    }
    trap.run(20, [&] {
        if (tag == QLatin1String("NEWPAT"))
            NewPatient();
        else if (tag == QLatin1String("OPENPAT"))
            openRowPatient(
                ui->cTab->currentIndex() == ScheduledPage ? ui->cSchedule : ui->cFindPatient);
        else if (tag == QLatin1String("FIND"))
            RefreshFrontDesk();
        else if (tag == QLatin1String("SIGNIN"))
            kvFDSignIn();
        else if (tag == QLatin1String("SIGNINREMOVE"))
            kvFDSignedInRemove();
        else if (tag == QLatin1String("CHECKOUT"))
            FDCheckOut();
    });
}
