// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/openpatients.h"

#include <QMetaObject>

class PatientSession;

// The shell's view of the patient session's open-patient table: every
// question and command goes to the running PatientSession and the patient
// operations. Without a patient session (before start-up, after shut-down)
// the table is empty and its commands do nothing.
class PatientSessionTable : public OpenPatients
{
    Q_OBJECT

public:
    explicit PatientSessionTable(QObject *parent = nullptr);
    ~PatientSessionTable() override;

    // Follows the session's changes; nullptr lets go of it.
    void attach(PatientSession *session);

    int gOpenPatientCount() const override;
    int gActivePatient() const override;
    void setActivePatient(int index) override;
    int FindOpenPatient(const QString &chart) const override;
    QString Chart(int index) const override;
    QString FullName(int index) const override;
    QDateTime OpenedAt(int index) const override;
    void setSOAPNotesWindow(int index, QWidget *window) override;
    void setSubjectiveWindow(int index, QWidget *window) override;

    void resetTable() override;
    bool OpenPatientByChart(const QString &chart, bool autoOpen) override;
    void NewPatient() override;
    void ClosePatient(bool update) override;
    bool CloseAllPatients() override;

private:
    QMetaObject::Connection m_changed;
};
