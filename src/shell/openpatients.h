// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

class QWidget;

// What the shell needs of the open-patient table, which belongs to the
// patient session: at most three open patients, the current one, their
// charts, names and opening times, and the commands that open, create and
// close them. The start-up registers the patient session's table with the
// shell session (tests may register one of their own first).
class OpenPatients : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~OpenPatients() override;

    static constexpr int MaxOpenPatients = 3;

    virtual int gOpenPatientCount() const = 0;
    // The current patient's index, -1 when there is none.
    virtual int gActivePatient() const = 0;
    // A patient window's activation makes its patient current.
    virtual void setActivePatient(int index) = 0;
    // The index of the open patient with exactly that chart, -1 when none.
    virtual int FindOpenPatient(const QString &chart) const = 0;
    virtual QString Chart(int index) const = 0;
    virtual QString FullName(int index) const = 0;
    // When the patient was opened; a null time until it is set.
    virtual QDateTime OpenedAt(int index) const = 0;
    // The patient's note and complaint windows, set when the dispatch opens them.
    virtual void setSOAPNotesWindow(int index, QWidget *window) = 0;
    virtual void setSubjectiveWindow(int index, QWidget *window) = 0;

    // Start-up: no patient open, none current.
    virtual void resetTable() = 0;
    // A blank chart says "Chart number is blank."; otherwise opens the patient
    // (a fourth one is refused) and makes it current; autoOpen opens the
    // user's default windows. True when the patient is open and current.
    virtual bool OpenPatientByChart(const QString &chart, bool autoOpen) = 0;
    // The New Patient window, when the attendant allows it.
    virtual void NewPatient() = 0;
    // Closes the current patient's windows and the patient.
    virtual void ClosePatient(bool update) = 0;
    // False when a window refused to close and patients remain open.
    virtual bool CloseAllPatients() = 0;

Q_SIGNALS:
    // The open patients or the current one changed: the main window sets its
    // menus and buttons from the count.
    void patientsChanged();
};
