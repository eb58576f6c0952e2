// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/appointmentbookhost.h"

class QWidget;

// The appointment book's view of the shell: the report server's appointment
// log and the current patient's windows by key.
class ShellAppointmentBookHost : public AppointmentBookHost
{
public:
    explicit ShellAppointmentBookHost(QWidget *mainWindow);

    void printAppointmentLog(
        const QString &chart, const QDateTime &last, const QDateTime &first) override;
    void showPatientForm(const QString &key) override;

private:
    QWidget *m_mainWindow; // not owned: the main window owns the book
};
