// SPDX-License-Identifier: GPL-2.0-or-later
#include "shellappointmentbookhost.h"

#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"
#include "shell/cataloguecommands.h"
#include "shell/frmmdi.h"
#include "shell/frmsharedimages.h"
#include "shell/modpatientspinolog.h"
#include "shell/shellfrontdeskhost.h"

namespace {

// Routes the appointment book's requests to the shell through the main window pointer given at
// construction. Menu calls go through menusOf to the window's shared images, and a pointer that is
// null or not an frmMDI yields no menu. After a save, checkOutAfterSave picks between the front
// desk and the check-out note by the open patient's state.
frmSharedImages *menusOf(QWidget *mainWindow)
{
    auto *main = qobject_cast<frmMDI *>(mainWindow);
    return main ? main->sharedImages() : nullptr;
}

} // namespace

ShellAppointmentBookHost::ShellAppointmentBookHost(QWidget *mainWindow)
    : m_mainWindow(mainWindow)
{ }

// last comes before first here and in RunAppointmentLog; both are QDateTime, so a swap still
// compiles.
void ShellAppointmentBookHost::printAppointmentLog(
    const QString &chart, const QDateTime &last, const QDateTime &first)
{
    RunAppointmentLog(m_mainWindow, chart, last, first);
}

void ShellAppointmentBookHost::showPatientForm(const QString &key)
{
    ShowPatientForm(key);
}

void ShellAppointmentBookHost::checkOutAfterSave(const QString &chart)
{
    PatientSession *patients = PatientSession::current();
    const int index = patients ? patients->FindOpenPatient(chart) : -1;
    // -1 also stands for no patient session, so either case ends here without a message.
    if (index < 0)
        return;
    if (patients->gOpenPatients(index).CheckOutState() == CheckOut::NoteSaved) {
        // The front desk's activation completes it.
        if (auto *main = qobject_cast<frmMDI *>(m_mainWindow))
            main->ShowFrontDesk();
        return;
    }
    ShowCheckOutNote(index);
}

QMenu *ShellAppointmentBookHost::bookMenu(const QString &name)
{
    frmSharedImages *menus = menusOf(m_mainWindow);
    return menus ? menus->menu(name) : nullptr;
}

void ShellAppointmentBookHost::showBookMenu(
    const QString &name, QWidget *origin, const QPoint &globalPosition)
{
    if (frmSharedImages *menus = menusOf(m_mainWindow))
        menus->popup(name, origin, globalPosition);
}
