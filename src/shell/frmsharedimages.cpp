// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmsharedimages.h"

#include "core/ignoreerrors.h"
#include "shell/popuptargets.h"

#include <QAction>
#include <QMenu>

frmSharedImages::frmSharedImages(QWidget *parent)
    : PopupMenuWindow(parent)
{
    setObjectName(QStringLiteral("frmSharedImages"));
    setWindowTitle(QStringLiteral("Shared Images"));

    // A failing command is passed over: the menu's window says what went wrong.
    const auto appointmentCode = [this](int base) {
        return [this, base](int index) {
            ignoringErrors([&] { SetMenuActionOn(origin(), base + index); });
        };
    };

    QMenu *appointment = addMenu(QStringLiteral("mnuApt"), QStringLiteral("Appointment"));
    addItems(appointment, QStringLiteral("mnuAptItem"),
        { QStringLiteral("Caption"), QStringLiteral("-"),
            QStringLiteral("Move to new a new time or provider for today"),
            QStringLiteral("Resolve appointment / View log..."),
            QStringLiteral("Edit appointment detail..."),
            QStringLiteral("&Close potential patient appointment"),
            QStringLiteral("Reactivate Blackout Range"), QStringLiteral("-"),
            QStringLiteral("Show appointment history") },
        appointmentCode(20));
    appointment->actions().at(5)->setEnabled(false);

    addItems(addMenu(QStringLiteral("mnuAptSchedule"), QStringLiteral("Appointment Schedule")),
        QStringLiteral("mnuAptScheduleItem"),
        { QStringLiteral("Caption"), QStringLiteral("-"), QStringLiteral("Selected"),
            QStringLiteral("Move"), QStringLiteral("-"), QStringLiteral("Open 1"),
            QStringLiteral("Open 2"), QStringLiteral("Open 3"), QStringLiteral("-"),
            QStringLiteral("Schedule Potential Patient"), QStringLiteral("-"),
            QStringLiteral("Blackout selected range") },
        appointmentCode(10));

    addItems(addMenu(QStringLiteral("mnuAptHistory"), QStringLiteral("Appointment History")),
        QStringLiteral("mnuAptHistoryItem"),
        { QString(), QStringLiteral("-"), QStringLiteral("Resolve appointment / View log..."),
            QStringLiteral("Edit appointment detail..."), QStringLiteral("-"),
            QStringLiteral("Show today's schedule"), QStringLiteral("-"),
            QStringLiteral("Print log") },
        appointmentCode(30));

    addItems(addMenu(QStringLiteral("mnuGrid"), QStringLiteral("Grid")),
        QStringLiteral("mnuGriditem"),
        gridMenuCaptions(),
        [this](int index) { ignoringErrors([&] { GridMenuOn(origin(), index); }); });

    // The organizer's items go to the window that showed the menu, which
    // performs them in its ContextMenuEvent.
    addItems(addMenu(QStringLiteral("mnuOrganizer"), QStringLiteral("Organizer")),
        QStringLiteral("mnuOrganizerItem"),
        { QStringLiteral("&New Action..."), QStringLiteral("-"), QStringLiteral("&Complete"),
            QStringLiteral("&Delete"), QStringLiteral("&Private"), QStringLiteral("-"),
            QStringLiteral("P&roperties..."), QStringLiteral("Smart&Select...") },
        [this](int index) {
            ignoringErrors([&] {
                if (QWidget *window = origin())
                    QMetaObject::invokeMethod(window, "ContextMenuEvent", Q_ARG(int, index));
            });
        });
}

frmSharedImages::~frmSharedImages() = default;
