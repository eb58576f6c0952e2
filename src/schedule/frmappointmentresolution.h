// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/clslogitem.h"
#include "schedule/resolutionrows.h"

#include <QDialog>
#include <QList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class EditedRecord;
class clsPatient;
class clsVisitStatus;
namespace Ui {
class frmAppointmentResolution;
}

// The modal dialog in which the staff settle an appointment: they add what
// they did to the appointment's follow-up log, set its status and choose when
// the entry is to come up again. A second tab shows the patient's phones and
// balances.
//
// Saving writes the log entry and the appointment in one transaction; the
// appointment's stored status is kept unless the user chose one (in the
// list, or through a staff action). A log entry or an appointment another
// workstation changed since the dialog read it is not written over: the user
// is told, the edits stay, and Undo shows what is stored now. An appointment
// deleted meanwhile is told and the dialog closes.
class frmAppointmentResolution : public QDialog
{
    Q_OBJECT

public:
    explicit frmAppointmentResolution(QWidget *parent = nullptr);
    ~frmAppointmentResolution() override;

    qint32 AppointmentID = 0;
    // "Appointment", "FrontDesk", "LogAlert", or Null.
    QVariant CalledBy;

    // The book's ViewDirty, set after a save when called by "Appointment".
    void setViewDirtyHandler(std::function<void()> handler) { m_viewDirty = std::move(handler); }

    // Binds the lists, reads the glossary and shows the appointment; false
    // (the user told) when the appointment is gone or cannot be read.
    bool Form_Load();
    // Reads the appointment, its log entry and the patient again: the edits
    // are dropped.
    void Display();
    // Appends the chosen action to the log text, after a time stamp when
    // `stamp`; then empties the action.
    void AddLogEntry(bool stamp);
    // Saves and closes; false (the dialog open) when nothing was saved.
    bool Update();

    bool isSaved() const { return m_saved; }
    EditedRecord &record() { return *m_record; }
    const clsLogItem &logItem() const { return m_log; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void done(int result) override;

private:
    void showVisit();
    void actionPicked(int index);
    void toolButton(const QString &tag);
    bool shortcut(const QKeyEvent *event, bool run);
    QDateTime nextAlert() const;
    std::optional<int> chosenStatus() const;
    void appointmentGone();
    bool mayClose();

    std::unique_ptr<Ui::frmAppointmentResolution> ui;
    std::unique_ptr<EditedRecord> m_record;
    std::unique_ptr<clsVisitStatus> m_status;
    std::unique_ptr<clsPatient> m_patient;
    clsLogItem m_log;
    ResolutionRows::Visit m_visit;
    QList<ResolutionRows::GlossaryAction> m_glossary;
    std::function<void()> m_viewDirty;
    bool m_statusChosen = false;
    bool m_saved = false;
    bool m_closing = false;
    bool m_unloaded = false;
};

namespace modAppointment {

// Opens the resolution dialog of the appointment modally, called by
// "Appointment" (the book), "FrontDesk" or "LogAlert". `viewDirty` is the
// book's ViewDirty. True when the dialog saved.
bool ShowAppointmentResolution(qint32 appointmentId, const QVariant &calledBy = QVariant(),
    const std::function<void()> &viewDirty = {});

} // namespace modAppointment
