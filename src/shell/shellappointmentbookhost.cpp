// SPDX-License-Identifier: GPL-2.0-or-later
#include "shellappointmentbookhost.h"

#include "shell/cataloguecommands.h"
#include "shell/modpatientspinolog.h"

ShellAppointmentBookHost::ShellAppointmentBookHost(QWidget *mainWindow)
    : m_mainWindow(mainWindow)
{ }

void ShellAppointmentBookHost::printAppointmentLog(
    const QString &chart, const QDateTime &last, const QDateTime &first)
{
    RunAppointmentLog(m_mainWindow, chart, last, first);
}

void ShellAppointmentBookHost::showPatientForm(const QString &key)
{
    ShowPatientForm(key);
}
