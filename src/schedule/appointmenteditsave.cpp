// SPDX-License-Identifier: GPL-2.0-or-later
// The appointment editor's save: the checks, the appointments and the office
// plan written in one transaction, and the question when it closes unsaved.
#include "frmappointmentedit.h"
#include "frmappointmentedit_p.h"
#include "ui_frmappointmentedit.h"

#include "controls/clseditmask.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modappointmentpatient.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "patient/editedrecord.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"
#include "schedule/appointmentrows.h"
#include "schedule/deletedappointment.h"

#include <QCloseEvent>

#include <optional>

using namespace AppointmentEditInternal;

bool frmAppointmentEdit::Update()
{
    ui->cPlan->updateRow();
    ui->cPatternAppointments->updateRow();
    const bool hasActiveLine = std::any_of(m_working.PlanLines.cbegin(), m_working.PlanLines.cend(),
        [](const PlanLine &line) { return line.isActive(); });
    if (!hasActiveLine && ui->cRemark->currentText().isEmpty()) {
        setSlotCount(1);
        ShowMessage(301);
        ui->cRemark->setFocus();
        return false;
    }
    if (m_editMode == 0 && m_newPatient) {
        QString name = ui->cName->text();
        while (name.startsWith(u' '))
            name.remove(0, 1);
        ui->cName->setText(name);
        if (name.isEmpty() || name == NamePrompt
            || m_phone->Value().left(10) == QLatin1String("0000000000")) {
            ShowMessage(300);
            ui->cName->setFocus();
            return false;
        }
        m_working.Name = name + u' ' + m_phone->filledText();
    }
    m_working.Remarks = ui->cRemark->currentText();
    m_working.Slot = ui->cTimeSlotSpin->value();
    if (!writeAll())
        return false;
    AppointmentNext(m_working.Chart);
    patientSession().host().playSaveChime();
    m_checkOutRequested = ui->cCheckOut->isChecked() && !ui->cCheckOut->isHidden();
    if (m_viewDirty)
        m_viewDirty();
    m_record->setModified(false);
    m_closing = true;
    accept();
    return true;
}

bool frmAppointmentEdit::writeAll()
{
    bool deleted = false;
    std::optional<SpinologError> changedElsewhere;
    ErrorTrap trap(ObjectName, QStringLiteral("Update"));
    const bool ran = trap.run(10, [&] {
        Db::Database &db = DataSession::publicDatabase(ObjectName);
        Db::TransactionGuard transaction(*dataSession().gWorkspace);
        try {
            if (m_pattern.isEmpty()) {
                // A stored appointment is merged with what was written since it was shown.
                AppointmentRows::save(db, m_working, m_shown.wasShown() ? &m_shown : nullptr);
            } else {
                for (const AppointmentRecord &appointment : std::as_const(m_pattern))
                    AppointmentRows::save(db, appointment);
            }
        } catch (const SpinologError &error) {
            if (error.number() == ErrorNumber::ChangedByOther) {
                changedElsewhere.emplace(error);
                return;
            }
            if (error.number() != ErrorNumber::RecordDeleted)
                throw;
            deleted = true;
            return;
        }
        if (ui->cPlanSave->isChecked() && !ui->cPlanSave->isHidden())
            AppointmentRows::saveOfficePlan(db, m_working.Chart, m_working.PlanLines);
        transaction.commit();
    });
    if (deleted) {
        TellAppointmentDeleted(QStringLiteral("Your changes were not saved."));
        return false;
    }
    if (changedElsewhere) {
        // The editor stays open with the user's edits.
        m_record->reportSaveFailure(*changedElsewhere);
        return false;
    }
    return ran && !trap.failed();
}

bool frmAppointmentEdit::mayClose()
{
    if (m_closing)
        return true;
    // A Yes whose save succeeded has closed the editor already.
    return m_record->mayLeave() && !m_closing;
}

void frmAppointmentEdit::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    m_closing = true;
    QDialog::closeEvent(event);
}

void frmAppointmentEdit::reject()
{
    if (!mayClose())
        return;
    m_closing = true;
    QDialog::reject();
}
