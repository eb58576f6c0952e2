// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/appointmentbookhost.h"

class QWidget;

// The appointment book's view of the shell: the report server's appointment
// log, the current patient's windows by key and the hidden menu window's
// pop-up menus.
class ShellAppointmentBookHost : public AppointmentBookHost
{
public:
    explicit ShellAppointmentBookHost(QWidget *mainWindow);

    void printAppointmentLog(
        const QString &chart, const QDateTime &last, const QDateTime &first) override;
    void showPatientForm(const QString &key) override;
    // With the visit's note saved the front desk completes the check-out;
    // otherwise the note comes forward and the user is told why.
    void checkOutAfterSave(const QString &chart) override;
    QMenu *bookMenu(const QString &name) override;
    void showBookMenu(const QString &name, QWidget *origin, const QPoint &globalPosition) override;

private:
    QWidget *m_mainWindow; // not owned: the main window owns the book
};
