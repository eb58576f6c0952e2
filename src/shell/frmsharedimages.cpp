// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmsharedimages.h"

#include "core/ignoreerrors.h"
#include "shell/popuptargets.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

// Builds the pop-up menus that several windows share and routes each chosen item to the window
// that showed the menu. An item's command is its position in the caption list, counting the first
// entry and the "-" entries, plus a base number for the three appointment menus. Adding or moving
// a caption therefore changes the codes of the items after it, and the receiving windows have to
// follow.
frmSharedImages::frmSharedImages(QWidget *parent)
    : PopupMenuWindow(parent)
{
    setObjectName(u"frmSharedImages"_s);
    setWindowTitle(u"Shared Images"_s);

    // A failing command is passed over: the menu's window says what went wrong.
    const auto appointmentCode = [this](int base) {
        // origin() is asked when an item is chosen, not when the menu is built, because the window
        // showing the menu can differ each time.
        return [this, base](
                   int index) { ignoringErrors([&] { SetMenuActionOn(origin(), base + index); }); };
    };

    QMenu *appointment = addMenu(u"mnuApt"_s, u"Appointment"_s);
    addItems(appointment, u"mnuAptItem"_s,
        { u"Caption"_s, u"-"_s, u"Move to new a new time or provider for today"_s,
            u"Resolve appointment / View log..."_s, u"Edit appointment detail..."_s,
            u"&Close potential patient appointment"_s, u"Reactivate Blackout Range"_s, u"-"_s,
            u"Show appointment history"_s },
        appointmentCode(20));
    // Position 5 is "&Close potential patient appointment", counted from the caption at 0.
    appointment->actions().at(5)->setEnabled(false);

    // The last item here has index 11 and so code 21, inside the appointment menu's range. That
    // menu's own index 1 is a "-" entry, so the two do not collide.
    addItems(addMenu(u"mnuAptSchedule"_s, u"Appointment Schedule"_s), u"mnuAptScheduleItem"_s,
        { u"Caption"_s, u"-"_s, u"Selected"_s, u"Move"_s, u"-"_s, u"Open 1"_s, u"Open 2"_s,
            u"Open 3"_s, u"-"_s, u"Schedule Potential Patient"_s, u"-"_s,
            u"Blackout selected range"_s },
        appointmentCode(10));

    // The empty first caption keeps the count in step: "Resolve appointment / View log..." is
    // index 2 and gives code 32.
    addItems(addMenu(u"mnuAptHistory"_s, u"Appointment History"_s), u"mnuAptHistoryItem"_s,
        { QString(), u"-"_s, u"Resolve appointment / View log..."_s,
            u"Edit appointment detail..."_s, u"-"_s, u"Show today's schedule"_s, u"-"_s,
            u"Print log"_s },
        appointmentCode(30));

    addItems(addMenu(u"mnuGrid"_s, u"Grid"_s), u"mnuGriditem"_s, gridMenuCaptions(),
        [this](int index) { ignoringErrors([&] { GridMenuOn(origin(), index); }); });

    // The organizer's items go to the window that showed the menu, which
    // performs them in its ContextMenuEvent.
    addItems(addMenu(u"mnuOrganizer"_s, u"Organizer"_s), u"mnuOrganizerItem"_s,
        { u"&New Action..."_s, u"-"_s, u"&Complete"_s, u"&Delete"_s, u"&Private"_s, u"-"_s,
            u"P&roperties..."_s, u"Smart&Select..."_s },
        [this](int index) {
            ignoringErrors([&] {
                // The method is called by name, so the window must declare ContextMenuEvent(int)
                // as a slot or invokable; otherwise the call does nothing.
                if (QWidget *window = origin())
                    QMetaObject::invokeMethod(window, "ContextMenuEvent", Q_ARG(int, index));
            });
        });
}

frmSharedImages::~frmSharedImages() = default;
