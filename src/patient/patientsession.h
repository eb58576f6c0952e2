// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/openpatienttable.h"
#include "patient/mainwindowpatientcontrols.h"
#include "patient/openpatientrecord.h"
#include "platform/audio/audiomodule.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class PatientMessageAlerts;
class PatientPanel;
class PatientHost;
class VisitCounterCheck;
class clsPatient;

// The patient session's program-wide state: the open-patient table of at
// most three patients (gOpenPatients, gOpenPatientCount), the current one
// (gActivePatient, -1 when none), the state of the New Patient window
// (gNewPatientOpen), and the services of the higher layers that the open and
// close operations call (the shell, the visit counters, the pop-up messages,
// the front desk's patient panel and the main window's controls).
//
// The program owns exactly one, made after the core and data sessions, for
// the whole run; it registers itself with the core session as the program's
// open-patient table, unless a test registered a table of its own first.
// Tests build one around each test.
class PatientSession : public OpenPatientTable
{
    Q_OBJECT

public:
    explicit PatientSession(QObject *parent = nullptr);
    ~PatientSession() override;

    // The one instance, or nullptr before start-up and after shut-down.
    static PatientSession *current();
    // The logged-on user who writes the visit records, as their stamps hold
    // the user (the user's name), or an empty text outside a session.
    static QString currentUserId();

    // --- The open-patient table ---------------------------------------------

    qint16 gOpenPatientCount() const override { return qint16(m_entries.size()); }
    qint16 gActivePatient() const override { return m_active; }
    // A window's activation or the front desk makes an entry current; an
    // index outside the table leaves no patient current.
    void setActivePatient(int index) override;
    // The entry at the index; "Subscript out of range" (9) outside the table.
    OpenPatientRecord &gOpenPatients(int index);
    const OpenPatientRecord &gOpenPatients(int index) const;
    // The current entry, or nullptr when no patient is current.
    OpenPatientRecord *activeEntry();

    // 0 no New Patient window, 1 one is being opened, 2 one is loaded.
    qint16 gNewPatientOpen() const { return m_newPatientOpen; }
    void setNewPatientOpen(qint16 state) { m_newPatientOpen = state; }

    // Sets where the entry's check-out stands; a change is announced.
    void setCheckOutState(int index, CheckOut state);
    // The entry's visit note is saved: a check-out under way is ready to be
    // completed; an entry without one stays as it is.
    void noteSaved(int index);

    // The index of the entry whose patient's chart is exactly the chart, or -1.
    int FindOpenPatient(const QString &chart) const override;
    void setNextAppointment(int index, const QDateTime &when) override;
    QString Chart(int index) const override;
    QString FullName(int index) const override;
    QDateTime OpenedAt(int index) const override;
    void setSOAPNotesWindow(int index, QWidget *window) override;
    void setSubjectiveWindow(int index, QWidget *window) override;

    // The entry that holds this record, or -1 (it may have been closed).
    int indexOfPatient(const clsPatient *patient) const;
    // Appends a new entry for the record and returns its index (not made current).
    int appendEntry(std::shared_ptr<clsPatient> patient);
    // Removes the entry; those after it move down one place.
    void removeEntry(int index);
    // Start-up state: no patient open, none current, no New Patient window.
    void resetTable() override;

    // The patient operations of modPatient, for the shell.
    bool OpenPatientByChart(const QString &chart, bool autoOpen) override;
    void NewPatient() override;
    bool ClosePatient() override;
    bool CloseAllPatients() override;

    // --- Services of the higher layers --------------------------------------

    // Each is not owned; nullptr returns to the quiet stand-in.
    void setHost(PatientHost *host);
    PatientHost &host() const;
    void setVisitCounterCheck(VisitCounterCheck *check);
    VisitCounterCheck &visitCounters() const;
    void setMessageAlerts(PatientMessageAlerts *alerts);
    PatientMessageAlerts &messageAlerts() const;

    // The front desk's patient panel; the refresh writes it whether it is
    // visible or not. Without one, only the table and the main window follow.
    void setPatientPanel(PatientPanel *panel); // not owned
    PatientPanel *patientPanel() const;

    void setMainWindowControls(const MainWindowPatientControls &controls)
    {
        m_mainWindow = controls;
    }
    const MainWindowPatientControls &mainWindowControls() const { return m_mainWindow; }

    // Plays "Alarm.wav" of the program's folder without waiting for it; a
    // later call starts it again. Tests receive the file instead.
    void playAlarm();
    using AlarmPlayer = std::function<void(const QString &waveFile)>;
    void setAlarmPlayer(AlarmPlayer player) { m_alarmPlayer = std::move(player); }

    // Called by the panel refresh once the panel and the main window follow
    // the table again.
    void notifyPatientsChanged() { Q_EMIT patientsChanged(); }

Q_SIGNALS:
    // The check-out of the open patient with the chart now stands at `state`.
    void checkOutChanged(const QString &chart, CheckOut state);

private:
    const OpenPatientRecord *entryAt(int index) const;

    QList<OpenPatientRecord> m_entries;
    qint16 m_active = -1;
    qint16 m_newPatientOpen = 0;

    std::unique_ptr<PatientHost> m_quietHost;
    std::unique_ptr<VisitCounterCheck> m_quietCounters;
    std::unique_ptr<PatientMessageAlerts> m_quietAlerts;
    PatientHost *m_host = nullptr; // not owned
    VisitCounterCheck *m_counters = nullptr; // not owned
    PatientMessageAlerts *m_alerts = nullptr; // not owned
    bool m_givesCustomizeRight = false; // registered the right with the core session
    QPointer<PatientPanel> m_panel;
    MainWindowPatientControls m_mainWindow;
    AlarmPlayer m_alarmPlayer;
    std::unique_ptr<AudioModule::Effect> m_alarm;
};

// The running program's PatientSession; asserts that it exists.
PatientSession &patientSession();
