// SPDX-License-Identifier: GPL-2.0-or-later
#include "schedulewindows.h"

#include "patient/officewindows.h"
#include "schedule/appointmentbookhost.h"
#include "schedule/frmappointment.h"
#include "schedule/frmfrontdesk.h"
#include "schedule/frontdeskhost.h"

// Registers the front desk and the appointment book as window kinds. Each host function is moved
// into its window's factory and called whenever that factory builds a window.
void registerScheduleWindows(OfficeWindows &windows,
    std::function<std::unique_ptr<FrontDeskHost>()> frontDeskHost,
    std::function<std::unique_ptr<AppointmentBookHost>()> bookHost)
{
    OfficeWindowKind desk;
    desk.key = FrontDeskKey;
    desk.staysOpen = true;
    desk.maximized = true;
    // This host function is called untested, so it must not be empty.
    desk.factory = [host = std::move(frontDeskHost)]() -> std::unique_ptr<QWidget> {
        return std::make_unique<frmFrontDesk>(host());
    };
    // The desk refreshes its patient panel itself at each activation
    // (frmFrontDesk::Form_Activate): the shell adds no step of its own.
    windows.registerKind(std::move(desk));

    OfficeWindowKind book;
    book.key = AppointmentBookKey;
    book.maximized = true;
    book.factory = [host = std::move(bookHost)]() -> std::unique_ptr<QWidget> {
        // An empty host function is allowed here: the book then gets a null host.
        return std::make_unique<frmAppointment>(host ? host() : nullptr);
    };
    book.activated = [](QWidget *window) {
        // The cast gives null for a window of another class, which is then passed over.
        if (auto *shown = qobject_cast<frmAppointment *>(window))
            shown->Form_Activate();
    };
    windows.registerKind(std::move(book));
}
