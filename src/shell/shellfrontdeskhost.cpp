// SPDX-License-Identifier: GPL-2.0-or-later
#include "shellfrontdeskhost.h"

#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"
#include "platform/vb/dates.h"
#include "schedule/frmappointmentresolution.h"
#include "shell/clspreference.h"
#include "shell/frmmdi.h"
#include "shell/modglobalshared.h"
#include "shell/modpatientspinolog.h"
#include "shell/shellsession.h"
#include "shell/statbar.h"

using namespace Qt::StringLiterals;

// Answers the front desk from the shell session, its preferences and the shell's global functions,
// falling back on FrontDeskHost's own values when a preference or a readable date is missing. A
// check-out that has no appointment book to go to is sent on to ShowCheckOutNote, which opens the
// patient's note and explains the wait in a status message. It takes only the index of an open
// patient: with two open, 0 and 1 pass, while -1 and 2 do nothing.
void ShowCheckOutNote(int index)
{
    const PatientSession *patients = PatientSession::current();
    if (!patients || index < 0 || index >= patients->gOpenPatientCount())
        return;
    ShowPatientForm(u"SOAPNotes"_s, patients->Chart(index));
    ShowStatusMessage(u"Check-out of %1 waits for the SOAP note: save the note, "
                      "then return to the Front Desk."_s.arg(patients->FullName(index)));
}

int ShellFrontDeskHost::refreshSeconds() const
{
    const ShellSession *shell = ShellSession::current();
    return shell && shell->gPreference ? shell->gPreference->FDRefreshSeconds()
                                       : FrontDeskHost::refreshSeconds();
}

int ShellFrontDeskHost::lookAheadMinutes() const
{
    const ShellSession *shell = ShellSession::current();
    return shell && shell->gPreference ? shell->gPreference->FDLookAheadMinutes()
                                       : FrontDeskHost::lookAheadMinutes();
}

QDate ShellFrontDeskHost::workingDate() const
{
    // The date arrives as text; if parseDate cannot read it, the optional is empty and the base
    // class's date is used.
    const std::optional<QDateTime> date = Vb::parseDate(GetFrontDeskDate(false));
    return date ? date->date() : FrontDeskHost::workingDate();
}

void ShellFrontDeskHost::showPatientForm(const QString &key, const QString &chart)
{
    ShowPatientForm(key, chart);
}

void ShellFrontDeskHost::showAppointmentWindow()
{
    ShellSession *shell = ShellSession::current();
    if (!shell || !shell->mainWindow())
        return;
    // Until the appointment book is offered, a patient checked out without a
    // next appointment goes on as one without an appointment to book: to the
    // visit's note, whose saving lets the front desk complete the check-out.
    PatientSession *patients = PatientSession::current();
    const OpenPatientRecord *entry = patients ? patients->activeEntry() : nullptr;
    // Only a check-out in state Started is diverted; with no active patient, another state or
    // makeAppointmentBook set, the appointment window opens.
    if (entry && entry->CheckOutState() == CheckOut::Started
        && !shell->commands.makeAppointmentBook) {
        ShowCheckOutNote(patients->gActivePatient());
        return;
    }
    shell->mainWindow()->ShowAppointmentWindow();
}

void ShellFrontDeskHost::showAppointmentResolution(qint32 recordId)
{
    modAppointment::ShowAppointmentResolution(recordId, u"FrontDesk"_s);
}

void ShellFrontDeskHost::resetSearchFields()
{
    ResetSearchFields();
}

void ShellFrontDeskHost::showStatusMessage(const QString &text)
{
    ShowStatusMessage(text);
}

// Returns the previous flag so that a caller can put it back: with the flag already true,
// setWorking(true) returns true, and restoring that keeps an outer busy period marked.
bool ShellFrontDeskHost::setWorking(bool working)
{
    // Nothing to mark before the session object exists.
    ShellSession *shell = ShellSession::current();
    if (!shell || !shell->hasSpinolog())
        return false;
    const bool was = shell->gSpinolog().Working();
    shell->gSpinolog().setWorking(working);
    return was;
}
