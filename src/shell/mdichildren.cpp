// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's children: the front desk and the appointment book, a
// patient window's activation, and the commands handed on to the children
// and to the voice-note recorder.
#include "frmmdi.h"
#include "frmmdi_p.h"

#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/openpatienttable.h"
#include "documents/clsvoicenotes.h"
#include "patient/patientwindow.h"
#include "schedule/frontdeskaccess.h"
#include "schedule/schedulewindows.h"
#include "shell/romsortorder.h"
#include "shell/soapedititems.h"
#include "shell/stepthroughnote.h"
#include "shell/toolsmenu.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;

using namespace MainWindowInternal;

FrontDeskAccess *frmMDI::frontDesk() const
{
    return dynamic_cast<FrontDeskAccess *>(m_officeWindows.window(FrontDeskKey));
}

void frmMDI::ShowFrontDesk()
{
    // Showing the front desk shows the main window.
    if (!isVisible())
        show();
    m_officeWindows.show(FrontDeskKey, *m_mdiArea);
}

void frmMDI::closeChildren()
{
    const QList<QMdiSubWindow *> subs = m_mdiArea->subWindowList();
    for (QMdiSubWindow *sub : subs)
        ignoringErrors([sub] { sub->close(); });
}

void frmMDI::cToolBarButton_Click(int)
{
    ShowFrontDesk();
}

void frmMDI::subWindowActivated(QMdiSubWindow *window)
{
    QWidget *content = window ? window->widget() : nullptr;
    if (m_officeWindows.kindOf(content)) {
        m_officeWindows.activated(content);
        return;
    }
    auto *patientWindow = qobject_cast<PatientWindow *>(content);
    if (!patientWindow || patientWindow->chart().isEmpty())
        return;
    // A window whose load failed closes itself instead.
    if (!patientWindow->activate())
        return;
    // Its patient's index is renewed (none when the patient was closed
    // meanwhile), and the patient becomes the current one again unless the
    // window's kind keeps the current patient.
    OpenPatientTable &patients = shell().openPatients();
    const int index = patients.FindOpenPatient(patientWindow->chart());
    patientWindow->setPatientIndex(index);
    if (!patientWindow->kind().activationKeepsCurrentPatient)
        patients.setActivePatient(index);
    patientWindow->activated();
}

void frmMDI::PatientListCommandHandler(qint16 Cmd, qint16 Index)
{
    ErrorTrap trap(ObjectName, u"PatientListCommandHandler"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [&] {
        if (Cmd == 4)
            shell().openPatients().setActivePatient(Index);
    });
}

void frmMDI::cMainTimer_Timer()
{
    ErrorTrap trap(ObjectName, u"cMainTimer_Timer"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        if (FrontDeskAccess *desk = frontDesk())
            desk->FrontDeskTimerTick();
    });
}

void frmMDI::CancelQuaddle()
{
    m_stepThrough->CancelQuaddle();
}

void frmMDI::ShowAppointmentWindow()
{
    m_toolsCommands->ShowAppointmentWindow();
}

QWidget *frmMDI::showAppointmentBook()
{
    return m_officeWindows.show(AppointmentBookKey, *m_mdiArea);
}

QString frmMDI::GetROMSortOrder()
{
    return ::GetROMSortOrder();
}

void frmMDI::SOAPMainItemHandler(int Index, QWidget *origin)
{
    QWidget *target = origin;
    if (!target) {
        QMdiSubWindow *active = m_mdiArea->activeSubWindow();
        target = active ? active->widget() : nullptr;
    }
    ::SOAPMainItemHandler(target, Index);
}

void frmMDI::RecorderCommandHandler(int Index)
{
    ErrorTrap::runProcedure(ObjectName, u"RecorderCommandHandler"_s, [&] {
        switch (Index) {
        case 0:
            m_VoiceNote->RewindNote();
            break;
        case 1:
            m_VoiceNote->ForwardNote();
            break;
        case 2:
            m_VoiceNote->PlayNote();
            break;
        case 3:
            m_VoiceNote->StopNote();
            break;
        case 4:
            m_VoiceNote->RecordNote();
            break;
        case -2:
            m_toolsCommands->mnuToolsTellvaneVoiceNotes_Click();
            break;
        default:
            break;
        }
    });
}
