// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/rowmerge.h"
#include "schedule/appointmentrecord.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

class AppointmentPatternEditor;
class AppointmentPlanEditor;
class QComboBox;
class clsEditMask;
class EditedRecord;
class ModalityList;
namespace Ui {
class frmAppointmentEdit;
}

// The modal window in which one appointment is entered or changed: for a
// patient on file or a potential patient (no chart yet), new or stored. It
// takes the remark, the slot count, the plan lines of a patient on file and,
// for a new appointment of a patient on file, a weekly repeat pattern.
// Saving writes the appointment (or every appointment of the pattern) and
// the optional update of the patient's office plan in one transaction, then
// tells the book (viewDirty) and closes.
//
// The caller sets the public members and the two modes, then shows the
// window; the loading runs when it is first shown, the first activation
// right after.
class frmAppointmentEdit : public QDialog
{
    Q_OBJECT

public:
    explicit frmAppointmentEdit(QWidget *parent = nullptr);
    ~frmAppointmentEdit() override;

    QString Chart;
    QDateTime DateTimeStart;
    QDateTime DateTimeEnd; // not used by the editor
    qint32 id = 0; // the RecordID to edit
    QString Patient;
    QString Provider;
    QString Remark;
    int Slot = 0;
    void setEditMode(int mode) { m_editMode = mode; } // 0 new, 1 edit `id`
    void setNewPatient(bool newPatient) { m_newPatient = newPatient; }
    bool newPatient() const { return m_newPatient; }

    // The book's ViewDirty, set after a save.
    void setViewDirtyHandler(std::function<void()> handler) { m_viewDirty = std::move(handler); }
    // The random source of a potential patient's chart, [0, 1); tests set one.
    void setRandomSource(std::function<double()> source) { m_random = std::move(source); }

    void Form_Load();
    void Form_Activate();
    // Checks and saves; true when the appointment was written and the
    // window closed.
    bool Update();
    // True once a save went through with "Checkout after saving
    // appointment" ticked: the caller goes on with the patient's check-out.
    bool checkOutRequested() const { return m_checkOutRequested; }

    const AppointmentRecord &workingAppointment() const { return m_working; }
    const QList<AppointmentRecord> &patternList() const;
    EditedRecord &record() { return *m_record; }

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    bool isOnFile() const { return !m_newPatient; }
    void showAppointment();
    void loadPotentialPatient();
    QString drawPotentialChart();
    void setSlotCount(int count);
    void connectControls();
    void openListOnEntry(QComboBox *combo);
    void placeDayBoxes();
    void remarkPicked(int index);
    bool mayClose();
    bool writeAll();

    std::unique_ptr<Ui::frmAppointmentEdit> ui;
    std::unique_ptr<EditedRecord> m_record;
    std::unique_ptr<ModalityList> m_modalities;
    std::unique_ptr<clsEditMask> m_phone;
    AppointmentRecord m_working;
    RowMerge m_shown; // the stored appointment as shown, for the save's merge
    std::unique_ptr<AppointmentPlanEditor> m_plan;
    std::unique_ptr<AppointmentPatternEditor> m_patternEditor;
    int m_editMode = 0;
    bool m_newPatient = false;
    bool m_loaded = false;
    bool m_activated = false;
    bool m_closing = false;
    bool m_checkOutRequested = false;
    std::function<void()> m_viewDirty;
    std::function<double()> m_random;
};
