// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <memory>

class PatientSession;
class SpinologError;
class clsPatient;

// Opening a patient who is not open yet, step by step, in this order: the
// patient's record, the next appointment and the patient panel (a failure
// there leaves no entry behind); then the user's automatic windows, the
// status warning, the pop-up messages, the time the patient was opened and
// the visit-counter check, which cannot undo the open (a failure there is
// told and ends the steps).
class PatientOpening
{
public:
    PatientOpening(PatientSession &session, const QString &chart);
    ~PatientOpening();
    PatientOpening(const PatientOpening &) = delete;
    PatientOpening &operator=(const PatientOpening &) = delete;

    // Runs the steps; false when the patient could not be opened (told).
    bool run(bool openDefaultForms);

    // "Unable to open patient:  <chart>." with the error.
    static void tellFailure(const QString &chart, const SpinologError &error);

private:
    // The patient's entry in the open-patient table, made the current one.
    void addEntry();
    void readRecord();
    void readNextAppointment();
    // A patient that could not be opened leaves no entry behind, and the
    // patient that was current before is current again.
    void dropEntry();

    void openDefaultWindows(bool openDefaultForms);
    // The status warning or the New Patient notice.
    void warnAboutStatus();
    void showMessageAlerts();
    void stampOpenedAt();
    // The diagnosis visit counter: a warning when it has run out or expired.
    void checkVisitCounter();

    PatientSession &m_session;
    const QString m_chart;
    // Windows that show meanwhile may change the current index, so the steps
    // work on this patient's record.
    const std::shared_ptr<clsPatient> m_patient;
    std::shared_ptr<clsPatient> m_previous; // current before the open
};
